#pragma once
// Where the main window was left: the position read at the start (unless it
// lies off every screen now) and stored again when the window goes away or
// the program ends, only when it moved. Both desktop programs keep their
// windows' corners through this; the screens and the corner are theirs.

#include <optional>
#include <vector>

#include "platform/SettingsStore.h"
#include "platform/WindowPosition.h"

namespace shell {

class WindowPlace {
 public:
  explicit WindowPlace(platform::SettingsStore& store) : store_(store) {}
  // The stored position, when a window of width x height there shows on one
  // of `screens` (work areas); nullopt: the window stays where the system
  // puts it.
  std::optional<platform::WindowPosition> Restore(int width, int height,
                                                  const std::vector<platform::ScreenRect>& screens);
  // The window's corner now: stored when the window was placed at the start
  // or has been shown (`shown`), and only when it differs from the one
  // stored last. False when the store kept nothing.
  bool Keep(platform::WindowPosition at, bool shown);

 private:
  platform::SettingsStore& store_;
  bool placed_ = false;
  std::optional<platform::WindowPosition> stored_;
};

}  // namespace shell
