#!/usr/bin/env python3
"""The slices of the whole-range sweeps, as registered (ctest -C Sweep -L
sweep), together take each item of each full sweep exactly once: no item
left out, none taken twice, no sweep missing.

Runs every registered sweep test's own command, with its own environment,
but QUILLET_SWEEP=list (the test then prints the items its slice takes
instead of sweeping them), and compares the items with those the unsliced
full sweeps list.

  check_sweep_slices.py CTEST BUILD_DIR CORE_TESTS
"""
import collections
import json
import os
import re
import subprocess
import sys

ITEM = re.compile(r"^sweep item (\S+) (\d+) of (\d+)$", re.M)


def listed(command, env):
    env = dict(env, QUILLET_SWEEP="list")
    out = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True, timeout=600)
    if out.returncode != 0:
        sys.exit("failed (%d): %s\n%s" % (out.returncode, " ".join(command), out.stdout))
    return [(name, int(k), int(n)) for name, k, n in ITEM.findall(out.stdout)]


def main():
    ctest, build, core_tests = sys.argv[1:4]
    shown = subprocess.run([ctest, "-C", "Sweep", "-L", "sweep", "--show-only=json-v1"], cwd=build,
                           stdout=subprocess.PIPE, check=True, text=True)
    tests = json.loads(shown.stdout)["tests"]
    if not tests:
        sys.exit("no tests labelled sweep in the Sweep configuration")

    base = {k: v for k, v in os.environ.items() if not k.startswith("QUILLET_SWEEP")}
    # The whole of each full sweep, unsliced.
    whole = collections.Counter()
    totals = {}
    for name, k, n in listed([core_tests, "--gtest_filter=*Sweep.Full"], base):
        whole[(name, k)] += 1
        totals[name] = n
    if not totals:
        sys.exit("the full sweeps list no items")

    taken = collections.Counter()
    for test in tests:
        env = dict(base)
        for prop in test.get("properties", []):
            if prop["name"] == "ENVIRONMENT":
                env.update(entry.split("=", 1) for entry in prop["value"])
        items = listed(test["command"], env)
        if not items:
            sys.exit("%s takes no items" % test["name"])
        for name, k, n in items:
            if totals.get(name) != n:
                sys.exit("%s: sweep %s of %d items, the whole one has %s" % (test["name"], name, n,
                                                                         totals.get(name)))
            taken[(name, k)] += 1
        print("%-40s %s" % (test["name"], ", ".join(
            "%s %d of %d" % (name, count, totals[name])
            for name, count in sorted(collections.Counter(i[0] for i in items).items()))))

    missing = sorted(set(whole) - set(taken))
    extra = sorted(set(taken) - set(whole))
    twice = sorted(item for item, count in taken.items() if count > 1)
    for what, items in (("left out", missing), ("taken more than once", twice),
                        ("not of the whole sweep", extra)):
        if items:
            sys.exit("%d items %s, first %s" % (len(items), what, items[:5]))
    print("the %d slices take each of %s once" % (
        len(tests), ", ".join("%d items of %s" % (n, name) for name, n in sorted(totals.items()))))


if __name__ == "__main__":
    main()
