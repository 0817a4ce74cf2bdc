#!/usr/bin/python3
"""Peak memory of keltoadr import and labels --from on large files.

  bench/import_memory.py BUILD_DIR

Generates a CSV of 1,000,000 different people (about 43 MB) and a vCard
file of 32767 cards; imports each into an empty directory, from the file
and from a pipe, and prints labels of each file's people to a raw stream
file (and of the cards to a PDF); and prints the maximum resident set size
of each run (the kernel's figure for the child, as /usr/bin/time -v gives
it) beside the file's size and the bound, twice the file and 16 MB. The
million rows are refused by the import (more people than names.dat can
number) and all labelled; the cards are imported.
"""

import os
import subprocess
import sys
import tempfile


def write_csv(path, rows):
    with open(path, "w", encoding="ascii", newline="") as f:
        f.write("First Name,Last Name,Street,City\r\n")
        for i in range(rows):
            f.write(f"Ann{i % 97},Name{i:07d},{i % 9999} Elm St,Dover DE 19901\r\n")


def write_vcards(path, cards):
    with open(path, "w", encoding="ascii", newline="") as f:
        for i in range(cards):
            f.write(f"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Name{i:05d};Ann{i % 97};;;\r\nFN:Ann{i % 97} Name{i:05d}\r\n"
                    f"ADR;TYPE=HOME:;;{i} Elm Street;Dover;DE;19901;USA\r\nTEL:+1 555 0100\r\n"
                    f"EMAIL:ann{i}@example.org\r\nEND:VCARD\r\n")


def peak_run(keltoadr, args, source, work, piped):
    """The status, the last line of standard error and the peak resident kB of keltoadr args, in an
    empty directory, with source as the file named or, when piped, on standard input as "-"."""
    target = tempfile.mkdtemp(dir=work)
    env = {k: v for k, v in os.environ.items() if not k.startswith("KELTO")}
    args = [a if a != "FILE" else ("-" if piped else source) for a in args]
    with open(source, "rb") as f:
        feeder = subprocess.Popen(["cat"], stdin=f, stdout=subprocess.PIPE) if piped else None
        p = subprocess.Popen([keltoadr] + args, cwd=target, env=env, stderr=subprocess.PIPE,
                             stdin=feeder.stdout if feeder else subprocess.DEVNULL)
        if feeder:
            feeder.stdout.close()
        err = p.stderr.read()
        _, status, usage = os.wait4(p.pid, 0)
        if feeder:
            feeder.wait()
    lines = err.decode().splitlines()
    return os.waitstatus_to_exitcode(status), lines[-1] if lines else "", usage.ru_maxrss


def main():
    keltoadr = os.path.join(sys.argv[1], "keltoadr")
    with tempfile.TemporaryDirectory() as work:
        files = [("1,000,000 CSV rows", os.path.join(work, "rows.csv"), write_csv, 1000000),
                 ("32767 vCards", os.path.join(work, "cards.vcf"), write_vcards, 32767)]
        runs = [("import", ["import", "FILE"], False, True),
                ("import from a pipe", ["import", "FILE"], True, True),
                ("labels --from, .prn", ["labels", "--from", "FILE", "--output", "out.prn"], False, True),
                ("labels --from, .pdf", ["labels", "--from", "FILE", "--output", "out.pdf"], False, False)]
        print(f"{'file':20} {'run':22} {'size':>8} {'peak RSS':>10} {'bound':>8}  status, last line")
        for what, path, write, n in files:
            write(path, n)
            size = os.path.getsize(path)
            bound = 2 * size / 2**20 + 16
            for run, args, piped, large in runs:
                if not large and n > 32767:
                    continue  # a million labels drawn take minutes
                status, last, kb = peak_run(keltoadr, args, path, work, piped)
                print(f"{what:20} {run:22} {size / 2**20:6.1f} MB {kb / 1024:7.1f} MB {bound:5.1f} MB  "
                      f"{status}, {last}")


if __name__ == "__main__":
    main()
