#include "shell/DrawingColours.h"

namespace shell {

using drawing::Colour;
using drawing::Role;

Colour ShownColour(Role role, Colour own, const SystemColours* contrast) {
  if (contrast == nullptr) return own;
  switch (role) {
    case Role::Paper:
    case Role::Background:
    case Role::MoonDark: return contrast->window;
    case Role::Today:
    case Role::Accent: return contrast->highlight;
    default: return contrast->text;
  }
}

DiscColours ShownColours(const drawing::Disc& disc, const SystemColours* contrast) {
  if (contrast == nullptr) return {disc.lit, disc.dark, disc.rim};
  return {contrast->text, contrast->window, contrast->text};
}

}  // namespace shell
