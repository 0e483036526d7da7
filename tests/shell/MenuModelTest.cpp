// The menus as data: access keys, order, the pause item's renaming.

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "i18n/Language.h"
#include "i18n/Messages.h"
#include "shell/MenuModel.h"

namespace shell {
// Keys in a failure read as "Ctrl+Q -> 1050".
inline void PrintTo(const KeyCommand& k, std::ostream* os) { *os << k.key << " -> " << k.id; }
}  // namespace shell

namespace {

namespace cmd = shell::command;

// The display states the menus are seen in, reached by the commands a user
// gives from the start (live clock, "&Pause").
struct Reached {
  const char* what;
  std::vector<int> commands;
  bool fastForward, superFast;
  const char* pauseText;
};
const Reached kStates[] = {
    {"live at start", {}, false, false, "&Pause"},
    {"paused", {cmd::kPause}, false, false, "&Run"},
    {"live again", {cmd::kPause, cmd::kRun}, false, false, "&Stop"},
    {"fast forward", {cmd::kFastForward}, true, false, "&Pause"},
    {"fast forward after a pause", {cmd::kPause, cmd::kFastForward}, true, false, "&Stop"},
    {"super fast after a set time", {cmd::kSetTime, cmd::kSuperFast}, false, true, "&Stop"},
    {"paused after super fast", {cmd::kSuperFast, cmd::kPause}, false, true, "&Run"},
};

shell::MenuState StateOf(const Reached& r, bool login) {
  shell::MenuState s;
  for (const int c : r.commands) s.pause = shell::PauseItemAfter(s.pause, c);
  s.fastForward = r.fastForward;
  s.superFast = r.superFast;
  s.startAtLogin = login;
  return s;
}

void ExpectDistinctKeys(const shell::Menu& m, const char* what) {
  std::set<char> keys;
  for (const shell::MenuItem& item : m.items) {
    if (item.separator()) continue;
    const char key = shell::AccessKey(item.text);
    EXPECT_NE(key, 0) << what << ": " << item.text;
    EXPECT_TRUE(keys.insert(key).second) << what << ": " << item.text << " shares '" << key << "'";
  }
}

TEST(MenuModel, NoTwoItemsOfAMenuShareAnAccessKeyAndExitIsLast) {
  for (const Reached& r : kStates) {
    for (const bool login : {false, true}) {
      const shell::MenuState s = StateOf(r, login);
      const shell::Menu file = shell::FileMenu(s);
      ExpectDistinctKeys(file, r.what);
      ExpectDistinctKeys(shell::TrayMenu(s), r.what);
      ASSERT_FALSE(file.items.empty());
      EXPECT_EQ(file.items.back().id, cmd::kExit) << r.what;
      EXPECT_EQ(file.items.back().text, "E&xit");
      EXPECT_EQ(shell::TrayMenu(s).items.back().text, "&Exit");
      EXPECT_FALSE(file.items.front().separator());
      const shell::MenuItem* pause = file.Find(cmd::kPause);
      if (pause == nullptr) pause = file.Find(cmd::kRun);
      ASSERT_NE(pause, nullptr) << r.what;
      EXPECT_EQ(pause->text, r.pauseText) << r.what;
      EXPECT_EQ(pause->id, std::string(r.pauseText) == "&Run" ? cmd::kRun : cmd::kPause);
      EXPECT_EQ(file.Find(cmd::kFastForward)->checked, r.fastForward);
      EXPECT_EQ(file.Find(cmd::kSuperFast)->checked, r.superFast);
      EXPECT_EQ(file.Find(cmd::kStartAtLogin)->checked, login);
      EXPECT_EQ(shell::TrayMenu(s).Find(cmd::kStartAtLogin)->checked, login);
    }
  }
}

// The letter after '&' as a key: one character of UTF-8, its small form
// (ASCII, Latin-1, Latin Extended-A and Cyrillic capitals folded), so that
// "&Ort" and "k&opieren" share a key in any language.
std::u32string KeyOf(const std::string& text) {
  const std::size_t amp = text.find('&');
  if (amp == std::string::npos || amp + 1 >= text.size()) return {};
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + amp + 1;
  char32_t c = p[0];
  if (c >= 0xC0 && c < 0xE0) c = ((c & 0x1F) << 6) | (p[1] & 0x3F);
  else if (c >= 0xE0 && c < 0xF0) c = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
  if (c >= 'A' && c <= 'Z') c += 0x20;
  else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c += 0x20;
  else if (c >= 0x100 && c <= 0x17F && c % 2 == (c >= 0x139 && c <= 0x148 ? 1u : 0u)) c += 1;
  else if (c >= 0x410 && c <= 0x42F) c += 0x20;
  else if (c >= 0x400 && c <= 0x40F) c += 0x50;
  return std::u32string(1, c);
}

// In every language the build compiles, no two items of a menu share an
// access key and every item has one.
TEST(MenuModel, EveryLanguageKeepsTheKeysOfAMenuApart) {
#ifdef _WIN32
  GTEST_SKIP() << "the build's catalogue folder is a POSIX path";
#endif
  for (const char* language : {"de", "es", "fr", "it", "ja", "pl", "pt_BR", "ru", "en_XA"}) {
    const i18n::LoadedLanguage loaded = i18n::LoadLanguage({language}, {QUILLET_BUILD_LOCALE_DIR}, true);
    ASSERT_TRUE(loaded.catalogue) << language << ": " << loaded.warning;
    i18n::InstallCatalogue(loaded.catalogue);
    shell::MenuState s;
    s.startAtLoginAvailable = true;
    for (const shell::Menu& m : {shell::FileMenu(s), shell::TrayMenu(s), shell::OptionsMenu(s)}) {
      std::set<std::u32string> keys;
      for (const shell::MenuItem& item : m.items) {
        if (item.separator()) continue;
        const std::u32string key = KeyOf(item.text);
        EXPECT_FALSE(key.empty()) << language << ": " << item.text;
        EXPECT_TRUE(keys.insert(key).second)
            << language << ", " << m.title << ": " << item.text << " shares its key";
      }
    }
    i18n::InstallCatalogue(nullptr);
  }
}

// The first items keep their order and texts (one key moved), ours sit
// above "E&xit", and the keys that have items show them.
TEST(MenuModel, FirstOrderOurAdditionsAboveExitAndAccelerators) {
  const shell::Menu file = shell::FileMenu({});
  std::vector<std::string> texts;
  for (const shell::MenuItem& item : file.items) texts.push_back(item.separator() ? "-" : item.text);
  EXPECT_EQ(texts,
            (std::vector<std::string>{"&Fast Forward", "S&uperFast Forward", "&Pause", "-",
                                      "Set &Time...", "Set &Location", "Export &Calendar...",
                                      "Comi&ng Up...", "Moon Calen&dar...", "Da&y Chart...",
                                      "Re&minders...", "&About...", "-", "Copy Window C&ontents",
                                      "Copy &Window", "Copy T&ext", "Start at Lo&gin", "-", "E&xit"}));
  EXPECT_EQ(file.Find(cmd::kCopyClient)->accelerator, "Ctrl+C");  // the client area's copy
  EXPECT_EQ(file.Find(cmd::kCopyText)->accelerator, "Ctrl+Shift+C");
  EXPECT_EQ(file.Find(cmd::kExit)->accelerator, "Ctrl+Q");
  EXPECT_EQ(file.Find(cmd::kSetTime)->accelerator, "");
  const shell::Menu tray = shell::TrayMenu({});
  EXPECT_TRUE(tray.items.front().isDefault);
  EXPECT_EQ(tray.items.front().id, cmd::kOpen);
  shell::MenuState off;
  off.startAtLoginAvailable = false;
  EXPECT_FALSE(shell::FileMenu(off).Find(cmd::kStartAtLogin)->enabled);
}

// The Options menu and the two new items of the tray menu; every state
// keeps the items in their positions (hosts apply a state by position).
TEST(MenuModel, OptionsMenuAndTheNewItems) {
  shell::MenuState s;
  s.placeClock = true;
  s.highContrast = true;
  const shell::Menu options = shell::OptionsMenu(s);
  EXPECT_EQ(options.title, "&Options");
  std::vector<std::string> texts;
  for (const shell::MenuItem& item : options.items) {
    texts.push_back(item.text);
    EXPECT_TRUE(item.checkable || item.separator());
  }
  // The four switches, then the languages (each under its own name).
  EXPECT_EQ(texts, (std::vector<std::string>{"&Place's Own Clock", "&Moon as Seen from Here",
                                             "Moon's &Tilt as in the Sky", "&High Contrast Colours", "",
                                             "&System Language", "&Deutsch", "&English", "Españo&l",
                                             "&Français", "&Italiano", "日本語 (&J)", "P&olski",
                                             "Português (&Brasil)", "Русский (&R)"}));
  ExpectDistinctKeys(options, "options");
  EXPECT_TRUE(options.Find(cmd::kPlaceClock)->checked);
  EXPECT_FALSE(options.Find(cmd::kMoonAsSeen)->checked);
  EXPECT_FALSE(options.Find(cmd::kMoonTilt)->checked);
  s.moonTilt = true;
  EXPECT_TRUE(shell::OptionsMenu(s).Find(cmd::kMoonTilt)->checked);
  EXPECT_TRUE(options.Find(cmd::kHighContrast)->checked);
  std::vector<int> trayIds;
  std::vector<std::string> trayTexts;
  for (const shell::MenuItem& item : shell::TrayMenu(s).items) {
    trayIds.push_back(item.id);
    trayTexts.push_back(item.text);
  }
  EXPECT_EQ(trayIds, (std::vector<int>{cmd::kOpen, cmd::kComingUp, cmd::kMoonCalendar, cmd::kDayChart,
                                       cmd::kReminders, cmd::kStartAtLogin, cmd::kTrayExit}));
  EXPECT_EQ(trayTexts,
            (std::vector<std::string>{"&Open", "Comi&ng Up...", "Moon Calen&dar...", "Da&y Chart...",
                                      "Re&minders...", "Start at Lo&gin", "&Exit"}));
  const std::size_t fileItems = shell::FileMenu({}).items.size();
  for (const Reached& r : kStates)
    EXPECT_EQ(shell::FileMenu(StateOf(r, true)).items.size(), fileItems) << r.what;
}

// The window's keys, as both programs' keyboard tables take them: the
// items' accelerators, then Esc and Ctrl+W to put the window away and F1
// for the manual.
TEST(MenuModel, WindowAcceleratorsAreTheItemsKeysThenTheWindowKeys) {
  const std::vector<shell::KeyCommand> expected = {
      {"Ctrl+C", cmd::kCopyClient}, {"Ctrl+Shift+C", cmd::kCopyText}, {"Ctrl+Q", cmd::kExit},
      {"Esc", cmd::kPutAway},       {"Ctrl+W", cmd::kPutAway},        {"F1", cmd::kHelp}};
  EXPECT_EQ(shell::WindowAccelerators(), expected);
  // Every key of it is one the tables can read, and none gives two commands.
  std::set<std::string> keys;
  for (const shell::KeyCommand& k : shell::WindowAccelerators()) {
    EXPECT_TRUE(shell::ParseKey(k.key).has_value()) << k.key;
    EXPECT_TRUE(keys.insert(k.key).second) << k.key;
  }
}

TEST(MenuModel, ParseKey) {
  struct Case {
    const char* text;
    std::optional<shell::KeyChord> chord;
  };
  const Case cases[] = {
      {"Ctrl+Shift+C", shell::KeyChord{true, true, false, "C"}},
      {"Ctrl+Q", shell::KeyChord{true, false, false, "Q"}},
      {"Alt+F4", shell::KeyChord{false, false, true, "F4"}},
      {"Esc", shell::KeyChord{false, false, false, "Esc"}},
      {"F1", shell::KeyChord{false, false, false, "F1"}},
      {"", std::nullopt},
      {"Ctrl", std::nullopt},
      {"Ctrl+", std::nullopt},
      {"+C", std::nullopt},
      {"Meta+C", std::nullopt},
      {"Ctrl++", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::ParseKey(c.text), c.chord) << c.text;
}

TEST(MenuModel, AccessKeyAndPlainText) {
  EXPECT_EQ(shell::AccessKey("E&xit"), 'x');
  EXPECT_EQ(shell::AccessKey("&File"), 'f');
  EXPECT_EQ(shell::AccessKey("Salt &&&Pepper"), 'p');
  EXPECT_EQ(shell::AccessKey("Exit"), 0);
  EXPECT_EQ(shell::PlainText("Salt && &Pepper"), "Salt & Pepper");
  EXPECT_EQ(shell::PlainText("S&uperFast Forward"), "SuperFast Forward");
}

}  // namespace
