#include "shell/MenuModel.h"

#include "i18n/Messages.h"
#include "shell/LanguageChoice.h"

namespace shell {
namespace {

MenuItem Item(int id, std::string text, std::string accelerator = {}) {
  MenuItem item;
  item.id = id;
  item.text = std::move(text);
  item.accelerator = std::move(accelerator);
  return item;
}

MenuItem Separator() { return MenuItem{}; }

MenuItem Check(int id, std::string text, bool checked, bool enabled = true) {
  MenuItem item = Item(id, std::move(text));
  item.checkable = true;
  item.checked = checked;
  item.enabled = enabled;
  return item;
}

MenuItem PauseMenuItem(PauseItem pause) {
  switch (pause) {
    case PauseItem::Pause: return Item(command::kPause, i18n::Tr("&Pause"));
    case PauseItem::Stop: return Item(command::kPause, i18n::Tr("&Stop"));
    case PauseItem::Run: break;
  }
  return Item(command::kRun, i18n::Tr("&Run"));
}

// Our switch, in both menus.
MenuItem StartAtLoginItem(const MenuState& s) {
  return Check(command::kStartAtLogin, i18n::Tr("Start at Lo&gin"), s.startAtLogin,
               s.startAtLoginAvailable);
}

}  // namespace

PauseItem PauseItemAfter(PauseItem item, int commandId) {
  switch (commandId) {
    case command::kFastForward:
    case command::kSuperFast:
    case command::kRun: return item == PauseItem::Run ? PauseItem::Stop : item;
    case command::kPause:
    case command::kSetTime: return PauseItem::Run;
    default: return item;
  }
}

const MenuItem* Menu::Find(int id) const {
  for (const MenuItem& item : items)
    if (!item.separator() && item.id == id) return &item;
  return nullptr;
}

Menu FileMenu(const MenuState& s) {
  Menu m;
  m.title = i18n::Tr("&File");
  // The first items and order; "S&uperFast Forward" takes its key from
  // the second letter, as "&Stop" shares the S. Ours go above "E&xit",
  // which stays last; "Comi&ng Up..." takes the n, as the u and the c are
  // taken; "Moon Calen&dar..." the d, the first of its letters still free,
  // and "Da&y Chart..." the y, as the d, the a and the c are taken.
  m.items = {
      Check(command::kFastForward, i18n::Tr("&Fast Forward"), s.fastForward),
      Check(command::kSuperFast, i18n::Tr("S&uperFast Forward"), s.superFast),
      PauseMenuItem(s.pause),
      Separator(),
      Item(command::kSetTime, i18n::Tr("Set &Time...")),
      Item(command::kSetLocation, i18n::Tr("Set &Location")),
      Item(command::kExportCalendar, i18n::Tr("Export &Calendar...")),
      Item(command::kComingUp, i18n::Tr("Comi&ng Up...")),
      Item(command::kMoonCalendar, i18n::Tr("Moon Calen&dar...")),
      Item(command::kDayChart, i18n::Tr("Da&y Chart...")),
      Item(command::kReminders, i18n::Tr("Re&minders...")),
      Item(command::kAbout, i18n::Tr("&About...")),
      Separator(),
      Item(command::kCopyClient, i18n::Tr("Copy Window C&ontents"), "Ctrl+C"),
      Item(command::kCopyWindow, i18n::Tr("Copy &Window")),
      Item(command::kCopyText, i18n::Tr("Copy T&ext"), "Ctrl+Shift+C"),
      StartAtLoginItem(s),
      Separator(),
      Item(command::kExit, i18n::Tr("E&xit"), "Ctrl+Q"),
  };
  return m;
}

Menu TrayMenu(const MenuState& s) {
  Menu m;
  m.title = "Tray";
  MenuItem open = Item(command::kOpen, i18n::Tr("&Open"));
  open.isDefault = true;
  m.items = {open,
             Item(command::kComingUp, i18n::Tr("Comi&ng Up...")),
             Item(command::kMoonCalendar, i18n::Tr("Moon Calen&dar...")),
             Item(command::kDayChart, i18n::Tr("Da&y Chart...")),
             Item(command::kReminders, i18n::Tr("Re&minders...")),
             StartAtLoginItem(s),
             Item(command::kTrayExit, i18n::Tr("&Exit"))};
  return m;
}

Menu OptionsMenu(const MenuState& s) {
  Menu m;
  m.title = i18n::Tr("&Options");
  m.items = {
      Check(command::kPlaceClock, i18n::Tr("&Place's Own Clock"), s.placeClock),
      Check(command::kMoonAsSeen, i18n::Tr("&Moon as Seen from Here"), s.moonAsSeen),
      Check(command::kMoonTilt, i18n::Tr("Moon's &Tilt as in the Sky"), s.moonTilt),
      Check(command::kHighContrast, i18n::Tr("&High Contrast Colours"), s.highContrast),
  };
  // The language, one of them checked (taken on the next start).
  m.items.push_back({});
  int id = command::kLanguageFirst;
  for (const LanguageItem& l : LanguageItems())
    m.items.push_back(Check(id++, l.text, l.code == s.language));
  return m;
}

std::vector<WindowKey> WindowKeys() {
  return {{{"Esc", "Ctrl+W"}, command::kPutAway}, {{"F1"}, command::kHelp}};
}

std::vector<KeyCommand> WindowAccelerators() {
  std::vector<KeyCommand> keys;
  const MenuState state;
  for (const Menu& menu : {FileMenu(state), OptionsMenu(state)})
    for (const MenuItem& item : menu.items)
      if (!item.separator() && !item.accelerator.empty()) keys.push_back({item.accelerator, item.id});
  for (const WindowKey& k : WindowKeys())
    for (const std::string& key : k.keys) keys.push_back({key, k.id});
  return keys;
}

std::optional<KeyChord> ParseKey(std::string_view text) {
  KeyChord chord;
  while (true) {
    const std::size_t plus = text.find('+');
    const std::string_view part = text.substr(0, plus);
    if (part.empty()) return std::nullopt;
    if (plus == std::string_view::npos) {
      if (part == "Ctrl" || part == "Shift" || part == "Alt") return std::nullopt;
      chord.key = std::string(part);
      return chord;
    }
    if (part == "Ctrl") {
      chord.ctrl = true;
    } else if (part == "Shift") {
      chord.shift = true;
    } else if (part == "Alt") {
      chord.alt = true;
    } else {
      return std::nullopt;
    }
    text.remove_prefix(plus + 1);
  }
}

char AccessKey(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    const char c = text[i + 1];
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return 0;
}

std::string PlainText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace shell
