#include "drawing/SvgWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "drawing/Drawing.h"

namespace {

TEST(SvgWriter, EscapesTextForXml) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : {Case{"Quito <&> \"x\" 'y'", "Quito &lt;&amp;&gt; &quot;x&quot; &apos;y&apos;"},
                        Case{"a\x1b[31mb\x7f", "a[31mb"},                // ESC and DEL left out
                        Case{"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // UTF-8 kept
                        Case{"x\xFFy", "x\xEF\xBF\xBDy"},                // a stray byte made U+FFFD
                        Case{"two\nlines\tand a tab", "two\nlines\tand a tab"}})
    EXPECT_EQ(drawing::SvgEscaped(c.in), c.out) << c.in;
}

// A clipped curve keeps its clip and its data, one instant and altitude per
// point; the other items their role, key and instant.
TEST(SvgWriter, ItemsKeepTheirData) {
  drawing::Drawing d;
  d.width = 200;
  d.height = 100;
  d.plot = {10, 10, 180, 80};
  d.title = "T & t";
  d.data = {{"start-jd", "2461409.5"}};
  drawing::Polyline curve;
  curve.points = {{10, 50}, {100, 20}, {190, 80}};
  curve.clipToPlot = true;
  curve.role = drawing::Role::MoonCurve;
  curve.data = {"moon-curve", {}, {}, {2461409.5, 2461410.0, 2461410.5}, {0.25, 30.5, -12.125}};
  d.items.emplace_back(drawing::Rect{10,
                                     10,
                                     50,
                                     80,
                                     true,
                                     {1, 2, 3},
                                     0,
                                     {},
                                     drawing::Role::Night,
                                     {"band-night", 2461409.5, 2461409.75, {}, {}}});
  d.items.emplace_back(curve);
  const std::string svg = drawing::WriteSvg(d);
  EXPECT_NE(svg.find("<title>T &amp; t</title>"), std::string::npos);
  EXPECT_NE(svg.find("data-start-jd=\"2461409.5\""), std::string::npos);
  EXPECT_NE(
      svg.find(
          "class=\"night\" x=\"10.00\" y=\"10.00\" width=\"50.00\" height=\"80.00\" fill=\"#010203\" "
          "data-key=\"band-night\" data-jd=\"2461409.500000\" data-to-jd=\"2461409.750000\""),
      std::string::npos);
  EXPECT_NE(svg.find("clip-path=\"url(#plot)\" points=\"10.00,50.00 100.00,20.00 190.00,80.00\" "
                     "data-key=\"moon-curve\" data-jd=\"2461409.500000 2461410.000000 2461410.500000\" "
                     "data-alt=\"0.250 30.500 -12.125\""),
            std::string::npos)
      << svg;
  EXPECT_NE(
      svg.find(
          "<clipPath id=\"plot\"><rect x=\"10.00\" y=\"10.00\" width=\"180.00\" height=\"80.00\"/>"),
      std::string::npos);
}

// A page in millimetres: its size in mm, outlines and a dashed ring with
// their strokes, and each Moon a group of its role's class with its lit
// fraction, date and phase; a turned Moon's lit part turned about its centre.
TEST(SvgWriter, PagesAndMoonsKeepTheirUnitsAndData) {
  drawing::Drawing d;
  d.width = 297;
  d.height = 210;
  d.units = "mm";
  d.items.emplace_back(drawing::Rect{5, 5, 20, 10, false, {}, 0.5, {0, 0, 0}, drawing::Role::Muted, {}});
  d.items.emplace_back(
      drawing::Circle{40, 40, 4, false, {}, 0.35, {200, 0, 0}, true, drawing::Role::Eclipse, {}});
  drawing::Disc moon;
  moon.cx = 60;
  moon.cy = 40;
  moon.r = 4;
  moon.litFraction = 0.25;
  moon.litAngleDeg = drawing::LitAngleOf(true, 180.0);  // waxing, seen from the south: lit on the left
  moon.date = "2027-01-15";
  moon.phase = "first-quarter";
  d.items.emplace_back(moon);
  const std::string svg = drawing::WriteSvg(d);
  EXPECT_NE(svg.find("width=\"297mm\" height=\"210mm\" viewBox=\"0 0 297 210\""), std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<rect class=\"muted\" x=\"5.00\" y=\"5.00\" width=\"20.00\" height=\"10.00\" "
                     "fill=\"none\" stroke=\"#000000\" stroke-width=\"0.50\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<circle class=\"eclipse\" cx=\"40.00\" cy=\"40.00\" r=\"4.00\" fill=\"none\" "
                     "stroke=\"#c80000\" stroke-width=\"0.35\" stroke-dasharray=\"2.00 1.20\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<g class=\"moon\" data-lit=\"0.2500\" data-date=\"2027-01-15\" "
                     "data-phase=\"first-quarter\">"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("transform=\"rotate(180.00 60.00 40.00)\""), std::string::npos) << svg;
  EXPECT_EQ(svg.find("clipPath"), std::string::npos);  // no plot, no clip
}

}  // namespace
