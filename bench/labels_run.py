#!/usr/bin/python3
"""keltoadr labels as a user runs it, on a 32767-record database with no
deleted record: the wall time and the peak resident memory of each run.

Usage: labels_run.py BUILD_DIR DATABASE_DIR
"""

import os
import sys
import tempfile
import time

RUNS = [
    ("32767 labels to the raw stream (.prn)", ["--output", "labels.prn"], 0.100, None),
    ("32767 labels to Letter sheets (.pdf)", ["--layout", "sheet-letter", "--output", "labels.pdf"], 3.0, 50),
    ("32767 labels to A4 sheets (.pdf)", ["--layout", "sheet-a4", "--output", "labels.pdf"], 3.0, 50),
    ("32767 labels to continuous stock (.pdf)", ["--output", "labels.pdf"], None, None),
]


def run(program, args, cwd):
    """Seconds and peak resident MB of one run of program."""
    start = time.monotonic()
    pid = os.fork()
    if pid == 0:
        os.chdir(cwd)
        os.execv(program, [program] + args)
    _, status, usage = os.wait4(pid, 0)
    seconds = time.monotonic() - start
    if status != 0:
        sys.exit("%s %s failed with status %d" % (program, " ".join(args), status))
    return seconds, usage.ru_maxrss / 1024


def main():
    build, db = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    program = os.path.join(build, "keltoadr")
    with tempfile.TemporaryDirectory() as out:
        for what, options, seconds_target, mb_target in RUNS:
            args = ["--data", db, "labels", "--all"] + options[:-1] + [os.path.join(out, options[-1])]
            best = min(run(program, args, out) for _ in range(3))
            size = os.path.getsize(os.path.join(out, options[-1])) / 1e6
            targets = []
            if seconds_target:
                targets.append("< %g s" % seconds_target)
            if mb_target:
                targets.append("< %d MB" % mb_target)
            print("%-42s %8.3f s  %6.1f MB peak  %6.1f MB file  target %s"
                  % (what, best[0], best[1], size, ", ".join(targets) or "-"))


if __name__ == "__main__":
    main()
