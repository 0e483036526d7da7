#include "cli/ChartCells.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "report/SafeText.h"

namespace cli {
namespace {

using drawing::Role;

struct Cell {
  drawing::Colour background;
  drawing::Colour foreground{255, 255, 255};
  unsigned char dots = 0;  // braille bits
  char plain = ' ';        // the ASCII of the dots (plain)
  char band = ' ';         // the strip's character (plain)
  std::string text;        // a character of a text or a glyph: drawn instead of the dots
  std::string plainText;
};

// The braille bit of dot (x, y) of a cell, x 0..1, y 0..3.
unsigned char BrailleBit(int x, int y) {
  static const unsigned char bits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
  return bits[x][y];
}

std::string Utf8(unsigned code) {
  std::string s;
  if (code < 0x80) {
    s += static_cast<char>(code);
  } else if (code < 0x800) {
    s += static_cast<char>(0xC0 | (code >> 6));
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (code >> 12));
    s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  }
  return s;
}

// The ASCII of a role's dots in the plain chart; 0: not drawn there.
char PlainDot(Role role) {
  switch (role) {
    case Role::SunCurve: return '*';
    case Role::MoonCurve: return 'o';
    case Role::Horizon: return '-';
    case Role::Now: return '|';
    case Role::LunarDayEdge: return ':';
    default: return 0;
  }
}

char PlainBand(Role role) {
  switch (role) {
    case Role::Daylight: return '#';
    case Role::Civil: return '=';
    case Role::Nautical: return '-';
    case Role::Astronomical: return '.';
    case Role::BlueHour: return 'B';
    case Role::GoldenHour: return 'G';
    default: return ' ';
  }
}

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class CellPainter final : public drawing::Painter {
 public:
  CellPainter(int columns, int rows, bool colour)
      : columns_(columns),
        rows_(rows),
        colour_(colour),
        cells_(static_cast<std::size_t>(columns * rows)) {}

  void SetClip(const drawing::Box& box) override { clip_ = box; }
  void ClearClip() override { clip_.reset(); }

  void DrawRect(const drawing::Rect& r) override {
    if (!r.filled) return;
    const bool band = r.role != Role::Background;
    for (int row = 0; row < rows_; ++row) {
      for (int col = 0; col < columns_; ++col) {
        const double cx = (col + 0.5) * kChartDotsAcross, cy = (row + 0.5) * kChartDotsDown;
        if (cx < r.x || cx >= (r.x + r.width) || cy < r.y || cy >= (r.y + r.height)) continue;
        At(col, row).background = r.fill;
      }
    }
    if (!band) return;
    // Plain: a legend's swatch is its band's character; a band is on the
    // strip under the plot, over the cells its columns cover.
    if (r.data.key.rfind("legend-", 0) == 0) {
      const int col = static_cast<int>(std::floor((r.x + r.width / 2) / kChartDotsAcross));
      const int row = static_cast<int>(std::floor((r.y + r.height / 2) / kChartDotsDown));
      if (col >= 0 && col < columns_ && row >= 0 && row < rows_) At(col, row).band = PlainBand(r.role);
      if (col >= 0 && col < columns_ && row >= 0 && row < rows_ && At(col, row).band == ' ')
        At(col, row).band = '_';
      legendRow_ = row;
      return;
    }
    if (stripRow_ < 0) return;
    for (int col = 0; col < columns_; ++col) {
      const double cx = (col + 0.5) * kChartDotsAcross;
      if (cx >= r.x && cx < (r.x + r.width)) At(col, stripRow_).band = PlainBand(r.role);
    }
  }

  void DrawLine(const drawing::Line& l) override {
    if (l.role == Role::Frame) return;  // the labels are axis enough in cells
    // The grid: the altitudes' lines only, and in colour only (the hours'
    // labels under the plot are enough in cells).
    if (l.role == Role::Grid && (!colour_ || l.from.x == l.to.x)) return;
    Segment(l.from, l.to, l.dashed || l.role == Role::Grid, l.colour, l.role);
  }

  void DrawPolyline(const drawing::Polyline& p) override {
    for (std::size_t i = 0; i + 1 < p.points.size(); ++i)
      Segment(p.points[i], p.points[i + 1], p.dashed, p.colour, p.role);
  }

  void FillPolygon(const drawing::Polygon& p) override {
    if (p.points.empty()) return;
    double x = 0, y = 0;
    for (const drawing::Point& q : p.points) {
      x += q.x;
      y += q.y;
    }
    x /= static_cast<double>(p.points.size());
    y /= static_cast<double>(p.points.size());
    const std::string& key = p.data.key;
    const bool transit = EndsWith(key, "transit"), rise = EndsWith(key, "rise"),
               set = EndsWith(key, "set");
    // A rise or set sits on the horizon: its glyph goes on the horizon's row.
    if (rise || set) y = p.points.front().y;
    const unsigned glyph = transit ? 0x25C6 : rise ? 0x25B2 : set ? 0x25BC : 0x25CF;  // ◆ ▲ ▼ ●
    const char plain = transit ? '+' : rise ? '^' : set ? 'v' : '*';
    Glyph(x, y, Utf8(glyph), std::string(1, plain), p.fill);
  }

  void PutText(const drawing::Text& t) override {
    const std::string text = report::TerminalSafe(t.text);
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < text.size();) {
      std::size_t n = 1;
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c >= 0xF0) n = 4;
      else if (c >= 0xE0) n = 3;
      else if (c >= 0xC0) n = 2;
      chars.push_back(text.substr(i, n));
      i += n;
    }
    const int width = static_cast<int>(chars.size());
    double centreY = t.y;
    switch (t.vAnchor) {
      case drawing::VAnchor::Top: centreY += kChartDotsDown / 2.0; break;
      case drawing::VAnchor::Middle: break;
      case drawing::VAnchor::Baseline:
      case drawing::VAnchor::Bottom: centreY -= kChartDotsDown / 2.0; break;
    }
    const int row = static_cast<int>(std::floor(centreY / kChartDotsDown));
    const double anchorCol = t.x / kChartDotsAcross;
    int first =
        static_cast<int>(std::lround(t.anchor == drawing::Anchor::Start    ? anchorCol
                                     : t.anchor == drawing::Anchor::Middle ? anchorCol - width / 2.0
                                                                           : anchorCol - width));
    first = std::clamp(first, 0, std::max(0, columns_ - width));
    if (row < 0 || row >= rows_) return;
    for (int i = 0; i < width && first + i < columns_; ++i) {
      Cell& c = At(first + i, row);
      c.text = chars[static_cast<std::size_t>(i)];
      c.plainText = c.text;
      c.foreground = t.colour;
    }
  }

  void DrawDisc(const drawing::Disc& d) override {
    // A circle lit on the side the lit limb faces: the left, right, top or
    // bottom half (counterclockwise from up: 90 is the left).
    const double k = d.litFraction;
    unsigned glyph = 0x25CF;  // ●
    char plain = 'O';
    if (k < 0.15) {
      glyph = 0x25CB;  // ○
      plain = '.';
    } else if (k < 0.85) {
      const double a = std::remainder(d.litAngleDeg, 360.0);
      glyph = a >= 45 && a < 135     ? 0x25D0
              : a <= -45 && a > -135 ? 0x25D1
              : std::fabs(a) < 45    ? 0x25D3
                                     : 0x25D2;
      plain = 'D';
    }
    // A letter or digit of a text (a time) keeps its cell: the Moon's
    // glyph is left out there rather than break the text. Glyphs (the
    // marks, several bytes of UTF-8 each) it covers.
    const int col = static_cast<int>(std::floor(d.cx / kChartDotsAcross));
    const int row = static_cast<int>(std::floor(d.cy / kChartDotsDown));
    if (col >= 0 && row >= 0 && col < columns_ && row < rows_ && !At(col, row).text.empty() &&
        At(col, row).text.size() == 1)
      return;
    Glyph(d.cx, d.cy, Utf8(glyph), std::string(1, plain), d.lit);
  }

  void SetStripRow(int row) { stripRow_ = row; }

  std::string Text() const {
    std::string out;
    for (int row = 0; row < rows_; ++row) {
      std::string line;
      drawing::Colour bg{1, 2, 3}, fg{1, 2, 3};
      bool started = false;
      for (int col = 0; col < columns_; ++col) {
        const Cell& c = cells_[static_cast<std::size_t>(row * columns_ + col)];
        if (!colour_) {
          if (!c.plainText.empty()) line += c.plainText;
          else if (c.plain != ' ') line += c.plain;
          else if (row == stripRow_ || row == legendRow_) line += c.band;
          else line += ' ';
          continue;
        }
        if (!started || !(c.background == bg)) {
          line += Escape(48, c.background);
          bg = c.background;
        }
        const bool drawn = !c.text.empty() || c.dots != 0;
        if (drawn && (!started || !(c.foreground == fg))) {
          line += Escape(38, c.foreground);
          fg = c.foreground;
        }
        started = true;
        if (!c.text.empty()) line += c.text;
        else if (c.dots != 0) line += Utf8(0x2800 + c.dots);
        else line += ' ';
      }
      if (colour_) {
        line += "\x1b[0m";
      } else {
        while (!line.empty() && line.back() == ' ') line.pop_back();
      }
      out += line + "\n";
    }
    return out;
  }

 private:
  static std::string Escape(int kind, drawing::Colour c) {
    return "\x1b[" + std::to_string(kind) + ";2;" + std::to_string(c.r) + ";" + std::to_string(c.g) +
           ";" + std::to_string(c.b) + "m";
  }

  Cell& At(int col, int row) { return cells_[static_cast<std::size_t>(row * columns_ + col)]; }

  void Dot(double x, double y, drawing::Colour colour, Role role) {
    if (clip_ && !clip_->Contains({x, y})) return;
    const int dx = static_cast<int>(std::floor(x)), dy = static_cast<int>(std::floor(y));
    if (dx < 0 || dy < 0 || dx >= columns_ * kChartDotsAcross || dy >= rows_ * kChartDotsDown) return;
    Cell& c = At(dx / kChartDotsAcross, dy / kChartDotsDown);
    if (colour_) {
      c.dots |= BrailleBit(dx % kChartDotsAcross, dy % kChartDotsDown);
      c.foreground = colour;
    } else if (const char p = PlainDot(role)) {
      c.plain = p;
    }
  }

  void Segment(drawing::Point a, drawing::Point b, bool dashed, drawing::Colour colour, Role role) {
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)))));
    for (int i = 0; i <= steps; ++i) {
      if (dashed && (i / 2) % 2 == 1) continue;
      const double t = static_cast<double>(i) / steps;
      Dot(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, colour, role);
    }
  }

  void Glyph(double x, double y, const std::string& glyph, const std::string& plain,
             drawing::Colour colour) {
    const int col = static_cast<int>(std::floor(x / kChartDotsAcross));
    const int row = static_cast<int>(std::floor(y / kChartDotsDown));
    if (col < 0 || row < 0 || col >= columns_ || row >= rows_) return;
    Cell& c = At(col, row);
    c.text = glyph;
    c.plainText = plain;
    c.foreground = colour;
  }

  int columns_, rows_;
  bool colour_;
  std::vector<Cell> cells_;
  std::optional<drawing::Box> clip_;
  int stripRow_ = -1;
  int legendRow_ = -1;
};

}  // namespace

