#!/usr/bin/env python3
"""Runs a command with its standard output and error on a pseudo-terminal
of its own, as from a user's shell, for what a program shows only there.

    on_terminal.py OUT COMMAND [ARG...]

Every byte the command wrote to the terminal goes to OUT, in order; the
status is the command's."""

import os
import pty
import subprocess
import sys

master, slave = pty.openpty()
child = subprocess.Popen(sys.argv[2:], stdin=subprocess.DEVNULL, stdout=slave, stderr=slave)
os.close(slave)
shown = b""
while True:
    try:
        chunk = os.read(master, 65536)
    except OSError:  # EIO: the last writer has closed the terminal
        break
    if not chunk:
        break
    shown += chunk
with open(sys.argv[1], "wb") as out:
    out.write(shown)
sys.exit(child.wait())
