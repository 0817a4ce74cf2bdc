#!/usr/bin/python3
"""Time and peak memory of keltoadr import of whole contacts.

  bench/import_contacts.py BUILD_DIR [BASE_BUILD_DIR...]

Generates two vCard files of 32767 people: the cards of
bench/import_memory.py (one address, phone and e-mail each) and full
contacts (two addresses, two phones, two e-mail addresses, an organisation
and a note each). Imports each into a fresh empty directory, 11 times, and
prints the median wall time and the largest peak resident set size beside
twice the file plus 16 MB; with BASE_BUILD_DIRs, the same for each of
those builds' keltoadr, the builds taking turns, so that they are compared
in one run.

Then the import beside abook's conversion of the same people into its own
file (abook --convert --informat csv|vcard --outformat abook), a CSV and a
vCard file of 32767 people each, the runs of every program interleaved in
a shuffled order. Each run is watched by strace, which stops the program
only at the flushes (fsync, fdatasync, sync_file_range, syncfs, msync): of
each run the wall time as a whole, the time spent inside the flushes and
the whole less that (the work, the flushes taken out: the import makes
the store's first flushes at its start, so the time to the first flush
would not say it), medians and ranges; and, from runs without strace, the peak resident set
size. abook reads a CSV file by position (name, e-mail, phone, notes), this
program by its heading of the same names, so both read the same people
(abook one more, the heading).
"""

import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from import_memory import write_vcards

RUNS = 11
ABOOK_ROUNDS = 21
FLUSHES = "fsync,fdatasync,sync_file_range,syncfs,msync"
TRACED = re.compile(r"^\d+ +(\d+\.\d+) (\w+)\(.*<(\d+\.\d+)>$")


def write_full(path, cards):
    with open(path, "w", encoding="ascii", newline="") as f:
        for i in range(cards):
            f.write(f"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Name{i:05d};Ann{i % 97};Marie;Dr.;\r\n"
                    f"FN:Dr. Ann{i % 97} Marie Name{i:05d}\r\nORG:Acme {i % 500}\r\nTITLE:Buyer\r\n"
                    f"ADR;TYPE=HOME:;Apt {i % 40};{i} Elm Street;Dover;DE;19901;USA\r\n"
                    f"ADR;TYPE=WORK:;;{i % 900} Commerce Dr;Chicago;IL;60601;USA\r\n"
                    f"TEL;TYPE=CELL:+1 555 01{i % 100:02d}\r\nTEL;TYPE=WORK:+1 312 555 {i % 10000:04d}\r\n"
                    f"EMAIL;TYPE=HOME:ann{i}@example.org\r\nEMAIL;TYPE=WORK:ann.name{i}@work.example\r\n"
                    f"NOTE:Met at the fair\\, row {i % 30}\r\nEND:VCARD\r\n")


def write_people_csv(path, people):
    """people rows of name, e-mail, phone and notes, with the heading this program reads them by."""
    with open(path, "w", encoding="ascii", newline="") as f:
        f.write("Name,E-mail,Phone,Notes\r\n")
        for i in range(people):
            f.write(f"Ann{i % 97} Name{i:05d},ann{i}@example.org,+1 555 01{i % 100:02d},{i} Elm Street Dover\r\n")


