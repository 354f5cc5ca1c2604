#!/usr/bin/env python3
"""Times the real movie-menu on scripted sessions, beside the floor.

The floor is line_floor fed the program's own output: the same bytes,
written one flushed line at a time, with none of the work behind them.
Each figure is the median of several runs, with the program and the floor
taking turns. Standard output goes to /dev/null for both, so the floor is
the bare cost of one write per line.

The filter table times a session of n adds of movies that all share one
rating followed by twenty filter requests for that rating, beside the same
session without them: the difference is what the twenty filters cost, set
against the difference of the floors, which is writing their lines again
from memory. With --before, a movie-menu built from other sources (the
filter as first made, say) runs the same sessions beside it.

The last table runs the session of the scale targets (800 adds with tied
names, every ordering, a filter and 100 searches) also through
movie-menu-literal, the program over the queue's operations as first
written, and checks that both write the same bytes.

Usage: bench/whole_program.py [--build DIR] [--runs N] [--sizes 1000,10000]
           [--filter-sizes 10000] [--before PROGRAM]
           [--only growth,filter,targets]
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
SHARED_RATING = "PG-13"
FILTER_REQUESTS = 20
GROWTH_KINDS = ("add n", "add n, list every ordering and a filter",
                "add n, n/10 searches, edits, removals")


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


def one_rating_movies(count, seed):
    """`count` movies with tied names, as movies_for, all of one rating."""
    return [(name, year, SHARED_RATING, ranking)
            for name, year, _, ranking in movies_for(count, seed)]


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


def filter_sessions(count, requests=FILTER_REQUESTS):
    """n adds of one rating, then `requests` filters for it, and the same
    adds alone; both leave through the main menu's exit."""
    text = adds(one_rating_movies(count, seed=count))
    filters = "1\n" + f"3\n{SHARED_RATING}\n" * requests + "5\n"
    return text + filters + "6\n", text + "6\n"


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


def run_times(programs, runs):
    """programs: list of (program, input path); returns the seconds of each
    of the `runs` runs of each, the programs taking turns."""
    times = [[] for _ in programs]
    for _ in range(runs):
        for index, (program, input_path) in enumerate(programs):
            times[index].append(time_once(program, input_path))
    return times


def medians(programs, runs):
    """As run_times, but the median seconds of each program."""
    return [statistics.median(t) for t in run_times(programs, runs)]


class Workspace:
    """Session inputs and the program's outputs, in a temporary folder."""

    def __init__(self, folder, program):
        self.folder = folder
        self.program = program

    def prepare(self, name, text, program=None):
        input_path = os.path.join(self.folder, name + ".in")
        with open(input_path, "w", encoding="utf-8") as out:
            out.write(text)
        output = output_of(program or self.program, input_path)
        if not output.endswith(b"Exit Program. Good Bye!\n"):
            sys.exit(f"{name}: the session did not end at the exit")
        output_path = os.path.join(self.folder, name + ".out")
        with open(output_path, "wb") as out:
            out.write(output)
        return input_path, output_path, output


def growth_runs(space, floor, sizes, runs):
    """One row per session kind and size: (kind, n, lines out, movie-menu
    seconds of every run, floor seconds of every run)."""
    rows = []
    for kind in GROWTH_KINDS:
        for count in sizes:
            name = f"{kind.split(',')[0].replace(' ', '_')}_{count}"
            input_path, output_path, output = space.prepare(
                name, session(kind, count))
            ours, bare = run_times(
                [(space.program, input_path), (floor, output_path)], runs)
            rows.append((kind, count, output.count(b"\n"), ours, bare))
    return rows


def growth_rows(space, floor, sizes, runs):
    """As growth_runs, but with the median seconds of the runs."""
    return [(kind, count, lines, statistics.median(ours),
             statistics.median(bare))
            for kind, count, lines, ours, bare in
            growth_runs(space, floor, sizes, runs)]


