#include "ui-win32/DrawingGdi.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <variant>
#include <vector>

#include "report/Contrast.h"
#include "ui-win32/Text.h"
#include "ui-win32/SystemHeaders.h"

namespace win32ui {
namespace {

using drawing::Colour;

COLORREF Ref(Colour c) { return RGB(c.r, c.g, c.b); }
Colour FromRef(COLORREF c) { return Colour{GetRValue(c), GetGValue(c), GetBValue(c)}; }

// A pen or brush made for one item and deleted after it.
template <typename Handle>
struct Owned {
  Handle h;
  explicit Owned(Handle handle) : h(handle) {}
  ~Owned() {
    if (h != nullptr) DeleteObject(h);
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
};

class GdiPainter final : public drawing::Painter {
 public:
  GdiPainter(HDC dc, double scale, int ox, int oy, const shell::SystemColours* contrast)
      : dc_(dc), scale_(scale), ox_(ox), oy_(oy), contrast_(contrast) {}
  ~GdiPainter() override {
    for (auto& [key, font] : fonts_) DeleteObject(font);
  }
  GdiPainter(const GdiPainter&) = delete;
  GdiPainter& operator=(const GdiPainter&) = delete;

  void DrawRect(const drawing::Rect& r) override {
    const RECT box = Box(r.x, r.y, r.x + r.width, r.y + r.height);
    if (r.filled) {
      Owned<HBRUSH> brush(CreateSolidBrush(Ref(shell::ShownColour(r.role, r.fill, contrast_))));
      FillRect(dc_, &box, brush.h);
    }
    if (r.strokeWidth > 0) {
      // Inside the box, as FrameRect draws it.
      Owned<HPEN> pen(MakePen(shell::ShownColour(r.role, r.stroke, contrast_), r.strokeWidth, false, 0,
                              PS_INSIDEFRAME));
      const HGDIOBJ oldPen = SelectObject(dc_, pen.h);
      const HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
      Rectangle(dc_, box.left, box.top, box.right, box.bottom);
      SelectObject(dc_, oldBrush);
      SelectObject(dc_, oldPen);
    }
  }

  void DrawCircle(const drawing::Circle& c) override {
    const RECT box = Box(c.cx - c.r, c.cy - c.r, c.cx + c.r, c.cy + c.r);
    if (c.filled) {
      Owned<HBRUSH> brush(CreateSolidBrush(Ref(shell::ShownColour(c.role, c.fill, contrast_))));
      const HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
      const HGDIOBJ oldBrush = SelectObject(dc_, brush.h);
      Ellipse(dc_, box.left, box.top, box.right + 1, box.bottom + 1);
      SelectObject(dc_, oldBrush);
      SelectObject(dc_, oldPen);
    }
    if (c.strokeWidth > 0) {
      // The outline centred on the circle, as the SVG writer draws it.
      Owned<HPEN> pen(
          MakePen(shell::ShownColour(c.role, c.stroke, contrast_), c.strokeWidth, c.dashed, c.r / 2, 0));
      const HGDIOBJ oldPen = SelectObject(dc_, pen.h);
      const HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
      Ellipse(dc_, box.left, box.top, box.right, box.bottom);
      SelectObject(dc_, oldBrush);
      SelectObject(dc_, oldPen);
    }
  }

