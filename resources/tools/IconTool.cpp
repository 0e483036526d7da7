// quillet-icons: writes the program's installable icon as PNG files into a
// hicolor icon tree, or (with --preview) enlarged sheets of every picture
// for a look by eye.
//
//   quillet-icons FOLDER            FOLDER/hicolor/<n>x<n>/apps/quillet.png
//   quillet-icons --preview FOLDER  FOLDER/moon-*.png, badge.png, icons-*.png

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "report/MoonPicture.h"
#include "resources/Images.h"
#include "resources/tools/Png.h"

namespace {

inline constexpr int kInstalledSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// A sheet to paste enlarged pictures on, pixels 0xAARRGGBB, opaque.
struct Sheet {
  int width, height;
  std::vector<std::uint32_t> argb;
  Sheet(int w, int h, std::uint32_t background)
      : width(w), height(h), argb(static_cast<std::size_t>(w) * h, 0xff000000u | background) {}

  // Pastes w x h pixels of src (0xAARRGGBB) at (x, y), each `scale` times
  // larger, blended over what is there.
  void Paste(const std::vector<std::uint32_t>& src, int w, int h, int x, int y, int scale) {
    for (int sy = 0; sy < h * scale; ++sy)
      for (int sx = 0; sx < w * scale; ++sx) {
        if (x + sx >= width || y + sy >= height) continue;
        const std::uint32_t s = src[static_cast<std::size_t>(sy / scale) * w + sx / scale];
        std::uint32_t& d = argb[static_cast<std::size_t>(y + sy) * width + x + sx];
        const unsigned a = s >> 24;
        std::uint32_t out = 0xff000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
          const unsigned sc = (s >> shift) & 0xFFu, dc = (d >> shift) & 0xFFu;
          out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
        }
        d = out;
      }
  }
  bool Write(const std::string& path) const {
    return resources::tools::WritePng(path, width, height, argb);
  }
};

std::vector<std::uint32_t> Opaque(const platform::Bitmap& b) {
  std::vector<std::uint32_t> v(b.pixels);
  for (std::uint32_t& p : v) p |= 0xff000000u;
  return v;
}

bool WriteInstalled(const std::filesystem::path& folder) {
  bool ok = true;
  for (const int n : kInstalledSizes) {
    const std::string size = std::to_string(n) + "x" + std::to_string(n);
    const std::filesystem::path dir = folder / "hicolor" / size / "apps";
    std::filesystem::create_directories(dir);
    const resources::IconImage icon = resources::ProgramIcon(n);
    ok = resources::tools::WritePng((dir / "quillet.png").string(), n, n, icon.argb) && ok;
  }
  return ok;
}

bool WritePreview(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  bool ok = true;
  const platform::Bitmap& photo = resources::MoonPhotograph();

  Sheet moon(photo.width * 8, photo.height * 8, 0);
  moon.Paste(Opaque(photo), photo.width, photo.height, 0, 0, 8);
  ok = moon.Write((folder / "moon-photograph.png").string()) && ok;

  // The drawn 58 x 58 block at several phases, and 20 July at full moon.
  const double phases[] = {0.02, 0.08, 0.18, 0.25, 0.38, 0.5, 0.62, 0.75, 0.88, 0.95, 0.5};
  Sheet shaded(6 * 62 * 4, 2 * 62 * 4, 0x202020);
  for (int i = 0; i < 11; ++i) {
    platform::Bitmap b = photo;
    report::ShadeMoonPicture(b, "COLOR", 64, 32, 27, 28, phases[i], 7, i == 10 ? 20 : 1);
    platform::Bitmap block{58, 58, std::vector<std::uint32_t>(58 * 58)};
    for (int y = 0; y < 58; ++y)
      for (int x = 0; x < 58; ++x) block.At(x, y) = b.At(x + 2, y);
    shaded.Paste(Opaque(block), 58, 58, (i % 6) * 62 * 4, (i / 6) * 62 * 4, 4);
  }
  ok = shaded.Write((folder / "moon-phases.png").string()) && ok;

  const platform::Bitmap& badge = resources::BadgeBitmap();
  Sheet badgeSheet(badge.width * 12, badge.height * 12, 0);
  badgeSheet.Paste(Opaque(badge), badge.width, badge.height, 0, 0, 12);
  ok = badgeSheet.Write((folder / "badge.png").string()) && ok;

  // The thirty phase icons on a dark and on a light panel, at 16 and 32.
  for (const int size : {16, 32}) {
    const int scale = size == 16 ? 6 : 3, cell = size * scale + 8;
    Sheet icons(10 * cell, 6 * cell, 0x000000);
    for (int half = 0; half < 2; ++half) {
      const std::uint32_t panel = half == 0 ? 0x2b2b2b : 0xe8e8e8;
      for (int y = 0; y < 3 * cell; ++y)
        for (int x = 0; x < 10 * cell; ++x)
          icons.argb[static_cast<std::size_t>(half * 3 * cell + y) * icons.width + x] = 0xff000000u |
                                                                                        panel;
      for (int i = 0; i < 30; ++i) {
        const resources::IconImage icon = resources::PhaseIcon(i, size);
        icons.Paste(icon.argb, size, size, (i % 10) * cell + 4, (half * 3 + i / 10) * cell + 4, scale);
      }
    }
    ok = icons.Write((folder / ("icons-phase-" + std::to_string(size) + ".png")).string()) && ok;
  }

  // The program icon at every installed size, true size and enlarged.
  Sheet program(1200, 560, 0xd0d0d0);
  int x = 4, enlargedX = 4;
  for (const int n : kInstalledSizes) {
    const resources::IconImage icon = resources::ProgramIcon(n);
    program.Paste(icon.argb, n, n, x, 4, 1);
    x += n + 8;
    if (n > 48) continue;
    const int scale = n <= 24 ? 8 : 5;
    program.Paste(icon.argb, n, n, enlargedX, 270, scale);
    enlargedX += n * scale + 8;
  }
  ok = program.Write((folder / "icons-program.png").string()) && ok;
  return ok;
}

