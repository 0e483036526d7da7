#pragma once
// The user's configuration folder.

#include <string>

namespace platform {

// $XDG_CONFIG_HOME when set and absolute, else $HOME/.config, else "".
std::string UserConfigDirectory();

}  // namespace platform
