#include "chart/SvgWriter.h"

#include <cstdio>

#include "report/SafeText.h"

namespace chart {
namespace {

constexpr double kTopToBaselineEm = 0.78;
constexpr double kMiddleToBaselineEm = 0.36;
constexpr double kBottomToBaselineEm = -0.22;

class SvgPainter final : public Painter {
 public:
  std::string out;

  void Begin(const Drawing& d) override {
    out.reserve(64 * 1024);
    Printf(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%d\" height=\"%d\" "
        "viewBox=\"0 0 %d %d\" role=\"img\"",
        d.width, d.height, d.width, d.height);
    for (const auto& [name, value] : d.data) out += " data-" + name + "=\"" + SvgEscaped(value) + "\"";
    out += ">\n<title>" + SvgEscaped(d.title) + "</title>\n<desc>" + SvgEscaped(d.description) +
           "</desc>\n";
    Printf(
        "<defs><clipPath id=\"plot\"><rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" "
        "height=\"%.2f\"/></clipPath></defs>\n",
        d.plot.x, d.plot.y, d.plot.width, d.plot.height);
    Printf("<rect width=\"%d\" height=\"%d\" fill=\"%s\"/>\n", d.width, d.height,
           Colour(d.background).c_str());
    out += "<g font-family=\"DejaVu Sans, Verdana, sans-serif\">\n";
  }
  void End() override { out += "</g>\n</svg>\n"; }

  void FillRect(const RectItem& r) override {
    Printf("<rect class=\"%s\" x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" fill=\"%s\"",
           RoleKey(r.role), r.box.x, r.box.y, r.box.width, r.box.height, Colour(r.fill).c_str());
    Data(r.data);
    out += "/>\n";
  }
  void DrawLine(const LineItem& l) override {
    Printf(
        "<line class=\"%s\" x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" stroke=\"%s\" "
        "stroke-width=\"%.2f\"",
        RoleKey(l.role), l.from.x, l.from.y, l.to.x, l.to.y, Colour(l.colour).c_str(), l.width);
    if (l.dashed) Printf(" stroke-dasharray=\"%.2f %.2f\"", 3 * l.width, 3 * l.width);
    Data(l.data);
    out += "/>\n";
  }
  void DrawPolyline(const PolylineItem& p) override {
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
  void FillPolygon(const PolygonItem& p) override {
    Printf("<polygon class=\"%s\" fill=\"%s\" points=\"", RoleKey(p.role), Colour(p.fill).c_str());
    Points(p.points);
    out += "\"";
    Data(p.data);
    out += "/>\n";
  }
  void DrawText(const TextItem& t) override {
    static const char* const anchors[] = {"start", "middle", "end"};
    double y = t.at.y;
    switch (t.vAnchor) {
      case VAnchor::Top: y += kTopToBaselineEm * t.size; break;
      case VAnchor::Middle: y += kMiddleToBaselineEm * t.size; break;
      case VAnchor::Baseline: break;
      case VAnchor::Bottom: y += kBottomToBaselineEm * t.size; break;
    }
    Printf("<text class=\"%s\" x=\"%.2f\" y=\"%.2f\" font-size=\"%.2f\" text-anchor=\"%s\" fill=\"%s\"",
           RoleKey(t.role), t.at.x, y, t.size, anchors[static_cast<int>(t.hAnchor)],
           Colour(t.colour).c_str());
    if (t.bold) out += " font-weight=\"bold\"";
    Data(t.data);
    out += ">" + SvgEscaped(t.text) + "</text>\n";
  }
  void DrawDisc(const DiscItem& d) override {
    out += "<g class=\"disc\"";
    Data(d.data);
    out += ">";
    Printf("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"%s\"/>", d.centre.x, d.centre.y, d.radius,
           Colour(d.dark).c_str());
    if (d.illuminatedFraction >= 1.0) {
      Printf("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"%s\"/>", d.centre.x, d.centre.y,
             d.radius, Colour(d.lit).c_str());
    } else if (const std::vector<Point> lit = LitOutline(d); !lit.empty()) {
      Printf("<polygon fill=\"%s\" points=\"", Colour(d.lit).c_str());
      Points(lit);
      out += "\"/>";
    }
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
  static std::string Colour(Rgb c) {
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

}  // namespace chart
