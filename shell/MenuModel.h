#pragma once
// The desktop programs' menus as data: every item's command id, its text
// with the access key ('&' before the letter), the accelerator shown beside
// it, and whether it is enabled, checkable and checked, for each state of
// the display. Both front ends build their menus from this and rename the
// pause item by it, so the two programs show the same menus.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Command ids of the menus and the keyboard (the Win32 resource ids too).
namespace command {
inline constexpr int kCopyClient = 2050;  // Ctrl+C, "Copy Window C&ontents"
inline constexpr int kCopyWindow = 2051;
inline constexpr int kCopyText = 2052;
inline constexpr int kPause = 3060;  // "&Pause" / "&Stop"
inline constexpr int kRun = 3070;    // "&Run"
inline constexpr int kSetTime = 3090;
inline constexpr int kAbout = 4050;
inline constexpr int kExit = 1050;
inline constexpr int kOpen = 40001;      // notification-area menu
inline constexpr int kTrayExit = 40002;  // notification-area menu
inline constexpr int kHelp = 40004;      // F1, no menu item
inline constexpr int kSetLocation = 40008;
inline constexpr int kSuperFast = 40009;
inline constexpr int kFastForward = 40010;
inline constexpr int kStartAtLogin = 40011;
inline constexpr int kPutAway = 40012;  // Esc, Ctrl+W, no menu item
inline constexpr int kExportCalendar = 40013;
inline constexpr int kHighContrast = 40023;  // "&Options" > "&High Contrast Colours"
inline constexpr int kComingUp = 40024;      // "Comi&ng Up..." (File and tray menus)
inline constexpr int kReminders = 40025;     // "Re&minders..." (File and tray menus)
inline constexpr int kPlaceClock = 40026;    // "&Options" > "&Place's Own Clock"
inline constexpr int kMoonAsSeen = 40027;    // "&Options" > "&Moon as Seen from Here"
inline constexpr int kMoonCalendar = 40028;  // "Moon Calen&dar..." (File and tray menus)
inline constexpr int kDayChart = 40029;      // "Da&y Chart..." (File and tray menus)
inline constexpr int kMoonTilt = 40030;      // "&Options" > "Moon's &Tilt as in the Sky"
// "&Options" > the languages: kLanguageFirst the system's, then one id for
// each of shell::LanguageItems() in turn.
inline constexpr int kLanguageFirst = 40100;
inline constexpr int kLanguageLast = 40199;
}  // namespace command

// What the pause item says: "&Pause" until the first rename, then "&Stop"
// while the clock runs and "&Run" while it is stopped.
enum class PauseItem { Pause, Stop, Run };

// The pause item after `commandId` ran (the OK of Set Time counts as
// command::kSetTime): fast forward, super fast and Run make a "&Run" item
// "&Stop"; Pause and Set Time make it "&Run"; anything else leaves it.
PauseItem PauseItemAfter(PauseItem item, int commandId);

struct MenuState {
  PauseItem pause = PauseItem::Pause;
  bool fastForward = false;
  bool superFast = false;
  bool startAtLogin = false;          // the program starts at login now
  bool startAtLoginAvailable = true;  // the switch can be read and changed
  bool highContrast = false;          // "&Options" checks
  bool placeClock = false;
  bool moonAsSeen = false;
  bool moonTilt = false;  // takes effect with moonAsSeen
  std::string language;  // the stored language choice, "" for the system's
};

struct MenuItem {
  int id = 0;               // 0: a separator
  std::string text;         // with '&' before the access key
  std::string accelerator;  // "Ctrl+Shift+C", or ""
  bool checkable = false;
  bool checked = false;
  bool enabled = true;
  bool isDefault = false;  // shown bold (the notification-area menu's "&Open")
  bool separator() const { return id == 0; }
};

struct Menu {
  std::string title;  // "&File"
  std::vector<MenuItem> items;
  // The item with `id`, or nullptr.
  const MenuItem* Find(int id) const;
};

// The main window's one drop-down ("&File").
Menu FileMenu(const MenuState& state);
// "&Options", after "&File": our switches, each checkable.
Menu OptionsMenu(const MenuState& state);
// The notification-area icon's menu.
Menu TrayMenu(const MenuState& state);

// Keys of the window without a menu item: each of `keys` ("Esc", "Ctrl+W",
// as menu accelerators are written) gives the command `id`.
struct WindowKey {
  std::vector<std::string> keys;
  int id = 0;
};
// Esc and Ctrl+W put the window away, F1 opens the manual (Ctrl+Q and
// Ctrl+Shift+C belong to their items).
std::vector<WindowKey> WindowKeys();

// Every key of the main window and the command it gives: the accelerators
// of the menu bar's items, in their order, then the window keys. The
// programs' keyboard tables are made from this.
struct KeyCommand {
  std::string key;  // "Ctrl+Shift+C", "Esc"
  int id = 0;
  bool operator==(const KeyCommand&) const = default;
};
std::vector<KeyCommand> WindowAccelerators();

// A key as accelerators are written, taken apart: "Ctrl+Shift+C" is Ctrl,
// Shift and "C". nullopt for "", a bare modifier, an unknown modifier or an
// empty part ("Ctrl+").
struct KeyChord {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  std::string key;  // "C", "Esc", "F1"
  bool operator==(const KeyChord&) const = default;
};
std::optional<KeyChord> ParseKey(std::string_view text);

// The access key of a menu text, lower case ('x' of "E&xit"); 0 when it has
// none ("&&" is a plain '&').
char AccessKey(std::string_view text);
// The text without its '&' marks ("Exit").
std::string PlainText(std::string_view text);

}  // namespace shell
