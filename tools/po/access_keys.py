#!/usr/bin/env python3
"""Keeps the menus' access keys apart in every catalogue.

In each po/<lang>.po the translations of one menu's items must carry
distinct keys (the letter after '&'). For every item whose key another
item of its menu already holds, this moves the '&' to the first free
letter of its translation (for the "(&X)" form of Japanese and Chinese,
to the first free letter of the English text), the first items of a menu
keeping theirs. A text shared by two menus keeps one key in both.

    tools/po/access_keys.py po/*.po     # rewrites the files in place
"""
import re
import sys

# The menus in order, as shell/MenuModel builds them; an inner list is one
# place showing one of its texts at a time.
FILE = ["&Fast Forward", "S&uperFast Forward", ["&Pause", "&Stop", "&Run"], "Set &Time...",
        "Set &Location", "Export &Calendar...", "Comi&ng Up...", "Moon Calen&dar...",
        "Da&y Chart...", "Re&minders...", "&About...", "Copy Window C&ontents", "Copy &Window",
        "Copy T&ext", "Start at Lo&gin", "E&xit"]
TRAY = ["&Open", "Comi&ng Up...", "Moon Calen&dar...", "Da&y Chart...", "Re&minders...",
        "Start at Lo&gin", "&Exit"]
# The languages' own names follow the Options menu's switches; their keys
# are the same in every language.
LANGUAGE_KEYS = set("delfijobr")
OPTIONS = ["&Place's Own Clock", "&Moon as Seen from Here", "Moon's &Tilt as in the Sky",
           "&High Contrast Colours", "&System Language"]


def key(text):
    i = text.find("&")
    return text[i + 1].lower() if 0 <= i < len(text) - 1 else None


def unquote(s):
    return s.replace('\\"', '"').replace("\\\\", "\\")


def quote(s):
    return s.replace("\\", "\\\\").replace('"', '\\"')


def moved(text, english, used):
    """The text with its '&' before the first free letter, or None."""
    plain = text.replace("&", "", 1)
    m = re.search(r"\(&(.)\)", text)
    if m:  # "(&X)": pick a letter of the English text
        for c in english.replace("&", ""):
            if c.isalpha() and c.isascii() and c.lower() not in used:
                return text[:m.start()] + "(&" + c.upper() + ")" + text[m.end():]
        return None
    for i, c in enumerate(plain):
        if c.isalpha() and c.lower() not in used:
            return plain[:i] + "&" + plain[i:]
    return None


def fix(path):
    src = open(path, encoding="utf-8").read()
    entries = {}
    for m in re.finditer(r'^msgid "((?:[^"\\]|\\.)*)"\nmsgstr "((?:[^"\\]|\\.)*)"$', src, re.M):
        entries[unquote(m.group(1))] = unquote(m.group(2))
    fixed = {}
    settled = set()

    def text_of(msgid):
        return fixed.get(msgid, entries.get(msgid) or msgid)

    def place(menu, reserved):
        # Every text's key as it stands; a place's variants count as one.
        slots = [slot if isinstance(slot, list) else [slot] for slot in menu]
        held = {}  # key -> the first slot holding it
        for i, variants in enumerate(slots):  # texts a menu before settled come first
            for msgid in variants:
                if msgid in settled:
                    held[key(text_of(msgid))] = i
        for i, variants in enumerate(slots):
            for msgid in variants:
                k = key(text_of(msgid))
                if k and k not in reserved:
                    held.setdefault(k, i)
        taken = set(reserved) | set(held)
        for i, variants in enumerate(slots):
            for msgid in variants:
                t = text_of(msgid)
                k = key(t)
                if k and k not in reserved and held.get(k) == i:
                    continue  # its own key, first in the menu
                if msgid in settled:
                    continue  # settled by a menu before
                new = moved(t, msgid, taken)
                if new is None:  # no letter free: the "(&X)" form, after the text
                    for c in "abcdefghijklmnopqrstuvwxyz":
                        if c not in taken:
                            plain = t.replace("&", "", 1)
                            dots = "..." if plain.endswith("...") else ""
                            new = plain[:len(plain) - len(dots)] + " (&" + c.upper() + ")" + dots
                            break
                fixed[msgid] = new
                taken.add(key(new))
        settled.update(m for variants in slots for m in variants)

    place(FILE, set())
    place(TRAY, set())
    place(OPTIONS, LANGUAGE_KEYS)
    out = src
    for msgid, new in fixed.items():
        if new == entries.get(msgid):
            continue
        pattern = re.compile(r'^(msgid "' + re.escape(quote(msgid)) + r'"\nmsgstr ")(?:[^"\\]|\\.)*(")$',
                             re.M)
        out = pattern.sub(lambda m: m.group(1) + quote(new) + m.group(2), out, count=1)
        print(f"{path}: {entries.get(msgid)!r} -> {new!r}")
    if out != src:
        open(path, "w", encoding="utf-8").write(out)


for p in sys.argv[1:]:
    fix(p)
