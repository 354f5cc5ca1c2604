#!/usr/bin/env python3
"""Measures the growth figures of bench/README.md and draws them as one SVG.

Three figures, each over the number of movies n, each curve beside the
reference it is judged against (a floor where nothing can run below it),
all measured in one run of this script:

- the three orderings on scrambled queues (order_bench), beside
  std::stable_sort of the same movies, with five tied keys and with
  distinct keys;
- the whole program on the sessions of whole_program.py, beside line_floor
  writing the same output from memory;
- the rating filter's listing over movies of one rating (filter_bench),
  beside its own lines written from memory, the listing as first made, the
  walk when no movie matches and a bare walk of the queue.

The measurements are written to DIR/growth.json, each time the median
(NAME_ms) with the fastest and the slowest run (NAME_min_ms, NAME_max_ms),
and the picture, drawn from that file alone, to DIR/growth.svg (DIR is
bench/figures beside this script), with the fastest and slowest runs as
whiskers where the file holds them. --plot-only redraws the picture from
the JSON without measuring.
Pin the run to one core, as for every figure: about ten minutes with

    taskset -c 12 python3 bench/figures.py --build build

Only the Python standard library is used.
"""

import argparse
import datetime
import json
import math
import os
import statistics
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
    """Runs the benchmarks that match `pattern`; returns the report's
    context and, by benchmark name, a Timing of its repetitions in ms."""
    out = os.path.join(work, os.path.basename(program) + ".json")
    subprocess.run(
        [program, f"--benchmark_filter={pattern}",
         f"--benchmark_repetitions={repetitions}",
         "--benchmark_enable_random_interleaving=true",
         "--benchmark_display_aggregates_only=true",
         f"--benchmark_min_time={min_time}",
         f"--benchmark_out={out}", "--benchmark_out_format=json"],
        check=True, stdout=subprocess.DEVNULL)
    with open(out, encoding="utf-8") as source:
        return read_benchmarks(json.load(source))


def read_benchmarks(data):
    """Google Benchmark's JSON report with every repetition in it: the
    context, and by benchmark name the Timing of its repetitions in ms."""
    repetitions = {}
    for run in data["benchmarks"]:
        if run.get("run_type", "iteration") != "iteration":
            continue
        name = (run["run_name"].removesuffix("/manual_time")
                .removesuffix("/real_time"))
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
        repetitions.setdefault(name, []).append(run["real_time"] * scale)
    return data["context"], {name: Timing(times)
                             for name, times in repetitions.items()}


class Timing:
    """The median, fastest and slowest of several runs of one thing."""

    def __init__(self, times):
        self.median = statistics.median(times)
        self.low = min(times)
        self.high = max(times)

    def fields(self, base, scale=1.0):
        """BASE_ms, BASE_min_ms and BASE_max_ms, times `scale`."""
        return {f"{base}_ms": self.median * scale,
                f"{base}_min_ms": self.low * scale,
                f"{base}_max_ms": self.high * scale}


