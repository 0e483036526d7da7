#pragma once
// A minimal PNG writer: 8-bit RGBA, no filtering, the image data in stored
// (uncompressed) deflate blocks, so it needs no compression library.

#include <cstdint>
#include <string>
#include <vector>

namespace resources::tools {

// Writes width x height pixels 0xAARRGGBB (row 0 at the top) to `path`.
// Returns false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& argb);

}  // namespace resources::tools
