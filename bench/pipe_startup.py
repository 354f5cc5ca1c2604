#!/usr/bin/env python3
"""Times the start-up of a session on a pipe: movie-menu run with "6" and a
newline on standard input from a pipe and its output to a pipe, from the
start of the process to its end, the shortest session there is. What is
measured is the loading and linking of the program and its libraries and
the dialogue's set-up; the line editor is never set up off a terminal.

Each figure is the median of --runs runs; with --before PROGRAM another
build runs too, the two taking turns, and the table shows them side by side
with their ratio.

Usage: bench/pipe_startup.py [--build DIR | --program PROGRAM]
           [--before PROGRAM] [--runs N]
"""

import argparse
import os
import statistics
import subprocess
import sys
import time


def session_seconds(program):
    began = time.perf_counter()
    done = subprocess.run([program], input=b"6\n", stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, check=False,
                          env={"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"})
    elapsed = time.perf_counter() - began
    if done.returncode != 0 or done.stderr:
        raise RuntimeError(f"{program} failed: {done.stderr!r}")
    return elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--program")
    parser.add_argument("--before")
    parser.add_argument("--runs", type=int, default=200)
    args = parser.parse_args()
    programs = [("now", args.program or os.path.join(args.build,
                                                      "movie-menu"))]
    if args.before:
        programs.append(("before", args.before))
    times = {label: [] for label, _ in programs}
    for _ in range(args.runs):
        for label, path in programs:
            times[label].append(session_seconds(path))
    now = statistics.median(times["now"])
    header = "| case | now ms |"
    rule = "|---|---:|"
    row = f"| a session of one answer on a pipe | {now * 1000:.2f} |"
    if args.before:
        before = statistics.median(times["before"])
        header += " before ms | before ÷ now |"
        rule += "---:|---:|"
        row += f" {before * 1000:.2f} | {before / now:.2f} |"
    print(header)
    print(rule)
    print(row)
    print(f"{args.runs} runs each", file=sys.stderr)


if __name__ == "__main__":
    main()
