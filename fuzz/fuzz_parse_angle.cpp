// ParseAngle on any text: never crashes, always finite and within the
// largest the fields can hold (999 + 99/60 + 99/3600 degrees).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "location/Angle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const double v = location::ParseAngle(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!std::isfinite(v) || std::fabs(v) > 1000.7) std::abort();
  return 0;
}
