#include "ui-win32/MenuBar.h"

#include <optional>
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
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(BuildPopup(menu)),
                Widen(menu.title).c_str());
  return bar;
}

}  // namespace

HMENU BuildMenuBar(const shell::MenuState& state) {
  return Bar({shell::FileMenu(state), shell::OptionsMenu(state)});
}
HMENU BuildTrayMenu(const shell::MenuState& state) { return Bar({shell::TrayMenu(state)}); }

void SyncMenus(HMENU bar, HMENU tray, const shell::MenuState& state) {
  SyncPopup(GetSubMenu(bar, 0), shell::FileMenu(state));
  SyncPopup(GetSubMenu(bar, 1), shell::OptionsMenu(state));
  if (tray != nullptr) SyncPopup(GetSubMenu(tray, 0), shell::TrayMenu(state));
}

namespace {

// The virtual key of a key's name ("C", "Esc", "F1"), or nothing.
std::optional<WORD> VirtualKey(const std::string& name) {
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
    return static_cast<WORD>(name[0]);
  if (name == "Esc") return static_cast<WORD>(VK_ESCAPE);
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9') return std::nullopt;
      n = n * 10 + (name[i] - '0');
    }
    if (n >= 1 && n <= 24) return static_cast<WORD>(VK_F1 + n - 1);
  }
  return std::nullopt;
}

}  // namespace

HACCEL BuildAccelerators(const std::vector<shell::KeyCommand>& keys) {
  std::vector<ACCEL> table;
  for (const shell::KeyCommand& k : keys) {
    const std::optional<shell::KeyChord> chord = shell::ParseKey(k.key);
    if (!chord) continue;
    const std::optional<WORD> key = VirtualKey(chord->key);
    if (!key) continue;
    ACCEL a{};
    a.fVirt = static_cast<BYTE>(FVIRTKEY | (chord->ctrl ? FCONTROL : 0) | (chord->shift ? FSHIFT : 0) |
                                (chord->alt ? FALT : 0));
    a.key = *key;
    a.cmd = static_cast<WORD>(k.id);
    table.push_back(a);
  }
  if (table.empty()) return nullptr;
  return CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}

}  // namespace win32ui
