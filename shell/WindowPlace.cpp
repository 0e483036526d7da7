#include "shell/WindowPlace.h"

namespace shell {

std::optional<platform::WindowPosition> WindowPlace::Restore(
    int width, int height, const std::vector<platform::ScreenRect>& screens) {
  const std::optional<platform::WindowPosition> p = platform::ReadWindowPosition(store_);
  if (!p || !platform::OnSomeScreen(*p, width, height, screens)) return std::nullopt;
  placed_ = true;
  stored_ = *p;
  return p;
}

bool WindowPlace::Keep(platform::WindowPosition at, bool shown) {
  if (!placed_ && !shown) return true;  // never shown: nothing to keep
  if (stored_ && *stored_ == at) return true;
  if (!platform::WriteWindowPosition(store_, at)) return false;
  stored_ = at;
  return true;
}

}  // namespace shell
