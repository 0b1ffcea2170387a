#!/usr/bin/env python3
"""The layer check finds each kind of break in a small source tree, and passes a clean one."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parent / "check_layers.py"


def check(files):
    """Runs the check over a tree holding `files` (path -> text); its exit status and stderr."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            file = pathlib.Path(root) / path
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text(text)
        run = subprocess.run([sys.executable, CHECK, "--src", root, "--no-pending"], capture_output=True, text=True)
        return run.returncode, run.stderr


CLEAN = {
    "engine/core/math.hpp": "#include <cmath>\n",
    "engine/physics/world.hpp": '#include "engine/core/math.hpp"\n',
    "engine/physics/world.cpp": '#include <btBulletDynamicsCommon.h>\n#include "engine/physics/detail/bt.hpp"\n',
    "engine/physics/detail/bt.hpp": "#include <btBulletDynamicsCommon.h>\n",
    "platform/ads/ads.hpp": '#include "engine/physics/world.hpp"\n',
    "vehicle/car.hpp": '#include "platform/ads/ads.hpp"\n',
    "controls/keys.hpp": '#include "vehicle/car.hpp"\n',
}


class LayerCheck(unittest.TestCase):
    def test_a_tree_that_follows_the_layers_passes(self):
        status, errors = check(CLEAN)
        self.assertEqual((status, errors), (0, ""))

    def test_each_break_is_named_with_its_file_and_line(self):
        cases = [
            ("engine/core/scene.hpp", '#include "engine/physics/world.hpp"\n', "engine/core may not include engine/physics"),
            ("engine/physics/step.cpp", '\n#include "vehicle/car.hpp"\n', "src/engine/physics/step.cpp:2"),
            ("engine/physics/step.cpp", '#include "vehicle/car.hpp"\n', "the engine includes game code"),
            ("platform/ads/shop.cpp", '#include "vehicle/car.hpp"\n', "platform code includes game code"),
            ("vehicle/wheel.cpp", "#include <btBulletDynamicsCommon.h>\n", "Bullet headers belong to engine/physics"),
            ("vehicle/save.cpp", "#include <sqlite3.h>\n", "SQLite headers belong to engine/store"),
            ("engine/physics/body.hpp", "#include <btBulletDynamicsCommon.h>\n", "outside detail/"),
            ("vehicle/wheel.cpp", '#include "engine/physics/detail/bt.hpp"\n', "engine/physics/detail/ is private"),
            ("vehicle/brake.hpp", '#include "controls/keys.hpp"\n', "cycle: controls -> vehicle -> controls"),
            ("game/menu.cpp", '#include "game/missing.hpp"\n', "is not a file under src/"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path, expected=expected):
                status, errors = check({**CLEAN, path: text})
                self.assertEqual(status, 1)
                self.assertIn(expected, errors)


if __name__ == "__main__":
    unittest.main()
