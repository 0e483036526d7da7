#pragma once
// The options of quillet-report, written once. The parser, the suggestion
// after an unknown option and --help read this table; the bash completion
// is generated from it at build time (cli/generate/), and a test holds the
// manual page to it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Options.h"
#include "cli/PlaceOption.h"

namespace cli {

// What follows the option's name.
enum class Argument {
  None,      // a flag: --json
  Value,     // --at TIME or --at=TIME
  Optional,  // only as --color=WHEN; bare, the option's own default
  // Bare, or with a value as --month=2027-01 or as the next argument when
  // that does not begin with "-" (--month 2027-01): the program takes no
  // other arguments, so the next one can only be the value.
  OptionalNext,
};

// What the bash completion offers for the option's value.
enum class Completion {
  None,    // no value
  Free,    // a value, but nothing to offer
  Words,   // the words of the row
  Files,   // file names
  Cities,  // the city names (quillet-report --list-cities=names)
};

// The modes of a run: the report (no mode option), and one for each of
// the options that choose another. An option names every mode it goes with.
enum Mode : unsigned {
  kReport = 1u << 0,
  kWatch = 1u << 1,
  kDays = 1u << 2,
  kNext = 1u << 3,
  kEvents = 1u << 4,
  kIcs = 1u << 5,
  kLists = 1u << 6,
  kSavePlace = 1u << 7,
  kInformation = 1u << 8,  // --help, --version
  kMonth = 1u << 9,        // --month
  kPoster = 1u << 10,      // --year-calendar
  kChart = 1u << 11,       // --chart
};
inline constexpr unsigned kAlmanacModes = kDays | kNext | kEvents | kIcs | kMonth | kPoster | kChart;
inline constexpr unsigned kEveryRunMode = kReport | kWatch | kAlmanacModes;

// Takes the option's value into the options (`value` is nullopt for a flag
// and for a bare Argument::Optional). False with a one-line `error` when the
// value is bad; false with an empty `error` when the argument is no form of
// this option at all (--list-cities=all), which the parser then reports as
// an unknown option.
using ApplyOption = bool (*)(Options& options, PlaceArguments& place,
                             const std::optional<std::string>& value, std::string& error);

struct OptionSpec {
  std::string_view name;   // "--at"
  std::string_view alias;  // another spelling ("--colour", "-h"), or ""
  Argument argument = Argument::None;
  Completion completion = Completion::None;
  std::vector<std::string> words;  // Completion::Words
  unsigned modes = 0;              // Mode bits
  // The option's lines in --help, columns and all; "" for an option that
  // another option's lines name and describe (--lat under --place-name).
  std::string_view help;
  ApplyOption apply = nullptr;
};

// In the order --help lists them.
const std::vector<OptionSpec>& OptionTable();

// The row of `name` (a name or alias without "=value"); nullptr for none.
const OptionSpec* FindOption(std::string_view name);

}  // namespace cli
