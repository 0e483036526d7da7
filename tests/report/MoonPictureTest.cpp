// The moon picture: the shading of the photograph row by row, the copy of
// the 58 x 58 block, the badge, and step 7 of a real pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/RecordingCanvas.h"
#include "report/EngineFixture.h"
#include "report/MoonPicture.h"
#include "resources/Images.h"

namespace {

constexpr int kW = 64, kH = 67, kCx = 32, kR = 27, kCy = 28;
constexpr int kDiscTop = 2, kDiscBottom = 54;  // rows
constexpr std::uint32_t kBlack = 0x000000;

// A photograph whose every pixel differs and none is black, so a test can
// tell a kept pixel from a blackened one.
platform::Bitmap Numbered(int w = kW, int h = kH) {
  platform::Bitmap b{w, h, {}};
  b.pixels.resize(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.At(x, y) = 0x010101u + static_cast<std::uint32_t>(y * w + x);
  return b;
}

platform::Bitmap Shaded(double p, int month = 1, int day = 1,
                        const platform::Bitmap& photo = Numbered()) {
  platform::Bitmap b = photo;
  report::ShadeMoonPicture(b, "COLOR", kW, kCx, kR, kCy, p, month, day);
  return b;
}

// The columns [first, last] a row keeps when nothing but the sky is shaded.
struct Chord {
  int first = -1, last = -1;
};
Chord KeptRun(const platform::Bitmap& b, int y) {
  Chord r;
  for (int x = 0; x < b.width; ++x)
    if (b.At(x, y) != kBlack) {
      if (r.first < 0) r.first = x;
      r.last = x;
    }
  return r;
}

// A canvas that keeps the pixels copied onto it.
class PixelCanvas final : public platform::Canvas {
 public:
  static constexpr std::uint32_t kUnpainted = 0x123456;
  PixelCanvas() {
    surface.pixels.assign(static_cast<std::size_t>(surface.width) * surface.height, kUnpainted);
  }
  void SetTextColor(platform::Rgb) override {}
  void TextOut(int, int, std::string_view) override {}
  platform::TextExtent GetTextExtent(std::string_view t) override {
    return {static_cast<int>(t.size()) * 8, 16};
  }
  void FillRect(int, int, int, int) override {}
  void CopyBitmap(const platform::Bitmap& b, int sx, int sy, int w, int h, int dx, int dy) override {
    ++copies;
    copiedScale = b.scale;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) surface.At(dx + x, dy + y) = b.At(sx + x, sy + y);
  }
  platform::FontMetrics GetFontMetrics() override { return {16, 0, 8}; }
  int PictureScale() override { return scale; }

  platform::Bitmap surface{400, 520, {}};
  int copies = 0;
  int scale = 1;        // what the canvas shows
  int copiedScale = 0;  // of the bitmap copied last
};

TEST(MoonPicture, FullMoonBlackensOnlyTheSkyBesideTheDisc) {
  const platform::Bitmap photo = Numbered();
  const platform::Bitmap b = Shaded(0.5, 1, 1, photo);
  for (int y = 0; y < kH; ++y) {
    const Chord run = KeptRun(b, y);
    if (y < kDiscTop || y > kDiscBottom) {
      EXPECT_EQ(run.first, 0) << y;
      EXPECT_EQ(run.last, kW - 1) << y;
      continue;
    }
    // One chord of the disc, as wide as the circle of radius 27 at that row.
    const double half = std::sqrt(kR * kR - (y - kCy) * (y - kCy));
    EXPECT_NEAR(run.last + 1 - run.first, 2 * half, 1.0) << y;
    EXPECT_NEAR((run.first + run.last + 1) / 2.0, kCx, 1.0) << y;
    for (int x = 0; x < kW; ++x) {
      const bool kept = x >= run.first && x <= run.last;
      EXPECT_EQ(b.At(x, y), kept ? photo.At(x, y) : kBlack) << x << "," << y;
    }
  }
  EXPECT_EQ(KeptRun(b, kCy).first, 5);
  EXPECT_EQ(KeptRun(b, kCy).last, 58);
}

TEST(MoonPicture, QuartersDivideTheDiscAtTheCentreColumn) {
  const platform::Bitmap photo = Numbered();
  const platform::Bitmap full = Shaded(0.5, 1, 1, photo);
  struct Case {
    double p;
    bool litRight;
  };
  for (const Case c : {Case{0.25, true}, Case{0.75, false}}) {
    const platform::Bitmap b = Shaded(c.p, 1, 1, photo);
    for (int y = 0; y < kH; ++y) {
      const bool discRow = y >= kDiscTop && y <= kDiscBottom;
      const Chord limb = KeptRun(full, y);
      for (int x = 0; x < kW; ++x) {
        const bool onDisc = x >= limb.first && x <= limb.last;
        const bool litHalf = c.litRight ? x >= kCx : x < kCx;
        const bool kept = !discRow || (onDisc && litHalf);
        EXPECT_EQ(b.At(x, y), kept ? photo.At(x, y) : kBlack) << "p " << c.p << " at " << x << "," << y;
      }
    }
  }
}

TEST(MoonPicture, CrescentsAreLitOnTheSideOfTheSun) {
  struct Case {
    double p;
    bool litRight;
  };
  for (const Case c : {Case{0.05, true}, Case{0.15, true}, Case{0.85, false}, Case{0.95, false}}) {
    const platform::Bitmap b = Shaded(c.p);
    const Chord row = KeptRun(b, kCy);
    ASSERT_GE(row.first, 0) << c.p;
    // The lit part reaches the limb on its own side, and no further than
    // the terminator at 27 x cos(2 pi p) from the centre.
    const double terminator = kR * std::abs(std::cos(2.0 * std::numbers::pi * c.p));
    if (c.litRight) {
      EXPECT_EQ(row.last, 58) << c.p;
      EXPECT_NEAR(row.first, kCx + terminator, 1.0) << c.p;
    } else {
      EXPECT_EQ(row.first, 5) << c.p;
      EXPECT_NEAR(row.last + 1, kCx - terminator, 1.0) << c.p;
    }
  }
}

TEST(MoonPicture, DiscAtTheLeftEdgeIsShadedOnEveryRow) {
  // A disc touching column 0: the rows whose lit part starts there are
  // shaded like the others.
  constexpr int w = 40, h = 40, cx = 14, r = 14, cy = 20;
  platform::Bitmap b = Numbered(w, h);
  ASSERT_TRUE(report::ShadeMoonPicture(b, "COLOR", w, cx, r, cy, 0.75, 1, 1));
  for (int y = cy - (r - 1); y <= cy + r - 1; ++y)
    for (int x = cx; x < w; ++x) EXPECT_EQ(b.At(x, y), kBlack) << x << "," << y;
  EXPECT_NE(b.At(cx - 1, cy), kBlack);  // the lit half keeps the picture
}

TEST(MoonPicture, NearNewMoonNothingIsDrawn) {
  for (const double p : {0.0, 0.005, 0.0099, 0.9901, 0.995, 1.0}) {
    platform::Bitmap b = Numbered();
    EXPECT_FALSE(report::ShadeMoonPicture(b, "COLOR", kW, kCx, kR, kCy, p, 1, 1)) << p;
    platform::RecordingCanvas canvas;
    report::DrawMoonPicture(canvas, Numbered(), "COLOR", kW, kCx, kR, kCy, 100, 10, p, 7, 20);
    EXPECT_TRUE(canvas.calls().empty()) << p;
  }
  for (const double p : {0.01, 0.99}) {
    platform::RecordingCanvas canvas;
    report::DrawMoonPicture(canvas, Numbered(), "COLOR", kW, kCx, kR, kCy, 100, 10, p, 1, 1);
    EXPECT_EQ(canvas.calls().size(), 1u) << p;
  }
}

TEST(MoonPicture, CopiesTheCroppedBlockOrTheWholeSquare) {
  struct Case {
    int W;
    const char* source;
    int side;
  };
  for (const Case c : {Case{64, "2,0", 58}, Case{40, "0,0", 40}}) {
    platform::RecordingCanvas canvas;
    report::DrawMoonPicture(canvas, Numbered(), "COLOR", c.W, c.W / 2, 15, 20, 224, 10, 0.3, 1, 1);
    ASSERT_EQ(canvas.calls().size(), 1u);
    const auto& call = canvas.calls()[0];
    EXPECT_EQ(call.kind, platform::RecordingCanvas::Kind::CopyBitmap);
    EXPECT_EQ(call.text, c.source);
    EXPECT_EQ(call.x, 224);
    EXPECT_EQ(call.y, 10);
    EXPECT_EQ(call.width, c.side);
    EXPECT_EQ(call.height, c.side);
  }
}

TEST(MoonPicture, TwentiethOfJulyMarksTheLandingSiteUnlessShaded) {
  struct Case {
    const char* name;
    int month, day;
    double p;
    bool red;
  };
  const Case cases[] = {
      {"COLOR", 7, 20, 0.5, true},   {"COLOR", 7, 20, 0.25, true},
      {"COLOR", 7, 20, 0.75, false},  // that point is in the dark part
      {"COLOR", 7, 21, 0.5, false},  {"COLOR", 6, 20, 0.5, false},
      {"IF", 7, 20, 0.5, false},
  };
  for (const Case& c : cases) {
    PixelCanvas canvas;
    report::DrawMoonPicture(canvas, Numbered(), c.name, kW, kCx, kR, kCy, 0, 0, c.p, c.month, c.day);
    ASSERT_EQ(canvas.copies, 1);
    const std::uint32_t drawn = canvas.surface.At(39, 29);  // bitmap column 41
    EXPECT_EQ(drawn == 0xff0000, c.red) << c.name << " " << c.month << "/" << c.day << " p " << c.p;
  }
  // The photograph handed in stays as it was.
  const platform::Bitmap photo = Numbered();
  PixelCanvas canvas;
  report::DrawMoonPicture(canvas, photo, "COLOR", kW, kCx, kR, kCy, 0, 0, 0.5, 7, 20);
  EXPECT_EQ(photo.At(41, 29), Numbered().At(41, 29));
}

TEST(MoonPicture, BitmapIsCopiedUnchangedFromItsCorner) {
  platform::RecordingCanvas canvas;
  report::DrawBitmap(canvas, Numbered(18, 16), 18, 16, 224, 304);
  ASSERT_EQ(canvas.calls().size(), 1u);
  const auto& call = canvas.calls()[0];
  EXPECT_EQ(call.text, "0,0");
  EXPECT_EQ(call.x, 224);
  EXPECT_EQ(call.y, 304);
  EXPECT_EQ(call.width, 18);
  EXPECT_EQ(call.height, 16);
}

// The real photograph: its disc is exactly what full-moon shading keeps,
// and its sky is the window's black, so the shading changes none of it.
TEST(MoonPicture, PhotographDiscMatchesTheShading) {
  const platform::Bitmap& photo = resources::MoonPhotograph();
  ASSERT_EQ(photo.width, kW);
  ASSERT_EQ(photo.height, kH);
  EXPECT_EQ(photo.At(0, 0), kBlack);
  // Where the shading of a numbered photograph (no black pixel) keeps a
  // pixel, the photograph has its disc; everywhere else its black sky.
  const platform::Bitmap kept = Shaded(0.5);
  const platform::Bitmap full = Shaded(0.5, 1, 1, photo);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool disc = y >= kDiscTop && y <= kDiscBottom && kept.At(x, y) != kBlack;
      if (disc) {
        EXPECT_NE(photo.At(x, y), kBlack) << x << "," << y;
      } else {
        EXPECT_EQ(photo.At(x, y), kBlack) << x << "," << y;
      }
      EXPECT_EQ(full.At(x, y), photo.At(x, y)) << x << "," << y;
    }
}

