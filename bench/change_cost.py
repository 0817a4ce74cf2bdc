#!/usr/bin/python3
"""What one add, edit and delete on keltoadr's screens cost, for two builds
side by side (before and after a change), at several database sizes.

Usage: change_cost.py OLD_BINDIR NEW_BINDIR [ROUNDS [SIZE...]]

For each size a database is generated (5 % of it deleted, so the add
reuses a slot as it does in a database in use) and saved once by a Quit,
so that names.ndx has its stamp. Each round starts each build on a fresh
copy of it at a pseudo-terminal and makes an add, an edit of the record
added and its delete; the builds take turns, so both see the same load of
the machine. Times run from the key that confirms the change (Y for the add
and the delete, the Enter that ends the edit's last field) to the main
menu's last row drawn again, in wall time and in the CPU time the process
ran meanwhile. A second pass, once per build and size,
attaches strace to the process only for those keys and counts the bytes
written to each file and the fsync and fdatasync calls.

The generated names repeat (the sample lists hold 18644 names), so at
32767 records most keys have an equal twin, and an add or a delete that
moves its entry across the index runs the sort's passes over all it
crosses. A last round at 32767 records, "distinct", gives every person a
name of their own, as in a real address book.
"""

import random

import collections
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from terminal_session import Session, median, quit_once

SIZES = ((1000, False), (8000, False), (32767, False), (32767, True))
MENU = "KEYS + ENTER"  # the main menu's last row
FIELDS = ("Zed", "Zqadd", "1 Bench Rd", "Testville TX 75001")


def at_menu(s):
    s.read_until(MENU)
    s.drain()


def cpu_ns(s):
    """The CPU time the process has run, in nanoseconds (schedstat)."""
    with open(f"/proc/{s.pid}/schedstat") as f:
        return int(f.read().split()[0])


def timed(s, keys):
    """Seconds from writing keys to the menu drawn, and the CPU seconds the
    process ran meanwhile (on a loaded machine the wall time waits for the
    disk's flushes and for a CPU; the CPU time does not)."""
    c0, t0 = cpu_ns(s), time.monotonic()
    os.write(s.fd, keys.encode())
    s.read_until(MENU)
    seconds = time.monotonic() - t0
    cpu = (cpu_ns(s) - c0) / 1e9
    s.drain()
    return seconds, cpu


def choose(s, choice):
    """From the menu, the search for the added record, chosen."""
    s.send(choice)
    s.send("ZQADD\r")
    s.send("\r")


# Each change: the keys up to its confirmation, then the confirming key.
def add_keys(s):
    s.send("1")
    for value in FIELDS:
        s.send(value + "\r")
    return "y"


def edit_keys(s):
    choose(s, "3")
    for _ in range(3):
        s.send("\r")
    return "\r"


def delete_keys(s):
    choose(s, "4")
    return "y"


CHANGES = (("add", add_keys), ("edit", edit_keys), ("delete", delete_keys))


def session_round(program, db, measure):
    """A fresh copy of db, the three changes, each measured by measure(s,
    key) at its confirming key; their results."""
    with tempfile.TemporaryDirectory() as work:
        for name in os.listdir(db):
            shutil.copy(os.path.join(db, name), work)
        # A copy is a new names.ndx, which the stamps and the change log no
        # longer name: a Quit in the copy makes them its own, as the user's
        # last Quit did.
        quit_once(program, work)
        s = Session(program, work)
        at_menu(s)
        results = {}
        for name, keys in CHANGES:
            results[name] = measure(s, keys(s))
        os.kill(s.pid, signal.SIGKILL)
        os.waitpid(s.pid, 0)
        os.close(s.fd)
        return results


WRITE = re.compile(r'^\d+\s+(?:write|pwrite64|writev|pwritev2?)\((\d+)<([^>]*)>.*=\s+(\d+)$')
SYNC = re.compile(r'^\d+\s+(?:fsync|fdatasync)\(')
# A new file made unnamed (O_TMPFILE) and linked in under a temporary name
# once written, before its rename over the file it replaces.
UNNAMED = re.compile(r'^\d+\s+openat\(.*O_TMPFILE.*= (\d+)<[^>]*/(#\d+)>')
LINKED = re.compile(r'^\d+\s+linkat\(.*"/proc/self/fd/(\d+)",.*"\./([^"]+)"')
FILES = ("names.dat", "names.ndx", "names.jnl", "names.chg", "names.stm", "names.log", "contacts.db")


