#include "chart/DayChartDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace chart {

using namespace drawing;
namespace {

const char* const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

Role BandRole(Band b) {
  switch (b) {
    case Band::Night: return Role::Night;
    case Band::Astronomical: return Role::Astronomical;
    case Band::Nautical: return Role::Nautical;
    case Band::Civil: return Role::Civil;
    case Band::Daylight: return Role::Daylight;
    case Band::BlueHour: return Role::BlueHour;
    case Band::GoldenHour: return Role::GoldenHour;
  }
  return Role::Night;
}

bool Covering(Band b) { return b != Band::BlueHour && b != Band::GoldenHour; }

std::string DateTitle(const DayChartData& d) {
  char text[64];
  std::snprintf(text, sizeof text, "%s %d %s %d", kWeekdays[d.weekday % 7], d.date.day,
                kMonths[(d.date.month + 11) % 12], d.date.year);
  return text;
}

// Builds the items in paint order.
class Builder {
 public:
  Builder(const DayChartData& day, const ChartOptions& o)
      : day_(day), m_(o.metrics), palette_(PaletteFor(o.highContrast)), axes_(ChartAxes(day, o)) {
    out_.width = o.width;
    out_.height = o.height;
    out_.scale = o.scale;
    out_.plot = axes_.plot;
  }

  Drawing Build() {
    Background();
    Bands();
    Grid();
    LunarDayEdges();
    Curve(Body::Moon);
    Curve(Body::Sun);
    Marks();
    Shown();
    Titles();
    out_.title = DayChartTitle(day_);
    out_.description = DayChartText(day_);
    auto put = [&](const char* name, double v, const char* format) {
      char b[32];
      std::snprintf(b, sizeof b, format, v);
      out_.data.emplace_back(name, b);
    };
    put("start-jd", axes_.startJd, "%.6f");
    put("end-jd", axes_.endJd, "%.6f");
    put("plot-x", axes_.plot.x, "%.3f");
    put("plot-y", axes_.plot.y, "%.3f");
    put("plot-width", axes_.plot.width, "%.3f");
    put("plot-height", axes_.plot.height, "%.3f");
    put("alt-low", axes_.lowDeg, "%.1f");
    put("alt-high", axes_.highDeg, "%.1f");
    put("latitude", day_.latitudeDeg, "%.6f");
    put("longitude-west", day_.longitudeWestDeg, "%.6f");
    return std::move(out_);
  }

 private:
  Colour C(Role r) const { return palette_.Of(r); }
  void Add(Item item) { out_.items.push_back(std::move(item)); }
  void Label(Point at, Anchor h, VAnchor v, double size, std::string text, Role role, bool bold = false,
             ItemData data = {}) {
    Add(drawing::Text{at.x, at.y, std::move(text), size, h, bold, C(role), role, v, std::move(data)});
  }
  // A filled box, no outline.
  void Fill(Box b, Colour fill, Role role, ItemData data = {}) {
    Add(Rect{b.x, b.y, b.width, b.height, true, fill, 0, {}, role, std::move(data)});
  }

  void Background() {
    Fill(Box{0, 0, double(out_.width), double(out_.height)}, C(Role::Background), Role::Background);
  }

  void Bands() {
    const Box& p = axes_.plot;
    const double ribbonTop = p.Bottom() + m_.gap;
    for (const BandSpan& b : day_.bands) {
      const double x0 = axes_.X(b.fromJd), x1 = axes_.X(b.toJd);
      ItemData data{std::string("band-") + BandKey(b.band), b.fromJd, b.toJd, {}, {}};
      if (Covering(b.band)) {
        Fill(Box{x0, p.y, x1 - x0, p.height}, C(BandRole(b.band)), BandRole(b.band), std::move(data));
      } else {
        Fill(Box{x0, ribbonTop, x1 - x0, m_.ribbonHeight}, C(BandRole(b.band)), BandRole(b.band),
             std::move(data));
      }
    }
  }

