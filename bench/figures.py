#!/usr/bin/env python3
"""Measures the growth figures of bench/README.md and draws them as one SVG.

Three figures, each over the number of movies n, each curve beside the
floor it is judged against, all measured in one run of this script:

- the three orderings on scrambled queues (order_bench), beside
  std::stable_sort of the same movies, with five tied keys and with
  distinct keys;
- the whole program on the sessions of whole_program.py, beside line_floor
  writing the same output from memory;
- the rating filter's listing over movies of one rating (filter_bench),
  beside its own lines written from memory, the listing as first made, the
  walk when no movie matches and a bare walk of the queue.

The measurements are written to DIR/growth.json and the picture, drawn from
that file alone, to DIR/growth.svg (DIR is bench/figures beside this
script). --plot-only redraws the picture from the JSON without measuring.
Pin the run to one core, as for every figure: about ten minutes with

    taskset -c 12 python3 bench/figures.py --build build

Only the Python standard library is used.
"""

import argparse
import datetime
import json
import math
import os
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import whole_program  # noqa: E402  (beside this script)

ORDER_SIZES = [1000, 10000, 40000, 100000]
PROGRAM_SIZES = [1000, 3000, 10000, 30000]
ORDERINGS = ("descending", "ascending", "name")


def run_benchmark(program, pattern, repetitions, min_time, work):
    out = os.path.join(work, os.path.basename(program) + ".json")
    subprocess.run(
        [program, f"--benchmark_filter={pattern}",
         f"--benchmark_repetitions={repetitions}",
         "--benchmark_enable_random_interleaving=true",
         "--benchmark_report_aggregates_only=true",
         f"--benchmark_min_time={min_time}",
         f"--benchmark_out={out}", "--benchmark_out_format=json"],
        check=True, stdout=subprocess.DEVNULL)
    with open(out, encoding="utf-8") as source:
        data = json.load(source)
    medians = {}
    for run in data["benchmarks"]:
        if run.get("aggregate_name", "median") != "median":
            continue
        name = (run["run_name"].removesuffix("/manual_time")
                .removesuffix("/real_time"))
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
        medians[name] = run["real_time"] * scale
    return data["context"], medians


def measure(args):
    order_bench = os.path.join(args.build, "bench", "order_bench")
    filter_bench = os.path.join(args.build, "bench", "filter_bench")
    program = os.path.join(args.build, "movie-menu")
    floor = os.path.join(args.build, "bench", "line_floor")
    for needed in (order_bench, filter_bench, program, floor):
        if not os.access(needed, os.X_OK):
            sys.exit(f"missing {needed}: build the project first")
    sizes = "|".join(str(n) for n in ORDER_SIZES)
    with tempfile.TemporaryDirectory() as work:
        print("orderings beside std::stable_sort ...", file=sys.stderr)
        context, order = run_benchmark(
            order_bench, f"^(order|stable_sort)/.*/scrambled/({sizes})/",
            args.repetitions, 0.1, work)
        print("the filter beside a bare walk ...", file=sys.stderr)
        _, listing = run_benchmark(
            filter_bench, f"^(filter/[a-z_]+|walk/size)/({sizes})/",
            args.repetitions, 0.2, work)
        print("the whole program beside its floor ...", file=sys.stderr)
        space = whole_program.Workspace(work, program)
        sessions = whole_program.growth_rows(space, floor, PROGRAM_SIZES,
                                             args.runs)
        filters = whole_program.filter_rows(space, floor, [10000], args.runs)

    def at(name):
        return order.get(name)

    return {
        "measured": datetime.date.today().isoformat(),
        "command": "taskset -c 12 python3 bench/figures.py --build build"
                   f" --repetitions {args.repetitions} --runs {args.runs}",
        "machine": {key: context.get(key) for key in
                    ("host_name", "num_cpus", "mhz_per_cpu", "caches",
                     "library_build_type")},
        "times": "milliseconds, medians; micro-benchmarks of"
                 f" {args.repetitions} repetitions, whole-program runs of"
                 f" {args.runs}",
        "orderings": [
            {"ordering": ordering, "keys": keys, "n": n,
             "ordering_ms": at(f"order/{ordering}/{keys}/scrambled/{n}"),
             "stable_sort_ms": at(f"stable_sort/{ordering}/{keys}/"
                                  f"scrambled/{n}")}
            for ordering in ORDERINGS for keys in ("tied", "distinct")
            for n in ORDER_SIZES],
        "whole_program": [
            {"session": kind, "n": n, "lines": lines,
             "program_ms": ours * 1e3, "floor_ms": bare * 1e3}
            for kind, n, lines, ours, bare in sessions],
        "filter": [
            {"n": n,
             "listing_ms": listing.get(f"filter/print/{n}"),
             "writes_from_memory_ms": listing.get(f"filter/write_floor/{n}"),
             "no_match_ms": listing.get(f"filter/no_match/{n}"),
             "walk_ms": listing.get(f"walk/size/{n}"),
             "first_made_ms": listing.get(f"filter/copy_then_print/{n}")}
            for n in ORDER_SIZES],
        "filter_sessions": [
            {(key.removesuffix("_s") + "_ms" if key.endswith("_s") else key):
             (value * 1e3 if key.endswith("_s") else value)
             for key, value in row.items()} for row in filters],
    }


