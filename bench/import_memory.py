#!/usr/bin/python3
"""Peak memory of keltoadr import on large files.

  bench/import_memory.py BUILD_DIR

Generates a CSV of 1,000,000 different people (about 43 MB) and a vCard
file of 32767 cards, imports each into an empty directory, and prints the
maximum resident set size of the import (the kernel's figure for the
child, as /usr/bin/time -v gives it) beside the file's size. The million
rows are refused (more people than names.dat can number); the cards are
imported.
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


def peak_import(keltoadr, source, work):
    """The status, the last line of standard error and the peak resident kB of keltoadr import source."""
    target = tempfile.mkdtemp(dir=work)
    env = {k: v for k, v in os.environ.items() if not k.startswith("KELTO")}
    p = subprocess.Popen([keltoadr, "import", source], cwd=target, env=env, stderr=subprocess.PIPE)
    err = p.stderr.read()
    _, status, usage = os.wait4(p.pid, 0)
    p.returncode = os.waitstatus_to_exitcode(status)
    return p.returncode, err.decode().splitlines()[-1], usage.ru_maxrss


def main():
    keltoadr = os.path.join(sys.argv[1], "keltoadr")
    with tempfile.TemporaryDirectory() as work:
        files = [("1,000,000 CSV rows", os.path.join(work, "rows.csv"), write_csv, 1000000),
                 ("32767 vCards", os.path.join(work, "cards.vcf"), write_vcards, 32767)]
        print(f"{'file':20} {'size':>8} {'peak RSS':>10} {'bound':>8}  status, last line")
        for what, path, write, n in files:
            write(path, n)
            size = os.path.getsize(path)
            status, last, kb = peak_import(keltoadr, path, work)
            bound = 2 * size / 2**20 + 16
            print(f"{what:20} {size / 2**20:6.1f} MB {kb / 1024:7.1f} MB {bound:5.1f} MB  {status}, {last}")


if __name__ == "__main__":
    main()
