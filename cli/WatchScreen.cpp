#include "cli/WatchScreen.h"

#include <algorithm>

#include "cli/TextReport.h"
#include "report/Commands.h"

namespace cli {
namespace {

// The length of the colour escape ESC [ ... (final byte) at `line[i]`, or 0.
std::size_t EscapeAt(std::string_view line, std::size_t i) {
  if (line[i] != '\x1b' || i + 1 >= line.size() || line[i + 1] != '[') return 0;
  std::size_t j = i + 2;
  while (j < line.size() && static_cast<unsigned char>(line[j]) >= 0x20 &&
         static_cast<unsigned char>(line[j]) < 0x40)
    ++j;
  return j < line.size() ? j - i + 1 : line.size() - i;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

}  // namespace

std::string StatusLine(const report::DisplayState& ds) {
  std::string s =
      ds.live() ? "live" : (ds.fastForward ? (ds.superFast ? "super fast" : "fast forward") : "paused");
  if (ds.fastForward && !ds.running) s = "paused (fast forward)";
  return "[" + s + "]  f fast  s super fast  p pause  r run  q quit";
}

int VisibleColumns(std::string_view line) {
  int columns = 0;
  for (std::size_t i = 0; i < line.size();) {
    if (const std::size_t e = EscapeAt(line, i)) {
      i += e;
      continue;
    }
    if (!IsContinuation(line[i])) ++columns;
    ++i;
  }
  return columns;
}

std::string CutToColumns(std::string_view line, int columns) {
  std::string out;
  int used = 0;
  bool coloured = false;
  for (std::size_t i = 0; i < line.size();) {
    if (const std::size_t e = EscapeAt(line, i)) {
      out.append(line.substr(i, e));
      coloured = line.substr(i, e) != "\x1b[0m";
      i += e;
      continue;
    }
    if (!IsContinuation(line[i])) {
      if (used == columns) {
        if (coloured) out += "\x1b[0m";
        return out;
      }
      ++used;
    }
    out += line[i++];
  }
  return out;
}

namespace {

// The rows given up, in this order, once the blank ones are gone, when the
// terminal is lower than the report: the ones that repeat something or
// matter least. Row 16 (Location) repeats the place of the title and the
// tip; 7 (Solunar angle); 11 and 15 (the Moon's and the Sun's azimuth,
// altitude and size, below their rise, transit and set).
constexpr int kDroppedRows[] = {16, 7, 11, 15};

const char* RowName(int row) {
  switch (row) {
    case 16: return "Location";
    case 7: return "Solunar angle";
    case 11: return "Moon azimuth";
    case 15: return "Sun azimuth";
    default: return "";
  }
}

}  // namespace

std::vector<std::string> WatchScreen(const Session& session, bool colour, bool picture,
                                     TerminalSize size) {
  const int rows = std::max(size.rows, 1);
  const int columns = std::max(size.columns, 1);
  std::vector<std::string> pictureLines;
  if (picture) pictureLines = PictureLines(session.engine, session.canvas, colour);
  std::vector<std::string> report;  // rows 1 to 31
  for (int r = 1; r <= 31; ++r)
    report.push_back(RenderRow(session.canvas.rows()[static_cast<std::size_t>(r)], colour));
  std::vector<bool> keep(report.size(), true);

  // Lower than the whole screen: give up, in this order, the picture, the
  // blank line above the status line, the report's blank rows, then the
  // rows of kDroppedRows; the status line says what is hidden.
  std::vector<std::string> hidden;
  bool blankBeforeStatus = true;
  auto height = [&] {
    int n = 1;  // the status line
    if (!pictureLines.empty()) n += static_cast<int>(pictureLines.size()) + 1;
    if (blankBeforeStatus) ++n;
    for (bool k : keep) n += k ? 1 : 0;
    return n;
  };
  if (height() > rows && !pictureLines.empty()) {
    pictureLines.clear();
    hidden.push_back("picture");
  }
  if (height() > rows) blankBeforeStatus = false;
  if (height() > rows) {
    for (std::size_t i = 0; i < report.size(); ++i)
      if (VisibleColumns(report[i]) == 0) keep[i] = false;
    hidden.push_back("blank rows");
  }
  for (const int row : kDroppedRows) {
    if (height() <= rows) break;
    keep[static_cast<std::size_t>(row - 1)] = false;
    hidden.push_back(RowName(row));
  }

  std::vector<std::string> lines = pictureLines;
  if (!pictureLines.empty()) lines.emplace_back();
  for (std::size_t i = 0; i < report.size(); ++i)
    if (keep[i]) lines.push_back(report[i]);
  if (blankBeforeStatus) lines.emplace_back();
  std::string status = StatusLine(session.engine.display);
  if (!hidden.empty()) {
    std::string names;
    for (const std::string& h : hidden) names += (names.empty() ? "" : ", ") + h;
    // Inside the bracket, before the keys: the part a cut to the width keeps.
    status.insert(status.find(']'), "; hidden: " + names);
  }
  lines.push_back(status);

  const int neededRows = static_cast<int>(lines.size());
  int neededColumns = 0;
  for (const std::string& l : lines) neededColumns = std::max(neededColumns, VisibleColumns(l));
  // The status line may be cut; the report's rows must fit whole.
  int reportColumns = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    reportColumns = std::max(reportColumns, VisibleColumns(lines[i]));
  if (rows >= neededRows && columns >= reportColumns) {
    lines.back() = CutToColumns(lines.back(), columns);
    return lines;
  }

  // Too small even so: what fits, then the one line that says so.
  lines.resize(static_cast<std::size_t>(std::min(rows - 1, neededRows)));
  for (std::string& l : lines) l = CutToColumns(l, columns);
  const std::string message = "[terminal too small: " + std::to_string(reportColumns) + "x" +
                              std::to_string(neededRows) + " needed, " + std::to_string(columns) + "x" +
                              std::to_string(rows) + " here; q quits]";
  lines.push_back(CutToColumns(message, columns));
  return lines;
}

std::string ScreenUpdate(const std::vector<std::string>& screen, std::vector<std::string>& shown,
                         bool all) {
  std::string out = all ? "\x1b[2J" : "";
  for (std::size_t i = 0; i < std::max(screen.size(), shown.size()); ++i) {
    const std::string empty;
    const std::string& line = i < screen.size() ? screen[i] : empty;
    if (!all && i < shown.size() && shown[i] == line) continue;
    if (all && line.empty()) continue;
    out += "\x1b[" + std::to_string(i + 1) + ";1H\x1b[2K" + line;
  }
  shown = screen;
  return out;
}

bool WatchKey(char key, report::DisplayState& ds, bool& quit) {
  switch (key) {
    case 'q':
    case 'Q': quit = true; return false;
    case 'f':
    case 'F': report::CommandFastForward(ds); return true;
    case 's':
    case 'S': report::CommandSuperFast(ds); return true;
    case 'p':
    case 'P': report::CommandPause(ds); return true;
    case 'r':
    case 'R': report::CommandRun(ds); return true;
    default: return false;
  }
}

}  // namespace cli
