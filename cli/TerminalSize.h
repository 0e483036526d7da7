#pragma once
// The size of the terminal the report writes to. Its own header and source:
// the Windows console's header cannot meet the canvas's (its TextOut macro).

namespace cli {

// The terminal's size for the chart: COLUMNS and LINES when they are set
// (as a shell exports them), else the terminal's own when standard output
// is one, else 80 x 24.
struct TerminalSize {
  int columns = 80, rows = 24;
};
TerminalSize ChartTerminalSize();

}  // namespace cli
