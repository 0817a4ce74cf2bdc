#!/usr/bin/python3
"""The start of keltoadr and keltoprn beside abook's, in one run.

  bench/start_run.py DBDIR BUILD_DIR [BEFORE_BUILD_DIR] [ROUNDS]

Each program is started on a pseudo-terminal at 80 x 25 (terminal_session's
Session) until its first screen is drawn: keltoadr to its menu with an
empty names.dat and with the 32767 records of DBDIR (names.ndx with its
stamp), keltoprn to its about box, and abook --datafile FILE with an empty
file and with the same 32767 people exported by keltoadr. Every round
starts each of them once, in a shuffled order, so that the machine's load
falls on all alike. Of each start: the wall time to the screen, the CPU
time of the whole process (its rusage, killed once the screen has been
quiet for a while), the resident memory at that screen (smaps_rollup:
private and shared; and from smaps, mapping by mapping, the same for the
program's own file, the libraries, the anonymous memory and other files)
and the shared objects it has mapped. Then the wall
time of `--version` (spawned and waited for, output to /dev/null) in
interleaved rounds. With BEFORE_BUILD_DIR the same is taken of that build
too, in the same rounds.
"""

import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from terminal_session import Session, quit_once

ROUNDS = 41
VERSION_ROUNDS = 201


def smaps_kb(pid):
    """Rss, private and shared resident kB of pid (smaps_rollup)."""
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[2] == "kB":
                fields[parts[0].rstrip(":")] = int(parts[1])
    private = fields["Private_Clean"] + fields["Private_Dirty"]
    shared = fields["Shared_Clean"] + fields["Shared_Dirty"]
    return fields["Rss"], private, shared


# The kinds of mapping the memory at the screen is told apart by: the program's own file, the shared
# libraries, the anonymous memory (heap, stack, data written) and other files (the locale's, ...).
KINDS = ("program", "libraries", "anonymous", "other files")


def mapping_kind(name, program):
    if name == program:
        return "program"
    if ".so" in os.path.basename(name):
        return "libraries"
    return "other files" if name.startswith("/") else "anonymous"


def smaps_kinds(pid, program):
    """Private and shared resident kB of pid for each kind of mapping (smaps, mapping by mapping)."""
    kb = {kind: [0, 0] for kind in KINDS}
    kind = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            parts = line.split()
            if not parts[0].endswith(":"):
                kind = mapping_kind(parts[5] if len(parts) > 5 else "", program)
            elif parts[0] in ("Private_Clean:", "Private_Dirty:"):
                kb[kind][0] += int(parts[1])
            elif parts[0] in ("Shared_Clean:", "Shared_Dirty:"):
                kb[kind][1] += int(parts[1])
    return kb


def mapped_objects(pid):
    with open(f"/proc/{pid}/maps") as f:
        return len({line.split()[-1] for line in f if ".so" in line.split()[-1]})


class Start:
    """One program's start: argv in cwd until marker is on the screen."""

    def __init__(self, label, argv, cwd, marker, env=None):
        self.label, self.argv, self.cwd, self.marker, self.env = label, argv, cwd, marker, env or {}
        self.wall, self.cpu, self.rss, self.private, self.shared, self.objects = [], [], [], [], [], []
        self.kinds = []

    def once(self):
        s = Session(self.argv[0], self.cwd, self.argv, self.env)
        seconds, _ = s.read_until(self.marker)
        s.drain()
        rss, private, shared = smaps_kb(s.pid)
        objects = mapped_objects(s.pid)
        self.kinds.append(smaps_kinds(s.pid, os.path.realpath(self.argv[0])))
        os.kill(s.pid, signal.SIGKILL)
        _, _, usage = os.wait4(s.pid, 0)
        os.close(s.fd)
        self.wall.append(seconds)
        self.cpu.append(usage.ru_utime + usage.ru_stime)
        self.rss.append(rss)
        self.private.append(private)
        self.shared.append(shared)
        self.objects.append(objects)


def median(values):
    return sorted(values)[len(values) // 2]


def spread(values, scale, unit):
    """The median with the range, in unit after scale."""
    return f"{median(values) * scale:6.2f} [{min(values) * scale:.2f}-{max(values) * scale:.2f}] {unit}"


def version_seconds(program):
    with open(os.devnull, "wb") as null:
        t0 = time.monotonic()
        pid = os.posix_spawn(program, [program, "--version"], os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, null.fileno(), 1)])
        os.waitpid(pid, 0)
        return time.monotonic() - t0


