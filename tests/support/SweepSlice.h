#pragma once
// The whole-range sweeps run in slices, each slice a ctest test of its own,
// so that `ctest -C Sweep -L sweep -j N` runs them side by side on N cores.
//
//   QUILLET_SWEEP=full            run the full sweep (else it is skipped)
//   QUILLET_SWEEP=list            only print the items the slice takes, one
//                                 "sweep item NAME K of COUNT" line each
//   QUILLET_SWEEP_SLICE=I/N       slice I of N (0 <= I < N): the items K of
//                                 the sweep's list with K % N == I, dealt
//                                 round like cards so that every slice gets
//                                 its share of the costly ones; unset, the
//                                 one slice 0/1 takes every item
//
// tests/check_sweep_slices.py runs every registered slice with
// QUILLET_SWEEP=list and checks that together they take each item of each
// sweep exactly once.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

struct SweepSlice {
  std::size_t index = 0;
  std::size_t count = 1;
  bool listOnly = false;

  // visit(k) for each item k of this slice of a list of itemCount items, in
  // the list's order (with listOnly, prints the item instead); stops at a
  // fatal failure. Returns the number of items taken.
  template <typename Visit>
  std::size_t ForEach(std::string_view sweep, std::size_t itemCount, Visit visit) const {
    std::size_t taken = 0;
    for (std::size_t k = index; k < itemCount; k += count) {
      ++taken;
      if (listOnly) {
        std::printf("sweep item %.*s %zu of %zu\n", static_cast<int>(sweep.size()), sweep.data(), k,
                    itemCount);
        continue;
      }
      visit(k);
      if (::testing::Test::HasFatalFailure()) break;
    }
    return taken;
  }
};

// "I/N" with decimal digits only, N from 1 to 1000 and I below N.
inline std::optional<SweepSlice> ParseSweepSlice(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view digits) -> std::optional<std::size_t> {
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    std::size_t n = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
  };
  const std::optional<std::size_t> index = number(text.substr(0, slash));
  const std::optional<std::size_t> count = number(text.substr(slash + 1));
  if (!index || !count || *count < 1 || *count > 1000 || *index >= *count) return std::nullopt;
  SweepSlice slice;
  slice.index = *index;
  slice.count = *count;
  return slice;
}

// What the environment asks of a full sweep test: whether it runs at all,
// and its slice (none, with the reason, when QUILLET_SWEEP_SLICE is malformed).
struct FullSweepRun {
  bool wanted = false;
  std::optional<SweepSlice> slice;
  std::string error;
};

inline FullSweepRun FullSweepFromEnvironment() {
  FullSweepRun run;
  const char* mode = std::getenv("QUILLET_SWEEP");
  const std::string m = mode == nullptr ? "" : mode;
  run.wanted = m == "full" || m == "list";
  const char* text = std::getenv("QUILLET_SWEEP_SLICE");
  run.slice = text == nullptr ? std::optional<SweepSlice>(SweepSlice{}) : ParseSweepSlice(text);
  if (!run.slice)
    run.error = "QUILLET_SWEEP_SLICE=\"" + std::string(text) + "\" is not I/N with 0 <= I < N <= 1000";
  else run.slice->listOnly = m == "list";
  return run;
}

}  // namespace testing_support
