#!/usr/bin/env python3
"""Writes the benchmark results of one run of scripts/bench.sh as docs/performance.md.

Usage: report.py RESULTS_DIR MACHINE_LINE FRAMES_LOAD STARTUP_LOAD

RESULTS_DIR holds what the script's benchmarks wrote: layout.json, drag-window.json and
drag-bare.json (Google Benchmark's JSON), first_frames.csv (one CSV row per fresh process),
countdown.txt and startup.txt.
"""

import csv
import datetime
import json
import re
import statistics
import sys
from pathlib import Path

SIZES = [(634, 451, "634 × 451 (design size)"), (1920, 1080, "1920 × 1080"),
         (3840, 2160, "3840 × 2160"), (7680, 4320, "7680 × 4320")]


def medians(path):
    """Median time in ms of each benchmark run with repetitions, by name without its suffix."""
    result = {}
    for run in json.loads(path.read_text())["benchmarks"]:
        if run.get("aggregate_name") == "median":
            result[run["run_name"]] = run["real_time"]
    return result


def timed(name, width, height):
    return f"{name}/width:{width}/height:{height}"


def find(runs, prefix):
    return next(value for name, value in runs.items() if name.startswith(prefix + "/"))


def first_frames(path):
    samples = {}
    with path.open() as rows:
        for row in csv.reader(rows):
            samples.setdefault(row[0].split("/iterations")[0], []).append(float(row[2]))
    return {name: statistics.median(values) for name, values in samples.items()}, \
        max(len(values) for values in samples.values())


def drag(*paths):
    result = {}
    for path in paths:
        for run in json.loads(path.read_text())["benchmarks"]:
            result[run["run_name"].split("/")[0]] = run
    return result


def startup(path):
    values, spreads = {}, {}
    for line in path.read_text().splitlines():
        found = re.match(r"\s+(startup/\S+(?: \S+)?)\s+([0-9.]+)(?:\s+\(quartiles ([0-9.]+) to "
                         r"([0-9.]+)\))?$", line)
        if found:
            values[found[1]] = float(found[2])
            if found[3]:
                spreads[found[1]] = (float(found[3]), float(found[4]))
    runs = re.search(r"(\d+) runs each", path.read_text())
    return values, spreads, int(runs[1]) if runs else 0


def goal_of(ratio, goal):
    return f"≤ {goal}{'' if ratio <= goal else ', not met'}"


def verdict(ratio, goal):
    return f"{ratio:.2f} (goal {goal_of(ratio, goal)})"


def main():
    results = Path(sys.argv[1])
    machine, frames_load, startup_load = sys.argv[2:5]
    layout = medians(results / "layout.json")
    first, first_count = first_frames(results / "first_frames.csv")
    sweeps = drag(results / "drag-window.json", results / "drag-bare.json")
    countdown = (results / "countdown.txt").read_text().splitlines()
    start, spread, start_runs = startup(results / "startup.txt")
    repetitions = json.loads((results / "layout.json").read_text())["benchmarks"][0].get(
        "repetitions", 1)

    out = []
    say = out.append
    say("# Performance\n")
    say(f"Printed by `./scripts/bench.sh` on {datetime.date.today().isoformat()}: {machine}. "
        "The window runs on a private X server without a window manager, as a desktop shows it, "
        "and every series of timed frames ends with one more frame that is read back: a text "
        "without ink or a broken edge fails the script. Where a goal has a floor, a plain widget "
        "that only fills itself with the panel's colour is timed the same way, and the ratio "
        "stands beside it. Medians in milliseconds.\n")

    say(f"## Frames\n\nLoad average {frames_load} at the start; medians of {repetitions} "
        "repetitions.\n")
    say("| window client area | rescale | rescale + full repaint | full repaint | "
        "a plain widget's full repaint | ratio |")
    say("|---|---:|---:|---:|---:|---:|")
    for width, height, label in SIZES:
        repaint = find(layout, timed("repaint", width, height))
        bare = find(layout, timed("bareRepaint", width, height))
        goal = verdict(repaint / bare, 1.25) if width >= 3840 else f"{repaint / bare:.2f}"
        say(f"| {label} | {find(layout, timed('rescale', width, height)):.3g} | "
            f"{find(layout, timed('rescaleAndRepaint', width, height)):.3g} | {repaint:.3g} | "
            f"{bare:.3g} | {goal} |")

    say("\n| measurement | the window | the plain widget (floor) | ratio |")
    say("|---|---|---|---:|")
    for width, height in ((1920, 1080), (3840, 2160)):
        window = first[timed("firstFrame", width, height)]
        floor = first[timed("bareFirstFrame", width, height)]
        say(f"| first frame after maximizing at {width} × {height}, a fresh process per sample "
            f"(median of {first_count}) | {window:.1f} ms | {floor:.1f} ms | "
            f"{verdict(window / floor, 1.2)} |")
    game, plain = sweeps["dragSweep"], sweeps["bareDragSweep"]
    say(f"| border drag from 640 × 480 to 3840 × 2160 and back, 8 pixels a step "
        f"({int(game['frames'])} frames): 95th percentile | {game['p95_ms']:.1f} ms "
        f"(median {game['median_ms']:.1f}, worst {game['worst_ms']:.1f}) | "
        f"{plain['p95_ms']:.1f} ms (median {plain['median_ms']:.1f}, worst "
        f"{plain['worst_ms']:.1f}) | {verdict(game['p95_ms'] / plain['p95_ms'], 1.2)} |")

    say("\n| measurement | result | goal |")
    say("|---|---|---|")
    keys = [find(layout, timed("keystroke", w, h)) for w, h, _ in SIZES[1:3]]
    say(f"| a digit typed until the answer field has repainted | {keys[0]:.3f} ms at 1920 × 1080, "
        f"{keys[1]:.3f} ms at 3840 × 2160 | < 2 ms |")
    for line in countdown:
        found = re.match(r"countdown with (\d+) busy processes: game ([0-9.]+) s, ticks "
                         r"([0-9.]+) to ([0-9.]+) s", line)
        if found:
            busy = "idle" if found[1] == "0" else f"with {found[1]} busy processes"
            say(f"| a whole game on the window's own timer, {busy} | {found[2]} s, ticks "
                f"{found[3]} to {found[4]} s | 60.00 ± 0.02 s |")

    say(f"\n## Start-up\n\nThe game against a bare Qt window of 16 widgets that fills the same "
        f"screen, {start_runs} runs of one start each in the order game, bare, bare, game, "
        f"game …, on a 1920 × 1080 X server (load average {startup_load} at the start). Each "
        "start is timed from the fork to the finished first frame on the server; the ratios are "
        "those of each run's two starts, with their quartiles.\n")
    say("| measurement | the game | the bare window | ratio (quartiles) | goal |")
    say("|---|---:|---:|---|---|")
    for name, key, unit, goal in (("finished first frame", "finishedFrame", "ms", 1.10),
                                  ("processor time", "processorTime", "ms", 1.15),
                                  ("peak memory", "peakMemory", "MiB", 1.10)):
        ratio_name = f"startup/ratio game/bare/{key}"
        low, high = spread[ratio_name]
        ratio = start[ratio_name]
        say(f"| {name} | {start[f'startup/game/{key}_{unit}']:.1f} {unit} | "
            f"{start[f'startup/bare/{key}_{unit}']:.1f} {unit} | {ratio:.3f} ({low:.3f} to "
            f"{high:.3f}) | {goal_of(ratio, goal)} |")

    say("\n" + (Path(__file__).parent / "floors.md").read_text().rstrip())
    print("\n".join(out))


if __name__ == "__main__":
    main()