# --- drawing ---------------------------------------------------------------

COLOURS = ["#0072B2", "#D55E00", "#009E73", "#CC79A7", "#E69F00", "#56B4E9"]
PANEL_W, PLOT_H = 480, 330  # a panel's width, and its height above the key
LEFT, RIGHT, TOP, BOTTOM = 64, 30, 34, 44
KEY_ROW = 15


def decades(low, high):
    return range(math.floor(math.log10(low)), math.ceil(math.log10(high)) + 1)


def number(value):
    if value >= 1:
        return f"{value:,.0f}"
    return f"{value:g}"


def panel(x0, y0, title, series, guides=()):
    """One log-log panel at (x0, y0). series: (label, colour, dashed,
    [(n, ms)]) with points where the value is known."""
    out = []
    points = [p for _, _, _, data in series for p in data]
    xs = [n for n, _ in points]
    ys = [ms for _, ms in points]
    x_dec = list(decades(min(xs), max(xs)))
    y_dec = list(decades(min(ys), max(ys)))
    x_lo, x_hi = 10.0 ** x_dec[0], 10.0 ** x_dec[-1]
    y_lo, y_hi = 10.0 ** y_dec[0], 10.0 ** y_dec[-1]
    width = PANEL_W - LEFT - RIGHT
    height = PLOT_H - TOP - BOTTOM

    def px(n):
        return x0 + LEFT + width * math.log10(n / x_lo) / math.log10(
            x_hi / x_lo)

    def py(ms):
        return y0 + TOP + height * (1 - math.log10(ms / y_lo) / math.log10(
            y_hi / y_lo))

    out.append(f'<text x="{x0 + LEFT}" y="{y0 + 20}" class="title">'
               f"{escape(title)}</text>")
    out.append(f'<rect x="{x0 + LEFT}" y="{y0 + TOP}" width="{width}"'
               f' height="{height}" class="frame"/>')
    for decade in x_dec:
        for step in range(1, 10):
            n = step * 10.0 ** decade
            if n > x_hi * 1.0001:
                break
            out.append(f'<line x1="{px(n):.1f}" y1="{y0 + TOP}"'
                       f' x2="{px(n):.1f}" y2="{y0 + TOP + height}"'
                       f' class="{"grid" if step == 1 else "minor"}"/>')
        out.append(f'<text x="{px(10.0 ** decade):.1f}"'
                   f' y="{y0 + TOP + height + 16}" class="tick"'
                   f' text-anchor="middle">{number(10.0 ** decade)}</text>')
    for decade in y_dec:
        y = py(10.0 ** decade)
        out.append(f'<line x1="{x0 + LEFT}" y1="{y:.1f}"'
                   f' x2="{x0 + LEFT + width}" y2="{y:.1f}" class="grid"/>')
        out.append(f'<text x="{x0 + LEFT - 6}" y="{y + 4:.1f}" class="tick"'
                   f' text-anchor="end">{number(10.0 ** decade)}</text>')
    out.append(f'<text x="{x0 + LEFT + width / 2}" y="{y0 + PLOT_H - 10}"'
               f' class="axis" text-anchor="middle">movies in the queue'
               f' (n)</text>')
    out.append(f'<text transform="translate({x0 + 14},'
               f' {y0 + TOP + height / 2}) rotate(-90)" class="axis"'
               f' text-anchor="middle">ms (median)</text>')
    # Guides of slope 1 and 2 through a point, clipped to the frame.
    for label, slope, (n0, ms0) in guides:
        n1 = x_hi
        ms1 = ms0 * (n1 / n0) ** slope
        if ms1 > y_hi:
            n1 = n0 * (y_hi / ms0) ** (1 / slope)
            ms1 = y_hi
        out.append(f'<line x1="{px(n0):.1f}" y1="{py(ms0):.1f}"'
                   f' x2="{px(n1):.1f}" y2="{py(ms1):.1f}" class="guide"/>')
        out.append(f'<text x="{px(n1) - 4:.1f}" y="{py(ms1) + 12:.1f}"'
                   f' class="guidelabel" text-anchor="end">'
                   f"{escape(label)}</text>")
    for label, colour, dashed, data in series:
        if not data:
            continue
        path = " ".join(f"{px(n):.1f},{py(ms):.1f}" for n, ms in data)
        dash = ' stroke-dasharray="6 4"' if dashed else ""
        out.append(f'<polyline points="{path}" fill="none"'
                   f' stroke="{colour}" stroke-width="2"{dash}/>')
        for n, ms in data:
            out.append(f'<circle cx="{px(n):.1f}" cy="{py(ms):.1f}" r="3"'
                       f' fill="{"white" if dashed else colour}"'
                       f' stroke="{colour}" stroke-width="1.5"/>')
    # The key, under the plot, where no curve can hide behind it.
    legend_y = y0 + PLOT_H - 4
    for index, (label, colour, dashed, _) in enumerate(series):
        y = legend_y + 13 + index * KEY_ROW
        dash = ' stroke-dasharray="6 4"' if dashed else ""
        out.append(f'<line x1="{x0 + LEFT + 12}" y1="{y - 4}"'
                   f' x2="{x0 + LEFT + 36}" y2="{y - 4}" stroke="{colour}"'
                   f' stroke-width="2"{dash}/>')
        out.append(f'<text x="{x0 + LEFT + 42}" y="{y}" class="label">'
                   f"{escape(label)}</text>")
    return out


