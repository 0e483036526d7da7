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
  std::string s = ds.live() ? "live" : (ds.fastForward ? (ds.superFast ? "super fast" : "fast forward")
                                                       : "paused");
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

std::vector<std::string> WatchScreen(const Session& session, bool colour, bool picture,
                                     TerminalSize size) {
  std::vector<std::string> lines;
  if (picture) {
    lines = PictureLines(session.engine, session.canvas, colour);
    lines.emplace_back();
  }
  for (int r = 1; r <= 31; ++r)
    lines.push_back(RenderRow(session.canvas.rows()[static_cast<std::size_t>(r)], colour));
  lines.emplace_back();
  lines.push_back(StatusLine(session.engine.display));

  const int neededRows = static_cast<int>(lines.size());
  int neededColumns = 0;
  for (const std::string& l : lines) neededColumns = std::max(neededColumns, VisibleColumns(l));
  const int rows = std::max(size.rows, 1);
  const int columns = std::max(size.columns, 1);
  if (rows >= neededRows && columns >= neededColumns) return lines;

  // Too small: what fits, then the one line that says so.
  lines.resize(static_cast<std::size_t>(std::min(rows - 1, neededRows)));
  for (std::string& l : lines) l = CutToColumns(l, columns);
  const std::string message = "[terminal too small: " + std::to_string(neededColumns) + "x" +
                              std::to_string(neededRows) + " needed, " + std::to_string(columns) +
                              "x" + std::to_string(rows) + " here; q quits]";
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
    case 'q': case 'Q': quit = true; return false;
    case 'f': case 'F': report::CommandFastForward(ds); return true;
    case 's': case 'S': report::CommandSuperFast(ds); return true;
    case 'p': case 'P': report::CommandPause(ds); return true;
    case 'r': case 'R': report::CommandRun(ds); return true;
    default: return false;
  }
}

}  // namespace cli
