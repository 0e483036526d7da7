#!/usr/bin/env python3
"""The stage options of .ci/run (through --dry-run, which runs nothing), its
--help, and that its last stage is the test command of the README's quick
start, word for word.

  check_ci_run.py SOURCE_DIR
"""
import os
import re
import subprocess
import sys

source = sys.argv[1]
run = os.path.join(source, ".ci", "run")
ALL = ["asan", "sweep", "fuzz", "build", "package", "windows", "test"]


def ci(*args):
    return subprocess.run([run, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


# (arguments, the stages run in order, or the status and a piece of the message)
cases = [
    ([], ALL),
    (["--only", "windows"], ["windows"]),
    (["--only=windows"], ["windows"]),
    (["--skip", "sweep"], [s for s in ALL if s != "sweep"]),
    (["--skip", "sweep,windows", "--skip=fuzz"], ["asan", "build", "package", "test"]),
    (["--only", "test,asan"], ["asan", "test"]),  # in the stages' order
    (["--only", "asan", "--only", "sweep", "--skip", "asan"], ["sweep"]),
    (["--only", "nosuch"], (2, "no stage 'nosuch'")),
    (["--skip", "asan,"], ALL[1:]),
    (["--only", "asan,,sweep"], (2, "no stage ''")),
    (["--only"], (2, "--only needs a stage list")),
    (["--skip", ",".join(ALL)], (2, "no stage left to run")),
    (["--fast"], (2, "unknown option '--fast'")),
]
failures = []
for args, want in cases:
    out = ci("--dry-run", *args)
    if isinstance(want, list):
        got = [line.split()[0] for line in out.stdout.splitlines()]
        if out.returncode != 0 or got != want:
            failures.append("%s: %s (status %d), not %s" % (args, got, out.returncode, want))
    else:
        status, message = want
        if out.returncode != status or message not in out.stderr or out.stdout:
            failures.append("%s: status %d, %r, not %d with %r" % (args, out.returncode, out.stderr, status,
                                                                 message))

helped = ci("--help")
for piece in ALL + ["--only", "--skip", "--dry-run", "JOBS"]:
    if helped.returncode != 0 or not re.search(r"(^|\s)%s\s" % re.escape(piece), helped.stdout):
        failures.append("--help does not name %s" % piece)

# The README's quick start: its test command, and the last stage's command.
readme = open(os.path.join(source, "README.md"), encoding="utf-8").read()
quick = readme.split("## Quick start", 1)[1].split("\n## ", 1)[0]
commands = [line.split("#")[0].strip() for block in re.findall(r"```sh\n(.*?)```", quick, re.S)
            for line in block.splitlines()]
tests = [c for c in commands if c.startswith("make") and "test" in c]
last = ci("--dry-run").stdout.splitlines()[-1].split(None, 1)
if tests != ["make test"] or last != ["test", "make test"]:
    failures.append("the quick start's test command %s, .ci/run's last stage %s" % (tests, last))
# ... and the stage runs that command as written.
body = open(run, encoding="utf-8").read()
stage = re.search(r"^stage_test\(\) \{\n(.*?)^\}", body, re.S | re.M)
if not stage or [l.strip() for l in stage.group(1).splitlines() if l.strip() and not l.strip().startswith("#")] != ["make test"]:
    failures.append("stage_test does not run make test alone")

if failures:
    sys.exit("\n".join(failures))
print("%d cases, --help, the quick start's make test" % len(cases))
