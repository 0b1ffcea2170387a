#!/usr/bin/env python3
"""Drives every vehicle of the catalogue headless on flat ground and prints what the
garage's ratings are made from: top speed, time from rest to 20 units/s, time from 15
to 25 units/s and the distance the brake needs to stop from 25 units/s.

Each vehicle is driven as a player drives it in a level: Up presses the on-screen
forward pedal of the driving controls (which also gives a flyer its thrust). A vehicle
that never reaches a speed within the run is given the run's length (12 s) for it, the
worst rating; one slower than 25 units/s brakes from its own top speed, its distance
scaled to what it would need from 25 (distance grows with the square of the speed).

    tools/measure_cars.py [--binary build/.../greenlight]

Copy the printed Measured(...) values into tools/content_build/catalogue.py when a
car's tuning changes, then run tools/build_levels.py."""

import argparse
import json
import math
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from content_build.catalogue import VEHICLES, car_prefab  # noqa: E402

STEP = 0.1      # seconds between samples
TOP_AFTER = 12  # seconds of full pedal for the top speed
BRAKE_FROM = 25  # units/s


def scene(car):
    return {"name": "measure", "objects": [
        {"id": "Ground", "transform": {"position": [0, -0.5, 0]},
         "components": [{"type": "BoxCollider", "fields": {"size": [4000, 1, 4000]}}]},
        {"id": "Car", "prefab": car_prefab(car), "transform": {"position": [0, 0.8, 0]}},
        {"id": "Keyboard", "components": [{"type": "ArrowKeyDriving"}]},
        {"id": "Hud", "prefab": "driving_hud"}]}


class Runner:
    def __init__(self, binary, folder):
        self.binary = binary
        self.folder = pathlib.Path(folder)

    def vehicle(self, scene_file, timeline, seconds):
        timeline_file = self.folder / "timeline.txt"
        timeline_file.write_text(timeline)
        out = subprocess.run([self.binary, "--headless", "--data-dir", str(self.folder / "data"), "--scene",
                              str(scene_file), "--input", str(timeline_file), "--seconds", f"{seconds:.3f}",
                              "--report", "-"], capture_output=True, text=True, check=True).stdout
        return json.loads(out)["vehicle"]


def speed(vehicle):
    return math.sqrt(sum(v * v for v in vehicle["velocity"]))


def measure(runner, car):
    scene_file = runner.folder / f"{car.key}.json"
    scene_file.write_text(json.dumps(scene(car)))
    samples = []  # (time, speed, z)
    t = STEP
    while t <= TOP_AFTER + 1e-9:
        v = runner.vehicle(scene_file, "0 key up down\n", t)
        samples.append((t, speed(v), v["position"][2]))
        t += STEP

    def first_time(limit):
        return next((t for t, s, _ in samples if s >= limit), float(TOP_AFTER))

    top = samples[-1][1]
    brake_speed = min(BRAKE_FROM, 0.95 * top)
    t_brake = first_time(brake_speed)
    z_brake, v_brake = next((z, s) for t, s, z in samples if t == t_brake)
    stop = runner.vehicle(scene_file, f"0 key up down\n{t_brake:.3f} key up up\n{t_brake:.3f} key space down\n",
                          t_brake + 10)
    stopping = (stop["position"][2] - z_brake) * (BRAKE_FROM / v_brake) ** 2
    return {"top_speed": round(top, 1), "to_20": round(first_time(20), 1),
            "mid_15_to_25": round(first_time(25) - first_time(15), 1) if top >= 25 else float(TOP_AFTER),
            "brake_from_25": round(stopping, 1), "stopped_at": round(speed(stop), 2)}


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=str(root / "build" / "h-scenes" / "greenlight"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        runner = Runner(args.binary, folder)
        for car in VEHICLES:
            m = measure(runner, car)
            print(f"{car.key:8} Measured(top_speed={m['top_speed']}, to_20={m['to_20']}, "
                  f"mid_15_to_25={m['mid_15_to_25']}, brake_from_25={m['brake_from_25']})"
                  f"  # speed after braking {m['stopped_at']}")


if __name__ == "__main__":
    main()
