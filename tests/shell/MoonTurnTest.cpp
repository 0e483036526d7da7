// "Moon's Tilt as in the Sky": the turn that puts the picture's lit side
// where the observer sees the bright limb, and when the engine gets it.

#include "shell/MoonTurn.h"

#include <gtest/gtest.h>

#include <cmath>

#include "report/EngineFixture.h"

namespace {

TEST(MoonTurn, ThePicturesLitSideGoesToTheBrightLimb) {
  struct Case {
    double tiltDeg;
    bool waxing;
    double turnDeg;
  };
  // The picture is lit on the right (-90) while waxing, on the left (+90)
  // while waning; the turn is counterclockwise.
  const Case cases[] = {{-90.0, true, 0.0},    {90.0, false, 0.0},   {0.0, true, 90.0},
                        {0.0, false, -90.0},   {90.0, true, 180.0},  {-90.0, false, 180.0},
                        {-135.0, true, -45.0}, {170.0, false, 80.0}, {-170.0, true, -80.0}};
  for (const Case& c : cases) {
    chart::MoonFace face;
    face.tiltDeg = c.tiltDeg;
    face.waxing = c.waxing;
    EXPECT_NEAR(shell::MoonTurnDeg(face), c.turnDeg, 1e-9)
        << c.tiltDeg << (c.waxing ? " waxing" : " waning");
  }
}

TEST(MoonTurn, OnlyWithBothOptionsAndForTheEnginesPlace) {
  testing_support::EngineFixture f;
  report::ReportEngine& engine = f.engine;
  engine.observer.latitude = -33.87;
  engine.observer.longitude = 151.21;
  EXPECT_EQ(shell::MoonTurnFor(engine, {false, true, false}), nullptr);
  EXPECT_EQ(shell::MoonTurnFor(engine, {false, false, true}), nullptr);
  const auto turn = shell::MoonTurnFor(engine, {false, true, true});
  ASSERT_NE(turn, nullptr);
  const double jd = 2461241.75;  // 2026-07-20 06:00 UT
  EXPECT_NEAR(turn(jd), shell::MoonTurnDeg(chart::MoonFaceAt(jd, engine.observer)), 1e-12);
  // It follows the engine's place when that changes.
  const double sydney = turn(jd);
  engine.observer.latitude = 52.52;
  engine.observer.longitude = 13.40;
  EXPECT_NEAR(turn(jd), shell::MoonTurnDeg(chart::MoonFaceAt(jd, engine.observer)), 1e-12);
  EXPECT_GT(std::abs(std::remainder(turn(jd) - sydney, 360.0)), 3.0);
}

}  // namespace
