#!/usr/bin/python3
"""keltoadr labels as a user runs it, on a 32767-record database with no
deleted record and its contact store (the postal lines read from it): the
median and best wall time of five runs, and the peak resident memory; the
postal layout beside the record's, whole command, from the same store.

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
    ("32767 labels to avery-5160 sheets (.pdf)", ["--layout", "avery-5160", "--output", "labels.pdf"], None, 50),
    ("32767 labels to continuous stock (.pdf)", ["--output", "labels.pdf"], None, None),
    ("the record's lines to the raw stream (.prn)", ["--lines", "record", "--output", "labels.prn"], 0.100, None),
    ("the record's lines to avery-5160 (.pdf)", ["--lines", "record", "--layout", "avery-5160", "--output",
                                                 "labels.pdf"], None, 50),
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


# The rounded labels of avery-5160 against the square built-in Letter
# sheet of the same 3 x 10 grid, from the same run: within these times.
ROUNDED, SQUARE, TIME_RATIO, SIZE_RATIO = RUNS[3][0], RUNS[1][0], 1.3, 2.0
# The postal layout against the record's, on the stream and on a sheet.
POSTAL_AGAINST_RECORD = [(RUNS[0][0], RUNS[5][0], "the stream"), (RUNS[3][0], RUNS[6][0], "avery-5160")]


def main():
    build, db = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    program = os.path.join(build, "keltoadr")
    figures = {}
    with tempfile.TemporaryDirectory() as out:
        for what, options, seconds_target, mb_target in RUNS:
            args = ["--data", db, "labels", "--all"] + options[:-1] + [os.path.join(out, options[-1])]
            runs = sorted(run(program, args, out) for _ in range(5))
            median, best = runs[2], runs[0]
            size = os.path.getsize(os.path.join(out, options[-1])) / 1e6
            figures[what] = (median[0], size)
            targets = []
            if seconds_target:
                targets.append("< %g s" % seconds_target)
            if mb_target:
                targets.append("< %d MB" % mb_target)
            print("%-42s %7.3f s (best %.3f s)  %5.1f MB peak  %5.1f MB file  target %s"
                  % (what, median[0], best[0], max(r[1] for r in runs), size, ", ".join(targets) or "-"))

    (rounded_s, rounded_mb), (square_s, square_mb) = figures[ROUNDED], figures[SQUARE]
    print("avery-5160 against sheet-letter: %.2f times the time (target < %g), %.2f times the PDF (target < %g)"
          % (rounded_s / square_s, TIME_RATIO, rounded_mb / square_mb, SIZE_RATIO))
    for postal, record, where in POSTAL_AGAINST_RECORD:
        print("postal lines against the record's on %s: %.3f s against %.3f s, %.2f times"
              % (where, figures[postal][0], figures[record][0], figures[postal][0] / figures[record][0]))


if __name__ == "__main__":
    main()
