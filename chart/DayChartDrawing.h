#pragma once
// The day chart laid out as a display list (drawing/Drawing.h) from the day's facts
// (DayChart.h), for a canvas of a given size.
//
// The picture, back to front: the bands of the Sun's altitude as the
// plot's background (night, astronomical, nautical, civil twilight,
// daylight), the blue and golden hours as a ribbon under the plot, the
// grid (every 30 degrees; every 3 hours, or more apart on a narrow
// canvas), the horizon, the moonrise-to-moonrise lunar day's edges
// (dashed), the Moon's and the Sun's altitude curves (the Sun's over the
// Moon's), the rises and sets (triangles on the horizon, pointing up or
// down) and transits (diamonds) with their times, the displayed instant (a
// vertical line, its time at the top), the Sun there (a small disc) and the
// Moon there drawn as its phase, lit on the Sun's side and turned as the
// observer sees it (MoonFace::tiltDeg); the title above, the hours of the
// place's clock and its name below.
//
// The vertical axis is fixed, -30 to +90 degrees, every day alike (a
// glance compares two days); what lies below -30 is cut at the plot's
// floor. The horizontal axis runs from local midnight to the next, in
// proportion to universal time, so a 23- or 25-hour day is that much
// shorter or longer over the same width.

#include "chart/ChartPalette.h"
#include "chart/DayChart.h"
#include "drawing/Drawing.h"

namespace chart {

inline constexpr double kAxisLowDeg = -30.0;
inline constexpr double kAxisHighDeg = 90.0;
inline constexpr double kAxisGridDeg = 30.0;
inline constexpr int kDefaultChartWidth = 800;   // pixels at 1x
inline constexpr int kDefaultChartHeight = 480;  // pixels at 1x

// The sizes the layout takes from the canvas, in its pixels. A pixel
// canvas takes PixelMetrics(scale); the terminal gives its cell (one
// character is charWidth x lineHeight of its dots).
struct ChartMetrics {
  double fontSize = 12.0;     // the main text's em height
  double smallSize = 10.0;    // the marks' times
  double charWidth = 7.0;     // the widest character of the main text, about
  double lineHeight = 15.0;   // a line of the main text
  double lineWidth = 1.0;     // thin lines (grid, horizon); curves are 2x, times the palette's gain
  double markSize = 5.0;      // a mark's half width
  double moonRadius = 8.0;    // the Moon's disc
  double ribbonHeight = 6.0;  // the blue and golden hours' strip
  double gap = 3.0;           // between things
};
ChartMetrics PixelMetrics(double scale);

struct ChartOptions {
  int width = kDefaultChartWidth;
  int height = kDefaultChartHeight;
  double scale = 1.0;  // kept in the Drawing for the canvas
  ChartMetrics metrics = PixelMetrics(1.0);
  bool highContrast = false;
};
// The default size at `scale` (1 or 2), with its metrics.
ChartOptions DefaultChartOptions(double scale = 1.0, bool highContrast = false);
// A window's or an image's: `width` x `height` device pixels, the layout's
// sizes (text, lines, margins) times `scale` (the screen's device pixels
// per pixel: 1, 1.5, 2).
ChartOptions PixelChartOptions(int width, int height, double scale, bool highContrast = false);

// Where an instant and an altitude fall on the canvas, and back.
struct AxisMapping {
  drawing::Box plot;
  double startJd = 0.0, endJd = 1.0;
  double lowDeg = kAxisLowDeg, highDeg = kAxisHighDeg;
  double X(double jd) const { return plot.x + (jd - startJd) / (endJd - startJd) * plot.width; }
  double Y(double altitudeDeg) const {
    return plot.y + (highDeg - altitudeDeg) / (highDeg - lowDeg) * plot.height;
  }
  double Jd(double x) const { return startJd + (x - plot.x) / plot.width * (endJd - startJd); }
  double Altitude(double y) const { return highDeg - (y - plot.y) / plot.height * (highDeg - lowDeg); }
};
AxisMapping ChartAxes(const DayChartData& day, const ChartOptions& options);

// The picture. Its items carry their data (ItemData): the curves
// "sun-curve" and "moon-curve" with every point's instant and altitude,
// the bands "band-<BandKey>" with their span, the marks "<MarkKey>" with
// their instant, "now", "moon" and "lunar-day-edge"; the drawing's data
// hold the axis mapping: start-jd, end-jd (JD, UT, at the plot's left and
// right edges), plot-x, plot-y, plot-width, plot-height (pixels), alt-low,
// alt-high (degrees at the plot's bottom and top), and the place's
// latitude (north positive) and longitude-west (degrees), so that
//   x = plot-x + (jd - start-jd) / (end-jd - start-jd) * plot-width
//   y = plot-y + (alt-high - alt) / (alt-high - alt-low) * plot-height.
drawing::Drawing BuildDayChartDrawing(const DayChartData& day, const ChartOptions& options);

// The picture's one-line name: "Day chart: Berlin, Sunday 3 January 2027".
std::string DayChartTitle(const DayChartData& day);

// The day's events as lines of text (the picture's text alternative):
// "Sunrise 07:12", ..., "Blue hour 06:31 to 06:55", "Moon 43% lit, waxing".
std::string DayChartText(const DayChartData& day);

}  // namespace chart
