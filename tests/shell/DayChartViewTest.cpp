// The Day Chart window's toolkit-free part: the day shown and the keys,
// the day's clock change, following the main window, what Copy Text and
// Save give, the kept frame and the file kinds.

#include "shell/DayChartView.h"

#include <gtest/gtest.h>

#include <string>

#include "location/CityTable.h"
#include "location/Place.h"
#include "platform/SystemZone.h"

namespace {

using shell::ChartKey;

int Row(const char* name) {
  for (std::size_t i = 0; i < location::kCityTable.size(); ++i)
    if (std::string(location::kCityTable[i].name) == name) return static_cast<int>(i);
  ADD_FAILURE() << name;
  return 0;
}

struct City {
  location::ObserverLocation place;
  report::PlaceClock clock;
  explicit City(const char* name) {
    const int row = Row(name);
    platform::FakeZone standardTime;
    location::LoadCity(place, row, standardTime);
    location::ComputeObserverTerms(place);
    platform::NoZoneDatabase none;
    clock = report::CityClock(row, none);
  }
};

// JD (UT) of a UT date and hour.
double Jd(int y, int m, int d, int h) { return astro::CalendarToJulian(y, m - 1, d, h, 0, 0); }

// Each key's day, from 27 March 2027 at Berlin (the clocks go on the
// 28th: a 23-hour day), and Home back to the main window's.
TEST(DayChartView, KeysStepADayAcrossTheClockChangeAndHomeComesBack) {
  const City berlin("Berlin, Germany");
  shell::DayChartView v(berlin.clock, berlin.place, Jd(2027, 3, 27, 10), true);
  EXPECT_EQ(v.day().date.day, 27);
  ASSERT_TRUE(v.day().shownJd.has_value());
  struct Step {
    ChartKey key;
    int day;
    double hours;
    bool changed;
  };
  for (const Step& s : {Step{ChartKey::NextDay, 28, 23, true}, Step{ChartKey::NextDay, 29, 24, true},
                        Step{ChartKey::PreviousDay, 28, 23, true}, Step{ChartKey::Home, 27, 24, true},
                        Step{ChartKey::Home, 27, 24, false}}) {
    EXPECT_EQ(v.Press(s.key), s.changed);
    EXPECT_EQ(v.day().date.day, s.day);
    EXPECT_NEAR(v.day().Hours(), s.hours, 1e-6);
    EXPECT_EQ(v.day().shownJd.has_value(), s.day == 27);  // the main window's instant only on its day
  }
}

// The main window moves on (a new instant, another place): the window keeps
// its days away from the main window's day.
TEST(DayChartView, FollowsTheMainWindowKeepingItsDaysAway) {
  const City berlin("Berlin, Germany"), sydney("Sydney, Australia");
  shell::DayChartView v(berlin.clock, berlin.place, Jd(2027, 1, 10, 12), true);
  v.Press(ChartKey::PreviousDay);
  v.Follow(berlin.clock, berlin.place, Jd(2027, 1, 11, 12), false);
  EXPECT_EQ(v.day().date.day, 10);
  EXPECT_FALSE(v.live());
  // 11 January, 12:00 UT is 23:00 in Sydney (UTC+11): its 11th, one day before.
  v.Follow(sydney.clock, sydney.place, Jd(2027, 1, 11, 12), true);
  EXPECT_EQ(v.day().date.day, 10);
  EXPECT_EQ(v.day().placeName, sydney.place.name);
  EXPECT_EQ(v.daysAway(), -1);
}

// Copy Text: the title, then the day's events; the SVG at the size asked
// with the same text alternative; the picture at the window's device pixels.
TEST(DayChartView, TextSvgAndPicture) {
  const City berlin("Berlin, Germany");
  const shell::DayChartView v(berlin.clock, berlin.place, Jd(2027, 1, 10, 12), true);
  const std::string text = v.Text();
  EXPECT_EQ(text.rfind(v.Name() + "\n", 0), 0u);
  EXPECT_NE(v.Name().find("Berlin"), std::string::npos);
  EXPECT_NE(v.Name().find("10 January 2027"), std::string::npos);
  for (const char* event : {"Sunrise", "Sunset", "Moonrise", "Golden hour"})
    EXPECT_NE(text.find(event), std::string::npos) << event;
  std::string lines = v.Name() + "\n";  // the events: Text's lines after the title
  for (const std::string& e : v.Events()) lines += e + "\n";
  EXPECT_EQ(lines, text);
  const std::string svg = v.Svg(640, 400, false);
  EXPECT_NE(svg.find("width=\"640\" height=\"400\""), std::string::npos);
  EXPECT_NE(svg.find("Sunrise"), std::string::npos);
  const drawing::Drawing big = v.Draw(1600, 960, 2.0, true);
  EXPECT_EQ(big.width, 1600);
  EXPECT_EQ(big.scale, 2.0);
  EXPECT_EQ(big.title, v.Name());
}

TEST(DayChartView, FileKindsNamesAndTheKeptFrame) {
  struct Case {
    const char* path;
    std::optional<shell::ChartFileKind> kind;
  };
  for (const Case& c :
       {Case{"day.png", shell::ChartFileKind::Png}, Case{"C:\\x\\DAY.PNG", shell::ChartFileKind::Png},
        Case{"a.b.Svg", shell::ChartFileKind::Svg}, Case{"png", std::nullopt},
        Case{"day.png.txt", std::nullopt}, Case{"", std::nullopt}})
    EXPECT_EQ(shell::ChartFileKindOf(c.path), c.kind) << c.path;
  EXPECT_EQ(shell::ChartFileName({2027, 1, 3}), "day-chart-2027-01-03.png");
  platform::MemorySettingsStore store;
  EXPECT_FALSE(shell::ReadChartFrame(store).has_value());
  ASSERT_TRUE(shell::WriteChartFrame(store, {-40, 30, 820, 580}));
  EXPECT_EQ(shell::ReadChartFrame(store), (shell::WindowFrame{-40, 30, 820, 580}));
  ASSERT_TRUE(shell::WriteChartFrame(store, {0, 0, 0, 580}));  // no width: not a frame
  EXPECT_FALSE(shell::ReadChartFrame(store).has_value());
}

}  // namespace
