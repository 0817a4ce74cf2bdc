#!/usr/bin/python3
"""keltoadr query, list and add-email as a mail reader and a script use them.

  query_e2e.py BUILD_DIR MANUAL_PAGE

Imports 500 generated people into an empty directory, then runs the
query command as mutt's query_command runs it (the query put in single
quotes into "keltoadr query %s" and run by the shell), reads the output as
mutt does (the first line a message, then address, name and other fields
split at tabs) and compares it with what the people written give, found by
this script's own folding of case and accents. The JSON of keltoadr list
is checked against the schema the manual page gives, its CSV with Python's
csv module; a message piped to add-email is then found by the query.
"""

import csv
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

GIVEN = ["Ann", "Jürgen", "Renée", "Zoë", "Łukasz", "Ólafur", "Bob", "Chloé", "Mary", "Søren", "Ann Marie"]
FAMILY = ["Smith", "Müller", "Dvořák", "O'Brien", "Smith-Jones", "St John", "Núñez", "García", "Lee", "Björk",
          "Ångström", "Weiß"]
ORGS = ["", "Acme Tools", "Société Générale", "", "Blue Öx Ltd"]
NICKS = ["", "", "Bobby", "", "Zed", "", ""]
PEOPLE = 500


def fold(text):
    decomposed = unicodedata.normalize("NFD", unicodedata.normalize("NFD", text).casefold())
    return "".join(c for c in decomposed if not unicodedata.combining(c))


