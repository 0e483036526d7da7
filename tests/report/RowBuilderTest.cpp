#include "report/RowBuilder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace report {
namespace {

std::string Printf(const char* format, double v, int precision) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, format, precision, v);
  return buffer;
}

// The precisions the rows use (1, 3, 4, 5, 8) and a few around them.
constexpr int kPrecisions[] = {0, 1, 2, 3, 4, 5, 6, 8, 10, 17};

std::vector<double> FixedCases() {
  std::vector<double> v = {
      0.0, -0.0, 1.0, -1.0, 0.1, 0.2, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0,
      // Exact binary halves at each precision: ties, rounded to even.
      0.5, 1.5, 2.5, 3.5, 0.25, 0.75, 0.125, 0.375, 0.625, 0.0625, 0.1875, 0.03125, 0.09375, 0.015625,
      0.046875, 0.001953125, 0.005859375, 1.03125, 2.5625, 359.5, 99.9375, std::ldexp(1.0, -20),
      3.0 * std::ldexp(1.0, -20), std::ldexp(1.0, -30),
      // Just either side of a tie, and decimal halves that are not exact.
      std::nextafter(0.5, 0.0), std::nextafter(0.5, 1.0), std::nextafter(2.5, 0.0),
      std::nextafter(0.125, 1.0), 0.05, 0.15, 0.25000000000000006, 1.00005, 1.000015, 2.675,
      // Carries through every digit.
      359.99995, 359.999950000001, 99.99999, 9.9999999995, 0.99999999995, 999.95, 9.5,
      // Magnitudes: tiny, the smallest normal and subnormal, large, the largest.
      1e-5, 4.9e-5, 5e-5, 5.1e-5, 1e-9, 1e-300, DBL_MIN, std::numeric_limits<double>::denorm_min(),
      6378.16, 384400.0, 405696.5, 12345.678901234, 4503599627370496.0, 4503599627370497.0,
      9007199254740993.0, 1e15, 1e16, 1e21, 1e22, 1e23, 1.7976931348623157e308, 1e300,
      123456789.123456789, 2.0e9 + 0.5, std::numeric_limits<double>::infinity()};
  const std::size_t fixed = v.size();
  for (std::size_t i = 0; i < fixed; ++i) v.push_back(-v[i]);
  // A spread of values of every size the rows show and beyond (a fixed
  // generator, so every run tries the same ones).
  std::uint64_t state = 0x9e3779b97f4a7c15ull;
  for (int i = 0; i < 4000; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const double unit = static_cast<double>(state >> 11) * 0x1p-53;  // [0, 1)
    const int exponent = static_cast<int>((state >> 3) % 40) - 20;
    const double x = (unit * 720.0 - 360.0) * std::pow(10.0, exponent / 4);
    v.push_back(x);
    // The decimal halfway points nearest 4 and 8 decimals.
    v.push_back(std::round(x * 1e4) / 1e4 + 0.00005);
    v.push_back(std::round(x * 1e8) / 1e8 + 0.000000005);
    // Exact ties at precision P are odd multiples of 2^-(P+1): for every P
    // the rows use, and as large as 2^33 (where the integer path ends).
    const std::uint64_t odd = (state >> 20) | 1;
    for (const int p : {1, 3, 4, 5, 8}) {
      const std::uint64_t below = odd % (std::uint64_t{1} << (33 + p + 1));
      v.push_back(std::ldexp(static_cast<double>(below), -(p + 1)));
    }
  }
  for (const double edge : {0x1p33, std::nextafter(0x1p33, 0.0), 0x1p32, 1e10, 8589934591.5})
    v.push_back(edge);
  return v;
}

TEST(RowBuilder, FixedIsPrintfsFixedToTheByte) {
  for (const double x : FixedCases())
    for (const int p : kPrecisions)
      ASSERT_EQ(RowBuilder<400>().Fixed(x, p).Str(), Printf("%.*f", x, p))
          << "value " << Printf("%.*g", x, 17) << " precision " << p;
}

TEST(RowBuilder, FixedOfNotANumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(RowBuilder<64>().Fixed(nan, 4).Str(), Printf("%.*f", nan, 4));
}

TEST(RowBuilder, IntegersWithTheirWidthsAndPads) {
  const long long values[] = {0,     1,      -1,      7,       9,         10,       -9,   -10,
                              59,    99,     100,     -100,    999,       1000,     2024, -4713,
                              12345, -99999, INT_MAX, INT_MIN, LLONG_MAX, LLONG_MIN};
  const struct {
    const char* format;
    int width;
    char pad;
  } forms[] = {{"%lld", 0, ' '},   {"%2lld", 2, ' '}, {"%02lld", 2, '0'},
               {"%04lld", 4, '0'}, {"%5lld", 5, ' '}, {"%06lld", 6, '0'}};
  for (const long long v : values)
    for (const auto& f : forms) {
      char expected[64];
      std::snprintf(expected, sizeof expected, f.format, v);
      EXPECT_EQ(RowBuilder<64>().Int(v, f.width, f.pad).Str(), expected) << f.format << " " << v;
    }
}

// Cut as snprintf cuts: at the buffer's size less one, whatever piece is
// being written (the cutting is the point here).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-truncation"
TEST(RowBuilder, CutWhereSnprintfCuts) {
  char expected[12];
  std::snprintf(expected, sizeof expected, "Azimuth %.4f, x %d", 123.45678, -42);
  EXPECT_EQ(RowBuilder<12>().Put("Azimuth ").Fixed(123.45678, 4).Put(", x ").Int(-42).Str(), expected);
  std::snprintf(expected, sizeof expected, "%.1f", 1e300);
  EXPECT_EQ(RowBuilder<12>().Fixed(1e300, 1).Str(), expected);
  std::snprintf(expected, sizeof expected, "ab%05d", -1234567);
  EXPECT_EQ(RowBuilder<12>().Put("ab").Int(-1234567, 5, '0').Str(), expected);
  EXPECT_EQ(RowBuilder<1>().Put("x").Int(5).Fixed(1.0, 1).Str(), "");
}
#pragma GCC diagnostic pop

TEST(RowBuilder, CStringsEndAtTheirNul) {
  const std::string name("Ber\0lin", 7);
  char expected[64];
  std::snprintf(expected, sizeof expected, "* %s *", name.c_str());
  EXPECT_EQ(RowBuilder<64>().Put("* ").Put(name.c_str()).Put(" *").Str(), expected);
  EXPECT_EQ(RowBuilder<64>().Put(std::string_view(name)).size(), 7u);  // a view keeps its bytes
}

}  // namespace
}  // namespace report