def timing_fields(timings, name, base):
    """Timing.fields of timings[name], or BASE_ms None where it was not
    measured."""
    timing = timings.get(name)
    return timing.fields(base) if timing else {f"{base}_ms": None}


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
        sessions = whole_program.growth_runs(space, floor, PROGRAM_SIZES,
                                             args.runs)
        filters = whole_program.filter_rows(space, floor, [10000], args.runs)

    return {
        "measured": datetime.date.today().isoformat(),
        "command": "taskset -c 12 python3 bench/figures.py --build build"
                   f" --repetitions {args.repetitions} --runs {args.runs}",
        "machine": {key: context.get(key) for key in
                    ("host_name", "num_cpus", "mhz_per_cpu", "caches",
                     "library_build_type")},
        "times": "milliseconds, medians, with the fastest (_min_ms) and"
                 " slowest (_max_ms) run; micro-benchmarks of"
                 f" {args.repetitions} repetitions, whole-program runs of"
                 f" {args.runs}",
        "orderings": [
            {"ordering": ordering, "keys": keys, "n": n,
             **timing_fields(order, f"order/{ordering}/{keys}/scrambled/{n}",
                             "ordering"),
             **timing_fields(order, f"stable_sort/{ordering}/{keys}/"
                                    f"scrambled/{n}", "stable_sort")}
            for ordering in ORDERINGS for keys in ("tied", "distinct")
            for n in ORDER_SIZES],
        "whole_program": [
            {"session": kind, "n": n, "lines": lines,
             **Timing(ours).fields("program", 1e3),
             **Timing(bare).fields("floor", 1e3)}
            for kind, n, lines, ours, bare in sessions],
        "filter": [
            {"n": n,
             **timing_fields(listing, f"filter/print/{n}", "listing"),
             **timing_fields(listing, f"filter/write_floor/{n}",
                             "writes_from_memory"),
             **timing_fields(listing, f"filter/no_match/{n}", "no_match"),
             **timing_fields(listing, f"walk/size/{n}", "walk"),
             **timing_fields(listing, f"filter/copy_then_print/{n}",
                             "first_made")}
            for n in ORDER_SIZES],
        "filter_sessions": [
            {(key.removesuffix("_s") + "_ms" if key.endswith("_s") else key):
             (value * 1e3 if key.endswith("_s") else value)
             for key, value in row.items()} for row in filters],
    }


# --- drawing ---------------------------------------------------------------

COLOURS = ["#0072B2", "#D55E00", "#009E73", "#CC79A7", "#E69F00", "#56B4E9"]
SHAPES = ["circle", "square", "triangle"]
PANEL_W, PLOT_H = 480, 330  # a panel's width, and its height above the key
LEFT, RIGHT, TOP, BOTTOM = 64, 30, 34, 44
KEY_ROW = 15
HEADER = 56  # the picture's title and its second line
# Series that share their sizes are drawn this many pixels apart along x,
# so that equal times stay visible side by side instead of one hiding the
# other.
DODGE = 4.5
# A slope key's run along x, in pixels.
KEY_RUN = 80


def number(value):
    if value >= 1:
        return f"{value:,.0f}"
    return f"{value:g}"


def marker(shape, x, y, colour, hollow):
    """One point of a series: filled for a measured curve, white inside
    for a reference."""
    paint = (f' fill="{"white" if hollow else colour}" stroke="{colour}"'
             ' stroke-width="1.5"')
    if shape == "square":
        return (f'<rect x="{x - 3:.1f}" y="{y - 3:.1f}" width="6"'
                f' height="6"{paint}/>')
    if shape == "triangle":
        return (f'<polygon points="{x:.1f},{y - 4:.1f} {x + 3.7:.1f},'
                f'{y + 2.6:.1f} {x - 3.7:.1f},{y + 2.6:.1f}"{paint}/>')
    return f'<circle cx="{x:.1f}" cy="{y:.1f}" r="3.2"{paint}/>'


def log_range(values, pad):
    """The range of `values` on a log axis, widened by `pad` of its span at
    either end (and to at least a decade)."""
    low, high = math.log10(min(values)), math.log10(max(values))
    span = max(high - low, 1.0)
    return 10.0 ** (low - pad * span), 10.0 ** (high + pad * span)


