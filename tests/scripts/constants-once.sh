#!/usr/bin/env bash
# The shared constants are written once, in constants/Constants.h: no other
# source of the program (comments aside) spells degrees-to-radians (pi/180,
# 0.0174532925..., 57.29577951...) or the J2000 epoch (JD 2451545) again.
#
#   tests/scripts/constants-once.sh SOURCE_DIR
set -uo pipefail
cd "${1:?usage: constants-once.sh SOURCE_DIR}" || exit 2
pattern='0\.01745329|57\.2957795|[Pp]i *\)? */ *180|180(\.0*)? */ *(std::numbers::|M_)?(k)?[Pp]i\b|2451545'
found=0
while IFS= read -r file; do
  # Code only: each line with its // comment cut off.
  if hits=$(sed 's|//.*||' "$file" | grep -nE "$pattern"); then
    while IFS= read -r hit; do echo "$file:$hit"; done <<<"$hits"
    found=1
  fi
done < <(find astro cli ephemeris location platform report resources shell ui ui-win32 almanac \
           \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
if [ "$found" -ne 0 ]; then
  echo "FAILED: a shared constant written again above; use constants/Constants.h"
  exit 1
fi
echo "every shared constant is written once, in constants/Constants.h"
