#!/usr/bin/env python3
"""Measures how the arrow keys steer: on level 1's straight, with Up held, a Left tap
of a given length starts once the car reaches 20 units/s; prints the heading change at
the release, half a second after it and once the car has settled (2 s after it), and
how far the car has moved sideways by then (the road is 10 units wide).

    tools/measure_steering.py [--binary build/dev/greenlight] [--taps 0.2,0.5]"""

import argparse
import json
import math
import pathlib
import subprocess
import sys
import tempfile

SPEED = 20.0     # units/s at the start of the tap
STEP = 1 / 60    # the headless frame
SETTLE = 2.0     # seconds after the release


def run(binary, folder, timeline, seconds):
    timeline_file = pathlib.Path(folder) / "timeline.txt"
    timeline_file.write_text(timeline)
    out = subprocess.run([binary, "--headless", "--data-dir", str(pathlib.Path(folder) / "data"), "--scene", "1",
                          "--input", str(timeline_file), "--seconds", f"{seconds:.4f}", "--report", "-"],
                         capture_output=True, text=True, check=True).stdout
    return json.loads(out)["vehicle"]


def heading(vehicle):
    f = vehicle["forward"]
    return math.degrees(math.atan2(f[0], f[2]))


def speed(vehicle):
    return math.sqrt(sum(v * v for v in vehicle["velocity"]))


def time_to_speed(binary, folder):
    t = 1.0
    while t < 10:
        if speed(run(binary, folder, "0 key up down\n", t)) >= SPEED:
            return t
        t += 2 * STEP
    raise RuntimeError("the car never reached 20 units/s")


def measure(binary, folder, start, tap):
    timeline = f"0 key up down\n{start:.4f} key left down\n{start + tap:.4f} key left up\n"
    before = run(binary, folder, timeline, start)
    at = {name: run(binary, folder, timeline, start + tap + after)
          for name, after in [("release", 0.0), ("half", 0.5), ("settled", SETTLE)]}
    turned = {name: heading(before) - heading(v) for name, v in at.items()}  # left is positive
    drift = before["position"][0] - at["settled"]["position"][0]
    return turned, drift, at["settled"]["position"][0]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = pathlib.Path(__file__).resolve().parent.parent
    parser.add_argument("--binary", default=str(root / "build" / "dev" / "greenlight"))
    parser.add_argument("--taps", default="0.2,0.5", help="tap lengths in seconds")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        start = time_to_speed(args.binary, folder)
        print(f"20 units/s after {start:.2f} s of Up")
        for tap in (float(t) for t in args.taps.split(",")):
            turned, drift, x = measure(args.binary, folder, start, tap)
            print(f"Left {tap:.1f} s: heading {turned['release']:.1f} deg at release, {turned['half']:.1f} deg "
                  f"0.5 s later, {turned['settled']:.1f} deg settled; drift {drift:.1f} units "
                  f"(x {x:.1f}) {SETTLE:.0f} s after release")
    return 0


if __name__ == "__main__":
    sys.exit(main())
