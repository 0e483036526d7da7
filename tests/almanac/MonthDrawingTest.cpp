// The Moon calendar's pictures: the lit part of a disc, the month grid's
// items against the month, and the SVG writer's document.

#include "almanac/MonthDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "drawing/SvgWriter.h"
#include "location/Place.h"
#include "platform/SystemZone.h"

namespace {

using report::drawing::Disc;
using report::drawing::Point;

double Area(const std::vector<Point>& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point& u = p[i];
    const Point& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return std::fabs(a) / 2;
}

double CentroidX(const std::vector<Point>& p) {
  double x = 0;
  for (const Point& q : p) x += q.x;
  return x / static_cast<double>(p.size());
}

// The polygon holds the lit fraction of the disc's area, on the right for
// a waxing Moon, on the left for a waning one, and the other way round
// when the disc is turned by 180 degrees (south of the equator).
TEST(MonthDrawing, TheLitOutlineHoldsTheLitFractionOnItsSide) {
  for (const double k : {0.03, 0.25, 0.5, 0.75, 0.97, 1.0})
    for (const bool waxing : {true, false})
      for (const double turn : {0.0, 180.0}) {
        SCOPED_TRACE(std::to_string(k) + (waxing ? " waxing " : " waning ") + std::to_string(turn));
        Disc d;
        d.cx = 50;
        d.cy = 40;
        d.r = 10;
        d.litFraction = k;
        d.litAngleDeg = drawing::LitAngleOf(waxing, turn);
        const std::vector<Point> p = report::drawing::LitOutline(d, 200);
        EXPECT_NEAR(Area(p) / (std::numbers::pi * 100.0), k, 0.002);
        for (const Point& q : p) EXPECT_LE(std::hypot(q.x - 50, q.y - 40), 10.0 + 1e-9);
        if (k < 1.0) {
          EXPECT_EQ(CentroidX(p) > 50.0, waxing == (turn == 0.0));
        }
      }
  Disc d;
  d.r = 10;
  EXPECT_TRUE(report::drawing::LitOutline(d).empty());  // a new moon: no lit part
}

location::ObserverLocation City(int row) {
  platform::FakeZone standardTime;
  location::ObserverLocation p;
  location::LoadCity(p, row, standardTime);
  location::ComputeObserverTerms(p);
  return p;
}

// One Moon per date with the date's lit fraction and phase, every item
// inside the picture, every timed mark's time written in its role's
// colour, today framed once; the same counts in the SVG, the place's name
// escaped.
TEST(MonthDrawing, TheMonthShowsEveryDateAndMarkInsideThePicture) {
  constexpr int kSydney = 347;
  location::ObserverLocation place = City(kSydney);
  place.name = "Sydney <&> \"harbour\"";
  platform::NoZoneDatabase none;
  const report::PlaceClock clock = report::CityClock(kSydney, none);
  for (const double width : {420.0, 900.0}) {
    const report::MoonMonth m = report::BuildMoonMonth(clock, place, 2026, 3, report::WeekStart::Sunday,
                                                       report::LocalDayStart(clock, {2026, 3, 3}) + 0.5);
    const report::drawing::Palette palette = report::drawing::PrintPalette();
    const report::drawing::Drawing d = report::drawing::DrawMoonMonth(m, width, width * 0.7, palette);
    std::size_t discs = 0, todayFrames = 0;
    std::string texts;
    for (const report::drawing::Item& item : d.items) {
      if (const auto* disc = std::get_if<Disc>(&item)) {
        ASSERT_LT(discs, m.days.size());
        const report::MonthDay& day = m.days[discs++];
        EXPECT_EQ(disc->litFraction, day.illuminatedFraction);
        EXPECT_EQ(disc->litAngleDeg, drawing::LitAngleOf(day.waxing, 180.0));  // south of the equator
        EXPECT_EQ(disc->phase, report::DayPhaseKey(day.phase));
        EXPECT_GE(disc->cx - disc->r, 0.0);
        EXPECT_LE(disc->cx + disc->r, d.width);
        EXPECT_LE(disc->cy + disc->r, d.height);
      } else if (const auto* r = std::get_if<report::drawing::Rect>(&item)) {
        EXPECT_LE(r->x + r->width, d.width + 1e-9);
        EXPECT_LE(r->y + r->height, d.height + 1e-9);
        todayFrames += r->role == report::drawing::Role::Today;
      } else if (const auto* t = std::get_if<report::drawing::Text>(&item)) {
        EXPECT_GT(t->y, 0.0);
        EXPECT_LE(t->y, d.height);
        EXPECT_EQ(t->colour, report::drawing::ColourOf(palette, t->role));
        texts += t->text + "\n";
      }
    }
    EXPECT_EQ(discs, m.days.size());
    EXPECT_EQ(todayFrames, 1u);
    // The grid a window hit-tests with: each Moon in its date's cell, and
    // nothing found above the grid or on the empty cells after the 31st.
    const report::drawing::MonthGrid grid = report::drawing::MonthGridOf(m, d.width, d.height);
    std::size_t index = 0;
    for (const report::drawing::Item& item : d.items)
      if (const auto* disc = std::get_if<Disc>(&item)) {
        EXPECT_EQ(report::drawing::DayAt(m, grid, disc->cx, disc->cy),
                  std::optional<std::size_t>(index));
        ++index;
      }
    EXPECT_FALSE(report::drawing::DayAt(m, grid, grid.left + 1, grid.top - 1).has_value());
    const report::MonthDay& last = m.days.back();
    ASSERT_LT(last.column, 6);  // 31 March 2026, a Tuesday: empty cells after it
    EXPECT_FALSE(report::drawing::DayAt(m, grid, grid.left + (last.column + 1.5) * grid.cellWidth,
                                        grid.top + (last.row + 0.5) * grid.cellHeight)
                     .has_value());
    bool eclipse = false;
    for (const report::MonthDay& day : m.days)
      for (const report::MonthMark& mk : day.marks) {
        eclipse = eclipse || mk.kind == report::MonthMarkKind::LunarEclipse;
        if (mk.kind != report::MonthMarkKind::Supermoon && mk.kind != report::MonthMarkKind::Micromoon &&
            mk.kind != report::MonthMarkKind::BlueMoon) {
          EXPECT_NE(texts.find(mk.time), std::string::npos) << report::MonthMarkName(mk.kind);
        }
      }
    EXPECT_TRUE(eclipse);  // the total lunar eclipse of 3 March 2026, seen from Sydney
    const std::string svg = report::drawing::WriteSvg(d);
    std::size_t moons = 0;
    for (std::size_t at = svg.find("class=\"moon\""); at != std::string::npos;
         at = svg.find("class=\"moon\"", at + 1))
      ++moons;
    EXPECT_EQ(moons, m.days.size());
    EXPECT_NE(svg.find("Sydney &lt;&amp;&gt; &quot;harbour&quot;"), std::string::npos);
    EXPECT_EQ(svg.find("<&>"), std::string::npos);
    EXPECT_NE(svg.find("data-date=\"2026-03-03\""), std::string::npos);
  }
}

}  // namespace
