#!/usr/bin/env python3
"""Compares the four term tables in astro/Precise*Terms.h with a second copy taken
mechanically from a text that lists them in prose.

usage: check_term_tables.py TABLES_TEXT [SOURCE_ROOT]

The text gives each table as a paragraph: "Contents of table N ..."
followed by entries "1. l: 22639.5; 186.5398; 2. l - 2D: ...". This script
parses those paragraphs on its own (no code shared with the headers), parses
the C++ initialisers, and prints every row that differs. Exit status 1 on any
difference.
"""
import re
import sys
from pathlib import Path

MINUS = "\u2212"


def norm(s):
    return (s.replace(MINUS, "-").replace("\u2032", "'").replace("\u2082", "2")
            .replace("\u2084", "4").replace("\u2085", "5").replace("\u2086", "6")
            .replace("\u00b2", "^2").replace("\u00b7", "*").strip())


def parse_argument(text, names):
    """'l + l' - 2D' -> multipliers in the order of names."""
    text = norm(text)
    if text.startswith("0"):
        return [0.0] * len(names)
    mult = dict.fromkeys(names, 0.0)
    # tokens: optional sign, optional integer, a name
    pattern = re.compile(r"([+-]?)\s*(\d*)\s*(" + "|".join(
        re.escape(n) for n in sorted(names, key=len, reverse=True)) + r")")
    pos = 0
    compact = text.replace(" ", "")
    for m in pattern.finditer(compact):
        if m.start() != pos:
            raise ValueError("cannot read argument %r" % text)
        pos = m.end()
        sign = -1.0 if m.group(1) == "-" else 1.0
        k = float(m.group(2)) if m.group(2) else 1.0
        mult[m.group(3)] += sign * k
    if pos != len(compact):
        raise ValueError("cannot read argument %r" % text)
    return [mult[n] for n in names]


def paragraph(doc, n):
    m = re.search(r"^Contents of table %d[^\n]*\n(.*?)$" % n, doc, re.M)
    if not m:
        raise ValueError("table %d not found" % n)
    return m.group(0)


def numbered_entries(text):
    """'1. a: x; y; 2. b: ...' -> list of (number, body)."""
    body = text.split(":", 1)[1] if text.startswith("Contents") else text
    parts = re.split(r"(?:^|;\s+|\n)(\d+)\.\s+", body.strip())
    out = []
    for i in range(1, len(parts), 2):
        out.append((int(parts[i]), parts[i + 1].strip().rstrip(".").strip()))
    return out


MOON_NAMES = ["l", "l'", "F", "D"]
SUN_NAMES = ["l'", "g2", "g4", "g5", "g6"]


def design_table1(doc):
    text = paragraph(doc, 1)
    text = text[text.index("(arcseconds):") + len("(arcseconds):"):]
    rows = []
    for num, entry in numbered_entries(text):
        arg, coeffs = entry.rsplit(":", 1)
        lon, par = [float(norm(c)) for c in coeffs.split(";")]
        rows.append((num, parse_argument(arg, MOON_NAMES) + [lon, par]))
    return rows


def design_table2(doc):
    text = paragraph(doc, 2)
    text = text[text.index("(arcseconds):") + len("(arcseconds):"):]
    rows = []
    for num, entry in numbered_entries(text):
        arg, coeff = entry.rsplit(":", 1)
        rows.append((num, parse_argument(arg, MOON_NAMES) + [float(norm(coeff))]))
    return rows


def polynomial(text):
    """'0.033502 - 8.358e-05*T1900 - 2.5e-07*T1900^2' -> [s0, s1, s2]."""
    text = norm(text).replace(" ", "")
    out = [0.0, 0.0, 0.0]
    for m in re.finditer(r"([+-]?[0-9.]+(?:e[+-]?\d+)?)(\*T1900(\^2)?)?", text):
        if not m.group(0):
            continue
        power = 0 if not m.group(2) else (2 if m.group(3) else 1)
        out[power] += float(m.group(1))
    return out


def design_table3(doc):
    text = paragraph(doc, 3)
    args_text = text[text.index("these arguments:") + len("these arguments:"):
                     text.index("Rows whose")]
    rows = {}
    for num, arg in numbered_entries(args_text):
        arg = re.sub(r"\(.*?\)", "", arg)
        rows[num] = parse_argument(arg, SUN_NAMES) + [0.0, 0.0, 0.0, 0.0]
    coeff_text = text[text.index("(radians):") + len("(radians):"):
                      text.index("All other rows")]
    for m in re.finditer(r"(\d+):\s*([^;]+);\s*([^.]*(?:\.\d[^.]*)?)\.", coeff_text):
        num = int(m.group(1))
        rows[num][5:8] = polynomial(m.group(2))
        rows[num][8] = float(norm(m.group(3)))
    return sorted(rows.items())


def design_table4(doc):
    text = paragraph(doc, 4)
    text = text[text.index("(radians):") + len("(radians):"):].strip().rstrip(".")
    rows = []
    for i, entry in enumerate(text.split(";")):
        arg, coeff = entry.split(":")
        rows.append((i + 1, parse_argument(arg, MOON_NAMES) + [float(norm(coeff))]))
    return rows


def header_rows(path):
    src = Path(path).read_text()
    init = src[src.index("{{") + 2:src.rindex("}}")]
    rows = []
    for m in re.finditer(r"\{([^{}]*)\}", init):
        rows.append([float(v) for v in m.group(1).split(",") if v.strip()])
    return rows


def compare(name, design, header):
    bad = 0
    if len(design) != len(header):
        print("%s: %d rows in the document, %d in the header" % (name, len(design), len(header)))
        bad += 1
    for (num, d), h in zip(design, header):
        if d != h:
            print("%s row %d: document %s, header %s" % (name, num, d, h))
            bad += 1
    print("%s: %d rows, %s" % (name, len(header), "identical" if not bad else "%d differences" % bad))
    return bad


def main():
    doc = Path(sys.argv[1]).read_text()
    root = Path(sys.argv[2] if len(sys.argv) > 2 else Path(__file__).resolve().parent.parent)
    bad = 0
    bad += compare("PreciseMoonLongitudeTerms", design_table1(doc), header_rows(root / "astro/PreciseMoonLongitudeTerms.h"))
    bad += compare("PreciseMoonLatitudeTerms", design_table2(doc), header_rows(root / "astro/PreciseMoonLatitudeTerms.h"))
    bad += compare("PreciseSunTerms", design_table3(doc), header_rows(root / "astro/PreciseSunTerms.h"))
    bad += compare("PreciseSunMoonPerturbationTerms", design_table4(doc),
                   header_rows(root / "astro/PreciseSunMoonPerturbationTerms.h"))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