  void Grid() {
    const Box& p = axes_.plot;
    for (double a = kAxisLowDeg; a <= kAxisHighDeg + 1e-9; a += kAxisGridDeg) {
      const double y = axes_.Y(a);
      if (a != 0.0)
        Add(Line{{p.x, y}, {p.Right(), y}, m_.lineWidth, true, C(Role::Grid), Role::Grid, {}});
      char label[16];
      std::snprintf(label, sizeof label, "%+d\xC2\xB0", static_cast<int>(a));
      if (a == 0.0) std::snprintf(label, sizeof label, "0\xC2\xB0");
      Label({p.x - m_.gap, y}, Anchor::End, VAnchor::Middle, m_.smallSize, label, Role::DimText);
    }
    // The hours: a tick each, a line and a label every `every` hours, as
    // many as the width has room for.
    const double perHour = p.width / day_.Hours();
    int every = 1;
    for (int e : {1, 2, 3, 4, 6, 12}) {
      every = e;
      if (perHour * e >= 4.5 * m_.charWidth) break;
    }
    const double labelY = p.Bottom() + m_.gap + m_.ribbonHeight + m_.gap;
    for (std::size_t k = 0; k < day_.hours.size(); ++k) {
      const HourTick& t = day_.hours[k];
      const double x = axes_.X(t.jd);
      Add(Line{{x, p.Bottom()},
               {x, p.Bottom() + m_.gap},
               m_.lineWidth,
               false,
               C(Role::Frame),
               Role::Frame,
               {}});
      if (k % static_cast<std::size_t>(every) != 0) continue;
      if (k != 0 && k + 1 != day_.hours.size())
        Add(Line{{x, p.y}, {x, p.Bottom()}, m_.lineWidth, true, C(Role::Grid), Role::Grid, {}});
      // The last label would run off the right edge: the clock's name goes there instead.
      if (k + 1 == day_.hours.size() && k != 0) continue;
      char label[8];
      std::snprintf(label, sizeof label, "%02d", t.hour % 100);
      Label({x, labelY}, Anchor::Middle, VAnchor::Top, m_.smallSize, label, Role::DimText);
    }
    const std::string hours = "Hours, " + day_.clockName;
    Label({p.Right(), labelY + m_.lineHeight}, Anchor::End, VAnchor::Top, m_.smallSize, hours,
          Role::DimText);
    Legend(labelY + m_.lineHeight, p.Right() - SmallTextWidth(hours) - 2.0 * SmallCharWidth());
    // The frame and the horizon.
    Add(Line{{p.x, p.y}, {p.x, p.Bottom()}, m_.lineWidth, false, C(Role::Frame), Role::Frame, {}});
    Add(Line{{p.x, p.Bottom()},
             {p.Right(), p.Bottom()},
             m_.lineWidth,
             false,
             C(Role::Frame),
             Role::Frame,
             {}});
    const double y0 = axes_.Y(0.0);
    Add(Line{{p.x, y0},
             {p.Right(), y0},
             m_.lineWidth * 1.5,
             false,
             C(Role::Horizon),
             Role::Horizon,
             {"horizon", {}, {}, {}, {}}});
  }

  // About the width of a character of the small text, and of a text in it.
  double SmallCharWidth() const { return m_.charWidth * m_.smallSize / m_.fontSize; }
  double SmallTextWidth(std::string_view text) const {
    double n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n * SmallCharWidth();
  }

