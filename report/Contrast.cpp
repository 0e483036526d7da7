#include "report/Contrast.h"

#include <algorithm>
#include <cmath>

namespace report {
namespace {

constexpr const char* kValueHighContrast = "highcontrast";

double Linear(int channel) {
  const double s = channel / 255.0;
  return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(platform::Rgb c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double ContrastRatio(platform::Rgb a, platform::Rgb b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

platform::Rgb HighContrastColour(platform::Rgb c) {
  for (int step = 0; step <= 64; ++step) {
    auto mix = [step](int v) { return static_cast<std::uint8_t>(v + ((255 - v) * step + 32) / 64); };
    const platform::Rgb lifted{mix(c.r), mix(c.g), mix(c.b)};
    if (ContrastRatio(lifted, kReportBackground) >= kLiftedContrast) return lifted;
  }
  return {255, 255, 255};
}

std::optional<bool> ReadHighContrastChoice(platform::SettingsStore& store) {
  if (!store.OpenKey(false)) return std::nullopt;
  // Read past the one byte, so a longer value is seen as the wrong length.
  const std::optional<platform::SettingsBytes> b = store.QueryValue(kValueHighContrast, 16);
  store.CloseKey();
  if (!b || b->size() != 1 || (*b)[0] > 1) return std::nullopt;
  return (*b)[0] == 1;
}

bool WriteHighContrastChoice(platform::SettingsStore& store, bool on) {
  if (!store.OpenKey(false)) return false;
  store.BeginBatch();
  bool ok =
      store.SetValue(kValueHighContrast, platform::SettingsBytes{static_cast<std::uint8_t>(on ? 1 : 0)});
  ok = ok ? store.CommitBatch() : (store.CancelBatch(), false);
  store.CloseKey();
  return ok;
}

}  // namespace report
