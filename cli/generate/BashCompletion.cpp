// quillet-report-completion TEMPLATE OUTPUT: writes the bash completion of
// quillet-report from the option table. In TEMPLATE, @QUILLET_REPORT_VALUES@
// becomes the case arms that offer each option's values and
// @QUILLET_REPORT_OPTIONS@ the words of every option; the build runs it and
// installs OUTPUT, so the completion holds every option of the table.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/OptionTable.h"

namespace {

constexpr std::string_view kValuesMarker = "@QUILLET_REPORT_VALUES@";
constexpr std::string_view kOptionsMarker = "@QUILLET_REPORT_OPTIONS@";

// The spellings of an option a user types in full: its name and a long
// alias (not -h).
std::vector<std::string> Spellings(const cli::OptionSpec& o) {
  std::vector<std::string> names = {std::string(o.name)};
  if (o.alias.rfind("--", 0) == 0) names.emplace_back(o.alias);
  return names;
}

// Words joined by blanks, a new line (and `indent`) before one that would
// pass column 80.
std::string WrapWords(const std::vector<std::string>& words, std::size_t column,
                      const std::string& indent) {
  std::string text;
  for (const std::string& w : words) {
    if (!text.empty()) {
      if (column + 1 + w.size() > 80) {
        text += "\n" + indent;
        column = indent.size();
      } else {
        text += ' ';
        ++column;
      }
    }
    text += w;
    column += w.size();
  }
  return text;
}

// A word goes inside '...' in the script as it is: letters, digits and '-'.
bool PlainWord(std::string_view w) {
  if (w.empty()) return false;
  for (char c : w)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
          c == '_'))
      return false;
  return true;
}

std::string Join(const std::vector<std::string>& names, const char* between) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : between) + n;
  return text;
}

bool ValueArms(std::string& arms) {
  const std::string body = "            ";
  std::vector<std::string> free;
  for (const cli::OptionSpec& o : cli::OptionTable()) {
    const std::string names = Join(Spellings(o), "|");
    switch (o.completion) {
      case cli::Completion::None: break;
      case cli::Completion::Free:
        for (const std::string& n : Spellings(o)) free.push_back(n);
        break;
      case cli::Completion::Words: {
        for (const std::string& w : o.words)
          if (!PlainWord(w)) {
            std::fprintf(stderr, "quillet-report-completion: %s: the word '%s' needs quoting\n",
                         std::string(o.name).c_str(), w.c_str());
            return false;
          }
        const std::string start = body + "COMPREPLY=($(compgen -W '";
        arms += "        " + names + ")\n" + start +
                WrapWords(o.words, start.size(), std::string(start.size(), ' ')) + "' -- \"$cur\"))\n" +
                body + "return ;;\n";
        break;
      }
      case cli::Completion::Files:
        arms += "        " + names + ")\n" + body + "COMPREPLY=($(compgen -f -- \"$cur\"))\n" + body +
                "return ;;\n";
        break;
      case cli::Completion::Cities:
        arms += "        " + names + ")\n" + body + "_quillet_report_cities\n" + body + "return ;;\n";
        break;
    }
  }
  if (!free.empty())
    arms += "        " + Join(free, "|") + ")\n" + body + "# A free value: nothing to offer.\n" + body +
            "return ;;";
  else if (!arms.empty()) arms.pop_back();  // the template's line ends it
  return true;
}

std::string OptionWords(std::size_t column) {
  std::vector<std::string> words;
  for (const cli::OptionSpec& o : cli::OptionTable())
    for (const std::string& n : Spellings(o))
      // An option whose value only follows "=" is offered with it, so the
      // cursor stays for the value.
      words.push_back(
          o.argument == cli::Argument::Optional && o.completion != cli::Completion::None ? n + "=" : n);
  return WrapWords(words, column, std::string(column, ' '));
}

bool Replace(std::string& text, std::string_view marker, const std::string& with) {
  const std::size_t at = text.find(marker);
  if (at == std::string::npos || text.find(marker, at + 1) != std::string::npos) {
    std::fprintf(stderr, "quillet-report-completion: the template holds %.*s not exactly once\n",
                 static_cast<int>(marker.size()), marker.data());
    return false;
  }
  text.replace(at, marker.size(), with);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quillet-report-completion TEMPLATE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    std::fprintf(stderr, "quillet-report-completion: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string arms;
  if (!ValueArms(arms) || !Replace(text, kValuesMarker, arms)) return 1;
  // The options' words continue the column the marker starts in.
  const std::size_t marker = text.find(kOptionsMarker);
  const std::size_t lineStart = marker == std::string::npos ? 0 : text.rfind('\n', marker) + 1;
  if (!Replace(text, kOptionsMarker, OptionWords(marker - lineStart))) return 1;
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "quillet-report-completion: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
