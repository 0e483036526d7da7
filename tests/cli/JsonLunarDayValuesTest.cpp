// "values" of --json: the lunar day number and its two instants.

#include <gtest/gtest.h>

#include <string>

#include "cli/JsonValues.h"
#include "tests/report/EngineFixture.h"

namespace {

std::string Values(const report::ReportEngine& engine) {
  cli::JsonWriter w;
  w.BeginObject();
  cli::WriteLunarDayValues(w, engine);
  w.EndObject();
  return w.str();
}

TEST(JsonLunarDayValues, NumberAndInstants) {
  testing_support::EngineFixture f;
  f.engine.values.lunarDay = {14, 8995.25, 8996.5};
  EXPECT_EQ(Values(f.engine),
            "{\"lunarDay\":14,\"lunarDayFrom\":8995.25,\"lunarDayFromJD\":2460540.25,"
            "\"lunarDayTo\":8996.5,\"lunarDayToJD\":2460541.5}");
  f.engine.values.lunarDay = {-1, 0.0, 0.0};
  EXPECT_EQ(Values(f.engine),
            "{\"lunarDay\":-1,\"lunarDayFrom\":null,\"lunarDayFromJD\":null,"
            "\"lunarDayTo\":null,\"lunarDayToJD\":null}");
}

}  // namespace