// resources/PictureData.cpp: the photograph and the badge at 1x and 2x as
// their drawing gives them, so the program need not draw them at start.
bool WritePictureData(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return false;
  std::fprintf(f,
               "// Written by quillet-icons --pictures (cmake --build build --target\n"
               "// update-pictures) from DrawMoonPhotograph and DrawBadge; do not edit.\n\n"
               "#include \"resources/PictureData.h\"\n\n#include <cstdint>\n\n"
               "namespace resources {\nnamespace {\n\n");
  struct Named {
    const char* name;
    platform::Bitmap b;
  };
  const Named pictures[] = {{"kPhoto1x", resources::DrawMoonPhotograph(1)},
                            {"kPhoto2x", resources::DrawMoonPhotograph(2)},
                            {"kBadge1x", resources::DrawBadge(1)},
                            {"kBadge2x", resources::DrawBadge(2)}};
  for (const Named& p : pictures) {
    std::fprintf(f, "constexpr std::uint32_t %s[%zu] = {", p.name, p.b.pixels.size());
    for (std::size_t i = 0; i < p.b.pixels.size(); ++i)
      std::fprintf(f, "%s0x%06x,", i % 10 == 0 ? "\n    " : " ", static_cast<unsigned>(p.b.pixels[i]));
    std::fprintf(f, "\n};\n\n");
  }
  std::fprintf(
      f,
      "template <std::size_t N>\nplatform::Bitmap Make(const std::uint32_t (&p)[N], int w, int h, int "
      "scale) {\n"
      "  return platform::Bitmap{w, h, std::vector<std::uint32_t>(p, p + N), scale};\n}\n\n"
      "}  // namespace\n\nplatform::Bitmap StoredPicture(StoredPictureId id) {\n  switch (id) {\n");
  const char* ids[] = {"kMoonPhotograph1x", "kMoonPhotograph2x", "kBadge1x", "kBadge2x"};
  for (std::size_t i = 0; i < 4; ++i)
    std::fprintf(f, "    case StoredPictureId::%s: return Make(%s, %d, %d, %d);\n", ids[i],
                 pictures[i].name, pictures[i].b.width, pictures[i].b.height, pictures[i].b.scale);
  std::fprintf(f, "  }\n  return {};\n}\n\n}  // namespace resources\n");
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--pictures") return WritePictureData(argv[2]) ? 0 : 1;
  if (argc == 3 && std::string(argv[1]) == "--preview") return WritePreview(argv[2]) ? 0 : 1;
  if (argc == 2 && argv[1][0] != '-') return WriteInstalled(argv[1]) ? 0 : 1;
  std::fprintf(
      stderr,
      "usage: quillet-icons FOLDER | quillet-icons --preview FOLDER | quillet-icons --pictures FILE\n");
  return 2;
}
