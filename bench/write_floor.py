#!/usr/bin/env python3
"""Times movie-menu against the floor of its own writes, and counts what its
output path costs a write.

The floor is write_floor, a C program that replays the program's own writes
from memory: the same number of write(2) calls, of the same bytes, cut where
the program cut them (every line and every prompt one write). The writes are
recorded from a run of the program with its standard output on a socket
that keeps each write's bounds (SOCK_SEQPACKET), and checked against its
output on a pipe.

Three tables:

- session: the session of the scale targets (800 adds with tied names,
  every ordering, a filter, 100 searches), and with --sizes the three
  growth sessions of whole_program.py at those sizes, in paired symmetric
  runs: each round starts every program once, standard input on the session
  (the recording, for the floor) and standard output on /dev/null, all
  started the same way (posix_spawn, then wait), in an order that is
  reversed every other round. Medians of each, and the median of the
  rounds' own ratios to the floor.
- instructions: callgrind's count of the instructions of the output path,
  from the call of writeLine or writePrompt by the menus to the return of
  write(2) (the kernel not counted), divided by the calls, beside the floor's
  replay() divided by its writes; and the whole run's instructions.
- startup: each program on empty input (the greeting, the menu, and the
  farewell at the end of the input), beside write_floor on an empty
  recording, a C program that only starts and exits.

Usage: bench/write_floor.py [--build DIR] [--before PROGRAM]
           [--also PROGRAM ...] [--runs N] [--startup-runs N] [--sizes 30000]
           [--output null|pipe]
           [--only session,instructions,startup]
"""

import argparse
import os
import re
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from whole_program import GROWTH_KINDS, session  # noqa: E402

TARGETS = "scale targets (800 adds)"


def recorded_writes(program, input_path):
    """The writes of one run of `program` on `input_path`, each as bytes."""
    ours, theirs = socket.socketpair(socket.AF_UNIX, socket.SOCK_SEQPACKET)
    for sock in (ours, theirs):
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4 << 20)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 4 << 20)
    with open(input_path, "rb") as stdin:
        child = subprocess.Popen([program], stdin=stdin, stdout=theirs)
    theirs.close()
    writes = []
    while True:
        record = ours.recv(1 << 22)
        if not record:
            break
        writes.append(record)
    ours.close()
    if child.wait() != 0:
        sys.exit(f"{program} exited with {child.returncode} on a socket")
    with open(input_path, "rb") as stdin:
        piped = subprocess.run([program], stdin=stdin, capture_output=True,
                               check=True)
    if b"".join(writes) != piped.stdout or piped.stderr:
        sys.exit(f"{program} wrote otherwise to a socket than to a pipe")
    return writes


def write_recording(writes, path):
    with open(path, "wb") as out:
        for record in writes:
            out.write(struct.pack("=I", len(record)))
            out.write(record)


# Where standard output goes: "null", /dev/null; "pipe", a pipe that this
# script reads to its end, as a script that runs the program reads it;
# "file", a file of the temporary folder, emptied at every start, as a
# script that sends the dialogue to a file.
OUTPUT = "null"


