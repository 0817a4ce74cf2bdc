#!/usr/bin/python3
"""keltoadr query at 32767 contacts beside abook --mutt-query on the same people.

  bench/query_run.py BUILD_DIR

Generates 32767 people as vCards (one to three e-mail addresses each, an
organisation for some, names with accents), imports them with keltoadr
import into an empty directory, and writes the same people as abook's
addressbook file with keltoadr export --format abook. Then times, in the
same run, whole processes, start-up included: keltoadr query WORD and
abook --datafile FILE --mutt-query WORD, for a word that finds one person,
one that finds about a twelfth of them and one that finds nobody. Each
figure is the median of 21 runs; the two are run in turn so that the
machine's load falls on both alike.
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 21
PEOPLE = 32767
GIVEN = ["Ann", "Jürgen", "Renée", "Zoë", "Bob", "Chloé", "Mary", "Søren", "Omar", "Keiko", "Pedro", "Ingrid"]
FAMILY = ["Smith", "Müller", "Dvořák", "OBrien", "Jones", "Núñez", "García", "Lee", "Björk", "Weiß", "Kowalski"]


def write_people(path):
    with open(path, "w", encoding="utf-8", newline="") as f:
        for i in range(PEOPLE):
            given, family = GIVEN[i % len(GIVEN)], f"{FAMILY[i % len(FAMILY)]}{i:05d}"
            emails = [f"p{i}@example.org"] + [f"p{i}@work.example"] * (i % 3 == 0) + [f"q{i}@mail.example"] * (i % 7 == 0)
            f.write(f"BEGIN:VCARD\r\nVERSION:3.0\r\nN:{family};{given};;;\r\nFN:{given} {family}\r\n"
                    f"ADR;TYPE=HOME:;;{i} Elm Street;Dover;DE;19901;USA\r\n"
                    + (f"ORG:Acme {i % 50}\r\n" if i % 4 == 0 else "")
                    + "".join(f"EMAIL:{e}\r\n" for e in emails) + "END:VCARD\r\n")


def timed(args):
    start = time.perf_counter()
    run = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000, run.stdout


def main():
    build = sys.argv[1]
    keltoadr = os.path.join(build, "keltoadr")
    abook = shutil.which("abook")
    if not abook:
        sys.exit("abook is not installed (Debian: apt-get install abook)")
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "data")
        os.mkdir(data)
        source = os.path.join(work, "people.vcf")
        write_people(source)
        subprocess.run([keltoadr, "--data", data, "import", source], check=True, stderr=subprocess.DEVNULL)
        book = os.path.join(work, "addressbook")
        subprocess.run([keltoadr, "--data", data, "export", "--format", "abook", "--output", book], check=True)
        print(f"{PEOPLE} people; contacts.db {os.path.getsize(os.path.join(data, 'contacts.db')) / 2**20:.1f} MB, "
              f"abook file {os.path.getsize(book) / 2**20:.1f} MB")
        print(f"{'word':10} {'lines k/a':>11} {'keltoadr':>10} {'abook':>10} {'abook / keltoadr':>17}")
        for word in ["kowalski00010", "pedro", "nobody"]:
            ours, theirs, lines = [], [], None
            for _ in range(RUNS):
                ms, out = timed([keltoadr, "--data", data, "query", word])
                ours.append(ms)
                ms, their_out = timed([abook, "--datafile", book, "--mutt-query", word])
                theirs.append(ms)
                lines = (max(out.count(b"\n") - 1, 0), their_out.count(b"\n"))
            k, a = statistics.median(ours), statistics.median(theirs)
            print(f"{word:10} {lines[0]:>5}/{lines[1]:<5} {k:7.1f} ms {a:7.1f} ms {a / k:16.1f}x")


if __name__ == "__main__":
    main()
