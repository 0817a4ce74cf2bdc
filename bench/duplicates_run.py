#!/usr/bin/python3
"""Time of keltoadr duplicates on 32767 whole contacts.

  bench/duplicates_run.py BUILD_DIR

Imports a vCard file of 32767 people (an address, two phones and two
e-mail addresses each, German numbers written nationally) into a fresh
directory on /dev/shm, of whom every 20th repeats an earlier person in one
of the ways the duplicate rules find: the e-mail address in capitals, the
phone number written internationally, the same name and postal code, a
short form of the given name at the same postal code. Then runs
keltoadr duplicates (text and --format json) 7 times each with
KELTO_COUNTRY=DE and prints the median wall time, the groups found and the
groups planted.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

PEOPLE = 32767
RUNS = 7
GIVEN = ["Robert", "William", "Margaret", "Thomas", "Anna", "Jürgen", "Elisabeth", "Michael", "Katharina", "Peter"]
SHORT = {"Robert": "Bob", "William": "Bill", "Margaret": "Peggy", "Thomas": "Tom", "Michael": "Mike",
         "Peter": "Pete", "Elisabeth": "Liz", "Katharina": "Kate"}


def person(i):
    return {"given": GIVEN[i % len(GIVEN)], "family": f"Name{i:05d}", "street": f"Weg {i % 300}",
            "postal": f"{10000 + i % 80000:05d}", "phone": f"030 {1000000 + i:07d}",
            "mobile": f"0171 {2000000 + i:07d}", "email": f"p{i}@example.org", "work": f"p{i}@work.example"}


def planted(i, original):
    """Person i as a repeat of original, in one of four ways."""
    p = person(i)
    way = i % 4
    if way == 0:
        p["email"] = original["email"].upper()
    elif way == 1:
        p["phone"] = "+49 30 " + original["phone"][4:]
    elif way == 2:
        p.update(given=original["given"], family=original["family"], postal=original["postal"])
    else:
        p.update(given=SHORT.get(original["given"], original["given"][0] + "."), family=original["family"],
                 postal=original["postal"])
    return p


def card(p):
    return (f"BEGIN:VCARD\r\nVERSION:3.0\r\nN:{p['family']};{p['given']};;;\r\n"
            f"FN:{p['given']} {p['family']}\r\nADR;TYPE=HOME:;;{p['street']};Berlin;;{p['postal']};Germany\r\n"
            f"TEL;TYPE=HOME:{p['phone']}\r\nTEL;TYPE=CELL:{p['mobile']}\r\n"
            f"EMAIL;TYPE=HOME:{p['email']}\r\nEMAIL;TYPE=WORK:{p['work']}\r\nEND:VCARD\r\n")


def write_people(path):
    plants = 0
    with open(path, "w", encoding="utf-8", newline="") as f:
        for i in range(PEOPLE):
            if i % 20 == 19:
                f.write(card(planted(i, person(i - 7))))
                plants += 1
            else:
                f.write(card(person(i)))
    return plants


def median_ms(command, cwd, env):
    times, out = [], b""
    for _ in range(RUNS):
        start = time.perf_counter()
        done = subprocess.run(command, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        times.append((time.perf_counter() - start) * 1000)
        if done.returncode != 0:
            sys.exit(f"{' '.join(command)} failed: {done.stderr.decode()}")
        out = done.stdout
    return statistics.median(times), out


def main():
    keltoadr = os.path.join(sys.argv[1], "keltoadr")
    env = {k: v for k, v in os.environ.items() if not k.startswith("KELTO")}
    env["KELTO_COUNTRY"] = "DE"
    with tempfile.TemporaryDirectory(dir="/dev/shm") as work:
        source = os.path.join(work, "people.vcf")
        plants = write_people(source)
        subprocess.run([keltoadr, "import", source], cwd=work, env=env, check=True, stderr=subprocess.DEVNULL)
        text_ms, text = median_ms([keltoadr, "duplicates"], work, env)
        json_ms, _ = median_ms([keltoadr, "duplicates", "--format", "json"], work, env)
    groups = sum(1 for line in text.decode().splitlines() if line and line[0].isdigit())
    print(f"keltoadr duplicates, {PEOPLE} contacts: {text_ms:.0f} ms (text), {json_ms:.0f} ms (json); "
          f"{groups} groups found, {plants} planted")


if __name__ == "__main__":
    main()
