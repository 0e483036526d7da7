// The Moon Calendar window's logic: the keys' moves across weeks, months
// and years, Go to this day at the chosen date's local noon, the text Copy
// gives, the cells a click finds, and the week start and frame kept.

#include "shell/MoonCalendar.h"

#include <gtest/gtest.h>

#include <string>

#include "location/CityTable.h"
#include "location/Place.h"
#include "platform/SystemZone.h"

namespace {

using report::WeekStart;
using shell::CalendarKey;

int Row(const char* name) {
  for (std::size_t i = 0; i < location::kCityTable.size(); ++i)
    if (std::string(location::kCityTable[i].name) == name) return static_cast<int>(i);
  ADD_FAILURE() << name;
  return 0;
}

struct Berlin {
  location::ObserverLocation place;
  report::PlaceClock clock;
  Berlin() {
    const int row = Row("Berlin, Germany");
    platform::FakeZone standardTime;
    location::LoadCity(place, row, standardTime);
    location::ComputeObserverTerms(place);
    platform::NoZoneDatabase none;
    clock = report::CityClock(row, none);
  }
};

double Jd(int y, int m, int d, int h = 12) { return astro::CalendarToJulian(y, m - 1, d, h, 0, 0); }

struct Move {
  CalendarKey key;
  int year, month, day;  // the date chosen after it
};

// From Friday 22 January 2027, each key in turn (from where the last left).
TEST(MoonCalendar, KeysMoveTheChosenDayAcrossWeeksMonthsAndYears) {
  const Berlin b;
  shell::MoonCalendar cal(b.clock, b.place, WeekStart::Monday, Jd(2027, 1, 22), Jd(2027, 3, 5));
  ASSERT_EQ(cal.month().month, 1);
  ASSERT_EQ(cal.chosen().day, 22);
  const Move moves[] = {
      {CalendarKey::NextDay, 2027, 1, 23},      {CalendarKey::NextWeek, 2027, 1, 30},
      {CalendarKey::NextWeek, 2027, 2, 6},      {CalendarKey::PreviousDay, 2027, 2, 5},
      {CalendarKey::PreviousWeek, 2027, 1, 29}, {CalendarKey::NextMonth, 2027, 2, 28},
      {CalendarKey::NextMonth, 2027, 3, 28},    {CalendarKey::PreviousMonth, 2027, 2, 28},
      {CalendarKey::Today, 2027, 3, 5},         {CalendarKey::PreviousMonth, 2027, 2, 5},
      {CalendarKey::PreviousMonth, 2027, 1, 5}, {CalendarKey::PreviousMonth, 2026, 12, 5},
      {CalendarKey::NextDay, 2026, 12, 6},
  };
  for (const Move& m : moves) {
    EXPECT_TRUE(cal.Press(m.key));
    EXPECT_EQ(cal.chosen().year, m.year);
    EXPECT_EQ(cal.chosen().month, m.month);
    EXPECT_EQ(cal.chosen().day, m.day);
    EXPECT_EQ(cal.month().year, m.year);
    EXPECT_EQ(cal.month().month, m.month);
  }
  EXPECT_FALSE(cal.Press(CalendarKey::GoToDay));  // moves nothing
  cal.ShowMonth(2028, 2);
  cal.Choose(31);
  EXPECT_EQ(cal.chosen().day, 29);  // a leap year's February
}

// Go to this day: the chosen date's local noon on the place's clock (CET in
// January, CEST in July), the instant its Moon is drawn as.
TEST(MoonCalendar, GoToThisDayIsLocalNoon) {
  const Berlin b;
  shell::MoonCalendar cal(b.clock, b.place, WeekStart::Monday, Jd(2027, 1, 22), Jd(2027, 1, 22));
  EXPECT_NEAR(cal.GoToJd(), Jd(2027, 1, 22, 11), 1e-6);
  cal.ShowMonth(2027, 7);
  cal.Choose(15);
  EXPECT_NEAR(cal.GoToJd(), Jd(2027, 7, 15, 10), 1e-6);
  const report::LocalReading r = report::ReadClockAt(b.clock, cal.GoToJd(), true);
  EXPECT_EQ(r.hour, 12);
  EXPECT_EQ(r.minute, 0);
}

// Copy: the title, the place and clock, the grid from the week start, and
// each date as a screen reader reads it.
TEST(MoonCalendar, CopyTextHoldsTheGridAndEveryDay) {
  const Berlin b;
  for (const WeekStart w : {WeekStart::Monday, WeekStart::Sunday}) {
    shell::MoonCalendar cal(b.clock, b.place, w, Jd(2027, 1, 22), Jd(2027, 1, 22));
    const std::string text = cal.Text();
    EXPECT_EQ(text.rfind("The Moon in January 2027\nBerlin", 0), 0u) << text;
    // 1 January 2027 is a Friday: the fifth column from Monday, the sixth from Sunday.
    if (w == WeekStart::Monday) {
      EXPECT_NE(text.find("\nMo Tu We Th Fr Sa Su\n             1  2  3\n 4  5"), std::string::npos)
          << text;
    } else {
      EXPECT_NE(text.find("\nSu Mo Tu We Th Fr Sa\n                1  2\n 3  4"), std::string::npos)
          << text;
    }
    // Sunday the 31st ends the last week, or starts one of its own.
    EXPECT_NE(text.find(w == WeekStart::Monday ? "\n25 26 27 28 29 30 31\n\n" : "\n31\n\n"),
              std::string::npos)
        << text;
    for (const report::MonthDay& d : cal.month().days)
      EXPECT_NE(text.find(report::DayName(d) + ": " + report::DayDescription(d) + "\n"),
                std::string::npos);
    EXPECT_NE(text.find("Friday 22 January 2027: full moon"), std::string::npos);
  }
}

// A click finds the date whose cell it falls in; the chosen date is framed.
TEST(MoonCalendar, CellsOfTheDrawnMonth) {
  const Berlin b;
  shell::MoonCalendar cal(b.clock, b.place, WeekStart::Monday, Jd(2027, 1, 22), Jd(2027, 1, 22));
  const report::drawing::Drawing pic =
      shell::DrawCalendarWindow(cal, 800, 600, report::drawing::ScreenPalette());
  const std::vector<shell::DayCell> cells = shell::DayCells(pic, cal.month());
  ASSERT_EQ(cells.size(), 31u);
  for (const shell::DayCell& c : cells) {
    EXPECT_EQ(shell::DayAt(cells, c.x + c.width / 2, c.y + c.height / 2), c.day);
    const report::MonthDay& d = cal.month().days[static_cast<std::size_t>(c.day - 1)];
    EXPECT_NEAR(c.x, cells[0].x + (d.column - cal.month().days[0].column) * c.width, 1e-6);
  }
  EXPECT_EQ(shell::DayAt(cells, 1, 1), 0);  // the title
  // The chosen date's frame: inside its cell, drawn just after the cell's
  // box and before its number.
  const shell::DayCell& c22 = cells[21];
  std::size_t frames = 0;
  for (std::size_t i = 0; i < pic.items.size(); ++i) {
    const auto* r = std::get_if<report::drawing::Rect>(&pic.items[i]);
    if (r == nullptr || r->role != report::drawing::Role::Accent) continue;
    ++frames;
    EXPECT_GT(r->x, c22.x);
    EXPECT_LT(r->x + r->width, c22.x + c22.width);
    const auto* box = std::get_if<report::drawing::Rect>(&pic.items[i - 1]);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->x, c22.x);
    EXPECT_EQ(box->y, c22.y);
    ASSERT_TRUE(std::holds_alternative<report::drawing::Text>(pic.items[i + 1]));
    EXPECT_EQ(std::get<report::drawing::Text>(pic.items[i + 1]).text, "22");
  }
  EXPECT_EQ(frames, 1u);
}

TEST(MoonCalendar, WeekStartAndFrameKeptInTheSettings) {
  platform::MemorySettingsStore store;
  EXPECT_EQ(shell::ReadWeekStart(store), WeekStart::Monday);
  ASSERT_TRUE(shell::WriteWeekStart(store, WeekStart::Sunday));
  EXPECT_EQ(shell::ReadWeekStart(store), WeekStart::Sunday);
  EXPECT_EQ(store.values.at("weekstart"), platform::SettingsBytes{1});
  store.values["weekstart"] = {7};
  EXPECT_EQ(shell::ReadWeekStart(store), WeekStart::Monday);

  EXPECT_FALSE(shell::ReadCalendarFrame(store));
  ASSERT_TRUE(shell::WriteCalendarFrame(store, {-20, 40, 900, 700}));
  EXPECT_EQ(shell::ReadCalendarFrame(store), (shell::WindowFrame{-20, 40, 900, 700}));
  EXPECT_EQ(store.values.at("calendarframe").size(), 16u);
  ASSERT_TRUE(shell::WriteCalendarFrame(store, {0, 0, 0, 700}));
  EXPECT_FALSE(shell::ReadCalendarFrame(store));  // no size of a window
}

}  // namespace
