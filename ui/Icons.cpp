#include "ui/Icons.h"

#include <QImage>
#include <array>

#include "resources/Images.h"

namespace ui {
namespace {

constexpr std::array<int, 7> kSizes = {16, 22, 24, 32, 44, 48, 64};  // pixels, 2x of the small ones too

QImage ToImage(const resources::IconImage& icon) {
  QImage image(icon.size, icon.size, QImage::Format_ARGB32);
  for (int y = 0; y < icon.size; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < icon.size; ++x) line[x] = icon.argb[static_cast<std::size_t>(y) * icon.size + x];
  }
  return image;
}

template <typename Make>
QIcon MakeIcon(Make make) {
  QIcon icon;
  for (const int size : kSizes) icon.addPixmap(QPixmap::fromImage(ToImage(make(size))));
  return icon;
}

}  // namespace

QIcon PhaseQIcon(int index) {
  static std::array<QIcon, resources::kPhaseIconCount> cache;
  if (index < 0 || index >= resources::kPhaseIconCount) return WindowQIcon();
  QIcon& icon = cache[static_cast<std::size_t>(index)];
  if (icon.isNull()) icon = MakeIcon([index](int size) { return resources::PhaseIcon(index, size); });
  return icon;
}

QIcon WindowQIcon() {
  static const QIcon icon = MakeIcon([](int size) { return resources::WindowIcon(size); });
  return icon;
}

QPixmap ProgramPixmap(int size) { return QPixmap::fromImage(ToImage(resources::ProgramIcon(size))); }

}  // namespace ui
