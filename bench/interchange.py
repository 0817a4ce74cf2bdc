#!/usr/bin/python3
"""Export and import at full size, beside abook's own conversion.

Generates a database of 32767 live records, exports it as CSV and vCard with keltoadr
export, and as abook's addressbook file, which abook --convert then turns
into CSV and vCard: the same people both ways, timed in the same run as
whole processes, start-up included. Then times keltoadr import of 32767
CSV rows, all of them different names (the generated database repeats
some), into an empty directory, the flush to disk included. Each figure is
the median of several runs.
"""

import csv

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 11


def timed(args, cwd, env, output):
    """The median wall-clock milliseconds of RUNS runs of args, which write output (removed before each run:
    abook will not write over a file)."""
    times = []
    for _ in range(RUNS):
        if os.path.exists(output):
            os.unlink(output)
        start = time.perf_counter()
        subprocess.run(args, cwd=cwd, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


def timed_import(keltoadr, source, work, env):
    """The median milliseconds of keltoadr import of csv, each run into a fresh empty directory."""
    times = []
    for run in range(RUNS):
        target = os.path.join(work, f"import-{run}")
        os.mkdir(target)
        start = time.perf_counter()
        result = subprocess.run([keltoadr, "import", source], cwd=target, env=env, stderr=subprocess.PIPE)
        times.append((time.perf_counter() - start) * 1000)
        if result.returncode not in (0, 1):
            sys.exit(f"import failed: {result.stderr.decode()}")
        if run == 0:
            print("import: " + result.stderr.decode().splitlines()[-1])
        shutil.rmtree(target)
    return statistics.median(times)


def distinct_people(exported, target):
    """target CSV rows of this program's shape with no name twice: the exported first and last names
    paired anew, each pair once, with the exported streets and cities."""
    with open(exported, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))[1:]
    firsts = sorted({r[0] for r in rows if r[0]})
    lasts = sorted({r[1] for r in rows if r[1]})
    # A blank and a letter after the last name where the pairs run out.
    suffixes = [""] + [" " + chr(c) for c in range(ord("A"), ord("Z") + 1)]
    pairs = ((first, (last[:13] + suffix) if suffix else last) for suffix in suffixes for last in lasts for first in firsts)
    with open(target, "w", encoding="utf-8", newline="") as f:
        out = csv.writer(f, lineterminator="\r\n")
        out.writerow(["First Name", "Last Name", "Street", "City"])
        for row, (first, last) in zip(rows, pairs):
            out.writerow([first, last, row[2], row[3]])
    return len(rows)


def main():
    build = sys.argv[1]
    keltoadr = os.path.join(build, "keltoadr")
    abook = shutil.which("abook")
    with tempfile.TemporaryDirectory() as work:
        database = os.path.join(work, "database")
        os.mkdir(database)
        subprocess.run([os.path.join(build, "kelto-sample-db"), "-n", "32767", "-d", "0", "--index", database],
                       check=True, stdout=subprocess.DEVNULL)
        env = dict(os.environ, HOME=work, KELTO_DATA=database)
        people = os.path.join(work, "people")
        for fmt in ("csv", "vcard", "abook"):
            subprocess.run([keltoadr, "export", "--format", fmt, "--output", f"{people}.{fmt}"], env=env, check=True)
        count = sum(1 for line in open(f"{people}.csv", encoding="utf-8")) - 1
        print(f"{count} people; CSV {os.path.getsize(people + '.csv')} bytes")
        rows = []
        for fmt in ("csv", "vcard"):
            out = os.path.join(work, "out")
            ours = timed([keltoadr, "export", "--format", fmt, "--output", out], work, env, out)
            theirs = None
            if abook:
                theirs = timed([abook, "--convert", "--informat", "abook", "--infile", f"{people}.abook",
                                "--outformat", fmt, "--outfile", out], work, env, out)
            rows.append((f"export to {fmt}", ours, theirs))
        import_env = {k: v for k, v in env.items() if k != "KELTO_DATA"}
        distinct = os.path.join(work, "distinct.csv")
        n = distinct_people(people + ".csv", distinct)
        rows.append((f"import of {n} CSV rows into an empty database", timed_import(keltoadr, distinct, work, import_env),
                     None))
        print(f"{'what':45} {'keltoadr':>10} {'abook --convert':>16}")
        for what, ours, theirs in rows:
            other = f"{theirs:.1f} ms" if theirs is not None else "-"
            print(f"{what:45} {ours:7.1f} ms {other:>16}")
        if not abook:
            print("(abook is not installed: Debian's abook package gives the comparison)")


if __name__ == "__main__":
    main()