  // The bands' colours and names, left to right from the plot's left edge,
  // as many as fit before `right`.
  void Legend(double top, double right) {
    static const Band order[] = {Band::Night,    Band::Astronomical, Band::Nautical,  Band::Civil,
                                 Band::Daylight, Band::BlueHour,     Band::GoldenHour};
    static const char* const names[] = {"night",    "astronomical", "nautical",   "civil",
                                        "daylight", "blue hour",    "golden hour"};
    const double swatch = SmallCharWidth();  // a character's cell in the terminal
    double x = axes_.plot.x;
    for (int i = 0; i < kBandCount; ++i) {
      const double width = swatch + SmallCharWidth() + SmallTextWidth(names[i]) + 2.0 * SmallCharWidth();
      if (x + width > right) break;
      const Role role = BandRole(order[i]);
      const double y = top + (m_.lineHeight - swatch) / 2, edge = m_.lineWidth;
      // A rim, so the night's swatch shows on the black.
      Fill(Box{x - edge, y - edge, swatch + 2 * edge, swatch + 2 * edge}, C(Role::Frame), Role::Frame,
           {"legend-rim", {}, {}, {}, {}});
      Fill(Box{x, y, swatch, swatch}, C(role), role,
           {std::string("legend-") + BandKey(order[i]), {}, {}, {}, {}});
      Label({x + swatch + SmallCharWidth(), top}, Anchor::Start, VAnchor::Top, m_.smallSize, names[i],
            Role::DimText);
      x += width;
    }
  }

  void LunarDayEdges() {
    const Box& p = axes_.plot;
    for (const LunarDayEdge& e : day_.lunarDayEdges) {
      const double x = axes_.X(e.jd);
      Add(Line{{x, p.y},
               {x, p.Bottom()},
               m_.lineWidth,
               true,
               C(Role::LunarDayEdge),
               Role::LunarDayEdge,
               {"lunar-day-edge", e.jd, {}, {}, {}}});
      char label[32];
      std::snprintf(label, sizeof label, "lunar day %d", e.number);
      // On a patch of the background: the steel blue reads over every band.
      // Right of its line, or left of it where the plot ends too soon.
      const double width = SmallTextWidth(label) + m_.gap;
      const bool right = x + m_.gap / 2 + width <= p.Right();
      const double left = right ? x + m_.gap / 2 : x - m_.gap / 2 - width;
      const double bottom = p.Bottom() - m_.gap / 2;
      Fill(Box{left, bottom - m_.lineHeight, width, m_.lineHeight}, C(Role::Background),
           Role::Background);
      Label({right ? x + m_.gap : x - m_.gap, p.Bottom() - m_.gap}, right ? Anchor::Start : Anchor::End,
            VAnchor::Bottom, m_.smallSize, label, Role::LunarDayEdge);
    }
  }

  void Curve(Body body) {
    Polyline line;
    line.width = 2.0 * m_.lineWidth * palette_.lineGain;
    line.clipToPlot = true;
    line.role = body == Body::Sun ? Role::SunCurve : Role::MoonCurve;
    line.colour = C(line.role);
    line.data.key = body == Body::Sun ? "sun-curve" : "moon-curve";
    line.points.reserve(day_.samples.size());
    line.data.jds.reserve(day_.samples.size());
    line.data.values.reserve(day_.samples.size());
    for (const ChartSample& s : day_.samples) {
      const double a = body == Body::Sun ? s.sun.altitudeDeg : s.moon.altitudeDeg;
      line.points.push_back({axes_.X(s.jd), axes_.Y(a)});
      line.data.jds.push_back(s.jd);
      line.data.values.push_back(a);
    }
    Add(std::move(line));
  }

  void Marks() {
    const double y0 = axes_.Y(0.0);
    const double r = m_.markSize * palette_.lineGain;
    for (const ChartMark& mk : day_.marks) {
      const bool sun = mk.body == Body::Sun;
      const Role role = sun ? Role::SunMark : Role::MoonMark;
      const double x = axes_.X(mk.jd);
      ItemData data{MarkKey(mk.body, mk.kind), mk.jd, {}, {}, {}};
      if (mk.kind == MarkKind::Transit) {
        const double y = axes_.Y(std::clamp(mk.position.altitudeDeg, kAxisLowDeg, kAxisHighDeg));
        Add(Polygon{{{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}}, C(role), role, std::move(data)});
        // Above the diamond, or below it near the top.
        const bool below = y - r - m_.gap - m_.lineHeight < axes_.plot.y;
        Label({x, below ? y + r + m_.gap : y - r - m_.gap}, Anchor::Middle,
              below ? VAnchor::Top : VAnchor::Bottom, m_.smallSize, mk.clockText, role);
        continue;
      }
      const bool rise = mk.kind == MarkKind::Rise;
      // A triangle pointing the way the body goes, on its curve: on the
      // horizon within a pixel (the centre is a quarter of a degree under
      // it), below it by the dip of the sea horizon for a place up high.
      const double yc = axes_.Y(std::clamp(mk.position.altitudeDeg, kAxisLowDeg, kAxisHighDeg));
      const double tip = rise ? yc - r : yc + r;
      Add(Polygon{{{x - r, yc}, {x, tip}, {x + r, yc}}, C(role), role, std::move(data)});
      // The Sun's times above the horizon, the Moon's below, so the two never meet.
      const double ty = sun ? std::min(y0, yc) - r - m_.gap : std::max(y0, yc) + r + m_.gap;
      Label({x, ty}, Anchor::Middle, sun ? VAnchor::Bottom : VAnchor::Top, m_.smallSize, mk.clockText,
            role);
    }
  }

