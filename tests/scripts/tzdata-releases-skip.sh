#!/usr/bin/env bash
# scripts/tzdata-releases-check with no tzdata release to be had (an apt-cache
# that knows none): it compared nothing, so it must say skipped (exit 77),
# never passed (0). A rule test that fails with what it had still fails (1).
#
#   tests/scripts/tzdata-releases-skip.sh SOURCE_DIR CORE_TESTS
set -uo pipefail
source_dir=${1:?usage: tzdata-releases-skip.sh SOURCE_DIR CORE_TESTS}
core_tests=${2:?usage: tzdata-releases-skip.sh SOURCE_DIR CORE_TESTS}
scratch=$(mktemp -d /tmp/quillet-tzdata-skip-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin" "$scratch/downloads"
printf '#!/bin/sh\nexit 0\n' >"$scratch/bin/apt-cache"
chmod +x "$scratch/bin/apt-cache"
status=0
PATH=$scratch/bin:$PATH "$source_dir/scripts/tzdata-releases-check" "$core_tests" "$scratch/downloads" \
  >"$scratch/out.txt" 2>&1 || status=$?
cat "$scratch/out.txt"
if [ "$status" -ne 77 ]; then
  echo "FAILED: with no release to be had the check exited $status, not 77 (skipped)"
  exit 1
fi
grep -q "the check across releases was skipped" "$scratch/out.txt" ||
  { echo "FAILED: the check did not say it was skipped"; exit 1; }
echo "no release to be had: skipped (77), as it must be"
