// Zone files and rule strings of any contents: never crash, never read past
// the end, and every offset read stays within a day and a quarter.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ZoneHistory.h"

namespace {

void Check(const platform::ZoneHistory& zone) {
  for (std::int64_t t : {-5000000000LL, 0LL, 1800000000LL, 40000000000LL}) {
    const platform::ZoneOffset o = zone.At(t);
    if (o.utcOffsetSeconds < -30 * 3600 || o.utcOffsetSeconds > 30 * 3600) std::abort();
    const std::int64_t u = zone.FirstInstantAtOrAfterLocal(t);
    if (u + zone.At(u).utcOffsetSeconds < t) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto zone = platform::ZoneHistory::FromZoneFile(text)) Check(*zone);
  if (const auto rule = platform::ReadPosixZoneRule(text)) Check(platform::ZoneHistory::FromRule(*rule));
  return 0;
}