  void Shown() {
    const Box& p = axes_.plot;
    auto at = [&](double alt) { return axes_.Y(std::clamp(alt, kAxisLowDeg, kAxisHighDeg)); };
    const double jd = day_.moon.jd;
    const double x = axes_.X(jd);
    if (day_.shownJd) {
      Add(Line{{x, p.y},
               {x, p.Bottom()},
               m_.lineWidth * palette_.lineGain,
               false,
               C(Role::Now),
               Role::Now,
               {"now", jd, {}, {}, {}}});
      Label({x, p.y - m_.gap}, Anchor::Middle, VAnchor::Bottom, m_.smallSize, day_.shownClockText,
            Role::Now);
      // The Sun there.
      const double ys = at(day_.shown.sun.altitudeDeg);
      Disc sun;
      sun.cx = x;
      sun.cy = ys;
      sun.r = m_.moonRadius * 0.6;
      sun.litFraction = 1.0;
      sun.role = Role::SunMark;
      sun.lit = sun.dark = C(Role::SunMark);
      sun.data = {"sun", jd, {}, {}, {day_.shown.sun.altitudeDeg}};
      Add(std::move(sun));
    }
    Disc moon;
    moon.cx = x;
    moon.cy = at(day_.moon.position.altitudeDeg);
    moon.r = m_.moonRadius;
    moon.litFraction = day_.moon.illuminatedFraction;
    moon.litAngleDeg = day_.moon.tiltDeg;
    moon.lit = C(Role::MoonLit);
    moon.dark = C(Role::MoonDark);
    // A rim in the Moon's colour: a thin crescent still shows where the Moon is.
    moon.rim = C(Role::MoonCurve);
    moon.rimWidth = m_.lineWidth;
    moon.data = {"moon", jd, {}, {}, {day_.moon.position.altitudeDeg, day_.moon.tiltDeg}};
    Add(std::move(moon));
  }

  void Titles() {
    const Box& p = axes_.plot;
    std::string title = day_.placeName.empty() ? DateTitle(day_)
                                               : day_.placeName + " \xC2\xB7 " + DateTitle(day_);
    Label({p.x, m_.gap + m_.lineHeight / 2}, Anchor::Start, VAnchor::Middle, m_.fontSize,
          std::move(title), Role::Text, true);
    // The legend at the right: a stroke of each curve and its name.
    double x = p.Right();
    for (Body b : {Body::Moon, Body::Sun}) {
      const Role role = b == Body::Sun ? Role::SunCurve : Role::MoonCurve;
      const char* name = b == Body::Sun ? "Sun" : "Moon";
      const double y = m_.gap + m_.lineHeight / 2;
      Label({x, y}, Anchor::End, VAnchor::Middle, m_.fontSize, name, role);
      x -= m_.charWidth * (b == Body::Sun ? 3 : 4) + m_.gap;
      Add(Line{{x - 2.5 * m_.charWidth, y},
               {x, y},
               2.0 * m_.lineWidth * palette_.lineGain,
               false,
               C(role),
               role,
               {}});
      x -= 2.5 * m_.charWidth + 2.0 * m_.charWidth;
    }
  }