  void PutText(const drawing::Text& t) override {
    if (t.text.empty() || t.size <= 0) return;
    const int height = std::max(1, static_cast<int>(std::lround(t.size * scale_)));
    const std::wstring text = Widen(t.text);
    const HGDIOBJ oldFont = SelectObject(dc_, Font(height, t.bold));
    UINT align = TA_NOUPDATECP;
    align |= t.anchor == drawing::Anchor::Middle ? TA_CENTER
             : t.anchor == drawing::Anchor::End  ? TA_RIGHT
                                                 : TA_LEFT;
    int y = Y(t.y);
    switch (t.vAnchor) {
      case drawing::VAnchor::Top: align |= TA_TOP; break;
      case drawing::VAnchor::Baseline: align |= TA_BASELINE; break;
      case drawing::VAnchor::Bottom: align |= TA_BOTTOM; break;
      case drawing::VAnchor::Middle: {
        // Half the font's height above the point, from the top.
        TEXTMETRICW m{};
        GetTextMetricsW(dc_, &m);
        align |= TA_TOP;
        y -= m.tmHeight / 2;
        break;
      }
    }
    const UINT oldAlign = SetTextAlign(dc_, align);
    const int oldMode = SetBkMode(dc_, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc_, Ref(shell::ShownColour(t.role, t.colour, contrast_)));
    ExtTextOutW(dc_, X(t.x), y, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    SetTextColor(dc_, oldColour);
    SetBkMode(dc_, oldMode);
    SetTextAlign(dc_, oldAlign);
    SelectObject(dc_, oldFont);
  }

  void DrawDisc(const drawing::Disc& d) override {
    const shell::DiscColours colours = shell::ShownColours(d, contrast_);
    const RECT box = Box(d.cx - d.r, d.cy - d.r, d.cx + d.r, d.cy + d.r);
    const HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
    {
      Owned<HBRUSH> dark(CreateSolidBrush(Ref(colours.dark)));
      const HGDIOBJ oldBrush = SelectObject(dc_, dark.h);
      Ellipse(dc_, box.left, box.top, box.right + 1, box.bottom + 1);
      SelectObject(dc_, oldBrush);
    }
    const std::vector<drawing::Point> outline = drawing::LitOutline(d);
    if (!outline.empty()) {
      std::vector<POINT> points;
      points.reserve(outline.size());
      for (const drawing::Point& p : outline) points.push_back({X(p.x), Y(p.y)});
      Owned<HBRUSH> lit(CreateSolidBrush(Ref(colours.lit)));
      const HGDIOBJ oldBrush = SelectObject(dc_, lit.h);
      Polygon(dc_, points.data(), static_cast<int>(points.size()));
      SelectObject(dc_, oldBrush);
    }
    SelectObject(dc_, oldPen);
    if (d.rimWidth > 0) {
      Owned<HPEN> pen(MakePen(colours.rim, d.rimWidth, false, 0, 0));
      const HGDIOBJ old = SelectObject(dc_, pen.h);
      const HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
      Ellipse(dc_, box.left, box.top, box.right, box.bottom);
      SelectObject(dc_, oldBrush);
      SelectObject(dc_, old);
    }
  }

  void DrawLine(const drawing::Line& l) override {
    Owned<HPEN> pen(MakePen(Shown(l.role, l.colour), l.width, l.dashed, 3 * l.width, 0));
    const HGDIOBJ old = SelectObject(dc_, pen.h);
    MoveToEx(dc_, X(l.from.x), Y(l.from.y), nullptr);
    LineTo(dc_, X(l.to.x), Y(l.to.y));
    SelectObject(dc_, old);
  }

  void DrawPolyline(const drawing::Polyline& l) override {
    if (l.points.size() < 2) return;
    Owned<HPEN> pen(MakePen(Shown(l.role, l.colour), l.width, l.dashed, 3 * l.width, 0,
                            PS_ENDCAP_ROUND | PS_JOIN_ROUND));
    const HGDIOBJ old = SelectObject(dc_, pen.h);
    const std::vector<POINT> points = Points(l.points);
    Polyline(dc_, points.data(), static_cast<int>(points.size()));
    SelectObject(dc_, old);
  }

  void FillPolygon(const drawing::Polygon& g) override {
    if (g.points.size() < 3) return;
    Owned<HBRUSH> brush(CreateSolidBrush(Ref(Shown(g.role, g.fill))));
    const HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
    const HGDIOBJ oldBrush = SelectObject(dc_, brush.h);
    const std::vector<POINT> points = Points(g.points);
    Polygon(dc_, points.data(), static_cast<int>(points.size()));
    SelectObject(dc_, oldBrush);
    SelectObject(dc_, oldPen);
  }

  void SetClip(const drawing::Box& b) override {
    saved_ = SaveDC(dc_);
    IntersectClipRect(dc_, X(b.x), Y(b.y), X(b.Right()), Y(b.Bottom()));
  }
  void ClearClip() override {
    if (saved_ != 0) RestoreDC(dc_, saved_);
    saved_ = 0;
  }

 private:
  Colour Shown(drawing::Role role, Colour own) const { return shell::ShownColour(role, own, contrast_); }
  std::vector<POINT> Points(const std::vector<drawing::Point>& in) const {
    std::vector<POINT> out;
    out.reserve(in.size());
    for (const drawing::Point& p : in) out.push_back({X(p.x), Y(p.y)});
    return out;
  }
  int X(double x) const { return ox_ + static_cast<int>(std::lround(x * scale_)); }
  int Y(double y) const { return oy_ + static_cast<int>(std::lround(y * scale_)); }
  RECT Box(double left, double top, double right, double bottom) const {
    return RECT{X(left), Y(top), X(right), Y(bottom)};
  }
  // A solid or dashed pen `width` list units wide (at least a pixel).
  HPEN MakePen(Colour c, double width, bool dashed, double dash, DWORD extra,
               DWORD ends = PS_ENDCAP_FLAT | PS_JOIN_MITER) const {
    const DWORD pixels = static_cast<DWORD>(std::max(1L, std::lround(width * scale_)));
    LOGBRUSH brush{BS_SOLID, Ref(c), 0};
    if (!dashed) return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | ends | extra, pixels, &brush, 0, nullptr);
    const DWORD step = static_cast<DWORD>(std::max(1L, std::lround(dash * scale_)));
    const DWORD style[2] = {step, step};
    return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | ends | extra, pixels, &brush, 2, style);
  }
  HFONT Font(int height, bool bold) {
    const auto key = std::make_pair(height, bold);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const HFONT font = CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Segoe UI");
    fonts_.emplace(key, font);
    return font;
  }

  HDC dc_;
  double scale_;
  int ox_, oy_;
  const shell::SystemColours* contrast_;
  std::map<std::pair<int, bool>, HFONT> fonts_;
  int saved_ = 0;
};

}  // namespace

void PaintDrawing(HDC__* dc, const drawing::Drawing& drawing, double scale, int originX, int originY,
                  const shell::SystemColours* contrast) {
  GdiPainter paint(dc, scale, originX, originY, contrast);
  drawing::Render(drawing, paint);
}

shell::SystemColours SystemColoursNow() {
  HIGHCONTRASTW hc{};
  hc.cbSize = sizeof hc;
  const bool theme = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) != FALSE &&
                     (hc.dwFlags & HCF_HIGHCONTRASTON) != 0;
  if (theme)
    return {FromRef(GetSysColor(COLOR_WINDOW)), FromRef(GetSysColor(COLOR_WINDOWTEXT)),
            FromRef(GetSysColor(COLOR_HIGHLIGHT))};
  // Chosen without the system's theme: on black as the report, the
  // highlight lifted to 7:1.
  const Colour h = FromRef(GetSysColor(COLOR_HIGHLIGHT));
  const platform::Rgb lifted = report::HighContrastColour({h.r, h.g, h.b});
  return {{0, 0, 0}, {255, 255, 255}, {lifted.r, lifted.g, lifted.b}};
}

}  // namespace win32ui
