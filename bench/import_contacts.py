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
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

from import_memory import write_vcards

RUNS = 11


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


if __name__ == "__main__":
    main()
