#!/usr/bin/env bash
# .gitignore ignores no tracked file, and does ignore what the build and the
# developer's scripts leave in the work tree: the build folders and the
# default output folders of scripts/screenshot and scripts/screenshot-windows.
# Outside a git work tree (a source archive) there is nothing to check: 77.
#
#   tests/scripts/gitignore-check.sh SOURCE_DIR
set -uo pipefail
cd "${1:?usage: gitignore-check.sh SOURCE_DIR}" || exit 2
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "not a git work tree: skipped"; exit 77; }
failed=0
if tracked=$(git ls-files | git check-ignore --no-index --stdin -v); then
  echo "FAILED: tracked files that .gitignore ignores:"; echo "$tracked"; failed=1
fi
for left in build/x build-windows/x screenshots/tray.png screenshots-windows/main.png tools/__pycache__/x.pyc; do
  git check-ignore -q --no-index "$left" || { echo "FAILED: $left is not ignored"; failed=1; }
done
[ "$failed" -eq 0 ] && echo "no tracked file ignored; the build and the scripts' output folders ignored"
exit "$failed"
