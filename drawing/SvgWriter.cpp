#include "drawing/SvgWriter.h"

#include <cmath>
#include <cstdio>

#include "report/SafeText.h"

namespace drawing {
namespace {

constexpr double kTopToBaselineEm = 0.78;
constexpr double kMiddleToBaselineEm = 0.36;
constexpr double kBottomToBaselineEm = -0.22;

class SvgPainter final : public Painter {
 public:
  std::string out;

  void Begin(const Drawing& d) override {
    out.reserve(256 + d.items.size() * 160);
    const std::string units = d.units == "px" ? "" : d.units;
    out +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        Num(d.width) + units + "\" height=\"" + Num(d.height) + units + "\" viewBox=\"0 0 " +
        Num(d.width) + " " + Num(d.height) + "\" role=\"img\"";
    for (const auto& [name, value] : d.data) out += " data-" + name + "=\"" + SvgEscaped(value) + "\"";
    out += ">\n<title>" + SvgEscaped(d.title) + "</title>\n";
    if (!d.description.empty()) out += "<desc>" + SvgEscaped(d.description) + "</desc>\n";
    if (d.plot.width > 0 && d.plot.height > 0)
      Printf(
          "<defs><clipPath id=\"plot\"><rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" "
          "height=\"%.2f\"/></clipPath></defs>\n",
          d.plot.x, d.plot.y, d.plot.width, d.plot.height);
    out += "<g font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n";
  }
  void End() override { out += "</g>\n</svg>\n"; }

  void DrawRect(const Rect& r) override {
    Printf("<rect class=\"%s\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"", RoleKey(r.role),
           r.x, r.y, r.width, r.height);
    Paint(r.filled, r.fill, r.strokeWidth, r.stroke);
    Data(r.data);
    out += "/>\n";
  }
  void DrawCircle(const Circle& c) override {
    Printf("<circle class=\"%s\" cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\"", RoleKey(c.role), c.cx, c.cy, c.r);
    Paint(c.filled, c.fill, c.strokeWidth, c.stroke);
    if (c.dashed) Printf(" stroke-dasharray=\"%.2f %.2f\"", c.r * 0.5, c.r * 0.3);
    Data(c.data);
    out += "/>\n";
  }
  void DrawLine(const Line& l) override {
    Printf(
        "<line class=\"%s\" x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"%s\" "
        "stroke-width=\"%.2f\"",
        RoleKey(l.role), l.from.x, l.from.y, l.to.x, l.to.y, Colour(l.colour).c_str(), l.width);
    if (l.dashed) Printf(" stroke-dasharray=\"%.2f %.2f\"", 3 * l.width, 3 * l.width);
    Data(l.data);
    out += "/>\n";
  }
  void DrawPolyline(const Polyline& p) override {
    Printf(
        "<polyline class=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"%.2f\" "
        "stroke-linejoin=\"round\" stroke-linecap=\"round\"",
        RoleKey(p.role), Colour(p.colour).c_str(), p.width);
    if (p.dashed) Printf(" stroke-dasharray=\"%.2f %.2f\"", 3 * p.width, 3 * p.width);
    if (p.clipToPlot) out += " clip-path=\"url(#plot)\"";
    out += " points=\"";
    Points(p.points);
    out += "\"";
    Data(p.data);
    out += "/>\n";
  }
  void FillPolygon(const Polygon& p) override {
    Printf("<polygon class=\"%s\" fill=\"%s\" points=\"", RoleKey(p.role), Colour(p.fill).c_str());
    Points(p.points);
    out += "\"";
    Data(p.data);
    out += "/>\n";
  }
  void PutText(const Text& t) override {
    static const char* const anchors[] = {"start", "middle", "end"};
    if (t.text.empty()) return;
    double y = t.y;
    switch (t.vAnchor) {
      case VAnchor::Top: y += kTopToBaselineEm * t.size; break;
      case VAnchor::Middle: y += kMiddleToBaselineEm * t.size; break;
      case VAnchor::Baseline: break;
      case VAnchor::Bottom: y += kBottomToBaselineEm * t.size; break;
    }
    Printf("<text class=\"%s\" x=\"%.2f\" y=\"%.2f\" font-size=\"%.2f\" text-anchor=\"%s\" fill=\"%s\"",
           RoleKey(t.role), t.x, y, t.size, anchors[static_cast<int>(t.anchor)],
           Colour(t.colour).c_str());
    if (t.bold) out += " font-weight=\"bold\"";
    Data(t.data);
    out += ">" + SvgEscaped(t.text) + "</text>\n";
  }
  void DrawDisc(const Disc& d) override {
    Printf("<g class=\"%s\" data-lit=\"%.4f\"", RoleKey(d.role), d.litFraction);
    if (!d.date.empty()) out += " data-date=\"" + SvgEscaped(d.date) + "\"";
    if (!d.phase.empty()) out += " data-phase=\"" + SvgEscaped(d.phase) + "\"";
    Data(d.data);
    out += ">";
    Printf("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"%s\"/>", d.cx, d.cy, d.r,
           Colour(d.dark).c_str());
    const double k = std::fmin(d.litFraction, 1.0);
    if (k > 0.0) {
      // Lit on the right: the limb from the top round to the bottom, then
      // the terminator (half an ellipse) back, bulging toward the lit side
      // for a crescent; then turned about the centre to the lit angle.
      const double turn = -90.0 - d.litAngleDeg;
      Printf(
          "<path d=\"M%.2f,%.2f A%.2f,%.2f 0 0 1 %.2f,%.2f A%.2f,%.2f 0 0 %d %.2f,%.2fZ\" fill=\"%s\" "
          "transform=\"rotate(%.2f %.2f %.2f)\"/>",
          d.cx, d.cy - d.r, d.r, d.r, d.cx, d.cy + d.r, std::fabs(1.0 - 2.0 * k) * d.r, d.r,
          k < 0.5 ? 0 : 1, d.cx, d.cy - d.r, Colour(d.lit).c_str(), turn, d.cx, d.cy);
    }
    if (d.rimWidth > 0)
      Printf(
          "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"none\" stroke=\"%s\" "
          "stroke-width=\"%.2f\"/>",
          d.cx, d.cy, d.r, Colour(d.rim).c_str(), d.rimWidth);
    out += "</g>\n";
  }

