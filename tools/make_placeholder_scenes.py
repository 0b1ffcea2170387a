#!/usr/bin/env python3
"""Writes the scene build list and a loadable placeholder for every scene it names.

Scene 0 is the main menu, scenes 1 to 40 the levels. A placeholder holds one named
object and no camera; it only stands in until the real scene is built. Files that
already exist are left alone, so running this again never replaces a real scene.

    tools/make_placeholder_scenes.py [--content DIR]
"""

import argparse
import json
import pathlib
import sys

LEVEL_COUNT = 40


def scene_files():
    return ["main_menu.json"] + [f"level_{n:02d}.json" for n in range(1, LEVEL_COUNT + 1)]


def placeholder(file_name):
    stem = file_name.removesuffix(".json")
    if stem == "main_menu":
        return {"name": stem, "objects": [{"id": "menu", "name": "Main Menu"}]}
    number = int(stem.removeprefix("level_"))
    return {"name": stem, "objects": [{"id": "level", "name": f"Level {number}"}]}


def write_new(path, value):
    if path.exists():
        print(f"kept {path}")
        return
    path.write_text(json.dumps(value, indent=2) + "\n", encoding="utf-8")
    print(f"wrote {path}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    default_content = pathlib.Path(__file__).resolve().parent.parent / "content"
    parser.add_argument("--content", type=pathlib.Path, default=default_content, help="content folder")
    args = parser.parse_args()

    scenes = args.content / "scenes"
    scenes.mkdir(parents=True, exist_ok=True)
    files = scene_files()
    write_new(scenes / "build_list.json", files)
    for name in files:
        write_new(scenes / name, placeholder(name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