chart::ChartOptions TerminalChartOptions(int columns, int lines, bool highContrast) {
  chart::ChartOptions o;
  o.width = std::clamp(columns, kMinChartColumns, kMaxChartColumns) * kChartDotsAcross;
  o.height = std::clamp(lines, kMinChartLines, kMaxChartLines) * kChartDotsDown;
  o.scale = 1.0;
  o.highContrast = highContrast;
  chart::ChartMetrics& m = o.metrics;
  m.fontSize = m.smallSize = m.lineHeight = kChartDotsDown;
  m.charWidth = kChartDotsAcross;
  m.lineWidth = 0.5;
  m.markSize = 1.0;
  m.moonRadius = 1.0;
  m.ribbonHeight = kChartDotsDown;
  m.gap = 0.0;
  return o;
}

chart::ChartOptions TerminalChartOptionsFor(int columns, int rows, bool highContrast) {
  return TerminalChartOptions(columns, std::min(rows - 1, kMaxChartLines), highContrast);
}

std::string DrawCells(const drawing::Drawing& drawing, bool colour) {
  const int columns = static_cast<int>(drawing.width) / kChartDotsAcross,
            rows = static_cast<int>(drawing.height) / kChartDotsDown;
  CellPainter painter(columns, rows, colour);
  // The strip of the blue and golden hours is the row under the plot.
  painter.SetStripRow(static_cast<int>(std::floor(drawing.plot.Bottom() / kChartDotsDown)));
  drawing::Render(drawing, painter);
  return painter.Text();
}

}  // namespace cli