 private:
  template <typename... A>
  void Printf(const char* format, A... args) {
    char b[512];
    const int n = std::snprintf(b, sizeof b, format, args...);
    if (n > 0)
      out.append(b, static_cast<std::size_t>(n) < sizeof b ? static_cast<std::size_t>(n) : sizeof b - 1);
  }
  // A size: three decimals, trailing zeros dropped.
  static std::string Num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v);
    std::string s = b;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
  }
  void Paint(bool filled, drawing::Colour fill, double strokeWidth, drawing::Colour stroke) {
    out += " fill=\"" + (filled ? Colour(fill) : std::string("none")) + "\"";
    if (strokeWidth > 0)
      Printf(" stroke=\"%s\" stroke-width=\"%.2f\"", Colour(stroke).c_str(), strokeWidth);
  }
  static std::string Colour(drawing::Colour c) {
    char b[8];
    std::snprintf(b, sizeof b, "#%02x%02x%02x", c.r, c.g, c.b);
    return b;
  }
  void Points(const std::vector<Point>& points) {
    for (std::size_t i = 0; i < points.size(); ++i)
      Printf(i == 0 ? "%.2f,%.2f" : " %.2f,%.2f", points[i].x, points[i].y);
  }
  void List(const char* name, const std::vector<double>& v, const char* format) {
    out += " ";
    out += name;
    out += "=\"";
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i != 0) out += ' ';
      Printf(format, v[i]);
    }
    out += "\"";
  }
  void Data(const ItemData& d) {
    if (!d.key.empty()) out += " data-key=\"" + SvgEscaped(d.key) + "\"";
    if (d.jd) Printf(" data-jd=\"%.6f\"", *d.jd);
    if (d.toJd) Printf(" data-to-jd=\"%.6f\"", *d.toJd);
    if (!d.jds.empty()) List("data-jd", d.jds, "%.6f");
    if (!d.values.empty()) List(d.jds.empty() ? "data-values" : "data-alt", d.values, "%.3f");
  }
};

}  // namespace

std::string SvgEscaped(std::string_view raw) {
  const std::string text = report::ValidUtf8(raw);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') break;
        if (c == 0x7f) break;
        out += c;
    }
  }
  return out;
}

std::string WriteSvg(const Drawing& drawing) {
  SvgPainter p;
  Render(drawing, p);
  return std::move(p.out);
}

}  // namespace drawing
