#!/usr/bin/env python3
"""Times the real movie-menu on scripted sessions, beside the floor.

The floor is line_floor fed the program's own output: the same bytes,
written one flushed line at a time, with none of the work behind them.
Each figure is the median of several runs, with the program and the floor
taking turns. Standard output goes to /dev/null for both, so the floor is
the bare cost of one write per line.

The last table runs the session of the scale targets (800 adds with tied
names, every ordering, a filter and 100 searches) also through
movie-menu-literal, the program over the queue's operations as first
written, and checks that both write the same bytes.

Usage: bench/whole_program.py [--build DIR] [--runs N] [--sizes 1000,10000]
"""

import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

TITLES = [
    "The Harbor", "Night Fields", "Silent River", "Amber Garden",
    "Return of the Road", "Last Mirror", "Red Storm", "Under the Island",
    "Beyond the Train", "Little Letter", "Golden Empire", "Winter Shadow",
    "Broken House", "Secret Circus", "Lost Tide", "Summer of the Harbor",
    "A Quiet Place to Stay", "Midnight", "Midnight Run", "Paper Moon",
    "The Long Goodbye", "Blue Velvet Curtain", "Glass Onion", "Iron Bridge",
    "Cold Harbor", "Wild Strawberries Again", "Seven Bridges", "Far Country",
    "Dark Water", "Open Range", "High Noon at Eight", "Brief Encounter",
    "The Third Man", "Night Train", "Quiet Earth", "Tender Mercies",
    "Stray Dog", "Early Summer", "Late Spring", "Floating Weeds",
]
RATINGS = ["G", "PG", "PG-13", "R", "NC-17"]


def movies_for(count, seed):
    """`count` movies with tied names: every title recurs, each time with
    another year, so that no two movies share name and year."""
    rng = random.Random(seed)
    movies = []
    for i in range(count):
        movies.append((TITLES[i % len(TITLES)], 1950 + i // len(TITLES),
                       rng.choice(RATINGS), rng.randint(1, 5)))
    rng.shuffle(movies)
    return movies


def adds(movies):
    return "".join(f"2\n{name}\n{year}\n{rating}\n{ranking}\n"
                   for name, year, rating, ranking in movies)


def listings(rating):
    # Highest first, lowest first, by name, then the filter, then leave.
    return f"1\n1\n2\n4\n3\n{rating}\n5\n"


def searches(movies, count, rng):
    return "".join(f"5\n{name}\n{year}\n"
                   for name, year, _, _ in rng.sample(movies, count))


def edits(movies, count, rng):
    # Same name and year, new ranking and rating: allowed for its own movie.
    return "".join(
        f"3\n{name}\n{year}\n{name}\n{year}\n{rng.randint(1, 5)}\n"
        f"{rng.choice(RATINGS)}\n"
        for name, year, _, _ in rng.sample(movies, count))


def removals(movies, count, rng):
    return "".join(f"4\n{name}\n{year}\n"
                   for name, year, _, _ in rng.sample(movies, count))


def session(kind, count):
    movies = movies_for(count, seed=count)
    rng = random.Random(count + 1)
    text = adds(movies)
    if kind == "add n, list every ordering and a filter":
        text += listings("PG-13")
    elif kind == "add n, n/10 searches, edits, removals":
        text += searches(movies, count // 10, rng)
        text += edits(movies, count // 10, rng)
        text += removals(movies, count // 10, rng)
    elif kind == "scale targets (800 adds)":
        text += listings("PG-13")
        text += searches(movies, 100, rng)
    return text + "6\n"


def time_once(program, input_path):
    with open(input_path, "rb") as stdin:
        began = time.perf_counter()
        done = subprocess.run([program], stdin=stdin,
                              stdout=subprocess.DEVNULL)
        ended = time.perf_counter()
    if done.returncode != 0:
        sys.exit(f"{program} exited with {done.returncode}")
    return ended - began


def output_of(program, input_path):
    with open(input_path, "rb") as stdin:
        return subprocess.run([program], stdin=stdin, capture_output=True,
                              check=True).stdout


def medians(programs, runs):
    """programs: list of (program, input path); returns median seconds of
    each, the programs taking turns."""
    times = [[] for _ in programs]
    for _ in range(runs):
        for index, (program, input_path) in enumerate(programs):
            times[index].append(time_once(program, input_path))
    return [statistics.median(t) for t in times]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build",
                        help="the build directory (default: build)")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--sizes", default="1000,10000,30000")
    parser.add_argument("--literal-runs", type=int, default=3)
    args = parser.parse_args()

    program = os.path.join(args.build, "movie-menu")
    floor = os.path.join(args.build, "bench", "line_floor")
    literal = os.path.join(args.build, "bench", "movie-menu-literal")
    for needed in (program, floor, literal):
        if not os.access(needed, os.X_OK):
            sys.exit(f"missing {needed}: build the project first")
    sizes = [int(size) for size in args.sizes.split(",")]

    with tempfile.TemporaryDirectory() as work:
        def prepare(name, kind, count):
            input_path = os.path.join(work, name + ".in")
            with open(input_path, "w", encoding="utf-8") as out:
                out.write(session(kind, count))
            output = output_of(program, input_path)
            if not output.endswith(b"Exit Program. Good Bye!\n"):
                sys.exit(f"{name}: the session did not end at the exit")
            output_path = os.path.join(work, name + ".out")
            with open(output_path, "wb") as out:
                out.write(output)
            return input_path, output_path, output

        print(f"movie-menu beside the floor, median of {args.runs} runs\n")
        print("| session | n | lines out | movie-menu ms | floor ms |"
              " × floor | growth |")
        print("|---|---:|---:|---:|---:|---:|---:|")
        for kind in ("add n", "add n, list every ordering and a filter",
                     "add n, n/10 searches, edits, removals"):
            previous = None
            for count in sizes:
                name = f"{kind.split(',')[0].replace(' ', '_')}_{count}"
                input_path, output_path, output = prepare(name, kind, count)
                ours, bare = medians(
                    [(program, input_path), (floor, output_path)], args.runs)
                growth = f"{ours / previous:.1f}" if previous else ""
                previous = ours
                lines = output.count(b"\n")
                print(f"| {kind} | {count} | {lines} |"
                      f" {ours * 1e3:.1f} | {bare * 1e3:.1f} |"
                      f" {ours / bare:.2f} | {growth} |")

        kind = "scale targets (800 adds)"
        input_path, output_path, output = prepare("targets", kind, 800)
        if output_of(literal, input_path) != output:
            sys.exit("movie-menu-literal wrote other bytes than movie-menu")
        ours, bare = medians([(program, input_path), (floor, output_path)],
                             args.runs)
        (slow,) = medians([(literal, input_path)], args.literal_runs)
        lines = output.count(b"\n")
        print(f"\nThe session of the scale targets: 800 adds with tied names,"
              f" every ordering, a filter, 100 searches ({lines}"
              f" lines out; the literal program's output is identical)\n")
        print("| movie-menu ms | floor ms | literal ms | × floor |"
              " literal ÷ movie-menu |")
        print("|---:|---:|---:|---:|---:|")
        print(f"| {ours * 1e3:.1f} | {bare * 1e3:.1f} | {slow * 1e3:.0f} |"
              f" {ours / bare:.2f} | {slow / ours:.0f} |")


if __name__ == "__main__":
    main()