def traced_run(argv, cwd, env, work):
    """Runs argv under strace, which stops it at the flushes only: the seconds as a whole (from outside), the
    whole less the flushes and inside its flushes."""
    log = os.path.join(work, "strace.log")
    start = time.perf_counter()
    subprocess.run(["strace", "-f", "--seccomp-bpf", "-ttt", "-T", "-o", log, "-e", "trace=" + FLUSHES,
                    "--"] + argv, cwd=cwd, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    whole = time.perf_counter() - start
    with open(log) as f:
        flushing = sum(float(m.group(3)) for m in map(TRACED.match, f.read().splitlines()) if m)
    return whole, whole - flushing, flushing


def peak_kb(argv, cwd, env):
    """The peak resident kB of argv, run without strace."""
    p = subprocess.Popen(argv, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(p.pid, 0)
    return usage.ru_maxrss


class Converter:
    """One program's conversion of one file: its command in a fresh directory, and its figures."""

    def __init__(self, label, command):
        self.label, self.command = label, command
        self.whole, self.work, self.flushing, self.peak = [], [], [], []

    def once(self, work, env):
        target = tempfile.mkdtemp(dir=work)
        whole, work_alone, flushing = traced_run(self.command(target), target, env, work)
        self.whole.append(whole)
        self.work.append(work_alone)
        self.flushing.append(flushing)
        target = tempfile.mkdtemp(dir=work)
        self.peak.append(peak_kb(self.command(target), target, env))


def spread(values):
    """The median milliseconds with their range."""
    ms = sorted(v * 1000 for v in values)
    return f"{statistics.median(ms):6.1f} [{ms[0]:.1f}-{ms[-1]:.1f}]"


def beside_abook(builds, work):
    """The imports of a CSV and a vCard file of 32767 people beside abook's conversion of each, interleaved."""
    abook = shutil.which("abook")
    if not abook or not shutil.which("strace"):
        print("abook or strace is not installed: the import beside abook's conversion is left out")
        return
    env = {k: v for k, v in os.environ.items() if not k.startswith("KELTO")}
    env["HOME"] = work  # abook reads its settings from there
    files = [("csv", os.path.join(work, "people.csv"), write_people_csv),
             ("vcard", os.path.join(work, "people.vcf"), write_vcards)]
    converters = []
    for form, path, write in files:
        write(path, 32767)
        for build in builds:
            keltoadr = os.path.join(build, "keltoadr")
            converters.append((form, path, Converter(f"{form} {os.path.basename(build.rstrip('/'))}",
                                                     lambda target, k=keltoadr, p=path: [k, "import", p])))
        converters.append((form, path, Converter(f"{form} abook --convert", lambda target, f=form, p=path: [
            abook, "--convert", "--informat", f, "--infile", p, "--outformat", "abook", "--outfile",
            os.path.join(target, "addressbook")])))
    for _ in range(ABOOK_ROUNDS):
        random.shuffle(converters)
        for _, _, converter in converters:
            converter.once(work, env)
    converters.sort(key=lambda c: (c[0], c[2].label.endswith("--convert"), c[2].label))
    print(f"\n32767 people beside abook's conversion, {ABOOK_ROUNDS} shuffled rounds, ms median [range]:")
    print(f"{'file and program':30} {'whole':>22} {'flushes taken out':>22} {'in the flushes':>22}"
          f" {'peak RSS':>9} {'bound':>8}")
    for form, path, c in converters:
        bound = 2 * os.path.getsize(path) / 2**20 + 16
        print(f"{c.label:30} {spread(c.whole):>22} {spread(c.work):>22} {spread(c.flushing):>22}"
              f" {max(c.peak) / 1024:6.1f} MB {bound:5.1f} MB")
    for form, _, _ in files:
        theirs = next(c for f, _, c in converters if f == form and c.label.endswith("--convert"))
        for f, _, c in converters:
            if f == form and c is not theirs:
                ratio = statistics.median(c.work) / statistics.median(theirs.whole)
                print(f"  {c.label:28} the flushes taken out: {ratio:.2f} times abook's conversion (target 1.5)")


def one_import(keltoadr, source, work):
    """The milliseconds, the peak resident kB and the last line of standard error of keltoadr import of source."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("KELTO")}
    target = tempfile.mkdtemp(dir=work)
    start = time.perf_counter()
    p = subprocess.Popen([keltoadr, "import", source], cwd=target, env=env, stderr=subprocess.PIPE)
    err = p.stderr.read()
    _, status, usage = os.wait4(p.pid, 0)
    ms = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) > 1:
        sys.exit(f"import failed: {err.decode()}")
    return ms, usage.ru_maxrss, err.decode().splitlines()[-1]


def timed_imports(builds, source, work):
    """For each build, the median milliseconds, the largest peak resident kB and the last report line of its
    keltoadr import of source; the builds take turns, so that the load of the machine falls on them alike."""
    runs = {build: [] for build in builds}
    for _ in range(RUNS):
        for build in builds:
            runs[build].append(one_import(os.path.join(build, "keltoadr"), source, work))
    return {build: (statistics.median(r[0] for r in done), max(r[1] for r in done), done[-1][2])
            for build, done in runs.items()}


def main():
    builds = sys.argv[1:]
    with tempfile.TemporaryDirectory() as work:
        files = [("32767 vCards", os.path.join(work, "cards.vcf"), write_vcards),
                 ("32767 full contacts", os.path.join(work, "full.vcf"), write_full)]
        print(f"{'file':20} {'build':28} {'size':>8} {'median':>9} {'peak RSS':>9} {'bound':>8}")
        for what, path, write in files:
            write(path, 32767)
            size = os.path.getsize(path)
            bound = 2 * size / 2**20 + 16
            for build, (ms, kb, last) in timed_imports(builds, path, work).items():
                print(f"{what:20} {os.path.basename(build.rstrip('/')):28} {size / 2**20:6.1f} MB {ms:6.0f} ms "
                      f"{kb / 1024:6.1f} MB {bound:5.1f} MB")
                print(f"{'':20} {last[:100]}")
        beside_abook(builds, work)


if __name__ == "__main__":
    main()
