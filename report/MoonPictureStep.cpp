#include "report/EventGroups.h"
#include "report/MoonPicture.h"

namespace report {
namespace {

// Where and how large the report draws its two bitmaps.
inline constexpr int kPhotoWidth = 64;       // W of "COLOR"
inline constexpr int kDiscCentreColumn = 32; // cx
inline constexpr int kDiscRadius = 27;       // R, pixels
inline constexpr int kDiscCentreRow = 28;    // cy
inline constexpr int kBadgeRow = 19;         // y = 19 x lineHeight
inline constexpr int kBadgeWidth = 18;       // pixels
inline constexpr int kBadgeHeight = 16;      // pixels

}  // namespace

void DrawMoonPictureStep(Pass& pass) {
  const ReportEngine& engine = pass.engine;
  const int x = kReportPictureColumn * pass.charW;
  if (engine.moonPhoto != nullptr)
    DrawMoonPicture(pass.canvas, *engine.moonPhoto, "COLOR", kPhotoWidth, kDiscCentreColumn,
                    kDiscRadius, kDiscCentreRow, x, kReportPictureY, engine.values.phase.phaseFraction,
                    pass.utDate.month, pass.utDate.day);
  if (engine.badge != nullptr)
    DrawBitmap(pass.canvas, *engine.badge, kBadgeWidth, kBadgeHeight, x,
               kBadgeRow * pass.lineHeight);
}

}  // namespace report
