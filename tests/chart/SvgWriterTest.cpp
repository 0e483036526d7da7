#include "chart/SvgWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/Drawing.h"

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
    EXPECT_EQ(chart::SvgEscaped(c.in), c.out) << c.in;
}

// A clipped curve keeps its clip and its data, one instant and altitude per
// point; the other items their role, key and instant.
TEST(SvgWriter, ItemsKeepTheirData) {
  chart::Drawing d;
  d.width = 200;
  d.height = 100;
  d.plot = {10, 10, 180, 80};
  d.title = "T & t";
  d.data = {{"start-jd", "2461409.5"}};
  chart::PolylineItem curve;
  curve.points = {{10, 50}, {100, 20}, {190, 80}};
  curve.clipToPlot = true;
  curve.role = chart::Role::MoonCurve;
  curve.data = {"moon-curve", {}, {}, {2461409.5, 2461410.0, 2461410.5}, {0.25, 30.5, -12.125}};
  d.items.emplace_back(chart::RectItem{
      {10, 10, 50, 80}, {1, 2, 3}, chart::Role::Night, {"band-night", 2461409.5, 2461409.75, {}, {}}});
  d.items.emplace_back(curve);
  const std::string svg = chart::WriteSvg(d);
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

}  // namespace
