// The drawn pictures: the photograph's disc and maria, the badge, the phase
// icons in their order and at any size, the program icon.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "resources/Images.h"

namespace {

int Grey(std::uint32_t rgb) {
  return static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF)) / 3;
}

// The photograph's pixel over a selenographic place (north up, east right).
std::uint32_t PhotoAt(double latitudeDeg, double eastLongitudeDeg) {
  const double b = latitudeDeg * std::numbers::pi / 180.0,
               l = eastLongitudeDeg * std::numbers::pi / 180.0;
  const int x = static_cast<int>(std::floor(32.0 + 27.0 * std::cos(b) * std::sin(l)));
  const int y = static_cast<int>(std::floor(28.5 - 27.0 * std::sin(b)));
  return resources::MoonPhotograph().At(x, y);
}

TEST(Pictures, PhotographDiscSpansItsColumnsAndRows) {
  const platform::Bitmap& photo = resources::MoonPhotograph();
  const std::uint32_t sky = photo.At(0, 0);
  EXPECT_EQ(sky, 0u);  // the report's black background, so the square shows no edge
  int left = photo.width, right = -1, top = photo.height, bottom = -1;
  for (int y = 0; y < photo.height; ++y)
    for (int x = 0; x < photo.width; ++x)
      if (photo.At(x, y) != sky) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  EXPECT_EQ(left, 5);
  EXPECT_EQ(right, 58);
  EXPECT_EQ(top, 2);
  EXPECT_EQ(bottom, 54);
}

TEST(Pictures, MariaAreDarkerThanTheHighlandsAndTychoIsBright) {
  struct Place {
    double latitude, longitude;
  };
  const Place maria[] = {{33, -16}, {28, 17}, {8, 31}, {17, 59}, {-21, -17}, {20, -55}, {-24, -38}};
  const Place highlands[] = {{-30, 10}, {-15, 10}, {-55, 30}, {10, 70}};
  int darkestHighland = 255;
  for (const Place h : highlands)
    darkestHighland = std::min(darkestHighland, Grey(PhotoAt(h.latitude, h.longitude)));
  for (const Place m : maria)
    EXPECT_LT(Grey(PhotoAt(m.latitude, m.longitude)) + 25, darkestHighland)
        << m.latitude << " " << m.longitude;
  EXPECT_GT(Grey(PhotoAt(-43.3, -11.4)), darkestHighland);
  // The 20 July mark at column 41, row 29 lies on the disc in Tranquillitatis.
  EXPECT_LT(Grey(resources::MoonPhotograph().At(41, 29)) + 25, darkestHighland);
}

TEST(Pictures, BadgeIsWhiteLettersOnARedPlateWithAGreyShadow) {
  const platform::Bitmap& badge = resources::BadgeBitmap();
  ASSERT_EQ(badge.width, 18);
  ASSERT_EQ(badge.height, 16);
  int white = 0, red = 0, grey = 0;
  for (const std::uint32_t p : badge.pixels) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (p == 0xffffff) ++white;
    else if (r > 150 && g < 60 && b < 60) ++red;
    else if (r > 90 && r == g && g == b) ++grey;
  }
  EXPECT_GT(white, 20);
  EXPECT_GT(red, 80);
  EXPECT_GT(grey, 10);
  EXPECT_EQ(badge.At(17, 0), 0x000000u);  // the window's black around the plate
}

// The share of an icon's disc that is lit, and the centre column of the lit part.
struct LitPart {
  double fraction = 0.0;
  double centreX = 0.0;  // relative to the icon's centre, pixels
};
bool IsLit(std::uint32_t argb) { return (argb >> 24) > 128 && Grey(argb) > 150; }
LitPart Measure(const resources::IconImage& icon) {
  int disc = 0, lit = 0;
  double sumX = 0.0;
  for (int y = 0; y < icon.size; ++y)
    for (int x = 0; x < icon.size; ++x) {
      const std::uint32_t p = icon.argb[static_cast<std::size_t>(y) * icon.size + x];
      if ((p >> 24) > 128) ++disc;
      if (IsLit(p)) ++lit, sumX += x + 0.5 - icon.size / 2.0;
    }
  return {disc ? static_cast<double>(lit) / disc : 0.0, lit ? sumX / lit : 0.0};
}

