#!/usr/bin/env python3
"""Turns order_bench's and filter_bench's JSON output into the tables of
bench/README.md.

Run order_bench or filter_bench with --benchmark_out=FILE
--benchmark_out_format=json (and, for medians, --benchmark_repetitions=N);
then: bench/summarize.py FILE...
A benchmark found in several files is taken from the last. Times are in
milliseconds (microseconds for the lookups); with repetitions, the medians
are used.
"""

import json
import sys


def load(paths):
    runs = {}
    for path in paths:
        with open(path, encoding="utf-8") as source:
            data = json.load(source)
        for run in data["benchmarks"]:
            if run.get("aggregate_name", "median") != "median":
                continue
            name = (run["run_name"].removesuffix("/manual_time")
                    .removesuffix("/real_time"))
            runs[name] = run
    return data["context"], runs


def millis(run):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
    return run["real_time"] * scale


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    context, runs = load(sys.argv[1:])
    print(f"{context['date']}, {context['num_cpus']} CPUs at"
          f" {context['mhz_per_cpu']} MHz\n")

    sizes = [1000, 10000, 40000, 100000]
    print("Each ordering (ms), beside std::stable_sort of the same movies in"
          " a vector, and growth from 10^4 to 4×10^4 movies\n")
    print("| ordering | keys | start |" +
          "".join(f" {n} |" for n in sizes) +
          " ÷ stable_sort at 10^4, 4×10^4, 10^5 | growth 10^4→4×10^4 |"
          " stable_sort growth |")
    print("|---|---|---|" + "---:|" * len(sizes) + "---:|---:|---:|")
    for ordering in ("descending", "ascending", "name"):
        for keys in ("tied", "distinct"):
            for start in ("scrambled", "ordered", "reversed"):
                stem = f"{ordering}/{keys}/{start}"
                ours = [runs.get(f"order/{stem}/{n}") for n in sizes]
                floor = [runs.get(f"stable_sort/{stem}/{n}") for n in sizes]
                if not all(ours) or not all(floor):
                    continue
                cells = "".join(f" {millis(r):.3g} |" for r in ours)
                ratios = ", ".join(f"{millis(ours[i]) / millis(floor[i]):.2f}"
                                   for i in (1, 2, 3))
                growth = millis(ours[2]) / millis(ours[1])
                floor_growth = millis(floor[2]) / millis(floor[1])
                print(f"| {ordering} | {keys} | {start} |{cells} {ratios} |"
                      f" {growth:.2f} | {floor_growth:.2f} |")

    print("\nScrambled queues beside the floors: std::stable_sort of links"
          " to the movies (no movie moved), and the literal exchange sort\n")
    print("| ordering | keys | n | ordering ms | stable_sort of links ms |"
          " ÷ links | literal ms | literal ÷ ordering |")
    print("|---|---|---:|---:|---:|---:|---:|---:|")
    for ordering in ("descending", "ascending", "name"):
        for keys in ("tied", "distinct"):
            for n in sizes:
                stem = f"{ordering}/{keys}/scrambled/{n}"
                ours = runs.get(f"order/{stem}")
                links = runs.get(f"stable_sort_links/{stem}")
                literal = runs.get(f"literal_exchange/{stem}")
                if not ours or not links:
                    continue
                literal_cells = (
                    f" {millis(literal):.0f} |"
                    f" {millis(literal) / millis(ours):.0f} |"
                    if literal else " | |")
                print(f"| {ordering} | {keys} | {n} | {millis(ours):.3g} |"
                      f" {millis(links):.3g} |"
                      f" {millis(ours) / millis(links):.2f} |{literal_cells}")

    print("\nMemory at 10^5 movies (bytes per movie): what the queue holds,"
          " and the most an ordering takes beside it\n")
    print("| ordering | keys | queue | ordering's extra | stable_sort's"
          " extra |")
    print("|---|---|---:|---:|---:|")
    for ordering in ("descending", "ascending", "name"):
        for keys in ("tied", "distinct"):
            stem = f"{ordering}/{keys}/scrambled/100000"
            ours = runs.get(f"order/{stem}")
            floor = runs.get(f"stable_sort/{stem}")
            if not ours or not floor:
                continue
            print(f"| {ordering} | {keys} | {ours['queue_B/movie']:.0f} |"
                  f" {ours['extra_B/movie']:.1f} |"
                  f" {floor['extra_B/movie']:.1f} |")

    print("\nfindMovie beside a bare walk of the same list (µs)\n")
    print("| n | hit at the end | miss | walk | miss ÷ walk |")
    print("|---:|---:|---:|---:|---:|")
    for n in (10000, 100000):
        hit = runs.get(f"find/hit_at_end/{n}")
        miss = runs.get(f"find/miss/{n}")
        walk = runs.get(f"walk/{n}")
        if not hit or not miss or not walk:
            continue
        print(f"| {n} | {millis(hit) * 1e3:.1f} | {millis(miss) * 1e3:.1f} |"
              f" {millis(walk) * 1e3:.1f} |"
              f" {millis(miss) / millis(walk):.2f} |")


    print_filter(runs)


def print_filter(runs):
    sizes = [n for n in (1000, 10000, 40000, 100000)
             if f"filter/print/{n}" in runs]
    if not sizes:
        return
    print("\nThe rating filter over n movies of one rating (ms): the listing,"
          " its own lines written again from memory, the walk when nothing"
          " matches, a bare walk (size()), and the listing as first made\n")
    print("| n | listing | writes from memory | × writes |"
          " (listing − writes) ÷ walk | no match | bare walk |"
          " no match ÷ walk | as first made | first made ÷ listing |"
          " node visits: listing, first made |")
    print("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for n in sizes:
        listing = runs[f"filter/print/{n}"]
        writes = runs.get(f"filter/write_floor/{n}")
        none = runs.get(f"filter/no_match/{n}")
        walk = runs.get(f"walk/size/{n}")
        old = runs.get(f"filter/copy_then_print/{n}")
        if not writes or not none or not walk:
            continue
        old_cells = (f" {millis(old):.1f} | {millis(old) / millis(listing):.1f}"
                     f" | {listing['node_visits']:.0f},"
                     f" {old['node_visits']:.0f} |" if old else
                     f" | | {listing['node_visits']:.0f}, |")
        excess = (millis(listing) - millis(writes)) / millis(walk)
        print(f"| {n} | {millis(listing):.3g} | {millis(writes):.3g} |"
              f" {millis(listing) / millis(writes):.2f} | {excess:.0f} |"
              f" {millis(none):.3g} | {millis(walk):.3g} |"
              f" {millis(none) / millis(walk):.2f} |{old_cells}")


if __name__ == "__main__":
    main()
