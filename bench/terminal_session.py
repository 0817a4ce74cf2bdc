#!/usr/bin/python3
"""Whole-program figures of keltoadr and keltoprn on a real pseudo-terminal.

Runs keltoadr at 80 x 25 in the given directory (which holds the database),
and reports the time to its menu, the bytes written to the terminal for a
whole screen, one highlight move and one keystroke in the field editor, the
CPU time used while idle at each program's menu, the time from Quit to
keltoprn's about box, and the peak resident memory of each program.
"""

import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

QUIET = 0.25  # seconds without output that end a burst


class Session:
    def __init__(self, program, cwd):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(cwd)
            env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", KELTO_PRINTER="/dev/null")
            os.execve(program, [program], env)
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


def idle_cpu(session, seconds):
    before = session.cpu_seconds()
    time.sleep(seconds)
    return session.cpu_seconds() - before


def main():
    bindir, dbdir, idle = sys.argv[1], sys.argv[2], float(sys.argv[3]) if len(sys.argv) > 3 else 10.0
    s = Session(os.path.join(bindir, "keltoadr"), dbdir)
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
