// The Moon's month as text: within 80 columns in every month of a year,
// plain without a painter, and each date painted in its chief mark's role.

#include "almanac/MonthText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "location/Place.h"
#include "platform/SystemZone.h"

namespace {

using report::drawing::Role;

// Display columns of a line: a four-byte symbol takes two.
std::size_t Columns(const std::string& line) {
  std::size_t cols = 0;
  for (std::size_t at = 0; at < line.size();) {
    const unsigned char b = static_cast<unsigned char>(line[at]);
    const std::size_t bytes = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    cols += bytes == 4 ? 2 : 1;
    at += bytes;
  }
  return cols;
}

TEST(MonthText, EveryMonthFitsEightyColumnsAndPaintsItsMarks) {
  constexpr int kMadrid = 214;
  platform::FakeZone standardTime;
  location::ObserverLocation place;
  location::LoadCity(place, kMadrid, standardTime);
  location::ComputeObserverTerms(place);
  platform::NoZoneDatabase none;
  const report::PlaceClock clock = report::CityClock(kMadrid, none);
  int eclipses = 0;
  for (const report::MoonMonth& m : report::BuildMoonYear(clock, place, 2026, report::WeekStart::Sunday,
                                                          report::LocalDayStart(clock, {2026, 8, 14})))
    for (const bool ascii : {false, true}) {
      SCOPED_TRACE(std::to_string(m.month) + (ascii ? " ascii" : ""));
      const std::string plain = report::MonthText(m, ascii);
      EXPECT_EQ(plain.find('\x1b'), std::string::npos);
      std::size_t start = 0;
      for (std::size_t nl = plain.find('\n'); nl != std::string::npos; nl = plain.find('\n', start)) {
        EXPECT_LE(Columns(plain.substr(start, nl - start)), 80u) << plain.substr(start, nl - start);
        start = nl + 1;
      }
      std::vector<std::pair<std::string, Role>> painted;
      const std::string text = report::MonthText(m, ascii, [&](const std::string& t, Role r) {
        painted.emplace_back(t, r);
        return "<" + t + ">";
      });
      // The same text, the painted parts wrapped and a key of the roles added.
      std::string unwrapped;
      for (const char c : text)
        if (c != '<' && c != '>') unwrapped += c;
      EXPECT_EQ(unwrapped.find(plain.substr(0, plain.find("Each Moon"))), 0u);
      for (const report::MonthDay& d : m.days) {
        char cell[16];
        std::snprintf(cell, sizeof cell, "%2d%s", d.date.day, report::PhaseGlyph(d.phase, ascii));
        const bool eclipse = d.Has(report::MonthMarkKind::LunarEclipse) ||
                             d.Has(report::MonthMarkKind::SolarEclipse);
        const bool paintedAsEclipse = std::find(painted.begin(), painted.end(),
                                                std::make_pair(std::string(cell), Role::Eclipse)) !=
                                      painted.end();
        EXPECT_EQ(paintedAsEclipse, eclipse) << cell;
        eclipses += eclipse && !ascii;
        if (d.today) {
          // Today's cell, painted over its mark's look when it has one.
          EXPECT_TRUE(std::any_of(painted.begin(), painted.end(), [&](const auto& p) {
            return p.second == Role::Today && p.first.find(cell) != std::string::npos;
          }));
          EXPECT_NE(plain.find("Today: " + report::DayName(d)), std::string::npos);
        }
      }
    }
  EXPECT_EQ(eclipses, 2);  // 12 August (the Sun) and 28 August (the Moon) at Madrid
}

}  // namespace
