#!/usr/bin/env python3
"""Writes the benchmark results of one run of scripts/bench.sh as docs/performance.md.

Usage: report.py RESULTS_DIR MACHINE_LINE FRAMES_LOAD STARTUP_LOAD

RESULTS_DIR holds what the script's benchmarks wrote: layout.json (Google Benchmark's JSON, with
every repetition), drag-window-N.json and drag-bare-N.json (one border drag each, in a fresh
process), first_frames.csv (one CSV row per fresh process), countdown.txt and startup.txt.

Every figure is the median over its repetitions with its quartiles, taken as the startup benchmark
takes them; a ratio to a floor is the median of the ratios of samples measured one after the other.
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


class Spread:
    """The median of some samples and their quartiles."""

    def __init__(self, samples):
        ordered = sorted(samples)
        at = lambda q: ordered[round(q * (len(ordered) - 1))]
        self.median = statistics.median(ordered)
        self.low, self.high = at(0.25), at(0.75)
        self.count = len(ordered)

    def __truediv__(self, other):
        return self.median / other.median

    def show(self, digits=3, unit=""):
        form = f"{{:.{digits}g}}" if digits > 0 else f"{{:.{-digits}f}}"
        return (f"{form.format(self.median)}{unit} ({form.format(self.low)} to "
                f"{form.format(self.high)})")


def ratios(window, floor):
    """The ratios of samples taken one after the other."""
    return Spread([w / f for w, f in zip(window, floor)])


def medians(path):
    """The time in ms of each repetition of each benchmark, by name without its suffix."""
    result = {}
    for run in json.loads(path.read_text())["benchmarks"]:
        if run.get("run_type") == "iteration":
            result.setdefault(run["run_name"], []).append(run["real_time"])
    return result


def timed(name, width, height):
    return f"{name}/width:{width}/height:{height}"


def find(runs, prefix):
    return next(value for name, value in runs.items() if name.startswith(prefix + "/"))


def first_frames(path):
    """Each sample in the order taken, by name."""
    samples = {}
    with path.open() as rows:
        for row in csv.reader(rows):
            samples.setdefault(row[0].split("/iterations")[0], []).append(float(row[2]))
    return samples


def drag(results):
    """Each sweep's counters in the order run, by benchmark."""
    result = {}
    for path in sorted(results.glob("drag-*.json"), key=lambda p: int(p.stem.split("-")[-1])):
        for run in json.loads(path.read_text())["benchmarks"]:
            result.setdefault(run["run_name"].split("/")[0], []).append(run)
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
    first = first_frames(results / "first_frames.csv")
    sweeps = drag(results)
    countdown = (results / "countdown.txt").read_text().splitlines()
    start, spread, start_runs = startup(results / "startup.txt")
    repetitions = json.loads((results / "layout.json").read_text())["benchmarks"][0].get(
        "repetitions", 1)
    frames = {name: Spread(samples) for name, samples in layout.items()}

    out = []
    say = out.append
    say("# Performance\n")
    say(f"Printed by `./scripts/bench.sh` on {datetime.date.today().isoformat()}: {machine}. "
        "The window runs on a private X server without a window manager, as a desktop shows it, "
        "and every series of timed frames ends with one more frame that is read back: a text "
        "without ink or a broken edge fails the script. Where a goal has a floor, a plain widget "
        "that only fills itself with the panel's colour is timed the same way, and the ratio "
        "stands beside it. Medians in milliseconds over the repetitions, with their quartiles in "
        "brackets; a ratio is that of the medians, or, where the window and its floor were "
        "measured in turn, the median of the ratios of each turn.\n")

    say(f"## Frames\n\nLoad average {frames_load} at the start; {repetitions} "
        "repetitions.\n")
    say("| window client area | rescale | rescale + full repaint | full repaint | "
        "a plain widget's full repaint | ratio |")
    say("|---|---:|---:|---:|---:|---:|")
    for width, height, label in SIZES:
        repaint = find(frames, timed("repaint", width, height))
        bare = find(frames, timed("bareRepaint", width, height))
        goal = verdict(repaint / bare, 1.25) if width >= 3840 else f"{repaint / bare:.2f}"
        say(f"| {label} | {find(frames, timed('rescale', width, height)).show()} | "
            f"{find(frames, timed('rescaleAndRepaint', width, height)).show()} | "
            f"{repaint.show()} | {bare.show()} | {goal} |")

    say("\n| measurement | the window | the plain widget (floor) | ratio |")
    say("|---|---|---|---:|")
    for width, height in ((1920, 1080), (3840, 2160)):
        window = first[timed("firstFrame", width, height)]
        floor = first[timed("bareFirstFrame", width, height)]
        ratio = ratios(window, floor)
        say(f"| first frame after maximizing at {width} × {height}, a fresh process per sample, "
            f"{len(window)} alternated with the floor's | {Spread(window).show(-1, ' ms')} | "
            f"{Spread(floor).show(-1, ' ms')} | {ratio.show()}: {goal_of(ratio.median, 1.2)} |")
    game, plain = sweeps["dragSweep"], sweeps["bareDragSweep"]
    of = lambda sweep, counter: Spread([run[counter] for run in sweep])
    ratio = ratios([run["p95_ms"] for run in game], [run["p95_ms"] for run in plain])
    say(f"| border drag from 640 × 480 to 3840 × 2160 and back, 8 pixels a step "
        f"({int(game[0]['frames'])} frames), {len(game)} sweeps alternated with the floor's, "
        f"each in a fresh process: 95th percentile | {of(game, 'p95_ms').show(-1, ' ms')}; "
        f"frame median {of(game, 'median_ms').show(-1)}, worst {of(game, 'worst_ms').show(-1)} | "
        f"{of(plain, 'p95_ms').show(-1, ' ms')}; frame median {of(plain, 'median_ms').show(-1)}, "
        f"worst {of(plain, 'worst_ms').show(-1)} | {ratio.show()}: {goal_of(ratio.median, 1.2)} |")

    say("\n| measurement | result | goal |")
    say("|---|---|---|")
    keys = [find(frames, timed("keystroke", w, h)) for w, h, _ in SIZES[1:3]]
    say(f"| a digit typed until the answer field has repainted | {keys[0].show(-3, ' ms')} at "
        f"1920 × 1080, {keys[1].show(-3, ' ms')} at 3840 × 2160 | < 2 ms |")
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