def panel(x0, y0, title, series, guides=()):
    """One log-log panel at (x0, y0), its axes trimmed to its data.
    series: (label, colour, dashed, shape, [(n, ms, low, high)]), low and
    high the fastest and slowest run or None; guides: (label, slope) drawn
    as a slope key where it covers the fewest points of the curves."""
    out = []
    points = [p for *_, data in series for p in data]
    xs = [n for n, *_ in points]
    ys = [v for _, ms, low, high in points
          for v in (ms, low, high) if v is not None]
    x_lo, x_hi = log_range(xs, 0.06)
    y_lo, y_hi = log_range(ys, 0.07)
    width = PANEL_W - LEFT - RIGHT
    height = PLOT_H - TOP - BOTTOM
    left, top = x0 + LEFT, y0 + TOP

    def px(n):
        return left + width * math.log10(n / x_lo) / math.log10(x_hi / x_lo)

    def py(ms):
        return top + height * (1 - math.log10(ms / y_lo) / math.log10(
            y_hi / y_lo))

    out.append(f'<text x="{left}" y="{y0 + 20}" class="title">'
               f"{escape(title)}</text>")
    out.append(f'<rect x="{left}" y="{top}" width="{width}"'
               f' height="{height}" class="frame"/>')
    for decade in range(math.floor(math.log10(x_lo)),
                        math.ceil(math.log10(x_hi))):
        for step in range(1, 10):
            n = step * 10.0 ** decade
            if x_lo <= n <= x_hi:
                out.append(f'<line x1="{px(n):.1f}" y1="{top}"'
                           f' x2="{px(n):.1f}" y2="{top + height}"'
                           f' class="{"grid" if step == 1 else "minor"}"/>')
    for n in sorted(set(xs)):
        out.append(f'<text x="{px(n):.1f}" y="{top + height + 16}"'
                   f' class="tick" text-anchor="middle">{number(n)}</text>')
    for decade in range(math.ceil(math.log10(y_lo)),
                        math.floor(math.log10(y_hi)) + 1):
        y = py(10.0 ** decade)
        out.append(f'<line x1="{left}" y1="{y:.1f}"'
                   f' x2="{left + width}" y2="{y:.1f}" class="grid"/>')
        out.append(f'<text x="{left - 6}" y="{y + 4:.1f}" class="tick"'
                   f' text-anchor="end">{number(10.0 ** decade)}</text>')
    out.append(f'<text x="{left + width / 2}" y="{y0 + PLOT_H - 10}"'
               f' class="axis" text-anchor="middle">movies in the queue'
               f' (n)</text>')
    out.append(f'<text transform="translate({x0 + 14},'
               f' {top + height / 2}) rotate(-90)" class="axis"'
               f' text-anchor="middle">ms (median)</text>')

    # Every curve in pixels, dodged, and sampled every few pixels so that a
    # slope key can be put where it covers the least of them.
    drawn = []
    taken = []
    for index, (label, colour, dashed, shape, data) in enumerate(series):
        dx = (index - (len(series) - 1) / 2) * DODGE
        path = [(px(n) + dx, py(ms), low, high) for n, ms, low, high in data]
        drawn.append((colour, dashed, shape, path))
        for (xa, ya, *_), (xb, yb, *_) in zip(path, path[1:]):
            steps = max(1, int(math.hypot(xb - xa, yb - ya) / 3))
            taken += [(xa + (xb - xa) * k / steps, ya + (yb - ya) * k / steps)
                      for k in range(steps + 1)]
        for x, _, low, high in path:
            if low is not None and high is not None:
                taken += [(x, py(low)), (x, py(high))]
        taken += [(x, y) for x, y, *_ in path]

    if guides:
        out += slope_key(guides, taken, (left, top, width, height),
                         width / math.log10(x_hi / x_lo),
                         height / math.log10(y_hi / y_lo))

    for colour, dashed, shape, path in drawn:
        if not path:
            continue
        dash = ' stroke-dasharray="6 4"' if dashed else ""
        line = " ".join(f"{x:.1f},{y:.1f}" for x, y, *_ in path)
        out.append(f'<polyline points="{line}" fill="none"'
                   f' stroke="{colour}" stroke-width="2"{dash}/>')
        for x, _, low, high in path:
            if low is None or high is None:
                continue
            y_low, y_high = py(low), py(high)
            out.append(f'<path d="M{x:.1f},{y_low:.1f}V{y_high:.1f}'
                       f"M{x - 2.5:.1f},{y_low:.1f}h5"
                       f'M{x - 2.5:.1f},{y_high:.1f}h5" stroke="{colour}"'
                       ' stroke-width="1.2" fill="none"/>')
        out += [marker(shape, x, y, colour, dashed) for x, y, *_ in path]

    # The key, under the plot, where no curve can hide behind it. A label
    # that starts with blanks belongs to the one above it and is indented.
    legend_y = y0 + PLOT_H - 4
    for index, (label, colour, dashed, shape, _) in enumerate(series):
        y = legend_y + 13 + index * KEY_ROW
        indent = 16 if label.startswith(" ") else 0
        x = left + 12 + indent
        dash = ' stroke-dasharray="6 4"' if dashed else ""
        out.append(f'<line x1="{x}" y1="{y - 4}" x2="{x + 24}" y2="{y - 4}"'
                   f' stroke="{colour}" stroke-width="2"{dash}/>')
        out.append(marker(shape, x + 12, y - 4, colour, dashed))
        out.append(f'<text x="{x + 30}" y="{y}" class="label">'
                   f"{escape(label.strip())}</text>")
    return out


