#include "resources/Images.h"

namespace resources {
namespace {

platform::Bitmap Filled(int w, int h, std::uint32_t rgb) {
  platform::Bitmap b;
  b.width = w;
  b.height = h;
  b.pixels.assign(static_cast<std::size_t>(w) * h, rgb);
  return b;
}

IconImage Square(int size, std::uint32_t argb) {
  IconImage i;
  i.size = size;
  i.argb.assign(static_cast<std::size_t>(size) * size, argb);
  return i;
}

}  // namespace

// Placeholders until the pictures are drawn.
const platform::Bitmap& MoonPhotograph() {
  static const platform::Bitmap photo = Filled(kMoonPhotoWidth, kMoonPhotoHeight, 0x808080);
  return photo;
}

const platform::Bitmap& BadgeBitmap() {
  static const platform::Bitmap badge = Filled(kBadgeWidth, kBadgeHeight, 0xc00000);
  return badge;
}

IconImage PhaseIcon(int, int size) { return Square(size, 0xff808080); }
IconImage WindowIcon(int size) { return Square(size, 0xff808080); }
IconImage ProgramIcon(int size) { return Square(size, 0xff808080); }

}  // namespace resources