def print_growth(rows, runs):
    print(f"movie-menu beside the floor, median of {runs} runs\n")
    print("| session | n | lines out | movie-menu ms | floor ms |"
          " × floor | growth |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    previous = {}
    for kind, count, lines, ours, bare in rows:
        growth = f"{ours / previous[kind]:.1f}" if kind in previous else ""
        previous[kind] = ours
        print(f"| {kind} | {count} | {lines} |"
              f" {ours * 1e3:.1f} | {bare * 1e3:.1f} |"
              f" {ours / bare:.2f} | {growth} |")


def filter_rows(space, floor, sizes, runs, before=None):
    """Per size: the twenty filters' cost in movie-menu (and in `before`),
    and the cost of writing their lines again from memory, all measured in
    one run, taking turns. Returns dicts of seconds and line counts."""
    rows = []
    for count in sizes:
        with_filters, without = filter_sessions(count)
        a_in, a_out, a_output = space.prepare(f"filters_{count}",
                                              with_filters)
        b_in, b_out, b_output = space.prepare(f"no_filters_{count}", without)
        programs = [(space.program, a_in), (space.program, b_in),
                    (floor, a_out), (floor, b_out)]
        if before:
            if space.prepare(f"filters_{count}_before", with_filters,
                             before)[2] != a_output:
                sys.exit(f"{before} wrote other bytes than movie-menu")
            programs += [(before, a_in), (before, b_in)]
        times = medians(programs, runs)
        row = {
            "n": count,
            "requests": FILTER_REQUESTS,
            "lines": a_output.count(b"\n") - b_output.count(b"\n"),
            "with_filters_s": times[0],
            "without_s": times[1],
            "floor_with_s": times[2],
            "floor_without_s": times[3],
        }
        if before:
            row["before_with_s"], row["before_without_s"] = times[4:6]
        rows.append(row)
    return rows


def print_filters(rows, runs):
    print(f"\n{FILTER_REQUESTS} filter requests after n adds of one rating,"
          f" median of {runs} runs: the session less the same session"
          f" without them, against the floor less its own\n")
    before = any("before_with_s" in row for row in rows)
    print("| n | lines by the filters | session ms | without ms |"
          " filters ms | their writes from memory ms | × writes |"
          + (" before: filters ms | before × writes |" if before else ""))
    print("|---:|---:|---:|---:|---:|---:|---:|" +
          ("---:|---:|" if before else ""))
    for row in rows:
        filters = row["with_filters_s"] - row["without_s"]
        writes = row["floor_with_s"] - row["floor_without_s"]
        cells = (f"| {row['n']} | {row['lines']} |"
                 f" {row['with_filters_s'] * 1e3:.1f} |"
                 f" {row['without_s'] * 1e3:.1f} | {filters * 1e3:.1f} |"
                 f" {writes * 1e3:.1f} | {filters / writes:.2f} |")
        if "before_with_s" in row:
            old = row["before_with_s"] - row["before_without_s"]
            cells += f" {old * 1e3:.1f} | {old / writes:.2f} |"
        print(cells)


def print_targets(space, floor, literal, runs, literal_runs):
    input_path, output_path, output = space.prepare(
        "targets", session("scale targets (800 adds)", 800))
    if output_of(literal, input_path) != output:
        sys.exit("movie-menu-literal wrote other bytes than movie-menu")
    ours, bare = medians([(space.program, input_path), (floor, output_path)],
                         runs)
    (slow,) = medians([(literal, input_path)], literal_runs)
    lines = output.count(b"\n")
    print(f"\nThe session of the scale targets: 800 adds with tied names,"
          f" every ordering, a filter, 100 searches ({lines}"
          f" lines out; the literal program's output is identical)\n")
    print("| movie-menu ms | floor ms | literal ms | × floor |"
          " literal ÷ movie-menu |")
    print("|---:|---:|---:|---:|---:|")
    print(f"| {ours * 1e3:.1f} | {bare * 1e3:.1f} | {slow * 1e3:.0f} |"
          f" {ours / bare:.2f} | {slow / ours:.0f} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build",
                        help="the build directory (default: build)")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--sizes", default="1000,10000,30000")
    parser.add_argument("--filter-sizes", default="10000")
    parser.add_argument("--before",
                        help="another movie-menu to run the filter sessions")
    parser.add_argument("--literal-runs", type=int, default=3)
    parser.add_argument("--only", default="growth,filter,targets",
                        help="the tables to make (default: all three)")
    args = parser.parse_args()

    program = os.path.join(args.build, "movie-menu")
    floor = os.path.join(args.build, "bench", "line_floor")
    literal = os.path.join(args.build, "bench", "movie-menu-literal")
    for needed in (program, floor, literal) + ((args.before,)
                                               if args.before else ()):
        if not os.access(needed, os.X_OK):
            sys.exit(f"missing {needed}: build the project first")
    tables = args.only.split(",")

    with tempfile.TemporaryDirectory() as work:
        space = Workspace(work, program)
        if "growth" in tables:
            sizes = [int(size) for size in args.sizes.split(",")]
            print_growth(growth_rows(space, floor, sizes, args.runs),
                         args.runs)
        if "filter" in tables:
            sizes = [int(size) for size in args.filter_sizes.split(",")]
            print_filters(filter_rows(space, floor, sizes, args.runs,
                                      args.before), args.runs)
        if "targets" in tables:
            print_targets(space, floor, literal, args.runs,
                          args.literal_runs)


if __name__ == "__main__":
    main()