  const DayChartData& day_;
  ChartMetrics m_;
  ChartPalette palette_;
  AxisMapping axes_;
  Drawing out_;
};

}  // namespace

ChartMetrics PixelMetrics(double scale) {
  ChartMetrics m;
  m.fontSize = 13.0 * scale;
  m.smallSize = 11.0 * scale;
  m.charWidth = 7.5 * scale;
  m.lineHeight = 16.0 * scale;
  m.lineWidth = 1.0 * scale;
  m.markSize = 5.0 * scale;
  m.moonRadius = 10.0 * scale;
  m.ribbonHeight = 6.0 * scale;
  m.gap = 3.0 * scale;
  return m;
}

ChartOptions DefaultChartOptions(double scale, bool highContrast) {
  ChartOptions o;
  o.width = static_cast<int>(std::lround(kDefaultChartWidth * scale));
  o.height = static_cast<int>(std::lround(kDefaultChartHeight * scale));
  o.scale = scale;
  o.metrics = PixelMetrics(scale);
  o.highContrast = highContrast;
  return o;
}

ChartOptions PixelChartOptions(int width, int height, double scale, bool highContrast) {
  ChartOptions o = DefaultChartOptions(scale, highContrast);
  o.width = width;
  o.height = height;
  return o;
}

AxisMapping ChartAxes(const DayChartData& day, const ChartOptions& o) {
  const ChartMetrics& m = o.metrics;
  AxisMapping a;
  a.startJd = day.startJd;
  a.endJd = day.endJd;
  const double left = 5.0 * m.charWidth + m.gap;                   // "+30°" and a gap
  const double right = 2.5 * m.charWidth;                          // room for the last hour's label
  const double top = m.gap + m.lineHeight + m.gap + m.lineHeight;  // the title, the shown instant's time
  const double bottom = m.gap + m.ribbonHeight + m.gap + 2.0 * m.lineHeight;
  a.plot = {left, top, std::max(1.0, o.width - left - right), std::max(1.0, o.height - top - bottom)};
  return a;
}

drawing::Drawing BuildDayChartDrawing(const DayChartData& day, const ChartOptions& options) {
  return Builder(day, options).Build();
}

std::string DayChartTitle(const DayChartData& d) {
  return "Day chart: " + (d.placeName.empty() ? std::string() : d.placeName + ", ") + DateTitle(d);
}

std::string DayChartText(const DayChartData& d) {
  std::string out = (d.placeName.empty() ? std::string() : d.placeName + ", ") + DateTitle(d) + ", " +
                    d.clockName + "\n";
  for (const ChartMark& m : d.marks) {
    char line[96];
    if (m.kind == MarkKind::Transit)
      std::snprintf(line, sizeof line, "%s %s, altitude %.1f\xC2\xB0\n", MarkName(m.body, m.kind),
                    m.clockText.c_str(), m.position.altitudeDeg);
    else
      std::snprintf(line, sizeof line, "%s %s, azimuth %.0f\xC2\xB0\n", MarkName(m.body, m.kind),
                    m.clockText.c_str(), m.position.azimuthDeg);
    out += line;
  }
  for (const BandSpan& b : d.bands) {
    if (b.band != Band::BlueHour && b.band != Band::GoldenHour) continue;
    out += std::string(BandName(b.band)) + " " + b.fromText + " to " + b.toText + "\n";
  }
  for (const LunarDayEdge& e : d.lunarDayEdges)
    out += "Lunar day " + std::to_string(e.number) + " from " + e.clockText + "\n";
  char moon[96];
  std::snprintf(moon, sizeof moon, "Moon %.0f%% lit, %s%s%s\n", d.moon.illuminatedFraction * 100.0,
                d.moon.waxing ? "waxing" : "waning", d.shownJd ? " at " : "",
                d.shownJd ? d.shownClockText.c_str() : "");
  out += moon;
  return out;
}

}  // namespace chart
