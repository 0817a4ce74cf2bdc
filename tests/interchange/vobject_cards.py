"""Reads a vCard file with python3-vobject, an independent parser, and prints
each card's properties one a line, sorted, so a test can compare them with
what the writer was given: structured values with their parts joined, and
for a property the writer kept verbatim only its name."""
import sys

import vobject

STRUCTURED = {
    "N": lambda v: ";".join([v.family, v.given, v.additional, v.prefix, v.suffix]),
    "ADR": lambda v: "|".join([v.street, v.city, v.region, v.code, v.country]),
}
PLAIN = {"FN", "NICKNAME", "ORG", "TITLE", "TEL", "EMAIL", "URL", "BDAY", "NOTE", "UID"}


def text(value):
    if isinstance(value, list):
        return ",".join(value)
    return value


def main(path):
    with open(path, encoding="utf-8", newline="") as f:
        for card in vobject.readComponents(f.read()):
            lines = []
            for prop in card.getChildren():
                name = prop.name.upper()
                if name == "VERSION":
                    continue
                if name in STRUCTURED:
                    lines.append(name + "=" + STRUCTURED[name](prop.value))
                elif name in PLAIN:
                    lines.append(name + "=" + text(prop.value))
                else:
                    lines.append("+" + ((prop.group + ".") if prop.group else "") + name)
            print("CARD")
            for line in sorted(lines):
                print(line.replace("\r\n", "\\n").replace("\n", "\\n"))


if __name__ == "__main__":
    main(sys.argv[1])