TEST(MoonPictureStep, DrawsPictureAndBadgeAtTheirPlaces) {
  testing_support::EngineFixture f(1736251200);  // 2025-01-07 12:00 UT, just after first quarter
  const platform::Bitmap photo = Numbered(), badge = Numbered(18, 16);
  f.engine.moonPhoto = &photo;
  f.engine.badge = &badge;
  platform::RecordingCanvas& canvas = f.canvas;
  report::DrawReport(f.engine, canvas, true);
  std::vector<platform::RecordingCanvas::Call> copies;
  for (const auto& c : canvas.calls())
    if (c.kind == platform::RecordingCanvas::Kind::CopyBitmap) copies.push_back(c);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].x, 28 * testing_support::kCharW);
  EXPECT_EQ(copies[0].y, 10);
  EXPECT_EQ(copies[0].width, 58);
  EXPECT_EQ(copies[0].text, "2,0");
  EXPECT_EQ(copies[1].x, 28 * testing_support::kCharW);
  EXPECT_EQ(copies[1].y, 19 * testing_support::kLine);
  EXPECT_EQ(copies[1].width, 18);
  EXPECT_EQ(copies[1].height, 16);

  // Without bitmaps the step draws nothing.
  f.engine.moonPhoto = nullptr;
  f.engine.badge = nullptr;
  canvas.ClearCalls();
  report::DrawReport(f.engine, canvas, true);
  for (const auto& c : canvas.calls()) EXPECT_NE(c.kind, platform::RecordingCanvas::Kind::CopyBitmap);
}

