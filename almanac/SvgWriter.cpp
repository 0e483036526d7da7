#include "almanac/SvgWriter.h"

#include <cmath>
#include <cstdio>

namespace report::drawing {
namespace {

// A coordinate or length: three decimals, trailing zeros dropped, never "-0".
std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", v);
  std::string s = b;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string Hex(Colour c) {
  char b[8];
  std::snprintf(b, sizeof b, "#%02x%02x%02x", c.r, c.g, c.b);
  return b;
}

std::string Escaped(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (const char ch : s) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // No control character reaches the document (XML 1.0 refuses most).
        if (static_cast<unsigned char>(ch) < 0x20) out += ' ';
        else out += ch;
    }
  }
  return out;
}

const char* RoleKey(Role r) {
  switch (r) {
    case Role::Paper: return "paper";
    case Role::Ink: return "ink";
    case Role::Muted: return "muted";
    case Role::Today: return "today";
    case Role::Accent: return "accent";
    case Role::MoonLit: return "moon-lit";
    case Role::MoonDark: return "moon-dark";
    case Role::Phase: return "phase";
    case Role::Season: return "season";
    case Role::Apsis: return "apsis";
    case Role::Super: return "super";
    case Role::Blue: return "blue";
    case Role::Eclipse: return "eclipse";
  }
  return "";
}

std::string Paint(bool filled, Colour fill, double strokeWidth, Colour stroke) {
  std::string s = " fill=\"" + (filled ? Hex(fill) : std::string("none")) + "\"";
  if (strokeWidth > 0) s += " stroke=\"" + Hex(stroke) + "\" stroke-width=\"" + Num(strokeWidth) + "\"";
  return s;
}

void Write(std::string& out, const Rect& r) {
  out += "<rect class=\"" + std::string(RoleKey(r.role)) + "\" x=\"" + Num(r.x) + "\" y=\"" + Num(r.y) +
         "\" width=\"" + Num(r.width) + "\" height=\"" + Num(r.height) + "\"" +
         Paint(r.filled, r.fill, r.strokeWidth, r.stroke) + "/>\n";
}

void Write(std::string& out, const Circle& c) {
  out += "<circle class=\"" + std::string(RoleKey(c.role)) + "\" cx=\"" + Num(c.cx) + "\" cy=\"" +
         Num(c.cy) + "\" r=\"" + Num(c.r) + "\"" + Paint(c.filled, c.fill, c.strokeWidth, c.stroke);
  if (c.dashed) out += " stroke-dasharray=\"" + Num(c.r * 0.5) + " " + Num(c.r * 0.3) + "\"";
  out += "/>\n";
}

void Write(std::string& out, const Text& t) {
  static const char* const kAnchors[3] = {"start", "middle", "end"};
  out += "<text class=\"" + std::string(RoleKey(t.role)) + "\" x=\"" + Num(t.x) + "\" y=\"" + Num(t.y) +
         "\" font-size=\"" + Num(t.size) + "\" text-anchor=\"" + kAnchors[static_cast<int>(t.anchor)] +
         "\" fill=\"" + Hex(t.colour) + "\"" + (t.bold ? " font-weight=\"bold\"" : "") + ">" +
         Escaped(t.text) + "</text>\n";
}

void Write(std::string& out, const Disc& d) {
  char lit[16];
  std::snprintf(lit, sizeof lit, "%.4f", d.litFraction);
  out += "<g class=\"moon\" data-date=\"" + Escaped(d.date) + "\" data-lit=\"" + lit +
         "\" data-phase=\"" + Escaped(d.phase) + "\">";
  out += "<circle cx=\"" + Num(d.cx) + "\" cy=\"" + Num(d.cy) + "\" r=\"" + Num(d.r) + "\" fill=\"" +
         Hex(d.dark) + "\"/>";
  const double k = std::fmin(std::fmax(d.litFraction, 0.0), 1.0);
  if (k > 0.0) {
    // The lit limb from the top round to the bottom, then the terminator
    // (half an ellipse) back: it bulges toward the lit side for a crescent.
    const int limbSweep = d.waxing ? 1 : 0;
    const int terminatorSweep = (k < 0.5) == d.waxing ? 0 : 1;
    const std::string top = Num(d.cx) + "," + Num(d.cy - d.r);
    const std::string bottom = Num(d.cx) + "," + Num(d.cy + d.r);
    const std::string r = Num(d.r);
    out += "<path d=\"M" + top + " A" + r + "," + r + " 0 0 " + std::to_string(limbSweep) + " " +
           bottom + " A" + Num(std::fabs(1.0 - 2.0 * k) * d.r) + "," + r + " 0 0 " +
           std::to_string(terminatorSweep) + " " + top + "Z\" fill=\"" + Hex(d.lit) + "\"";
    if (d.turnDeg != 0.0)
      out += " transform=\"rotate(" + Num(d.turnDeg) + " " + Num(d.cx) + " " + Num(d.cy) + ")\"";
    out += "/>";
  }
  if (d.rimWidth > 0)
    out += "<circle cx=\"" + Num(d.cx) + "\" cy=\"" + Num(d.cy) + "\" r=\"" + Num(d.r) +
           "\" fill=\"none\" stroke=\"" + Hex(d.rim) + "\" stroke-width=\"" + Num(d.rimWidth) + "\"/>";
  out += "</g>\n";
}

}  // namespace

std::string WriteSvg(const Drawing& d) {
  std::string out;
  out.reserve(256 + d.items.size() * 160);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Num(d.width) + d.units +
         "\" height=\"" + Num(d.height) + d.units + "\" viewBox=\"0 0 " + Num(d.width) + " " +
         Num(d.height) + "\" font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\">\n";
  out += "<title>" + Escaped(d.title) + "</title>\n";
  for (const Item& item : d.items) std::visit([&](const auto& x) { Write(out, x); }, item);
  out += "</svg>\n";
  return out;
}

}  // namespace report::drawing
