#!/usr/bin/python3
"""Whole-program figures of keltoadr and keltoprn on a real pseudo-terminal.

Runs keltoadr at 80 x 25 in the given directory (which holds the database),
and reports the wall time to its menu and the CPU time the whole process
spent until then, every thread counted (beside both with an empty
names.dat), the bytes written to the terminal for a
whole screen, one highlight move and one keystroke in the field editor, the
CPU time used while idle at each program's menu, the time from Quit to
keltoprn's about box, and the peak resident memory of each program.
"""

import fcntl
import os
import pty
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

QUIET = 0.25  # seconds without output that end a burst


class Session:
    def __init__(self, program, cwd, argv=None, env=None):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(cwd)
            env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", KELTO_PRINTER="/dev/null", **(env or {}))
            os.execve(program, argv or [program], env)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.started = time.monotonic()
        self.seen = b""

    def read_until(self, text, timeout=10.0):
        """Reads until text appears; the seconds it took and the bytes read."""
        start = time.monotonic()
        got = b""
        while text.encode() not in got:
            left = timeout - (time.monotonic() - start)
            if left <= 0:
                raise TimeoutError(f"{text!r} did not appear")
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                got += os.read(self.fd, 65536)
        return time.monotonic() - start, got

    def drain(self):
        """Reads a burst of output until the terminal is quiet; its size."""
        total = 0
        while True:
            ready, _, _ = select.select([self.fd], [], [], QUIET)
            if not ready:
                return total
            total += len(os.read(self.fd, 65536))

    def send(self, keys):
        os.write(self.fd, keys.encode())
        return self.drain()

    def cpu_seconds(self):
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def peak_kb(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return -1


def start_figures(program, cwd):
    """One start of program in cwd: the seconds to its menu drawn, and the
    CPU seconds of the whole process until then, every thread counted: the
    kernel's rusage of the child, killed at its menu once it has been quiet
    for a while (so that work the start left running is counted too, and
    nothing of Quit or the exit is)."""
    s = Session(program, cwd)
    seconds, _ = s.read_until("Quit")
    s.drain()
    os.kill(s.pid, signal.SIGKILL)
    _, _, usage = os.wait4(s.pid, 0)
    os.close(s.fd)
    return seconds, usage.ru_utime + usage.ru_stime


def median(values):
    return sorted(values)[len(values) // 2]


def quit_once(program, cwd):
    """A start and a Quit in cwd: the save at Quit leaves names.ndx with its
    stamp (names.stm), as after any run of the program that saved."""
    s = Session(program, cwd)
    s.read_until("Quit")
    s.drain()
    os.write(s.fd, b"6")  # Quit; keltoprn then ends at "7"
    s.read_until("PRESS THE APPROPRIATE KEY")
    os.write(s.fd, b"7")
    os.waitpid(s.pid, 0)
    os.close(s.fd)


def start_without_stamp(program, cwd):
    """A start that finds no stamp and checks names.ndx in full."""
    stamp, aside = os.path.join(cwd, "names.stm"), os.path.join(cwd, "names.stm.aside")
    os.rename(stamp, aside)
    try:
        return start_figures(program, cwd)
    finally:
        os.rename(aside, stamp)  # still true: neither file was written


def start_table(program, empty, full, stored, runs=31):
    """Medians of wall and CPU time of starts with an empty names.dat, the
    full one with its stamp, the full one without, and the full one with its
    stamp and a contact store beside it, taken in turn so that all four see
    the same load of the machine."""
    quit_once(program, full)
    quit_once(program, stored)
    starts = [lambda: start_figures(program, empty), lambda: start_figures(program, full),
              lambda: start_without_stamp(program, full), lambda: start_figures(program, stored)]
    figures = [([], []) for _ in starts]
    for _ in range(runs):
        for start, (walls, cpus) in zip(starts, figures):
            wall, cpu = start()
            walls.append(wall)
            cpus.append(cpu)
    return [(median(w), median(c)) for w, c in figures]


def idle_cpu(session, seconds):
    before = session.cpu_seconds()
    time.sleep(seconds)
    return session.cpu_seconds() - before


def main():
    bindir, dbdir, idle = sys.argv[1], sys.argv[2], float(sys.argv[3]) if len(sys.argv) > 3 else 10.0
    keltoadr = os.path.join(bindir, "keltoadr")
    with tempfile.TemporaryDirectory() as empty, tempfile.TemporaryDirectory() as stored:
        for name in ("names.dat", "names.ndx"):
            shutil.copy(os.path.join(dbdir, name), stored)
        subprocess.run([os.path.join(bindir, "kelto-bench-store"), stored], check=True)
        (empty_wall, empty_cpu), *full = start_table(keltoadr, empty, dbdir, stored)
    print("keltoadr start to menu (median of 31 each, taken in turn): wall / CPU of the whole process")
    print(f"  empty names.dat:                        {empty_wall * 1000:6.2f} ms / {empty_cpu * 1000:6.2f} ms")
    for label, (wall, cpu) in zip(("stamp trusted", "no stamp, full check", "stamp, a store beside"), full):
        print(f"  32767 records, {label + ':':24s} {wall * 1000:6.2f} ms / {cpu * 1000:6.2f} ms,"
              f" extra {(wall - empty_wall) * 1000:5.2f} ms / {(cpu - empty_cpu) * 1000:5.2f} ms")
    s = Session(keltoadr, dbdir)
    menu_time, screen = s.read_until("Quit")
    screen_bytes = len(screen) + s.drain()
    print(f"keltoadr start to menu:            {menu_time * 1000:8.1f} ms")
    print(f"bytes for the whole menu screen:   {screen_bytes:8d}")
    print(f"bytes for one highlight move:      {s.send(chr(27) + '[B'):8d}")
    print(f"CPU while idle at the menu ({idle:.0f} s):  {idle_cpu(s, idle):8.3f} s")
    s.send("1")  # the add screen
    print(f"bytes for one field-editor key:    {s.send('A'):8d}")
    print(f"CPU idle in the field editor ({idle:.0f} s): {idle_cpu(s, idle):8.3f} s")
    adr_peak = s.peak_kb()
    s.send("\u017c")  # ż, which code page 437 lacks: its nearest letter comes from the decomposition
    typed_peak = s.peak_kb()
    s.send(chr(27))  # Esc: back to the menu
    t0 = time.monotonic()
    os.write(s.fd, b"6")
    _, about = s.read_until("version 5.07")
    print(f"Quit to keltoprn's about box:      {(time.monotonic() - t0) * 1000:8.1f} ms (incl. the save of names.ndx)")
    print(f"bytes for the stand-by row and the about box: {len(about) + s.drain():d}")
    s.read_until("PRESS THE APPROPRIATE KEY")
    s.drain()
    print(f"CPU while idle at keltoprn's menu ({idle:.0f} s): {idle_cpu(s, idle):8.3f} s")
    print(f"peak resident memory keltoadr:     {adr_peak:8d} kB")
    print(f"  the same after a typed z-dot-above: {typed_peak:8d} kB")
    print(f"peak resident memory keltoprn:     {s.peak_kb():8d} kB (the same process after exec)")
    os.write(s.fd, b"7")
    os.waitpid(s.pid, 0)


if __name__ == "__main__":
    main()
