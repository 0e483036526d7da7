#include "platform/WindowPosition.h"

#include <algorithm>
#include <cstdint>

namespace platform {

SettingsBytes EncodeWindowPosition(WindowPosition p) {
  SettingsBytes b;
  for (const int v : {p.x, p.y}) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  return b;
}

std::optional<WindowPosition> DecodeWindowPosition(const SettingsBytes& b) {
  if (b.size() != 8) return std::nullopt;
  auto at = [&b](std::size_t i) {
    return static_cast<int>(
        static_cast<std::int32_t>(std::uint32_t{b[i]} | std::uint32_t{b[i + 1]} << 8 |
                                  std::uint32_t{b[i + 2]} << 16 | std::uint32_t{b[i + 3]} << 24));
  };
  return WindowPosition{at(0), at(4)};
}

WindowPosition PlaceInside(WindowPosition p, int width, int height, ScreenRect area) {
  auto fit = [](int at, int length, int low, int span) {
    if (length >= span) return low;
    return std::clamp(at, low, low + span - length);
  };
  return {fit(p.x, width, area.x, area.width), fit(p.y, height, area.y, area.height)};
}

bool OnSomeScreen(WindowPosition p, int width, int height, const std::vector<ScreenRect>& screens) {
  const long long needW = std::min(width, kMinVisiblePixels),
                  needH = std::min(height, kMinVisiblePixels);
  for (const ScreenRect& s : screens) {
    const long long left = std::max<long long>(p.x, s.x);
    const long long right =
        std::min<long long>(static_cast<long long>(p.x) + width, static_cast<long long>(s.x) + s.width);
    const long long top = std::max<long long>(p.y, s.y);
    const long long bottom = std::min<long long>(static_cast<long long>(p.y) + height,
                                                 static_cast<long long>(s.y) + s.height);
    if (right - left >= needW && bottom - top >= needH && needW > 0 && needH > 0) return true;
  }
  return false;
}

namespace {

std::optional<WindowPosition> ReadPair(SettingsStore& store, std::string_view name) {
  if (!store.OpenKey(false)) return std::nullopt;
  const std::optional<SettingsBytes> b = store.QueryValue(name, 16);
  store.CloseKey();
  if (!b) return std::nullopt;
  return DecodeWindowPosition(*b);
}

bool WritePair(SettingsStore& store, std::string_view name, WindowPosition p) {
  if (!store.OpenKey(false)) return false;
  store.BeginBatch();
  bool ok = store.SetValue(name, EncodeWindowPosition(p));
  ok = ok ? store.CommitBatch() : (store.CancelBatch(), false);
  store.CloseKey();
  return ok;
}

inline constexpr int kLargestSide = 100000;  // layout units; larger is no size of a window

}  // namespace

std::optional<WindowPosition> ReadWindowPosition(SettingsStore& store) {
  return ReadPair(store, kValueWindowPosition);
}

bool WriteWindowPosition(SettingsStore& store, WindowPosition p) {
  return WritePair(store, kValueWindowPosition, p);
}

std::optional<WindowPosition> ReadComingUpSize(SettingsStore& store) {
  const std::optional<WindowPosition> s = ReadPair(store, kValueComingUpSize);
  if (!s || s->x < 1 || s->y < 1 || s->x > kLargestSide || s->y > kLargestSide) return std::nullopt;
  return s;
}

bool WriteComingUpSize(SettingsStore& store, WindowPosition size) {
  return WritePair(store, kValueComingUpSize, size);
}

}  // namespace platform