def known(rows, field):
    return [(row["n"], row[field]) for row in rows
            if row.get(field) is not None and row[field] > 0]


def draw(data):
    panels = []
    for index, keys in enumerate(("tied", "distinct")):
        series = []
        for colour, ordering in zip(COLOURS, ORDERINGS):
            rows = [row for row in data["orderings"]
                    if row["ordering"] == ordering and row["keys"] == keys]
            series.append((f"{ordering} ordering", colour, False,
                           known(rows, "ordering_ms")))
            series.append((f"std::stable_sort, {ordering} key", colour, True,
                           known(rows, "stable_sort_ms")))
        what = "five tied keys" if keys == "tied" else "distinct keys"
        panels.append((f"{'ab'[index]}. Orderings of a scrambled queue,"
                       f" {what}", series, ()))

    series = []
    guides = []
    for colour, kind in zip(COLOURS, whole_program.GROWTH_KINDS):
        rows = [row for row in data["whole_program"] if row["session"] == kind]
        series.append((f"movie-menu: {kind}", colour, False,
                       known(rows, "program_ms")))
        series.append(("   line_floor on the same output", colour, True,
                       known(rows, "floor_ms")))
    first = known([row for row in data["whole_program"]
                   if row["session"] == "add n"], "floor_ms")
    if first:
        guides = [("∝ n", 1, first[0]), ("∝ n²", 2, first[0])]
    panels.append(("c. Whole program beside its floor (writes from memory)",
                   series, guides))

    rows = data["filter"]
    series = [
        ("filter listing, every movie shown", COLOURS[0], False,
         known(rows, "listing_ms")),
        ("   its lines written from memory", COLOURS[0], True,
         known(rows, "writes_from_memory_ms")),
        ("listing as first made (copy, enqueue)", COLOURS[1], False,
         known(rows, "first_made_ms")),
        ("filter, no movie shown", COLOURS[2], False,
         known(rows, "no_match_ms")),
        ("   one bare walk of the queue", COLOURS[2], True,
         known(rows, "walk_ms")),
    ]
    guides = []
    if known(rows, "first_made_ms"):
        guides.append(("∝ n²", 2, known(rows, "first_made_ms")[0]))
    if known(rows, "walk_ms"):
        guides.append(("∝ n", 1, known(rows, "walk_ms")[0]))
    panels.append(("d. Rating filter over n movies of one rating", series,
                   guides))

    panel_h = PLOT_H + KEY_ROW * max(len(p[1]) for p in panels) + 16
    width, height = 2 * PANEL_W, 2 * panel_h + 40
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}"'
           f' height="{height}" viewBox="0 0 {width} {height}"'
           f' font-family="DejaVu Sans, Verdana, sans-serif">',
           "<style>"
           ".title{font-size:13px;font-weight:bold}"
           ".tick,.label,.guidelabel{font-size:10.5px}"
           ".axis{font-size:11px}"
           ".guidelabel{fill:#777}"
           ".frame{fill:none;stroke:#444}"
           ".grid{stroke:#ccc;stroke-width:0.8}"
           ".minor{stroke:#eee;stroke-width:0.6}"
           ".guide{stroke:#999;stroke-width:1;stroke-dasharray:1 3}"
           "</style>",
           f'<rect width="{width}" height="{height}" fill="white"/>',
           f'<text x="{width / 2}" y="22" text-anchor="middle"'
           f' font-size="14">Time against the number of movies, log-log,'
           f" each curve beside its floor (dashed): measured"
           f" {escape(data['measured'])}, one core, medians</text>"]
    for index, (title, series, guides) in enumerate(panels):
        x0 = (index % 2) * PANEL_W
        y0 = 40 + (index // 2) * panel_h
        out += panel(x0, y0, title, series, guides)
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build",
                        help="the build directory (default: build)")
    parser.add_argument("--out", default=os.path.join(HERE, "figures"),
                        help="where growth.json and growth.svg go")
    parser.add_argument("--repetitions", type=int, default=3,
                        help="of each micro-benchmark (default: 3)")
    parser.add_argument("--runs", type=int, default=5,
                        help="of each whole-program session (default: 5)")
    parser.add_argument("--plot-only", action="store_true",
                        help="redraw growth.svg from growth.json")
    args = parser.parse_args()

    data_path = os.path.join(args.out, "growth.json")
    if args.plot_only:
        with open(data_path, encoding="utf-8") as source:
            data = json.load(source)
    else:
        data = measure(args)
        os.makedirs(args.out, exist_ok=True)
        with open(data_path, "w", encoding="utf-8") as out:
            json.dump(data, out, indent=1, ensure_ascii=False)
            out.write("\n")
    with open(os.path.join(args.out, "growth.svg"), "w",
              encoding="utf-8") as out:
        out.write(draw(data))
    print(f"wrote {data_path} and growth.svg beside it", file=sys.stderr)


if __name__ == "__main__":
    main()
