#!/usr/bin/python3
"""keltoadr query at 32767 contacts beside abook --mutt-query on the same people.

  bench/query_run.py BUILD_DIR [OTHER_BUILD_DIR...]

Generates 32767 people as vCards (one to three e-mail addresses each, an
organisation for some, names with accents), imports them with keltoadr
import into an empty directory, and writes the same people as abook's
addressbook file with keltoadr export --format abook. Then times, in the
same run, whole processes, start-up included: keltoadr query WORD and
abook --datafile FILE --mutt-query WORD, for a word that finds one person,
one that finds about a twelfth of them and one that finds nobody. Each
figure is the median of 21 runs, with the fastest and the slowest; the
programs are run in turn so that the machine's load falls on all alike.
Each OTHER_BUILD_DIR (another keltoadr, such as one built before a change)
imports the same people into a directory of its own and is timed in the
same rounds.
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


def spread(times):
    return f"{statistics.median(times):6.1f} ms ({min(times):.1f}-{max(times):.1f})"


def main():
    builds = sys.argv[1:]
    abook = shutil.which("abook")
    if not abook:
        sys.exit("abook is not installed (Debian: apt-get install abook)")
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "people.vcf")
        write_people(source)
        datas = []
        for n, build in enumerate(builds):
            data = os.path.join(work, f"data{n}")
            os.mkdir(data)
            subprocess.run([os.path.join(build, "keltoadr"), "--data", data, "import", source], check=True,
                           stderr=subprocess.DEVNULL)
            datas.append(data)
        book = os.path.join(work, "addressbook")
        subprocess.run([os.path.join(builds[0], "keltoadr"), "--data", datas[0], "export", "--format", "abook",
                        "--output", book], check=True)
        print(f"{PEOPLE} people; contacts.db {os.path.getsize(os.path.join(datas[0], 'contacts.db')) / 2**20:.1f} MB, "
              f"abook file {os.path.getsize(book) / 2**20:.1f} MB; load average {os.getloadavg()[0]:.1f}")
        names = [os.path.basename(b.rstrip("/")) for b in builds]
        print(f"{'word':14} {'lines k/a':>11} " + " ".join(f"{n:>26}" for n in names + ["abook"]) + "  abook / each")
        for word in ["kowalski00010", "pedro", "nobody"]:
            ours, theirs, lines = [[] for _ in builds], [], None
            for _ in range(RUNS):
                for n, build in enumerate(builds):
                    ms, out = timed([os.path.join(build, "keltoadr"), "--data", datas[n], "query", word])
                    ours[n].append(ms)
                ms, their_out = timed([abook, "--datafile", book, "--mutt-query", word])
                theirs.append(ms)
                lines = (max(out.count(b"\n") - 1, 0), their_out.count(b"\n"))
            a = statistics.median(theirs)
            print(f"{word:14} {lines[0]:>5}/{lines[1]:<5} " + " ".join(f"{spread(t):>26}" for t in ours + [theirs])
                  + "  " + " ".join(f"{a / statistics.median(t):4.1f}x" for t in ours))
        print(f"load average {os.getloadavg()[0]:.1f} at the end")


if __name__ == "__main__":
    main()
