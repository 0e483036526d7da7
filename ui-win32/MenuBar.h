#pragma once
// The shell's menu model as Win32 menus: drop-downs built from it, and
// brought to a new state of it (texts, command ids, checks, enabled and
// default items) in place; and the window's keyboard table made from its
// accelerators.

#include <vector>

#include "shell/MenuModel.h"

struct HMENU__;
struct HACCEL__;

namespace win32ui {

// A drop-down with the model's items; the caller owns it.
HMENU__* BuildPopup(const shell::Menu& menu);
// `popup`, built from a menu of the same shape, takes `menu`'s states (the
// pause item its text and command id: "&Pause", "&Stop", "&Run").
void SyncPopup(HMENU__* popup, const shell::Menu& menu);

// The main window's bar: "&File" and "&Options".
HMENU__* BuildMenuBar(const shell::MenuState& state);
// The notification-area menu: a bar whose one drop-down is tracked.
HMENU__* BuildTrayMenu(const shell::MenuState& state);
// The bar and the tray menu (null until made) take `state`.
void SyncMenus(HMENU__* bar, HMENU__* tray, const shell::MenuState& state);

// A keyboard table giving each key of `keys` its command (letters, digits,
// Esc and F1 to F24, with Ctrl, Shift and Alt); a key of any other name is
// left out. The caller destroys it.
HACCEL__* BuildAccelerators(const std::vector<shell::KeyCommand>& keys);

}  // namespace win32ui
