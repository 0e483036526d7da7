// The moon picture in the terminal: the window's shaded block at half its
// resolution, in half blocks or ASCII, turned for a southern place.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli/MoonPictureText.h"
#include "cli/Session.h"
#include "cli/TextReport.h"
#include "platform/Clock.h"
#include "platform/SystemZone.h"
#include "report/MoonPicture.h"
#include "resources/Images.h"
#include "tests/cli/ChildProcess.h"

namespace {

platform::Bitmap Filled(int w, int h, std::uint32_t rgb) {
  return {w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, rgb)};
}

TEST(MoonPictureText, HalfBlocksAverageTwoByTwoSquares) {
  // 4 x 4: the top half white, the bottom left pixel block grey.
  platform::Bitmap p = Filled(4, 4, 0x000000);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) p.At(x, y) = 0xffffff;
  p.At(0, 2) = 0x646464;  // one grey pixel of four: a quarter of its value
  const std::vector<std::string> lines = cli::MoonPictureLines(p, true, false);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "\x1b[38;2;255;255;255m\x1b[48;2;25;25;25m\u2580"
            "\x1b[48;2;0;0;0m\u2580\x1b[0m");  // the second block only changes its background
  // Turned by 180 degrees: white below, the grey square on the upper right.
  EXPECT_EQ(cli::MoonPictureLines(p, true, true)[0],
            "\x1b[38;2;0;0;0m\x1b[48;2;255;255;255m\u2580"
            "\x1b[38;2;25;25;25m\u2580\x1b[0m");
}

TEST(MoonPictureText, AsciiShadesByBrightnessAndSizesFollowThePicture) {
  platform::Bitmap p = Filled(6, 4, 0x000000);
  p.At(2, 0) = p.At(3, 0) = p.At(2, 1) = p.At(3, 1) = 0xffffff;  // the middle square white
  p.At(2, 2) = p.At(3, 2) = p.At(2, 3) = p.At(3, 3) = 0xffffff;
  p.At(4, 0) = p.At(5, 0) = p.At(4, 1) = p.At(5, 1) = 0x808080;  // a grey square
  p.At(4, 2) = p.At(5, 2) = p.At(4, 3) = p.At(5, 3) = 0x808080;
  EXPECT_EQ(cli::MoonPictureLines(p, false, false), std::vector<std::string>{" @+"});
  EXPECT_EQ(cli::MoonPictureLines(p, false, true), std::vector<std::string>{"+@ "});
  p.At(4, 2) = p.At(5, 2) = p.At(4, 3) = p.At(5, 3) = 0x000000;  // grey above only: half as bright
  EXPECT_EQ(cli::MoonPictureLines(p, false, false), std::vector<std::string>{" @:"});
  // The window's 58 x 58 block: 15 lines of 29 characters.
  const std::vector<std::string> big = cli::MoonPictureLines(Filled(58, 58, 0xffffff), false, false);
  ASSERT_EQ(big.size(), 15u);
  for (const std::string& line : big) EXPECT_EQ(line.size(), 29u);
  EXPECT_EQ(big[0], std::string(29, '@'));
  EXPECT_EQ(big[14], std::string(29, '='));  // its lower half lies below the picture: black
  EXPECT_TRUE(cli::MoonPictureLines(platform::Bitmap{}, false, false).empty());
}

// A window's canvas reduced to the block it was given to copy.
class CopyCanvas final : public platform::Canvas {
 public:
  void SetTextColor(platform::Rgb) override {}
  void TextOut(int, int, std::string_view) override {}
  platform::TextExtent GetTextExtent(std::string_view) override { return {}; }
  void FillRect(int, int, int, int) override {}
  void CopyBitmap(const platform::Bitmap& b, int sx, int sy, int w, int h, int, int) override {
    copied = Filled(w, h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) copied.At(x, y) = b.At(sx + x, sy + y);
  }
  platform::FontMetrics GetFontMetrics() override { return {16, 0, 8}; }
  platform::Bitmap copied;
};

// A session at an instant, with the photograph, as --picture runs it.
struct PictureSession {
  explicit PictureSession(double jd, int cityRow) {
    session.engine.moonPhoto = &resources::MoonPhotograph();
    cli::PlaceOption place;
    place.cityRow = cityRow;
    session.Start(&place);
    session.SetTime(jd);
  }
  platform::FakeClock clock;
  platform::FakeZone zone;
  cli::Session session{clock, zone};
};

