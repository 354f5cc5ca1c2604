#!/usr/bin/env python3
"""Times the line editor at a terminal: pastes, and a key in a long answer.

movie-menu runs on a pseudo-terminal of 80x24 (TERM=xterm, C.UTF-8), as at
a person's terminal, and everything it draws is read as it comes, as a
terminal reads it. At the prompt "Enter Movie Name: " each run pastes N
bytes of text and Enter in one go (as a terminal pastes with bracketed
paste off), and times it from the first byte written to the next prompt,
"Enter Year: ", on the screen:

  end     the paste on an empty line, so every character goes at its end;
  front   the paste in front of "Night Harbor", the cursor at the start.

Then "key": after a paste of 100 KB (without Enter), the cursor four
characters from the start, a key that inserts is typed and timed from its
byte written to the last byte the program draws for it (once it has drawn
nothing more for half a second). Each run types five keys and counts their
median.

Then "tab": 30,000 movies added by one paste at the main prompt (not
timed), "Movie 1000" typed at the search's name prompt, and Tab timed from
its byte to the last byte drawn: the ten names that begin so listed below
the line, and the line again. Five Tabs a run, their median.

Each figure is the median of --runs runs. With --before PROGRAM another
build of movie-menu runs the same runs, the two programs taking turns, and
the table shows them side by side with their ratio; --before-runs limits its
runs (a quadratic paste of 100 KB can take more than a minute a run).

Usage: bench/terminal_paste.py [--build DIR | --program PROGRAM]
           [--before PROGRAM] [--runs N] [--before-runs N]
           [--sizes 10240,40960,102400] [--only end,front,key,tab]
"""

import argparse
import fcntl
import os
import pty
import select
import signal
import statistics
import struct
import sys
import termios
import time

COLUMNS, ROWS = 80, 24
NAME_PROMPT = b"Enter Movie Name: "
YEAR_PROMPT = b"Enter Year: "
TIMEOUT = 600.0  # seconds for any one wait: a stuck program ends the run
QUIET = 0.5  # seconds without output after which a key counts as drawn