def slope_key(guides, taken, frame, x_scale, y_scale):
    """Segments of the guides' slopes from one corner point, each labelled
    at its end, placed inside `frame` (left, top, width, height) where they
    and their labels cover the fewest of the points `taken`; x_scale and
    y_scale are pixels per decade."""
    left, top, width, height = frame
    rise = {slope: KEY_RUN * slope * y_scale / x_scale for _, slope in guides}
    tallest = max(rise.values())
    label_w, label_h = 30, 12

    def boxes(x, y):
        # The segments' box, and each label's.
        yield x, y - tallest, x + KEY_RUN, y
        for _, slope in guides:
            yield (x + KEY_RUN + 3, y - rise[slope] - label_h / 2,
                   x + KEY_RUN + 3 + label_w, y - rise[slope] + label_h / 2)

    def cost(x, y):
        margin = 5
        return sum(1 for px_, py_ in taken for xa, ya, xb, yb in boxes(x, y)
                   if xa - margin <= px_ <= xb + margin
                   and ya - margin <= py_ <= yb + margin)

    candidates = [(left + 12 + i * 12, top + tallest + 12 + j * 12)
                  for j in range(int((height - tallest - 24) / 12) + 1)
                  for i in range(int((width - KEY_RUN - label_w - 24) / 12)
                                 + 1)]
    x, y = min(candidates, key=lambda at: (cost(*at), at[1], at[0]))
    out = []
    for label, slope in guides:
        out.append(f'<line x1="{x:.1f}" y1="{y:.1f}" x2="{x + KEY_RUN:.1f}"'
                   f' y2="{y - rise[slope]:.1f}" class="guide"/>')
        out.append(f'<text x="{x + KEY_RUN + 3:.1f}"'
                   f' y="{y - rise[slope] + 4:.1f}" class="guidelabel">'
                   f"{escape(label)}</text>")
    return out


def known(rows, field):
    """The points of `field` (NAME_ms) where it was measured: (n, median,
    fastest, slowest), the last two None where the data hold no spread."""
    base = field.removesuffix("_ms")
    return [(row["n"], row[field], row.get(f"{base}_min_ms"),
             row.get(f"{base}_max_ms"))
            for row in rows if row.get(field) is not None and row[field] > 0]


def has_spread(panels):
    return any(low is not None for _, series, _ in panels
               for *_, data in series for _, _, low, _ in data)