def time_once(program, input_path):
    """Seconds from the spawn of `program` to its end, standard input on
    `input_path`, standard output as OUTPUT says and standard error on
    /dev/null."""
    stdin = os.open(input_path, os.O_RDONLY)
    null = os.open(os.devnull, os.O_WRONLY)
    reader, writer = os.pipe() if OUTPUT == "pipe" else (-1, null)
    if OUTPUT == "file":
        writer = os.open(input_path + ".out",
                         os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    try:
        actions = [(os.POSIX_SPAWN_DUP2, stdin, 0),
                   (os.POSIX_SPAWN_DUP2, writer, 1),
                   (os.POSIX_SPAWN_DUP2, null, 2)]
        began = time.perf_counter()
        pid = os.posix_spawn(program, [program], os.environ,
                             file_actions=actions)
        if reader >= 0:
            os.close(writer)
            while os.read(reader, 1 << 16):
                pass
        _, status = os.waitpid(pid, 0)
        ended = time.perf_counter()
    finally:
        os.close(stdin)
        os.close(null)
        if reader >= 0:
            os.close(reader)
        if OUTPUT == "file":
            os.close(writer)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{program} failed on {input_path}")
    return ended - began


def paired_times(runs, programs):
    """programs: (program, input path) pairs. Seconds of each run of each,
    all of them started once a round, in the opposite order every other
    round."""
    times = [[] for _ in programs]
    order = list(range(len(programs)))
    for round_number in range(runs):
        for index in (order if round_number % 2 == 0 else order[::-1]):
            times[index].append(time_once(*programs[index]))
    return times


def ratio_median(ours, floor):
    return statistics.median(a / b for a, b in zip(ours, floor))


class Sessions:
    """Session inputs and their recordings, in a temporary folder."""

    def __init__(self, folder, program):
        self.folder = folder
        self.program = program

    def prepare(self, name, text, others):
        input_path = os.path.join(self.folder, name + ".in")
        with open(input_path, "w", encoding="utf-8") as out:
            out.write(text)
        writes = recorded_writes(self.program, input_path)
        for other in others:
            if recorded_writes(other, input_path) != writes:
                sys.exit(f"{other} made other writes than {self.program}"
                         f" on {name}")
        recording = os.path.join(self.folder, name + ".writes")
        write_recording(writes, recording)
        return input_path, recording, writes


def print_sessions(space, floor, named, runs, sizes):
    """named: (label, program) pairs, the program first."""
    sessions = [(TARGETS, 800)] + [(kind, size) for size in sizes
                                   for kind in GROWTH_KINDS]
    labels = [label for label, _ in named]
    print(f"Paired symmetric runs, {runs} rounds, standard output on"
          f" {OUTPUT}: medians, and the median of each round's ratio to the"
          f" floor\n")
    print("| session | n | writes | floor ms | "
          + " | ".join(f"{label} ms | {label} × floor" for label in labels)
          + " |")
    print("|---|---:|---:|---:|" + "---:|---:|" * len(labels))
    for number, (kind, size) in enumerate(sessions):
        input_path, recording, writes = space.prepare(
            f"session_{number}", session(kind, size),
            [program for _, program in named[1:]])
        programs = [(floor, recording)] + [(program, input_path)
                                           for _, program in named]
        times = paired_times(runs, programs)
        cells = [f"{statistics.median(times[0]) * 1e3:.2f}"]
        for own in times[1:]:
            cells += [f"{statistics.median(own) * 1e3:.2f}",
                      f"{ratio_median(own, times[0]):.3f}"]
        print(f"| {kind} | {size} | {len(writes)} | " + " | ".join(cells)
              + " |")


def callgrind_file(program, input_path, folder):
    out = os.path.join(folder, f"callgrind.{os.getpid()}.{time.time_ns()}")
    with open(input_path, "rb") as stdin:
        subprocess.run(["valgrind", "--tool=callgrind", "--quiet",
                        f"--callgrind-out-file={out}", program],
                       stdin=stdin, stdout=subprocess.DEVNULL, check=True)
    return out


def inclusive_costs(path, inside):
    """From a callgrind output file: the instructions of the whole run, and
    the inclusive instructions and the count of the calls made from outside
    the functions that `inside` (a predicate on names) accepts into them."""
    names = {}
    total = 0
    cost = 0
    calls = 0
    current = None
    callee = None
    pending_calls = 0

    def name_of(field):
        match = re.match(r"\((\d+)\)(?: (.*))?", field)
        if not match:
            return field
        if match.group(2) is not None:
            names[match.group(1)] = match.group(2)
        return names[match.group(1)]

    with open(path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if line.startswith("fn="):
                current = name_of(line[3:])
            elif line.startswith(("cfn=", "cfi=", "cfl=")):
                if line.startswith("cfn="):
                    callee = name_of(line[4:])
            elif line.startswith("calls="):
                pending_calls = int(line[6:].split()[0])
            elif line.startswith("totals:") or line.startswith("summary:"):
                total = int(line.split()[1])
            elif line and (line[0].isdigit() or line[0] in "+-*"):
                if pending_calls:
                    if (callee is not None and inside(callee)
                            and not inside(current)):
                        cost += int(line.split()[1])
                        calls += pending_calls
                    pending_calls = 0
    return total, cost, calls


def is_output_path(name):
    return re.match(r"(writeLine|writePrompt)\(", name) is not None


def is_replay(name):
    return name == "replay"


def print_instructions(space, floor, named):
    input_path, recording, writes = space.prepare(
        "instructions", session(TARGETS, 800),
        [program for _, program in named[1:]])
    print(f"\nInstructions (callgrind), the session of the scale targets:"
          f" {len(writes)} writes\n")
    print("| program | output path calls | output path instructions |"
          " per call | whole run instructions |")
    print("|---|---:|---:|---:|---:|")
    total, cost, _ = inclusive_costs(
        callgrind_file(floor, recording, space.folder), is_replay)
    print(f"| write_floor (replay) | {len(writes)} | {cost} |"
          f" {cost / len(writes):.1f} | {total} |")
    for label, program in named:
        total, cost, calls = inclusive_costs(
            callgrind_file(program, input_path, space.folder),
            is_output_path)
        if calls != len(writes):
            sys.exit(f"{program}: {calls} calls of the output path for"
                     f" {len(writes)} writes")
        print(f"| {label} | {calls} | {cost} | {cost / calls:.1f} |"
              f" {total} |")


def print_startup(space, floor, named, runs):
    empty = os.path.join(space.folder, "empty")
    open(empty, "wb").close()
    programs = [(floor, empty)] + [(program, empty) for _, program in named]
    times = paired_times(runs, programs)
    print(f"\nStart-up: empty input, paired symmetric runs, {runs} rounds,"
          f" medians\n")
    print("| program | ms | less write_floor's, ms |")
    print("|---|---:|---:|")
    floor_ms = statistics.median(times[0]) * 1e3
    print(f"| write_floor (an empty recording) | {floor_ms:.3f} | |")
    for (label, _), own in zip(named, times[1:]):
        own_ms = statistics.median(own) * 1e3
        print(f"| {label} | {own_ms:.3f} | {own_ms - floor_ms:.3f} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build",
                        help="the build directory (default: build)")
    parser.add_argument("--before", help="another movie-menu beside it")
    parser.add_argument("--also", action="append", default=[],
                        help="more builds of movie-menu beside them, each"
                        " named by its path")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--startup-runs", type=int, default=201)
    parser.add_argument("--sizes", default="",
                        help="sizes of the growth sessions (default: none)")
    parser.add_argument("--output", choices=("null", "pipe", "file"), default="null",
                        help="standard output on /dev/null, on a pipe"
                        " read to its end, or on a file in the temporary"
                        " folder, emptied at each start (default: null)")
    parser.add_argument("--only", default="session,instructions,startup")
    args = parser.parse_args()
    global OUTPUT  # pylint: disable=global-statement
    OUTPUT = args.output

    program = os.path.join(args.build, "movie-menu")
    floor = os.path.join(args.build, "bench", "write_floor")
    named = [("movie-menu", program)]
    if args.before:
        named.append(("before", args.before))
    named += [(path, path) for path in args.also]
    for needed in [floor] + [path for _, path in named]:
        if not os.access(needed, os.X_OK):
            sys.exit(f"missing {needed}: build it first")
    tables = args.only.split(",")
    sizes = [int(size) for size in args.sizes.split(",") if size]

    with tempfile.TemporaryDirectory() as work:
        space = Sessions(work, program)
        if "session" in tables:
            print_sessions(space, floor, named, args.runs, sizes)
        if "instructions" in tables:
            print_instructions(space, floor, named)
        if "startup" in tables:
            print_startup(space, floor, named, args.startup_runs)


if __name__ == "__main__":
    main()