TEST(Pictures, PhaseIconsWaxOnTheRightAndWaneOnTheLeftInTheReportsOrder) {
  for (const int size : {16, 32, 64}) {
    double previous = -1.0;
    for (int index = 0; index < resources::kPhaseIconCount; ++index) {
      const resources::IconImage icon = resources::PhaseIcon(index, size);
      ASSERT_EQ(icon.size, size);
      ASSERT_EQ(icon.argb.size(), static_cast<std::size_t>(size * size));
      EXPECT_EQ(icon.argb[0] >> 24, 0u) << "corner transparent";
      const LitPart part = Measure(icon);
      // The age each icon stands for: index n is day n, index 0 the last six
      // hours of day 0, the full-moon day 14 drawn full, 29 dark.
      const double age = index == 0 ? 0.875 : index + 0.5;
      const double p = index == 14 ? 0.5 : age / 29.530588853;
      const double illuminated = index == 29 ? 0.0 : (1.0 - std::cos(2.0 * std::numbers::pi * p)) / 2.0;
      EXPECT_NEAR(part.fraction, illuminated, size == 16 ? 0.12 : 0.08) << size << " " << index;
      if (index <= 14) {
        EXPECT_GT(part.fraction, previous) << size << " " << index;
        if (index < 13) {
          EXPECT_GT(part.centreX, 0.0) << size << " " << index;
        }
      } else if (index < 29) {
        // Day 15 is still all but full: the same as 14 at small sizes.
        if (index == 15) {
          EXPECT_LE(part.fraction, previous) << size;
        } else {
          EXPECT_LT(part.fraction, previous) << size << " " << index;
        }
        if (index > 15) {
          EXPECT_LT(part.centreX, 0.0) << size << " " << index;
        }
      }
      if (index < 29) {
        EXPECT_GT(part.fraction, 0.0) << "a sliver shows: " << size << " " << index;
      }
      previous = part.fraction;
    }
  }
}

TEST(Pictures, DarkIconStillShowsItsDisc) {
  const resources::IconImage dark = resources::PhaseIcon(29, 16);
  int opaque = 0, rim = 0;
  for (const std::uint32_t p : dark.argb) {
    if ((p >> 24) > 128) ++opaque;
    if ((p >> 24) > 200 && Grey(p) >= 80 && Grey(p) <= 170) ++rim;  // seen on black and on white
  }
  EXPECT_GT(opaque, 120);
  EXPECT_GT(rim, 20);
}

TEST(Pictures, ProgramIconsAtEverySize) {
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    for (const resources::IconImage& icon :
         {resources::ProgramIcon(size), resources::WindowIcon(size)}) {
      ASSERT_EQ(icon.size, size);
      ASSERT_EQ(icon.argb.size(), static_cast<std::size_t>(size * size));
      EXPECT_EQ(icon.argb[0] >> 24, 0u) << size;  // rounded corner
      const std::uint32_t middle = icon.argb[static_cast<std::size_t>(size / 2) * size + size / 2];
      EXPECT_EQ(middle >> 24, 0xffu) << size;
    }
  }
  EXPECT_TRUE(resources::PhaseIcon(3, 0).argb.empty());
  EXPECT_TRUE(resources::ProgramIcon(-4).argb.empty());
}

}  // namespace

namespace {

// The stored pixels are what the drawing gives (to a unit per channel, for
// another maths library): rewrite them with the update-pictures target when
// the drawing changes.
TEST(Pictures, StoredPicturesAreTheDrawnOnes) {
  struct Case {
    const platform::Bitmap& stored;
    platform::Bitmap drawn;
  };
  const Case cases[] = {{resources::MoonPhotograph(1), resources::DrawMoonPhotograph(1)},
                        {resources::MoonPhotograph(2), resources::DrawMoonPhotograph(2)},
                        {resources::BadgeBitmap(1), resources::DrawBadge(1)},
                        {resources::BadgeBitmap(2), resources::DrawBadge(2)}};
  for (const Case& c : cases) {
    ASSERT_EQ(c.stored.width, c.drawn.width);
    ASSERT_EQ(c.stored.height, c.drawn.height);
    EXPECT_EQ(c.stored.scale, c.drawn.scale);
    ASSERT_EQ(c.stored.pixels.size(), c.drawn.pixels.size());
    int off = 0;
    for (std::size_t i = 0; i < c.drawn.pixels.size(); ++i)
      for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>(c.stored.pixels[i] >> shift & 0xff);
        const int b = static_cast<int>(c.drawn.pixels[i] >> shift & 0xff);
        off += std::abs(a - b) > 1 ? 1 : 0;
      }
    EXPECT_EQ(off, 0) << c.drawn.width;
  }
  EXPECT_EQ(resources::MoonPhotograph(2).width, 128);
  EXPECT_EQ(resources::BadgeBitmap(2).height, 32);
}

}  // namespace
