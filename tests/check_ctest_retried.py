#!/usr/bin/env python3
"""scripts/ctest-retried names exactly the tests that passed only on a later
go of a real `ctest --repeat until-pass:2` run: a scratch project of tests
that pass at once, fail once (with output, without, with spaces in the
name), fail every time, or have names longer than ctest's column.

  check_ctest_retried.py CMAKE CTEST CTEST_RETRIED SCRATCH_DIR
"""
import os
import shutil
import subprocess
import sys

cmake, ctest, retried, scratch = sys.argv[1:5]
source = os.path.join(scratch, "source")
build = os.path.join(scratch, "build")
shutil.rmtree(scratch, ignore_errors=True)
os.makedirs(source)

ONCE = "if [ -e {0} ]; then exit 0; else touch {0}; {1} exit 1; fi"
tests = {
    "Steady.Passes": "exit 0",
    "Flaky.FailsOnceSaying": ONCE.format("said", "echo first go fails;"),
    "Flaky.FailsOnceSilently": ONCE.format("silent", ""),
    "Places/Flaky.Spaces/'New York, NY' 2027-01-15T17:45:00Z": ONCE.format("spaces", ""),
    "Broken.FailsEveryTime": "echo always; exit 1",
    "Long." + "Name" * 30: "exit 0",
    "Flaky.Long" + "Name" * 30: ONCE.format("long", ""),
}
with open(os.path.join(source, "CMakeLists.txt"), "w") as f:
    f.write("cmake_minimum_required(VERSION 3.20)\nproject(retried NONE)\nenable_testing()\n")
    for name, script in tests.items():
        f.write('add_test(NAME "%s" COMMAND sh -c "%s")\n' % (name, script))
subprocess.run([cmake, "-S", source, "-B", build], check=True, stdout=subprocess.DEVNULL)
run = subprocess.run([ctest, "--output-on-failure", "-j", "3", "--repeat", "until-pass:2"], cwd=build,
                     stdout=subprocess.PIPE, text=True)
assert run.returncode != 0, "Broken.FailsEveryTime passed"
named = subprocess.run([retried], input=run.stdout, stdout=subprocess.PIPE, text=True,
                       check=True).stdout.splitlines()
want = sorted(name for name in tests if name.startswith(("Flaky.", "Places/Flaky.")))
if sorted(named) != want:
    sys.exit("named %s, not %s, from:\n%s" % (named, want, run.stdout))
print("named:", ", ".join(named))
