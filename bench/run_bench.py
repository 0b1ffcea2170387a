#!/usr/bin/env python3
"""Measures the game the way a player meets it and prints each figure beside its target.

    bench/run_bench.py --binary build/release/greenlight [--level N] [--runs 3] [--json FILE]

Every figure is the median of --runs runs of the real game binary, as played (paced to the
display's refresh, quality following the frame time) and, for the frame rate, also flat out
(a fixed clock, full quality: what the machine could draw), in a 1280x720 window
on a private Xvfb server (Mesa's software renderer), with all cores and again pinned to
two (taskset -c 0,1 and LP_NUM_THREADS=2; GREENLIGHT_BENCH_CPUS=a,b picks two other CPUs, the
first of them also for the one-core runs). The race is the busiest level: --level, or
GREENLIGHT_BENCH_LEVEL, or else the level whose headless frames cost the most, found by
running each level briefly. The car drives with --autopilot where the binary has it,
otherwise with Up held. Figures come from the game's own --report (frame times, load and
start times, peak memory, the physics step's split) and from /proc (processor use).
Absolute figures depend on the machine and on what else runs on it; compare runs made
at the same time, and judge against the targets on a quiet machine.
"""

import argparse
import json
import os
import pathlib
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

WINDOW = "1280x720"
# On a shared machine another job may own CPUs 0 and 1: the bench can be given two others.
BENCH_CPUS = os.environ.get("GREENLIGHT_BENCH_CPUS", "0,1")
TWO_CORES = {"taskset": BENCH_CPUS, "LP_NUM_THREADS": "2"}
ONE_CORE = {"taskset": BENCH_CPUS.split(",")[0]}
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


class Xvfb:
    """A private X server; its display number comes back through -displayfd."""

    def __enter__(self):
        # On a shared machine the X display may be handed out: then the bench uses it.
        self.process = None
        if os.environ.get("GREENLIGHT_BENCH_DISPLAY"):
            self.display = os.environ["GREENLIGHT_BENCH_DISPLAY"]
            return self
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", WINDOW + "x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise SystemExit("bench: Xvfb did not start (is the xvfb package installed?)")
        self.display = ":" + number
        return self

    def __exit__(self, *_):
        if self.process:
            self.process.terminate()
            self.process.wait()


def processor_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime, all threads


def run_game(binary, args, display=None, pin=None, timeline=None, store=None, cpu_window=None):
    """Runs the game once; returns its report, plus its processor use in cpu_window (s, s)."""
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        if store:
            make_store(folder / "progress.db", store)
        command = [str(binary), "--data-dir", str(folder), "--report", str(folder / "report.json"),
                   "--window", WINDOW] + args
        if timeline:
            (folder / "timeline.txt").write_text("".join(line + "\n" for line in timeline))
            command += ["--input", str(folder / "timeline.txt")]
        env = dict(os.environ, ALSOFT_DRIVERS="null")
        env.pop("DISPLAY", None)
        if display:
            env["DISPLAY"] = display
        if pin:
            command = ["taskset", "-c", pin["taskset"]] + command
            if "LP_NUM_THREADS" in pin:
                env["LP_NUM_THREADS"] = pin["LP_NUM_THREADS"]
        started = time.monotonic()
        game = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        cpu = None
        if cpu_window:
            begin, end = cpu_window
            time.sleep(max(0.0, begin - (time.monotonic() - started)))
            ticks, at = processor_ticks(game.pid), time.monotonic()
            time.sleep(max(0.0, end - (time.monotonic() - started)))
            cpu = (processor_ticks(game.pid) - ticks) / CLOCK_TICKS / (time.monotonic() - at) * 100
        _, errors = game.communicate()
        if game.returncode != 0:
            raise SystemExit(f"bench: {' '.join(command)} failed ({game.returncode}):\n{errors}")
        report = json.loads((folder / "report.json").read_text())
        report["cpuPercent"] = cpu
        return report


def make_store(path, values):
    with sqlite3.connect(path) as db:
        db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)")
        db.executemany("INSERT INTO prefs VALUES (?, ?)", values.items())


def has_autopilot(binary):
    help_text = subprocess.run([str(binary), "--help"], capture_output=True, text=True).stdout
    return "--autopilot" in help_text