def file_of(path, unnamed):
    """The database file a written path belongs to: a replacement's new file
    under the name it replaces."""
    base = unnamed.get(os.path.basename(path), os.path.basename(path))
    return next((name for name in FILES if base.startswith(name)), None)


def tally(trace):
    """Bytes written per database file and the syncs, from strace's lines."""
    lines = trace.splitlines()
    unnamed, fds = {}, {}
    for line in lines:
        if m := UNNAMED.match(line):
            fds[m.group(1)] = m.group(2)
        elif (m := LINKED.match(line)) and m.group(1) in fds:
            unnamed[fds.pop(m.group(1))] = m.group(2)
    written, syncs = collections.Counter(), 0
    for line in lines:
        if (m := WRITE.match(line)) and (name := file_of(m.group(2), unnamed)):
            written[name] += int(m.group(3))
        elif SYNC.match(line):
            syncs += 1
    return written, syncs


def traced(s, key):
    """Bytes written per file and syncs while the change runs, from strace
    attached to the process for that key alone."""
    with tempfile.NamedTemporaryFile(mode="r") as out:
        tracer = subprocess.Popen(["strace", "-f", "-y", "-qq", "-o", out.name, "-e",
                                   "trace=write,pwrite64,writev,pwritev,pwritev2,fsync,fdatasync,openat,linkat",
                                   "-p", str(s.pid)], stderr=subprocess.DEVNULL)
        time.sleep(0.5)  # attached
        timed(s, key)
        time.sleep(0.2)
        tracer.send_signal(signal.SIGINT)
        tracer.wait()
        return tally(out.read())


def spread(values):
    v = sorted(values)
    return f"{median(v) * 1000:6.2f} ms ({v[0] * 1000:.2f}-{v[-1] * 1000:.2f})"


def distinct_names(size, where):
    """names.dat of size records, each person a last name of their own
    (random letters), 5 % of them deleted."""
    rng = random.Random(33)
    firsts = ("Ann", "Bob", "Carl", "Dora", "Eve", "Fred", "Gus", "Hope", "Ida", "Jon")
    lasts, records = set(), []
    while len(lasts) < size:
        lasts.add("".join(rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(4, 11))).title())
    for n, last in enumerate(sorted(lasts, key=lambda _: rng.random()), 1):
        if rng.random() < 0.05:
            last = "\x14" + last[1:]
        fields = (rng.choice(firsts).ljust(10), last.ljust(15), f"{n} Main St".ljust(25), "Testville TX 75001".ljust(30))
        records.append("".join(fields).encode("cp437") + n.to_bytes(2, "little"))
    with open(os.path.join(where, "names.dat"), "wb") as f:
        f.write(b"".join(records))


def database(bindir, size, distinct, where):
    if distinct:
        distinct_names(size, where)
    else:
        subprocess.run([os.path.join(bindir, "kelto-sample-db"), "-n", str(size), "--index", where], check=True,
                       stdout=subprocess.DEVNULL)
    quit_once(os.path.join(bindir, "keltoadr"), where)


def main():
    builds = {"before": sys.argv[1], "after": sys.argv[2]}
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    only = {int(size) for size in sys.argv[4:]}
    for size, distinct in SIZES:
        if only and size not in only:
            continue
        with tempfile.TemporaryDirectory() as db:
            database(builds["after"], size, distinct, db)
            walls = {(b, c): [] for b in builds for c, _ in CHANGES}
            cpus = {key: [] for key in walls}
            for _ in range(rounds):
                for build, bindir in builds.items():
                    for change, (wall, cpu) in session_round(os.path.join(bindir, "keltoadr"), db, timed).items():
                        walls[(build, change)].append(wall)
                        cpus[(build, change)].append(cpu)
            names = "distinct names" if distinct else "sample names"
            print(f"== {size} records, {names}: confirming key to the menu, wall and CPU, median (range) of {rounds}")
            for build, bindir in builds.items():
                io = session_round(os.path.join(bindir, "keltoadr"), db, traced)
                for change, _ in CHANGES:
                    written, syncs = io[change]
                    files = ", ".join(f"{name} {written[name]}" for name in sorted(written)) or "nothing"
                    print(f"  {build:6s} {change:6s} {spread(walls[(build, change)])}, CPU"
                          f" {spread(cpus[(build, change)])}; bytes: {files}; syncs {syncs}")


if __name__ == "__main__":
    main()
