#!/usr/bin/env python3
"""Prints the table of figures after a benchmark run.

Usage: bench_table.py FIGURES_TSV RESULTS_DIR

FIGURES_TSV lists the figures (bench/figures.tsv); RESULTS_DIR holds each program's Google Benchmark
JSON output as <program>.json. Each figure is printed with its time, its reference time, their ratio,
its target and "ok" or "OVER", under its program's name; a figure not run says so.
"""
import json
import os
import statistics
import sys

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def read_figures(path):
    figures = []
    with open(path, encoding="utf-8") as source:
        header = None
        for line in source:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if header is None:
                header = cells
                continue
            figures.append(dict(zip(header, cells)))
    return figures


def read_runs(results_dir, program, cache):
    """The program's iteration runs by name, or None when it left no output."""
    if program not in cache:
        path = os.path.join(results_dir, program + ".json")
        try:
            with open(path, encoding="utf-8") as source:
                document = json.load(source)
        except (OSError, ValueError):
            cache[program] = None
            return None
        runs = {}
        for run in document.get("benchmarks", []):
            if run.get("run_type", "iteration") != "iteration":
                continue
            runs.setdefault(run["name"], []).append(run)
        cache[program] = runs
    return cache[program]


def find_runs(runs, benchmark):
    """The runs of a benchmark named without its options (/iterations:5, /manual_time...)."""
    for name, found in runs.items():
        if name == benchmark or name.startswith(benchmark + "/"):
            return found
    return None


def value_of(found, measure):
    """The median over the runs of their real time in ms or of one of their counters."""
    values = []
    for run in found:
        if run.get("error_occurred"):
            continue
        if measure == "real_time":
            values.append(run["real_time"] * TO_MS.get(run.get("time_unit", "ns"), 1e-6))
        elif measure in run:
            values.append(float(run[measure]))
    return statistics.median(values) if values else None


def unit_of(measure, target):
    if measure == "real_time" or measure.endswith("_ms"):
        return "ms"
    if target.endswith("B"):
        return "B"
    return ""


def reference_of(runs, found, reference, time):
    """The reference time in ms, or None."""
    if reference == "-":
        return None
    if reference.startswith("ms:"):
        return value_of(found, reference[3:])
    if reference.startswith("ratio:"):
        ratio = value_of(found, reference[6:])
        return time / ratio if ratio and time is not None and ratio > 0 else None
    twin = find_runs(runs, reference)
    return value_of(twin, "real_time") if twin else None


def verdict(target, time, ratio):
    if target == "-":
        return "-"
    if target.endswith("x"):
        bound, measured = float(target[:-1]), ratio
    else:
        bound, measured = float(target.rstrip("msB")), time
    if measured is None:
        return "?"
    return "ok" if measured <= bound else "OVER"


def number(value, unit=""):
    if value is None:
        return "-"
    text = f"{value:.2f}" if abs(value) < 10 else f"{value:.0f}"
    return text + (unit if unit == "x" else " " + unit if unit else "")


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    figures = read_figures(sys.argv[1])
    cache = {}
    table = [("figure", "time", "reference", "ratio", "target", "")]
    program = None
    for figure in figures:
        if figure["program"] != program:
            table.append((figure["program"], "", "", "", "", ""))
        program, benchmark, measure = figure["program"], figure["benchmark"], figure["measure"]
        target, caption = figure["target"], "  " + figure["caption"]
        runs = read_runs(sys.argv[2], program, cache)
        found = find_runs(runs, benchmark) if runs is not None else None
        if found is None:
            table.append((caption, "not run", "", "", target, ""))
            continue
        if all(run.get("error_occurred") for run in found):
            table.append((caption, "skipped", "", "", target, found[0].get("error_message", "")))
            continue
        time = value_of(found, measure)
        reference = reference_of(runs, found, figure["reference"], time)
        ratio = time / reference if time is not None and reference else None
        unit = unit_of(measure, target)
        table.append((caption, number(time, unit), number(reference, "ms" if reference else ""),
                      number(ratio, "x" if ratio else ""), target, verdict(target, time, ratio)))
    widths = [max(len(row[column]) for row in table) for column in range(len(table[0]))]
    for row in table:
        cells = [row[0].ljust(widths[0])] + [cell.rjust(width) for cell, width in zip(row[1:5], widths[1:5])]
        print("  ".join(cells + [row[5]]).rstrip())
    return 0


if __name__ == "__main__":
    sys.exit(main())
