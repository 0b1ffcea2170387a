#!/usr/bin/env python3
"""Drives levels headless with a simple driver, to show that each can be finished.

    tools/drive_levels.py [--binary build/.../greenlight] [--levels 1-40] [--jobs 8] [--vehicle N]

The driver plays through the host's command line only, as a player at a keyboard
would: every tenth of a second it reads the car's pose from a report and decides
which arrow keys to hold, then runs the level again from the start with the longer
timeline (runs are reproducible, so the replay reaches the same point). It steers for
a point ahead on the road's centre line, moved to the free lane when a hazard comes
up, and eases off before bends. It feathers the steering keys as a player does: each
tenth of a second it holds the key toward the aim for a share of the tenth that grows
with how far off the aim it is (all of it from 10 degrees on). At a water stretch a car
takes the causeway and a boat the basin (a boat also holds W: it is slow on land).
--vehicle drives that vehicle of the catalogue instead of the first. A level passes when its finish panel appears; a
crash or running out of time fails it. Slow (minutes per level); not part of the tests.
"""

import argparse
import json
import math
import pathlib
import sqlite3
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from content_build import water  # noqa: E402
from content_build.catalogue import VEHICLES  # noqa: E402
from content_build.levels import description  # noqa: E402


STEP = 0.1      # seconds between decisions
TIME_LIMIT = 90  # seconds of game time
DEAD = 1.0      # degrees off the aim that need no steering
FULL = 10.0     # degrees past that at which the key is held the whole tenth


class Level:
    def __init__(self, number, boat=False):
        self.number = number
        self.boat = boat
        self.level = description(number)
        self.track = self.level.track()
        self.centre = [(d, self.track.pose(d)) for d in range(int(self.track.distance))]

    def along(self, x, z):
        """Distance along the road of the centre-line point nearest (x, z)."""
        return min(self.centre, key=lambda c: (c[1].x - x) ** 2 + (c[1].z - z) ** 2)[0]

    def lane(self, distance):
        """Units right of the centre line to aim for at `distance`: across water by the way
        this vehicle can take, else away from the next hazard."""
        # The lane for the water is taken early and slowly (see cruise): a late or fast
        # change to the causeway overshoots it.
        for s0, s1 in self.track.crossings:
            if s0 - 45 < distance < s1 + 2:
                return water.BASIN_LANE if self.boat else water.CAUSEWAY_LANE
        ahead = [h for h in self.level.hazards if -6 < h.at - distance < 30]
        if not ahead:
            return 0.0
        hazard = min(ahead, key=lambda h: h.at)
        return -math.copysign(3.0, hazard.right) if hazard.right else 3.0

    def cruise(self, distance):
        """Speed to hold, units/s: lower where the road turns within the next 35 units, and
        on the way across water (a lane change at the causeway, a drop into the basin)."""
        if any(s0 - 45 < distance < s1 for s0, s1 in self.track.crossings):
            return 16
        h0, h1 = self.track.pose(distance).heading, self.track.pose(distance + 35).heading
        turn = abs((h1 - h0 + 180) % 360 - 180)
        return 28 if turn < 10 else 20 if turn < 30 else 15


def prepare_store(data, vehicle):
    """A store whose current vehicle is `vehicle`, owned."""
    data.mkdir(exist_ok=True)
    db = sqlite3.connect(data / "progress.db")
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)")
    db.executemany("INSERT INTO prefs VALUES(?, ?)", [("Current_Car", vehicle), (f"PrchasedVehicle{vehicle}", 1)])
    db.commit()
    db.close()


def run(binary, folder, scene, timeline, seconds, vehicle):
    (folder / "timeline.txt").write_text("".join(line + "\n" for line in timeline))
    data = folder / "data"
    if vehicle:
        prepare_store(data, vehicle)
    out = subprocess.run([binary, "--headless", "--data-dir", str(data), "--scene", str(scene), "--input",
                          str(folder / "timeline.txt"), "--seconds", f"{seconds:.3f}", "--report", "-",
                          "--watch", "Finish_panel,Gameover_panel"], capture_output=True, text=True, check=True)
    for f in data.glob("*"):
        f.unlink()
    return json.loads(out.stdout)


def drive(binary, number, vehicle):
    boat = VEHICLES[vehicle].folder == "boats"
    level = Level(number, boat)
    held = {"up": True, "down": False, "left": False, "right": False}
    timeline = ["0 key up down"] + (["0 key w down"] if boat else [])
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        steps = 0
        distance = 0.0
        while steps * STEP < TIME_LIMIT:
            steps += 1
            t = steps * STEP
            report = run(binary, folder, number, timeline, t, vehicle)
            if report["watch"]["Finish_panel"]["active"]:
                return number, True, f"finished, {report['store'].get('Total_Coin', 0)} coins, {t:.1f} s"
            car = report["vehicle"]
            if report["watch"]["Gameover_panel"]["active"] or car is None:
                return number, False, f"crashed at {t:.1f} s, {distance:.0f} units along the road"
            x, z = car["position"][0], car["position"][2]
            speed = math.hypot(car["velocity"][0], car["velocity"][2])
            distance = level.along(x, z)
            look = 6 + speed * 0.4
            aim = level.track.pose(distance + look, level.lane(distance + look))
            error = math.degrees(math.atan2(aim.x - x, aim.z - z) - math.atan2(car["forward"][0], car["forward"][2]))
            error = (error + 180) % 360 - 180
            cruise = level.cruise(distance)
            want = {"up": speed < cruise, "down": speed > cruise + 6}
            for key, down in want.items():
                if down != held[key]:
                    timeline.append(f"{t:.3f} key {key} {'down' if down else 'up'}")
                    held[key] = down
            side, other = ("right", "left") if error > 0 else ("left", "right")
            share = min(1.0, max(0.0, (abs(error) - DEAD) / FULL))
            if held[other]:
                timeline.append(f"{t:.3f} key {other} up")
                held[other] = False
            if share > 0 and not held[side]:
                timeline.append(f"{t:.3f} key {side} down")
                held[side] = True
            if held[side] and share < 1:
                timeline.append(f"{t + STEP * share:.3f} key {side} up")
                held[side] = False
    return number, False, "out of time"


def level_range(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=str(root / "build" / "h-scenes" / "greenlight"))
    parser.add_argument("--levels", type=level_range, default=level_range("1-40"))
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--vehicle", type=int, default=0, help="vehicle number of the catalogue to drive")
    args = parser.parse_args()
    failed = 0
    with ThreadPoolExecutor(args.jobs) as pool:
        for number, passed, what in pool.map(lambda n: drive(args.binary, n, args.vehicle), args.levels):
            print(f"level {number:2}: {'ok  ' if passed else 'FAIL'} {what}", flush=True)
            failed += not passed
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
