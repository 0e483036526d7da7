#pragma once
// What --watch shows, free of any terminal interface: the screen as lines
// for a terminal of a given size, the escapes that bring the terminal from
// one screen to the next, and the keys. The POSIX terminal code (Watch.cpp)
// and a Windows console variant drive the same screen.

#include <string>
#include <string_view>
#include <vector>

#include "cli/Session.h"

namespace cli {

struct TerminalSize {
  int rows = 24;
  int columns = 80;
};

// The status line under the rows: the mode and the keys.
std::string StatusLine(const report::DisplayState& ds);

// The columns `line` takes on a terminal: a character of UTF-8 is one
// column, colour escapes (ESC [ ... m) none.
int VisibleColumns(std::string_view line);
// `line` cut to at most `columns` columns, its colour escapes kept whole and
// the colour reset after a cut.
std::string CutToColumns(std::string_view line, int columns);

// The screen: with `picture` the moon picture and a blank line, then rows
// 1 to 31, a blank line and the status line. When the terminal is smaller
// than that needs, the lines that fit (each cut to the width) above one
// last line that says how large the terminal must be; nothing ever wraps
// or lands on another line.
std::vector<std::string> WatchScreen(const Session& session, bool colour, bool picture,
                                     TerminalSize size);

// The escapes that turn the terminal showing `shown` into `screen`: each
// changed line addressed and cleared; with `all` the terminal cleared first
// and every line written. `shown` becomes `screen`.
std::string ScreenUpdate(const std::vector<std::string>& screen, std::vector<std::string>& shown,
                         bool all);

// A key pressed while watching: f, s, p and r act as the window's fast
// forward, super fast, pause and run (true: the report must be repainted);
// q sets `quit`. Other keys do nothing.
bool WatchKey(char key, report::DisplayState& ds, bool& quit);

}  // namespace cli
