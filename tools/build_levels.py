#!/usr/bin/env python3
"""Writes the game's scenes and the prefabs they are built from.

    tools/build_levels.py [--content DIR] [--check]

Scene 0 (main_menu.json) is the garage and level selection; scenes 1 to 40
(level_01.json ... level_40.json) are the levels, each described in
tools/content_build/level_list.py and set in one of the worlds of
tools/content_build/worlds.py. The vehicle catalogue
(tools/content_build/catalogue.py) gives the car prefabs and the other vehicles'
templates (tools/content_build/vehicle_kinds.py), their display models and the
garage's prices and ratings; tools/content_build/boats.py the speedboat's. The test lake
(water.json) is built from the pool of tools/content_build/water.py, and the test scene
of a level's water stretch (water_crossing.json) from the levels' road; vehicles.json and
air.json are test drives of the vehicles (tools/content_build/test_scenes.py). The build
list is not touched.

--check writes nothing and fails when a file on disk differs from what the script
would write, so a hand edit of a generated file is caught.
"""

import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from content_build import (boats, cars, crossing_scene, interstitial, level_template, levels, main_menu,  # noqa: E402
                           props, test_scenes, traffic, vehicle_kinds, water)
from content_build.level_list import LEVELS  # noqa: E402
from content_build.json_text import content_text  # noqa: E402

LEVEL_COUNT = 40


def outputs():
    """(path under the content folder, file text) for every file the script owns."""
    files = [(f"prefabs/{name}.json", f)
             for name, f in cars.all_files() + vehicle_kinds.all_files() + boats.all_files() + props.all_files()]
    files += [(f"prefabs/{name}.json", f) for name, f in traffic.all_files()]
    files.append(("prefabs/level/level_template.json", level_template.build()))
    files.append((f"prefabs/{interstitial.INTERSTITIAL}.json", interstitial.build()))
    files.append(("scenes/crossing.json", crossing_scene.build()))
    files.append(("scenes/main_menu.json", main_menu.build()))
    files.append(("scenes/water.json", water.scene()))
    files.append(("scenes/water_crossing.json", levels.crossing_scene()))
    files += [(f"scenes/level_{n:02d}.json", levels.build(n, LEVELS[n])) for n in range(1, LEVEL_COUNT + 1)]
    files += [(f"scenes/{name}.json", f) for name, f in test_scenes.all_scenes()]
    return [(path, content_text(f.document())) for path, f in files]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    default_content = pathlib.Path(__file__).resolve().parent.parent / "content"
    parser.add_argument("--content", type=pathlib.Path, default=default_content, help="content folder")
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    args = parser.parse_args()

    stale = []
    for rel, text in outputs():
        path = args.content / rel
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(rel)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        if path.exists() and path.read_text(encoding="utf-8") == text:
            continue
        path.write_text(text, encoding="utf-8")
        print(f"wrote {path}")
    if stale:
        print("out of date (run tools/build_levels.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
