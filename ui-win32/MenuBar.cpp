#include "ui-win32/MenuBar.h"

#include <string>
#include <vector>

#include "ui-win32/SystemHeaders.h"
#include "ui-win32/Text.h"

namespace win32ui {
namespace {

// The text as Windows shows it: the access key marked, then a tab and the
// accelerator.
std::wstring ItemText(const shell::MenuItem& item) {
  std::wstring text = Widen(item.text);
  if (!item.accelerator.empty()) text += L"\t" + Widen(item.accelerator);
  return text;
}

UINT ItemState(const shell::MenuItem& item) {
  return (item.checked ? MFS_CHECKED : MFS_UNCHECKED) | (item.enabled ? MFS_ENABLED : MFS_GRAYED) |
         (item.isDefault ? MFS_DEFAULT : 0u);
}

}  // namespace

HMENU BuildPopup(const shell::Menu& menu) {
  HMENU popup = CreatePopupMenu();
  for (const shell::MenuItem& item : menu.items) {
    if (item.separator()) {
      AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(item.id), ItemText(item).c_str());
  }
  SyncPopup(popup, menu);
  return popup;
}

void SyncPopup(HMENU popup, const shell::Menu& menu) {
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    const shell::MenuItem& item = menu.items[i];
    if (item.separator()) continue;
    std::wstring text = ItemText(item);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE;
    info.wID = static_cast<UINT>(item.id);
    info.fState = ItemState(item);
    info.dwTypeData = text.data();
    SetMenuItemInfoW(popup, static_cast<UINT>(i), TRUE, &info);
  }
}

namespace {

HMENU Bar(const std::vector<shell::Menu>& menus) {
  HMENU bar = CreateMenu();
  for (const shell::Menu& menu : menus)
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(BuildPopup(menu)), Widen(menu.title).c_str());
  return bar;
}

}  // namespace

HMENU BuildMenuBar(const shell::MenuState& state) { return Bar({shell::FileMenu(state), shell::OptionsMenu(state)}); }
HMENU BuildTrayMenu(const shell::MenuState& state) { return Bar({shell::TrayMenu(state)}); }

void SyncMenus(HMENU bar, HMENU tray, const shell::MenuState& state) {
  SyncPopup(GetSubMenu(bar, 0), shell::FileMenu(state));
  SyncPopup(GetSubMenu(bar, 1), shell::OptionsMenu(state));
  if (tray != nullptr) SyncPopup(GetSubMenu(tray, 0), shell::TrayMenu(state));
}

}  // namespace win32ui
