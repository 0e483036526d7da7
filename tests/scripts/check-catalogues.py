#!/usr/bin/python3
"""The message catalogues against the template.

usage: check-catalogues.py SOURCE_DIR BUILD_DIR statistics|placeholders

statistics: msgfmt --check --statistics on every po/<lang>.po of po/LINGUAS
  and on the generated en_XA.po: every message of po/quillet.pot translated,
  none fuzzy, none left over; the header names the language and a plural rule.
placeholders: every %s, %d (any printf conversion) and {} of a message is in
  each of its translations as often, and an access key '&' stays one.
Each check first shows it catches a broken entry of its own.
"""
import collections
import os
import re
import subprocess
import sys

CONVERSION = re.compile(r'%(?:\d+\$)?[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|L|z|j|t)?[diouxXeEfFgGcsp]|\{[^{}]*\}')


def entries(path):
    """(msgctxt, msgid, msgid_plural, [msgstr...], flags) of a .po or .pot file."""
    out, cur, key = [], None, None

    def close():
        if cur is not None and "msgid" in cur:
            out.append(cur)

    for raw in open(path, encoding="utf-8"):
        line = raw.rstrip("\n")
        if line.startswith("#,"):
            close() if cur is not None and "msgid" in cur else None
            if cur is not None and "msgid" in cur:
                cur = None
            cur = cur or {"flags": ""}
            cur["flags"] += line
            continue
        m = re.match(r'^(msgctxt|msgid_plural|msgid|msgstr(?:\[(\d+)\])?) "(.*)"$', line)
        if m:
            name = m.group(1)
            if name in ("msgctxt", "msgid") and cur is not None and "msgid" in cur and not (
                    name == "msgid" and "msgctxt" in cur and "msgid" not in cur):
                close()
                cur = None
            cur = cur or {"flags": ""}
            key = "msgstr" if name.startswith("msgstr") else name
            if key == "msgstr":
                cur.setdefault("msgstr", []).append(m.group(3))
            else:
                cur[key] = m.group(3)
            continue
        m = re.match(r'^"(.*)"$', line)
        if m and cur is not None and key:
            if key == "msgstr":
                cur["msgstr"][-1] += m.group(1)
            else:
                cur[key] += m.group(1)
    close()
    return out


def key_of(e):
    return (e.get("msgctxt"), e["msgid"])


def placeholder_faults(e):
    faults = []
    sources = [e["msgid"]] if "msgid_plural" not in e else [e["msgid"], e["msgid_plural"]]
    wanted = collections.Counter(CONVERSION.findall(sources[-1]))
    for i, text in enumerate(e.get("msgstr", [])):
        got = collections.Counter(CONVERSION.findall(text))
        # A plural form may leave its number out (Japanese "日"), never add one.
        if ("msgid_plural" in e and not (got - wanted)) or got == wanted:
            pass
        else:
            faults.append("%r form %d: %s in %r" % (e["msgid"], i, dict(got), text))
        if e["msgid"].count("&") == 1 and text.count("&") != 1:
            faults.append("%r: the access key '&' in %r" % (e["msgid"], text))
    return faults


def statistics(po, template_count):
    run = subprocess.run(["msgfmt", "--check", "--statistics", "-o", os.devnull, po],
                         capture_output=True, text=True)
    said = run.stderr.strip()
    if run.returncode != 0:
        return ["%s: msgfmt failed: %s" % (po, said)]
    if said != "%d translated messages." % template_count:
        return ["%s: %s (the template has %d messages)" % (po, said, template_count)]
    return []


def main(source, build, what):
    pot = entries(os.path.join(source, "po", "quillet.pot"))
    template = {key_of(e) for e in pot if e["msgid"]}
    langs = [l.strip() for l in open(os.path.join(source, "po", "LINGUAS")) if re.match(r"^[A-Za-z_]+$", l.strip())]
    pos = {l: os.path.join(source, "po", l + ".po") for l in langs}
    pos["en_XA"] = os.path.join(build, "po", "en_XA.po")
    assert len(langs) >= 8, langs
    faults = []
    if what == "statistics":
        # The check itself: a catalogue with a message left out is refused.
        broken = os.path.join(build, "po", "check-missing.po")
        with open(broken, "w", encoding="utf-8") as f:
            f.write('msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n\nmsgid "a"\nmsgstr ""\n')
        assert statistics(broken, 1), "an untranslated message went unnoticed"
        for lang, po in sorted(pos.items()):
            faults += statistics(po, len(template))
            got = entries(po)
            keys = {key_of(e) for e in got if e["msgid"]}
            faults += ["%s: not in the template: %r" % (lang, k) for k in sorted(keys - template, key=str)]
            faults += ["%s: missing: %r" % (lang, k) for k in sorted(template - keys, key=str)]
            faults += ["%s: fuzzy: %r" % (lang, e["msgid"]) for e in got if "fuzzy" in e["flags"] and e["msgid"]]
            header = next((e["msgstr"][0] for e in got if e["msgid"] == "" and "msgctxt" not in e), "")
            if "Language: %s\\n" % lang not in header:
                faults.append("%s: the header does not name its language" % lang)
            if not re.search(r"Plural-Forms: nplurals=\d+; plural=[^\\]+;\\n", header):
                faults.append("%s: the header has no plural rule" % lang)
            print("%-6s %s" % (lang, "%d/%d translated" % (len(keys & template), len(template))))
    elif what == "placeholders":
        assert placeholder_faults({"msgid": "in %s", "msgstr": ["dans"]}), "a lost %s went unnoticed"
        assert placeholder_faults({"msgid": "&Open", "msgstr": ["Ouvrir"]}), "a lost access key went unnoticed"
        for lang, po in sorted(pos.items()):
            faults += ["%s: %s" % (lang, f) for e in entries(po) if e["msgid"] for f in placeholder_faults(e)]
    else:
        sys.exit(__doc__)
    for f in faults:
        print(f)
    if faults:
        sys.exit(1)
    print("%d catalogues, %d messages each: %s" % (len(pos), len(template), what))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