def draw(data):
    panels = []
    for index, keys in enumerate(("tied", "distinct")):
        series = []
        for colour, shape, ordering in zip(COLOURS, SHAPES, ORDERINGS):
            rows = [row for row in data["orderings"]
                    if row["ordering"] == ordering and row["keys"] == keys]
            series.append((f"{ordering} ordering", colour, False, shape,
                           known(rows, "ordering_ms")))
            series.append((f"   std::stable_sort, {ordering} key", colour,
                           True, shape, known(rows, "stable_sort_ms")))
        what = "five tied keys" if keys == "tied" else "distinct keys"
        panels.append((f"{'ab'[index]}. Orderings of a scrambled queue,"
                       f" {what}", series, ()))

    series = []
    for colour, shape, kind in zip(COLOURS, SHAPES,
                                   whole_program.GROWTH_KINDS):
        rows = [row for row in data["whole_program"] if row["session"] == kind]
        series.append((f"movie-menu: {kind}", colour, False, shape,
                       known(rows, "program_ms")))
        series.append(("   line_floor on the same output", colour, True,
                       shape, known(rows, "floor_ms")))
    panels.append(("c. Whole program beside its floor (writes from memory)",
                   series, (("∝ n", 1), ("∝ n²", 2))))

    rows = data["filter"]
    series = [
        ("filter listing, every movie shown", COLOURS[0], False, "circle",
         known(rows, "listing_ms")),
        ("   its lines written from memory", COLOURS[0], True, "circle",
         known(rows, "writes_from_memory_ms")),
        ("listing as first made (copy, enqueue)", COLOURS[1], False,
         "square", known(rows, "first_made_ms")),
        ("filter, no movie shown", COLOURS[2], False, "triangle",
         known(rows, "no_match_ms")),
        ("   one bare walk of the queue", COLOURS[2], True, "triangle",
         known(rows, "walk_ms")),
    ]
    panels.append(("d. Rating filter over n movies of one rating", series,
                   (("∝ n", 1), ("∝ n²", 2))))

    if has_spread(panels):
        spread = "whiskers: the fastest and the slowest run"
    else:
        spread = ("no whiskers: these data hold medians only, not the"
                  " spread of the runs")
    title = ("Time against the number of movies, log-log, each curve beside"
             f" its reference (dashed): measured {data['measured']}, one"
             " core, medians")
    subtitle = (f"{spread}; points of equal n drawn a little apart; grey"
                " dotted: slopes of n and n²")
    description = (
        "Four log-log panels of time in milliseconds against the number of"
        " movies n. a and b: the three orderings of a scrambled queue, with"
        " five tied keys and with distinct keys, each beside std::stable_sort"
        " of the same movies by the same key. c: the whole program on three"
        " kinds of scripted session, each beside line_floor writing the same"
        " output from memory. d: the rating filter over n movies of one"
        " rating, showing every movie and showing none, beside its own lines"
        " written from memory, one bare walk of the queue, and the listing"
        f" as first made. {spread[0].upper()}{spread[1:]}. Data:"
        " bench/figures/growth.json.")

    panel_h = PLOT_H + KEY_ROW * max(len(p[1]) for p in panels) + 16
    width, height = 2 * PANEL_W, 2 * panel_h + HEADER
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}"'
           f' height="{height}" viewBox="0 0 {width} {height}"'
           f' font-family="DejaVu Sans, Verdana, sans-serif">',
           f"<title>{escape(title)}</title>",
           f"<desc>{escape(description)}</desc>",
           "<style>"
           ".title{font-size:13px;font-weight:bold}"
           ".tick,.label,.guidelabel{font-size:10.5px}"
           ".axis{font-size:11px}"
           ".guidelabel{fill:#666}"
           ".frame{fill:none;stroke:#444}"
           ".grid{stroke:#ccc;stroke-width:0.8}"
           ".minor{stroke:#eee;stroke-width:0.6}"
           ".guide{stroke:#777;stroke-width:1.4;stroke-dasharray:1 3}"
           "</style>",
           f'<rect width="{width}" height="{height}" fill="white"/>',
           f'<text x="{width / 2}" y="22" text-anchor="middle"'
           f' font-size="14">{escape(title)}</text>',
           f'<text x="{width / 2}" y="40" text-anchor="middle"'
           f' font-size="11.5" fill="#444">{escape(subtitle)}</text>']
    for index, (title_text, series, guides) in enumerate(panels):
        x0 = (index % 2) * PANEL_W
        y0 = HEADER + (index // 2) * panel_h
        out += panel(x0, y0, title_text, series, guides)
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
    print(f"wrote growth.svg from {data_path}", file=sys.stderr)


if __name__ == "__main__":
    main()
