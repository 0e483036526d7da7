// quillet-ico: writes the program icon (icons 131 and 171) as a Windows .ico
// file from the program's own drawing code, for the resource compiler.
// Built with the build machine's compiler and run during the Windows build.
//
//   quillet-ico OUTPUT.ico
//
// Each size is a 32-bit image with alpha (BITMAPINFOHEADER, rows bottom-up,
// height doubled for the mask that follows, as the format has it) and an
// all-zero AND mask: the alpha channel carries the transparency.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "resources/Images.h"

namespace {

constexpr int kSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};  // pixels

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

// One icon image: header, colour rows bottom-up (B, G, R, A), mask rows.
std::vector<std::uint8_t> IconData(const resources::IconImage& icon) {
  const int n = icon.size;
  const int maskStride = ((n + 31) / 32) * 4;  // bytes per mask row
  std::vector<std::uint8_t> out;
  Put32(out, 40);                                                      // biSize
  Put32(out, static_cast<std::uint32_t>(n));                           // biWidth
  Put32(out, static_cast<std::uint32_t>(2 * n));                       // biHeight: colour + mask
  Put16(out, 1);                                                       // biPlanes
  Put16(out, 32);                                                      // biBitCount
  Put32(out, 0);                                                       // biCompression: BI_RGB
  Put32(out, static_cast<std::uint32_t>(n * n * 4 + maskStride * n));  // biSizeImage
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  for (int y = n - 1; y >= 0; --y)
    for (int x = 0; x < n; ++x) {
      const std::uint32_t argb = icon.argb[static_cast<std::size_t>(y) * n + x];
      out.push_back(static_cast<std::uint8_t>(argb & 0xff));
      out.push_back(static_cast<std::uint8_t>((argb >> 8) & 0xff));
      out.push_back(static_cast<std::uint8_t>((argb >> 16) & 0xff));
      out.push_back(static_cast<std::uint8_t>(argb >> 24));
    }
  out.insert(out.end(), static_cast<std::size_t>(maskStride * n), 0);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillet-ico OUTPUT.ico\n");
    return 2;
  }
  std::vector<std::vector<std::uint8_t>> images;
  for (const int n : kSizes) images.push_back(IconData(resources::ProgramIcon(n)));

  std::vector<std::uint8_t> file;
  Put16(file, 0);  // reserved
  Put16(file, 1);  // type: icon
  Put16(file, static_cast<unsigned>(images.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int n = kSizes[i];
    file.push_back(static_cast<std::uint8_t>(n >= 256 ? 0 : n));  // width (0 = 256)
    file.push_back(static_cast<std::uint8_t>(n >= 256 ? 0 : n));  // height
    file.push_back(0);                                            // palette colours
    file.push_back(0);                                            // reserved
    Put16(file, 1);                                               // planes
    Put16(file, 32);                                              // bits per pixel
    Put32(file, static_cast<std::uint32_t>(images[i].size()));
    Put32(file, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());

  std::FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  if (std::fclose(f) != 0 || !ok) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
