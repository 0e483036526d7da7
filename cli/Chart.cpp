#include "cli/Chart.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include "chart/SvgWriter.h"
#include "cli/ChartCells.h"
#include "platform/WholeFile.h"
#include "report/SafeText.h"

namespace cli {

namespace {

// A positive count from the environment, or 0.
int EnvironmentCount(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return 0;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  return *end == '\0' && n > 0 && n < 10000 ? static_cast<int>(n) : 0;
}

}  // namespace

TerminalSize ChartTerminalSize() {
  TerminalSize size;
  int columns = 0, rows = 0;
#ifdef _WIN32
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) != 0) {
    columns = info.srWindow.Right - info.srWindow.Left + 1;
    rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  }
#else
  winsize ws{};
  if (isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0) {
    columns = ws.ws_col;
    rows = ws.ws_row;
  }
#endif
  if (const int c = EnvironmentCount("COLUMNS")) columns = c;
  if (const int r = EnvironmentCount("LINES")) rows = r;
  if (columns > 0) size.columns = columns;
  if (rows > 0) size.rows = rows;
  return size;
}

astro::CalendarDate ChartDate(const Options& o, const report::PlaceClock& clock, double nowJd) {
  astro::CalendarDate date = report::ReadClockAt(clock, nowJd).date;
  if (o.from && o.from->kind == FromDate::Kind::Tomorrow) date = report::NextDate(date);
  if (o.from && o.from->kind == FromDate::Kind::Date) date = o.from->date;
  return date;
}

chart::ChartOptions SvgChartOptions(int width, int height, bool highContrast) {
  const double scale = std::clamp(std::min(width / double(chart::kDefaultChartWidth),
                                           height / double(chart::kDefaultChartHeight)),
                                  0.75, 4.0);
  chart::ChartOptions o = chart::DefaultChartOptions(scale, highContrast);
  o.width = width;
  o.height = height;
  return o;
}

int RunChart(const Options& o, const location::ObserverLocation& place, const report::PlaceClock& clock,
             double nowJd, bool colour, int columns, int rows) {
  const chart::DayChartData day =
      chart::ComputeDayChart(clock, place, ChartDate(o, clock, nowJd), nowJd);
  std::string out;
  if (o.output) {
    const int width = o.size ? o.size->width : chart::kDefaultChartWidth;
    const int height = o.size ? o.size->height : chart::kDefaultChartHeight;
    out = chart::WriteSvg(chart::BuildDayChartDrawing(day, SvgChartOptions(width, height, false)));
    if (*o.output != "-") {
      const std::string reason = platform::WriteWholeFile(*o.output, out, {},
                                                          o.force ? platform::ReadOnlyTarget::Replace
                                                                  : platform::ReadOnlyTarget::Refuse);
      if (!reason.empty()) {
        std::fprintf(stderr, "quillet-report: cannot write '%s': %s%s\n",
                     report::EchoedValue(*o.output).c_str(), report::TerminalSafe(reason).c_str(),
                     reason == platform::kReadOnlyReason ? " (--force replaces it)" : "");
        return 1;
      }
      return 0;
    }
  } else {
    out = DrawCells(chart::BuildDayChartDrawing(day, TerminalChartOptionsFor(columns, rows, false)),
                    colour);
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

}  // namespace cli
