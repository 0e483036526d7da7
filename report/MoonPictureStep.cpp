#include "astro/Calendar.h"
#include "report/EventGroups.h"
#include "report/MoonPicture.h"

namespace report {
namespace {

// Where and how large the report draws its two bitmaps.
inline constexpr int kPhotoWidth = 64;        // W of "COLOR"
inline constexpr int kDiscCentreColumn = 32;  // cx
inline constexpr int kDiscRadius = 27;        // R, pixels
inline constexpr int kDiscCentreRow = 28;     // cy
inline constexpr int kBadgeRow = 19;          // y = 19 x lineHeight
inline constexpr int kBadgeWidth = 18;        // pixels
inline constexpr int kBadgeHeight = 16;       // pixels

// The letters of every painted line that reaches into the square, over the
// picture, in the colours they were painted in.
void OverlayLines(Pass& pass, const LineCache& cache) {
  for (int row = 1; row <= kReportRows; ++row) {
    const CachedLine& line = cache.rows[static_cast<std::size_t>(row)];
    if (line.text.empty() ||
        !pass.picture.Meets(line.x, pass.rowY(row), line.extent.width, pass.lineHeight))
      continue;
    pass.canvas.SetTextColor(line.colour);
    pass.canvas.TextOverlay(line.x, pass.rowY(row), line.text);
  }
}

}  // namespace

bool PictureTurned(const ReportEngine& engine) {
  return engine.moonAsSeen && engine.observer.latitude < 0.0;
}

void PlaceMoonPicture(Pass& pass) {
  pass.picture = PictureSquare{pass.pictureX, kReportPictureY, kMoonPictureSide};
}

void DrawMoonPictureStep(Pass& pass) {
  ReportEngine& engine = pass.engine;
  PictureLayer& layer = engine.picture;
  const double p = engine.values.phase.phaseFraction;
  const PictureSquare& square = pass.picture;

  // The shaded photograph, or nothing near new moon; on a canvas that shows
  // finer pictures, the photograph drawn at twice the resolution, shaded by
  // the same rule in its own pixels (every row of its disc covered).
  const int s = pass.canvas.PictureScale() >= 2 && engine.moonPhoto2x != nullptr ? 2 : 1;
  const int W = kPhotoWidth * s, cx = kDiscCentreColumn * s;
  const int R = s == 2 ? 2 * kDiscRadius + 1 : kDiscRadius, cy = kDiscCentreRow * s;
  const bool drawn = engine.moonPhoto != nullptr && p >= kMoonPictureNewLimit &&
                     p <= kMoonPictureOldLimit;
  const bool mark = pass.utDate.month == kLandingMonth && pass.utDate.day == kLandingDay;
  // As in the sky now: the angle of the last drawing kept until the Moon's
  // tilt moved by more than a few degrees.
  const bool sky = engine.moonAsSeen && engine.moonTurnDeg != nullptr;
  const bool turned = !sky && PictureTurned(engine);
  double turnDeg = 0.0;
  if (sky && drawn) {
    const double jd = astro::CalendarToJulian(pass.utDate.year, pass.utDate.month - 1, pass.utDate.day,
                                              pass.utTime.hour, pass.utTime.minute, pass.utTime.second);
    const double now = engine.moonTurnDeg(jd);
    turnDeg = layer.valid && layer.photo && !TiltMoved(layer.turnDeg, now) ? layer.turnDeg : now;
  }
  // The shading is made again only when what it is made of changed (a pass
  // a second mostly finds the same spans).
  std::vector<LitSpan> spans = drawn ? LitSpans(cx, R, p) : std::vector<LitSpan>{};
  const bool sameShading = layer.valid && layer.photo && drawn && layer.scale == s &&
                           layer.mark == mark && layer.turned == turned && layer.turnDeg == turnDeg &&
                           layer.spans == spans;
  bool photo = false;
  if (sameShading) {
    photo = true;
  } else if (engine.moonPhoto != nullptr) {
    pass.shaded = s == 2 ? *engine.moonPhoto2x : *engine.moonPhoto;
    photo =
        ShadeMoonPicture(pass.shaded, "COLOR", W, cx, R, cy, p, pass.utDate.month, pass.utDate.day, s);
    // Seen from south of the equator: turned about the disc's centre, the
    // 20 July mark with it (it marks a place on the surface).
    if (photo && turned) pass.shaded = TurnPicture(pass.shaded, 2 * cx - 1, 2 * cy + s - 1);
    if (photo && sky) pass.shaded = RotatePicture(pass.shaded, 2 * cx - 1, 2 * cy + s - 1, turnDeg);
  }
  const bool repaint = pass.forceAll || !layer.valid || photo != layer.photo || pass.textMetPicture ||
                       (photo && !sameShading && pass.shaded.pixels != layer.last.pixels);
  if (repaint) {
    // The square holds the picture, or the window's black where there is
    // none, and the letters of any line reaching into it stay on top.
    pass.canvas.SetClip(square.x, square.y, square.side, square.side);
    if (photo) {
      if (!sameShading) layer.last = std::move(pass.shaded);
      pass.canvas.CopyBitmap(layer.last, kMoonPictureSourceX * s, 0, kMoonPictureSide * s,
                             kMoonPictureSide * s, square.x, square.y);
    } else {
      pass.canvas.FillRect(square.x, square.y, square.side, square.side);
    }
    OverlayLines(pass, engine.column1);
    OverlayLines(pass, engine.column2);
    pass.canvas.ClearClip();
    layer.valid = true;
    layer.photo = photo;
  } else if (photo && !sameShading) {
    layer.last = std::move(pass.shaded);  // the same pixels, made of other spans
  }
  layer.spans = std::move(spans);
  layer.mark = mark;
  layer.scale = s;
  layer.turned = turned;
  layer.turnDeg = turnDeg;
  if (engine.badge != nullptr && (pass.forceAll || !layer.badgeDrawn)) {
    const platform::Bitmap& badge = s == 2 && engine.badge2x != nullptr ? *engine.badge2x
                                                                        : *engine.badge;
    DrawBitmap(pass.canvas, badge, kBadgeWidth * badge.scale, kBadgeHeight * badge.scale, square.x,
               kBadgeRow * pass.lineHeight);
    layer.badgeDrawn = true;
  }
}

}  // namespace report