def starts_of(build, tag, empty, full):
    keltoadr, keltoprn = os.path.join(build, "keltoadr"), os.path.join(build, "keltoprn")
    return [Start(f"keltoadr{tag}, empty names.dat", [keltoadr], empty, "Quit"),
            Start(f"keltoadr{tag}, 32767 records", [keltoadr], full, "Quit"),
            Start(f"keltoprn{tag}", [keltoprn], empty, "dkr software")]


def print_table(starts):
    print(f"{'start (median [range])':34} {'wall':>24} {'CPU':>24} {'Rss / private / shared kB':>27} {'.so':>4}")
    for s in starts:
        print(f"{s.label:34} {spread(s.wall, 1000, 'ms'):>24} {spread(s.cpu, 1000, 'ms'):>24}"
              f" {median(s.rss):7d} / {median(s.private):5d} / {median(s.shared):5d}     {median(s.objects):4d}")


def print_kinds(starts):
    """The medians of private and shared kB for each kind of mapping."""
    print("resident at the screen by kind of mapping, kB private / shared (medians):")
    print(f"{'':34}" + "".join(f" {kind:>17}" for kind in KINDS))
    for s in starts:
        cells = (f"{median([k[kind][0] for k in s.kinds]):6d} / {median([k[kind][1] for k in s.kinds]):6d}"
                 for kind in KINDS)
        print(f"{s.label:34}" + "".join(f" {cell:>17}" for cell in cells))


def print_ratios(starts, abook_empty, abook_full):
    base, base_full = median(abook_empty.wall), median(abook_full.wall)
    print("wall time beside abook's, target 1.2 for the empty starts:")
    for s in starts:
        against = base_full if "32767" in s.label else base
        print(f"  {s.label:32} {median(s.wall) / against:5.2f} times abook's"
              f"{' (32767)' if '32767' in s.label else ''}")


def main():
    dbdir, build = sys.argv[1], sys.argv[2]
    before = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] else None
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else ROUNDS
    abook = shutil.which("abook")
    if not abook:
        sys.exit("abook is not installed (Debian: apt-get install abook)")
    with tempfile.TemporaryDirectory() as work:
        empty, full, home = (os.path.join(work, name) for name in ("empty", "full", "home"))
        for folder in (empty, home):
            os.mkdir(folder)
        shutil.copytree(dbdir, full)
        quit_once(os.path.join(build, "keltoadr"), full)  # names.ndx with its stamp, as after any save
        empty_book, full_book = os.path.join(work, "empty.abook"), os.path.join(work, "full.abook")
        open(empty_book, "w").close()
        subprocess.run([os.path.join(build, "keltoadr"), "--data", full, "export", "--format", "abook", "--output",
                        full_book], check=True, stdout=subprocess.DEVNULL)
        abook_env = {"HOME": home}
        abook_empty = Start("abook, empty file", [abook, "--datafile", empty_book], empty, "Home Phone", abook_env)
        abook_full = Start("abook, 32767 people", [abook, "--datafile", full_book], empty, "Home Phone", abook_env)
        ours = starts_of(build, "", empty, full)
        theirs = starts_of(before, " before", empty, full) if before else []
        every = ours + theirs + [abook_empty, abook_full]
        for _ in range(rounds):
            random.shuffle(every)
            for start in every:
                start.once()
        print(f"{rounds} rounds, each start once a round in a shuffled order")
        print_table(ours + theirs + [abook_empty, abook_full])
        print_kinds(ours + theirs + [abook_empty, abook_full])
        print_ratios(ours + theirs, abook_empty, abook_full)
        programs = [os.path.join(build, p) for p in ("keltoadr", "keltoprn")]
        if before:
            programs += [os.path.join(before, p) for p in ("keltoadr", "keltoprn")]
        times = {p: [] for p in programs}
        for _ in range(VERSION_ROUNDS):
            random.shuffle(programs)
            for p in programs:
                times[p].append(version_seconds(p))
        print(f"--version, {VERSION_ROUNDS} interleaved rounds (target 2 ms):")
        for p, t in times.items():
            print(f"  {p:50} {spread(t, 1000, 'ms')}")


if __name__ == "__main__":
    main()