TEST(MoonPictureStep, UsesThePhaseAndUniversalDateButNotTheLatitude) {
  struct Case {
    long long unixSeconds;
    bool red;
  };
  // 20 July 2019, waning gibbous: the mark is lit. 20 July 2025, a waning
  // crescent: the mark is in the dark part.
  for (const Case c : {Case{1563624000, true}, Case{1753012800, false}}) {
    platform::Bitmap first;
    for (const double latitude : {51.8, -33.9, 0.0}) {
      testing_support::EngineFixture f(c.unixSeconds);
      f.engine.observer.latitude = latitude;
      f.engine.moonPhoto = &resources::MoonPhotograph();
      PixelCanvas canvas;
      report::DrawReport(f.engine, canvas, true);
      ASSERT_EQ(canvas.copies, 1);
      const double p = f.engine.values.phase.phaseFraction;
      ASSERT_GT(p, 0.5);  // waning: lit on the left
      EXPECT_EQ(canvas.surface.At(28 * 8 + 39, 10 + 29) == 0xff0000, c.red) << c.unixSeconds;
      if (first.pixels.empty()) first = canvas.surface;
      else EXPECT_EQ(canvas.surface.pixels, first.pixels) << "latitude " << latitude;
    }
  }
}

// A canvas of two device pixels per pixel gets the photograph drawn at its
// resolution, one of one the plain photograph.
TEST(MoonPictureStep, AFinerCanvasGetsTheFinerPhotograph) {
  for (const int scale : {1, 2}) {
    testing_support::EngineFixture f(1736251200);
    f.engine.moonPhoto = &resources::MoonPhotograph();
    f.engine.moonPhoto2x = &resources::MoonPhotograph(2);
    PixelCanvas canvas;
    canvas.scale = scale;
    report::DrawReport(f.engine, canvas, true);
    ASSERT_EQ(canvas.copies, 1);
    EXPECT_EQ(canvas.copiedScale, scale);
  }
}

}  // namespace