// How many characters of `line` in columns [from, to) are not blank.
int Marked(const std::string& line, int from, int to) {
  int n = 0;
  for (int c = from; c < to; ++c) n += line[static_cast<std::size_t>(c)] != ' ';
  return n;
}

TEST(MoonPictureText, IsTheBlockTheWindowDrawsTurnedInTheSouth) {
  const double firstQuarter = 2451558.07;  // 2000-01-14, 13:40 UT: first quarter
  PictureSession north(firstQuarter, 2);   // Albuquerque
  // The block the window copies, shaded the same way.
  CopyCanvas window;
  const double p = north.session.engine.values.phase.phaseFraction;
  ASSERT_NEAR(p, 0.25, 0.01);
  report::DrawMoonPicture(window, resources::MoonPhotograph(), "COLOR", 64, 32, 27, 28, 0, 0, p, 1, 14);
  const platform::Bitmap& shown = north.session.canvas.picture();
  ASSERT_EQ(shown.width, report::kMoonPictureSide);
  ASSERT_EQ(shown.height, report::kMoonPictureSide);
  ASSERT_EQ(window.copied.width, shown.width);
  bool same = true;
  for (int y = 0; y < shown.height && same; ++y)
    for (int x = 0; x < shown.width && same; ++x) same = shown.At(x, y) == window.copied.At(x, y);
  EXPECT_TRUE(same);

  // Waxing in the north: lit on the right; from Sydney: on the left.
  const std::vector<std::string> n = cli::MoonPictureLines(shown, false, false);
  EXPECT_EQ(Marked(n[7], 2, 13), 0) << n[7];
  EXPECT_GT(Marked(n[7], 16, 27), 8) << n[7];
  PictureSession south(firstQuarter, 347);  // Sydney, Australia
  ASSERT_LT(south.session.engine.observer.latitude, 0.0);
  std::vector<std::string> s = cli::PictureLines(south.session.engine, south.session.canvas, false);
  ASSERT_EQ(s.size(), 15u);
  for (std::string& line : s) line.erase(0, cli::kLabelWidth + 1);
  EXPECT_GT(Marked(s[7], 2, 13), 8) << s[7];
  EXPECT_EQ(Marked(s[7], 16, 27), 0) << s[7];
  // Exactly the window's block turned by 180 degrees.
  platform::Bitmap turned = shown;
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x)
      turned.At(x, y) = shown.At(shown.width - 1 - x, shown.height - 1 - y);
  EXPECT_EQ(s, cli::MoonPictureLines(turned, false, false));
}

TEST(MoonPictureText, NearNewMoonTheWindowsBlackShows) {
  PictureSession session(2451550.26, 2);  // 2000-01-06, 18:14 UT: new moon
  const double p = session.session.engine.values.phase.phaseFraction;
  ASSERT_TRUE(p < 0.01 || p > 0.99) << p;  // the window draws no picture
  for (const std::string& line : cli::MoonPictureLines(session.session.canvas.picture(), false, false))
    EXPECT_EQ(line, std::string(29, ' '));
}

TEST(ReportProcess, PictureAboveTheRows) {
  const std::string env = "TZ=UTC XDG_CONFIG_HOME=/nonexistent";
  auto r = testing_support::RunReport(env, "--picture --color=never --city 2 --jd 2451558.07");
  ASSERT_EQ(r.status, 0);
  // Header, blank, 15 picture lines, blank, then row 1.
  std::vector<std::string> lines;
  for (std::size_t at = 0, next; (next = r.out.find('\n', at)) != std::string::npos; at = next + 1)
    lines.push_back(r.out.substr(at, next - at));
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines[2], "");
  for (int i = 3; i < 18; ++i)
    EXPECT_EQ(lines[static_cast<std::size_t>(i)].size(),
              static_cast<std::size_t>(cli::kLabelWidth + 1 + 29));
  EXPECT_EQ(lines[18], "");
  EXPECT_EQ(lines[19].rfind("     Universal time: ", 0), 0u) << lines[19];
  r = testing_support::RunReport(env, "--picture --color=always --city 2 --jd 2451558.07");
  EXPECT_NE(r.out.find("m\u2580"), std::string::npos);
  EXPECT_NE(r.out.find("\x1b[48;2;"), std::string::npos);
}

}  // namespace
