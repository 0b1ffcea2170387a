#!/usr/bin/env python3
"""Lets the autopilot drive levels headless and checks that each one is finished.

    tools/autopilot_check.py --binary build/dev/greenlight --level 7 [--vehicle 2|speedboat] [--out DIR]
    tools/autopilot_check.py --binary build/dev/greenlight --levels 1-40 [--jobs 4]
    tools/autopilot_check.py --table DIR

A drive passes when the report says the autopilot finished, the store's
Current_Level_number is the level, and nothing logged an error or a warning. Each run
starts from a fresh store holding only the vehicle to drive (Current_Car: a vehicle
number, or a catalogue key such as "speedboat"); with --out
its result is kept as DIR/level_NN_vehicle_V.json, and --table prints every kept
result as a table of autopilot times (the content check's last step)."""

import argparse
import json
import pathlib
import sqlite3
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from content_build.catalogue import VEHICLES  # noqa: E402

SECONDS = 300       # the run's limit: the level's own time limit is the autopilot's
FRAME_TIME = 0.02   # one physics step a frame: fast, and the same result on any machine


def prepare_store(folder, vehicle):
    db = sqlite3.connect(folder / "progress.db")
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)")
    db.execute("INSERT OR REPLACE INTO prefs VALUES ('Current_Car', ?)", (vehicle,))
    db.execute("INSERT OR REPLACE INTO prefs VALUES (?, 1)", (f"PrchasedVehicle{vehicle}",))
    db.commit()
    db.close()


def drive(binary, level, vehicle):
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        prepare_store(folder, vehicle)
        run = subprocess.run([binary, "--headless", "--scene", str(level), "--autopilot", "--seconds", str(SECONDS),
                              "--frame-time", str(FRAME_TIME), "--data-dir", str(folder), "--report", "-"],
                             capture_output=True, text=True)
    result = {"level": level, "vehicle": vehicle, "status": run.returncode}
    try:
        report = json.loads(run.stdout)
    except json.JSONDecodeError:
        result.update(passed=False, why=f"no report (exit {run.returncode}): {run.stderr.strip()[-300:]}")
        return result
    pilot = report.get("autopilot") or {}
    result.update(time=pilot.get("time"), reason=pilot.get("reason"), failedAt=pilot.get("failedAt"),
                  errors=report.get("errors"), warnings=report.get("warnings"),
                  coins=report.get("store", {}).get("Total_Coin", 0))
    problems = []
    if not pilot.get("finished"):
        at = pilot.get("failedAt")
        where = f" at [{', '.join(f'{v:.0f}' for v in at)}]" if at else ""
        problems.append(f"not finished: {pilot.get('reason')}{where}")
    if report.get("store", {}).get("Current_Level_number") != level:
        problems.append(f"Current_Level_number is {report.get('store', {}).get('Current_Level_number')}")
    if report.get("errors") or report.get("warnings"):
        problems.append(f"{report.get('errors')} errors, {report.get('warnings')} warnings logged")
    if run.returncode != 0:
        problems.append(f"exit status {run.returncode}")
    result.update(passed=not problems, why="; ".join(problems) or "finished")
    return result


def line(r):
    time = f"{r['time']:6.1f} s" if r.get("time") is not None else "     - "
    return f"level {r['level']:2}  vehicle {r['vehicle']}  {time}  {r.get('coins', 0):5} coins  " \
           f"{'ok  ' if r['passed'] else 'FAIL'} {r['why']}"


def vehicle_number(text):
    if text.isdigit():
        return int(text)
    keys = [v.key for v in VEHICLES]
    if text not in keys:
        raise argparse.ArgumentTypeError(f"no vehicle '{text}' in the catalogue ({', '.join(keys)})")
    return keys.index(text)


def level_range(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary")
    parser.add_argument("--level", type=int)
    parser.add_argument("--levels", type=level_range)
    parser.add_argument("--vehicle", type=vehicle_number, default=0)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--out", type=pathlib.Path)
    parser.add_argument("--table", type=pathlib.Path)
    args = parser.parse_args()

    if args.table:
        results = [json.loads(p.read_text()) for p in sorted(args.table.glob("level_*_vehicle_*.json"))]
        print("Autopilot times (level, vehicle, time from the start to the finish line, coins picked up):")
        for r in sorted(results, key=lambda r: (r["level"], r["vehicle"])):
            print(line(r))
        failed = [r for r in results if not r["passed"]]
        print(f"{len(results) - len(failed)} of {len(results)} drives finished")
        return 1 if failed or not results else 0

    if not args.binary:
        parser.error("--binary is needed to drive")
    levels = [args.level] if args.level else list(args.levels or level_range("1-40"))
    with ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda n: drive(args.binary, n, args.vehicle), levels))
    for r in results:
        print(line(r), flush=True)
        if args.out:
            args.out.mkdir(parents=True, exist_ok=True)
            (args.out / f"level_{r['level']:02d}_vehicle_{r['vehicle']}.json").write_text(json.dumps(r))
    return 0 if all(r["passed"] for r in results) else 1


if __name__ == "__main__":
    sys.exit(main())