def people():
    for i in range(PEOPLE):
        given, family = GIVEN[i % len(GIVEN)], FAMILY[(i // 3) % len(FAMILY)]
        emails = [f"{fold(given).split()[0]}.{i}@example.org"]
        emails += [f"P{i}@Work.example"] * (i % 3 == 0) + [f"x{i}@mail.example"] * (i % 7 == 0)
        yield {"given": given, "family": family, "fn": f"{given} {family}", "org": ORGS[i % len(ORGS)],
               "nick": NICKS[i % len(NICKS)], "emails": emails, "street": f"{i} Elm Street"}


def vcards(everyone):
    cards = []
    for p in everyone:
        lines = ["BEGIN:VCARD", "VERSION:3.0", f"N:{p['family']};{p['given']};;;", f"FN:{p['fn']}",
                 f"ADR;TYPE=HOME:;;{p['street']};Dover;DE;19901;USA"]
        lines += [f"ORG:{p['org']}"] * bool(p["org"]) + [f"NICKNAME:{p['nick']}"] * bool(p["nick"])
        lines += [f"EMAIL:{e}" for e in p["emails"]] + ["END:VCARD"]
        cards.append("\r\n".join(lines) + "\r\n")
    return "".join(cards)


def word_starts(p):
    starts = []
    for field in (p["given"], p["family"], p["fn"], p["org"], p["nick"]):
        folded = fold(field)
        starts += [folded[m.start():] for m in re.finditer(r"[^ \t\-.,;/()'\"&]+", folded)]
    return starts + [fold(e) for e in p["emails"]]


def expected(everyone, query):
    words = fold(query).split()
    entries = []
    for p in everyone:
        starts = word_starts(p)
        if all(any(s.startswith(w) for s in starts) for w in words):
            entries += [(e, p["fn"], p["org"] or p["nick"]) for e in p["emails"]]
    return sorted(entries)


def mutt_query(keltoadr, data, query):
    """The query as mutt runs query_command and reads its answer."""
    quoted = "'" + query.replace("'", "'\\''") + "'"
    command = f"{keltoadr} --data {data} query %s".replace("%s", quoted)
    run = subprocess.run(["sh", "-c", command], capture_output=True, check=False)
    lines = run.stdout.decode("utf-8").split("\n")
    message, entries = lines[0], []
    for line in lines[1:]:
        if not line:
            continue
        fields = line.split("\t")
        if len(fields) != 3:
            sys.exit(f"query {query!r}: a line of {len(fields)} fields: {line!r}")
        entries.append(tuple(fields))
    return run.returncode, message, sorted(entries)


def schema_of(manual):
    """The JSON objects' keys and types, from the manual page's literal block."""
    text = open(manual, encoding="utf-8").read()
    block = text.split("names, in its order, of these types")[1].split(".Bd -literal -offset indent\n")[1]
    block = block.split(".Ed")[0]
    block = re.sub(r",\n\s+", ", ", block)
    return [tuple(line.split(": ", 1)) for line in block.strip().split("\n")]


def conforms(value, kind):
    """Whether value is of kind as the manual writes it: number, string, [T], {key: T, ...}."""
    kind = kind.strip()
    if kind == "number":
        return isinstance(value, int)
    if kind == "string":
        return isinstance(value, str)
    if kind.startswith("["):
        return isinstance(value, list) and all(conforms(v, kind[1:-1]) for v in value)
    if kind.startswith("{"):
        fields = re.findall(r"(\w+): (\[[^\]]*\]|\w+)", kind[1:-1])
        return isinstance(value, dict) and list(value) == [k for k, _ in fields] and all(
            conforms(value[k], t) for k, t in fields)
    sys.exit(f"the manual names an unknown type {kind!r}")


def main():
    build, manual = sys.argv[1], sys.argv[2]
    keltoadr = os.path.join(build, "keltoadr")
    everyone = list(people())
    failures = 0
    with tempfile.TemporaryDirectory() as data:
        source = os.path.join(data, "people.vcf")
        with open(source, "w", encoding="utf-8", newline="") as f:
            f.write(vcards(everyone))
        env = {k: v for k, v in os.environ.items() if not k.startswith("KELTO")}
        imported = subprocess.run([keltoadr, "--data", data, "import", source], capture_output=True, env=env)
        if imported.returncode != 0:
            sys.exit(f"import failed: {imported.stderr.decode()}")

        queries = ["smith", "MULLER", "müll", "dvorak", "DVOŘ", "o", "jones", "smith-jo", "st john", "acme",
                   "societe", "bobby", "zed", "ann marie", "ann smith", "p3@work", "x7", "sor", "weiss", "angst",
                   "nunez garcia", "zz", "example", "o'brien", "lukasz"]
        for query in queries:
            want = expected(everyone, query)
            status, message, got = mutt_query(keltoadr, data, query)
            ok = got == want and status == (0 if want else 1) and message
            failures += not ok
            print(f"{'ok' if ok else 'FAILED':6} query {query!r}: {len(got)} addresses (expected {len(want)})")
            if not ok:
                print(f"  status {status}, message {message!r}\n  missing {sorted(set(want) - set(got))[:5]}"
                      f"\n  extra {sorted(set(got) - set(want))[:5]}")

        listed = subprocess.run([keltoadr, "--data", data, "list", "--format", "json"], capture_output=True)
        objects = json.loads(listed.stdout.decode("utf-8"))
        schema = schema_of(manual)
        bad = [o for o in objects if list(o) != [k for k, _ in schema] or not all(
            conforms(o[k], t) for k, t in schema)]
        ok = len(objects) == PEOPLE and not bad and len(schema) == 17
        failures += not ok
        print(f"{'ok' if ok else 'FAILED':6} list --format json: {len(objects)} objects, {len(bad)} off the schema "
              f"of {len(schema)} keys")
        if bad:
            print(f"  first: {bad[0]}")

        table = subprocess.run([keltoadr, "--data", data, "list", "--format", "csv", "--fields", "name,emails"],
                               capture_output=True)
        rows = list(csv.reader(io.StringIO(table.stdout.decode("utf-8"), newline="")))
        by_name = sorted((r[0], r[1]) for r in rows[1:])
        want_rows = sorted((p["fn"], ", ".join(p["emails"])) for p in everyone)
        ok = rows[0] == ["name", "emails"] and by_name == want_rows
        failures += not ok
        print(f"{'ok' if ok else 'FAILED':6} list --format csv: {len(rows) - 1} rows")

        message = ("From: =?UTF-8?Q?Ma=C3=ABlle_Qu=C3=A9r=C3=A9?= <maelle@example.fr>\n"
                   "To: ann.0@example.org\nSubject: hi\n\nHello\n")
        added = subprocess.run([keltoadr, "--data", data, "add-email", "--all"], input=message.encode(),
                               capture_output=True)
        status, _, got = mutt_query(keltoadr, data, "maelle")
        ok = (added.returncode == 0 and got == [("maelle@example.fr", "Maëlle Quéré", "")]
              and b"ann.0@example.org is known already" in added.stdout)
        failures += not ok
        print(f"{'ok' if ok else 'FAILED':6} add-email then query: {got} ({added.stdout.decode().strip()!r})")
    print(f"{len(queries) + 3 - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