def busiest_level(binary):
    override = os.environ.get("GREENLIGHT_BENCH_LEVEL")
    if override:
        return int(override), "GREENLIGHT_BENCH_LEVEL"
    with open(pathlib.Path(binary).resolve().parents[2] / "content" / "scenes" / "build_list.json") as f:
        levels = len(json.load(f)) - 1
    cost = {}
    for level in range(1, levels + 1):
        report = run_game(binary, ["--headless", "--scene", str(level), "--seconds", "20"], pin=ONE_CORE)
        cost[level] = report["loopSeconds"]
    level = max(cost, key=cost.get)
    return level, f"measured: {cost[level] * 1000 / 1200:.3f} ms a headless frame, the most of {levels} levels"


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def measure(binary, level, runs, drive):
    frame_times = lambda r: r["display"]["frameTime"]
    figures = {}
    with Xvfb() as x:
        for cores, pin in (("all cores", None), ("2 cores", TWO_CORES)):
            menus = [run_game(binary, ["--seconds", "12"], x.display, pin, cpu_window=(4, 11)) for _ in range(runs)]
            races = [run_game(binary, ["--scene", str(level), "--seconds", "15"] + drive["args"], x.display, pin,
                              timeline=drive["timeline"]) for _ in range(runs)]
            # What the machine can draw, as fast as it can at full quality: a fixed clock
            # turns off both the pacing to the display and the scaling to the frame time.
            flat_out = [run_game(binary, ["--scene", str(level), "--seconds", "15", "--frame-time", str(1 / 60),
                                          "--quality", "high"] + drive["args"], x.display, pin,
                                 timeline=drive["timeline"]) for _ in range(runs)]
            figures[cores] = {"menu": menus, "race": races, "flat out": flat_out}
        unlocked = {"Current_Level_number_lock": 41}
        picks = [f"1 tap @Level_selection", f"2 tap @Select_Level:{level}", "3 tap @Lvl_srt"]
        loads = [run_game(binary, ["--seconds", "6"], x.display, timeline=picks, store=unlocked) for _ in range(runs)]
    headless = [run_game(binary, ["--headless", "--scene", str(level), "--seconds", "120"] + drive["args"],
                         pin=ONE_CORE, timeline=drive["timeline"]) for _ in range(runs)]

    rows = []

    def add(name, values, unit, target, better):
        value = median(values)
        # Judged as printed: a game paced to a 60 Hz display shows 59.9993 fps when every
        # frame is on the beat, and that holds 60.
        shown = None if value is None else float(f"{value:.3g}")
        met = None if value is None else (shown >= target if better == "higher" else shown <= target)
        rows.append({"figure": name, "value": value, "unit": unit, "target": target, "better": better, "met": met,
                     "runs": values})

    for cores in ("all cores", "2 cores"):
        races, menus = figures[cores]["race"], figures[cores]["menu"]
        add(f"race fps unpaced at high quality, {cores}",
            [r["frames"] / r["loopSeconds"] for r in figures[cores]["flat out"]], "fps",
            120 if cores == "all cores" else 60, "higher")
        add(f"race fps as played, {cores}", [frame_times(r)["fps"] for r in races], "fps", 60, "higher")
        add(f"race frame time p99, {cores}", [frame_times(r)["p99Ms"] for r in races], "ms", 20, "lower")
        add(f"race frames over 33 ms, {cores}",
            [100 * frame_times(r)["over33Ms"] / max(frame_times(r)["frames"], 1) for r in races], "%", 1, "lower")
        add(f"menu CPU while idle, {cores}", [m["cpuPercent"] for m in menus], "% of a core", 25, "lower")
    all_menus, all_races = figures["all cores"]["menu"], figures["all cores"]["race"]
    add("menu peak memory", [m["process"]["peakMemoryMB"] for m in all_menus], "MB", 100, "lower")
    add("race peak memory", [r["process"]["peakMemoryMB"] for r in all_races], "MB", 120, "lower")
    add("level load (click -> moving)",
        [l["display"]["sceneLoads"][0]["seconds"] if l["display"]["sceneLoads"] else None for l in loads], "s", 0.10,
        "lower")
    add("launch -> menu drawn", [m["display"]["firstFrameSeconds"] for m in all_menus], "s", 0.25, "lower")
    add("headless, one core, 120 s of the race", [r["unscaledTime"] / r["loopSeconds"] for r in headless],
        "x real time", 300, "higher")
    bullet = median([r["physicsStep"]["bulletMs"] for r in headless if r["physicsStep"]])
    ours = median([r["physicsStep"]["oursMs"] for r in headless if r["physicsStep"]])
    add("physics step: ours / Bullet's", [r["physicsStep"]["oursMs"] / r["physicsStep"]["bulletMs"]
                                          for r in headless if r["physicsStep"]], "x", 1.0, "lower")
    details = {
        "race quality, render scale (all cores)": [(r["display"]["quality"], r["display"]["renderScale"])
                                                   for r in all_races],
        "race quality, render scale (2 cores)": [(r["display"]["quality"], r["display"]["renderScale"])
                                                 for r in figures["2 cores"]["race"]],
        "pacing": all_menus[0]["display"]["pacing"],
        "physics step ms (Bullet, ours)": (bullet, ours),
    }
    return rows, details


def print_table(rows, details, level, why, drive):
    print(f"busiest level: {level} ({why}); driven by {drive['name']}")
    width = max(len(r["figure"]) for r in rows)
    print(f"{'figure':<{width}}  {'median':>10}  {'target':>12}  met   runs")
    for r in rows:
        value = "n/a" if r["value"] is None else f"{r['value']:.3g}"
        sign = ">=" if r["better"] == "higher" else "<="
        met = "-" if r["met"] is None else ("yes" if r["met"] else "NO")
        runs = ", ".join("n/a" if v is None else f"{v:.3g}" for v in r["runs"])
        print(f"{r['figure']:<{width}}  {value:>10}  {sign + ' ' + str(r['target']) + ' ' + r['unit']:>12}  "
              f"{met:<4}  {runs}")
    for name, value in details.items():
        print(f"{name}: {value}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True, type=pathlib.Path)
    parser.add_argument("--level", type=int)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--json", type=pathlib.Path)
    options = parser.parse_args()

    if options.level:
        level, why = options.level, "--level"
    else:
        level, why = busiest_level(options.binary)
    if has_autopilot(options.binary):
        drive = {"name": "--autopilot", "args": ["--autopilot"], "timeline": None}
    else:
        drive = {"name": "Up held from 0.5 s", "args": [], "timeline": ["0.5 key up down"]}
    load = os.getloadavg()[0]
    rows, details = measure(options.binary, level, options.runs, drive)
    print_table(rows, details, level, why, drive)
    print(f"machine: {os.cpu_count()} cores, load average {load:.1f} at the start, {os.getloadavg()[0]:.1f} at the end")
    if options.json:
        options.json.write_text(json.dumps({"level": level, "levelChosenBy": why, "drive": drive["name"],
                                            "cores": os.cpu_count(), "loadAverage": load, "figures": rows,
                                            "details": details}, indent=2) + "\n")
        print(f"written to {options.json}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