def paste_text(size):
    """`size` bytes of words and blanks, as a pasted title would hold."""
    words = b"Harbor Night Fields Amber Silent River Garden Road "
    return (words * (size // len(words) + 1))[:size]


class Terminal:
    """One run of a program on a pseudo-terminal of its own."""

    def __init__(self, program):
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ,
                        struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
            env = {"PATH": "/usr/bin:/bin", "TERM": "xterm",
                   "LANG": "C.UTF-8", "HOME": "/nonexistent"}
            os.execve(program, [program], env)
        # Never blocked writing while the program is blocked writing too: a
        # full input queue and a full screen would wait for each other.
        os.set_blocking(self.master, False)
        self.shown = bytearray()
        self.last_output = time.monotonic()

    def close(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.master)

    def _pump(self, pending, timeout):
        """Writes what it can of `pending` and reads what is shown, for at
        most `timeout` seconds; returns what is left to write."""
        writers = [self.master] if pending else []
        readable, writable, _ = select.select([self.master], writers, [],
                                              timeout)
        if readable:
            try:
                got = os.read(self.master, 1 << 16)
            except BlockingIOError:
                got = None
            except OSError:
                got = b""
            if got == b"":
                raise RuntimeError("the program has gone")
            if got:
                self.shown += got
                self.last_output = time.monotonic()
        if writable and pending:
            try:
                written = os.write(self.master, pending[:4096])
            except BlockingIOError:
                written = 0
            pending = pending[written:]
        return pending

    def type_until(self, keys, wanted):
        """Types `keys` while reading the screen, until `wanted` shows after
        what was shown before; returns the time that took and the bytes
        drawn meanwhile."""
        start = len(self.shown)
        began = time.monotonic()
        pending = bytes(keys)
        while True:
            pending = self._pump(pending, 1.0)
            if not pending and self.shown.find(wanted, start) >= 0:
                return time.monotonic() - began, len(self.shown) - start
            if time.monotonic() - began > TIMEOUT:
                raise RuntimeError(f"{wanted!r} never showed")

    def type_until_quiet(self, keys):
        """Types `keys` and waits until nothing more is drawn for QUIET
        seconds; returns the time from the keys to the last byte drawn, and
        the bytes drawn."""
        start = len(self.shown)
        began = time.monotonic()
        self.last_output = began
        pending = bytes(keys)
        while True:
            pending = self._pump(pending, QUIET / 5)
            now = time.monotonic()
            if not pending and now - self.last_output >= QUIET:
                return self.last_output - began, len(self.shown) - start
            if now - began > TIMEOUT:
                raise RuntimeError("the program never stops drawing")


def at_name_prompt(program):
    terminal = Terminal(program)
    terminal.type_until(b"", b"Enter option: ")
    terminal.type_until(b"2\r", NAME_PROMPT)
    return terminal


def paste_seconds(program, size, where):
    terminal = at_name_prompt(program)
    try:
        if where == "front":
            terminal.type_until_quiet(b"Night Harbor\x01")  # Ctrl-A: start
        return terminal.type_until(paste_text(size) + b"\r", YEAR_PROMPT)
    finally:
        terminal.close()


def key_seconds(program, size):
    terminal = at_name_prompt(program)
    try:
        terminal.type_until_quiet(paste_text(size))
        terminal.type_until_quiet(b"\x01\x06\x06\x06\x06")  # start, 4 right
        keys = [terminal.type_until_quiet(b"X") for _ in range(5)]
        return (statistics.median(seconds for seconds, _ in keys),
                statistics.median(drawn for _, drawn in keys))
    finally:
        terminal.close()


TAB_MOVIES = 30000


def tab_seconds(program):
    terminal = Terminal(program)
    try:
        terminal.type_until(b"", b"Enter option: ")
        adds = b"".join(b"2\rMovie %05d\r2000\rR\r3\r" % i
                        for i in range(1, TAB_MOVIES + 1))
        terminal.type_until(adds + b"5\r", b"Enter movie name: ")
        terminal.type_until_quiet(b"Movie 1000")
        tabs = [terminal.type_until_quiet(b"\t") for _ in range(5)]
        return (statistics.median(seconds for seconds, _ in tabs),
                statistics.median(drawn for _, drawn in tabs))
    finally:
        terminal.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--program")
    parser.add_argument("--before")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--before-runs", type=int)
    parser.add_argument("--sizes", default="10240,40960,102400")
    parser.add_argument("--only", default="end,front,key,tab")
    args = parser.parse_args()
    program = args.program or os.path.join(args.build, "movie-menu")
    programs = [("now", program, args.runs)]
    if args.before:
        programs.append(("before", args.before,
                         args.before_runs or args.runs))
    sizes = [int(size) for size in args.sizes.split(",")]
    kinds = args.only.split(",")

    cases = [(kind, size) for kind in ("end", "front") if kind in kinds
             for size in sizes]
    if "key" in kinds:
        cases.append(("key", 102400))
    if "tab" in kinds:
        cases.append(("tab", TAB_MOVIES))
    times = {}
    shown = {}
    for kind, size in cases:
        most = max(runs for _, _, runs in programs)
        for run in range(most):
            for label, path, runs in programs:
                if run >= runs:
                    continue
                if kind == "key":
                    seconds, drawn = key_seconds(path, size)
                elif kind == "tab":
                    seconds, drawn = tab_seconds(path)
                else:
                    seconds, drawn = paste_seconds(path, size, kind)
                times.setdefault((label, kind, size), []).append(seconds)
                shown.setdefault((label, kind, size), []).append(drawn)
                print(f"{label} {kind} {size}: {seconds * 1000:.1f} ms, "
                      f"{drawn} bytes drawn", file=sys.stderr, flush=True)

    header = "| case | bytes or names | now ms | now draws bytes |"
    rule = "|---|---:|---:|---:|"
    if args.before:
        header += " before ms | before draws bytes | before ÷ now |"
        rule += "---:|---:|---:|"
    print(header)
    print(rule)
    names = {"end": "paste at the end of the line, to the next prompt",
             "front": "paste in front of text, to the next prompt",
             "key": "a key near the start of the answer, drawn",
             "tab": "Tab listing 10 of the names in the queue, drawn"}
    for kind, size in cases:
        now = statistics.median(times[("now", kind, size)])
        now_drawn = statistics.median(shown[("now", kind, size)])
        row = f"| {names[kind]} | {size} | {now * 1000:.1f} | {now_drawn:.0f} |"
        if args.before:
            before = statistics.median(times[("before", kind, size)])
            before_drawn = statistics.median(shown[("before", kind, size)])
            row += (f" {before * 1000:.1f} | {before_drawn:.0f} |"
                    f" {before / now:.1f} |")
        print(row)


if __name__ == "__main__":
    main()
