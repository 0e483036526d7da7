#include "report/Presentation.h"

#include "report/SafeText.h"

#include <cmath>
#include <cstdio>

#include "i18n/Messages.h"

namespace report {

AgeSplit SplitAge(double age) {
  const double fraction = age - std::floor(age);
  AgeSplit s;
  s.days = static_cast<int>(age);
  s.hours = static_cast<int>(fraction * 24.0);
  s.minutes = static_cast<int>(fraction * 1440.0) % 60;
  return s;
}

const char* UnitWord(TextRing& ring, int n, int singularId, int pluralId) {
  return ring.LoadUnit(n, singularId, pluralId);
}

namespace {

// The two numbers and words that title and tip share.
struct TitleWords {
  int first, second;
  const char* firstWord;
  const char* secondWord;
};

TitleWords WordsOf(TextRing& ring, const AgeSplit& age) {
  if (age.days > 0)
    return {age.days, age.hours, UnitWord(ring, age.days, text::kDay, text::kDays),
            UnitWord(ring, age.hours, text::kHour, text::kHours)};
  return {age.hours, age.minutes, UnitWord(ring, age.hours, text::kHour, text::kHours),
          UnitWord(ring, age.minutes, text::kMinute, text::kMinutes)};
}

}  // namespace

namespace {

// In another language: "Moon: 25 days 15 hours" with the translated words
// (the English keeps its format below).
std::string TranslatedTitle(const TitleWords& w) {
  // TRANSLATORS: the window title and the tray tip begin with it: "Moon: 25 days 15 hours".
  return std::string(i18n::TrC("title", "Moon:")) + " " + std::to_string(w.first) + " " + w.firstWord +
         " " + std::to_string(w.second) + " " + w.secondWord;
}

}  // namespace

std::string FormatTitle(TextRing& ring, const AgeSplit& age) {
  const TitleWords w = WordsOf(ring, age);
  if (i18n::InstalledCatalogue() != nullptr) return TranslatedTitle(w);
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "Moon: %d %s %d %s", w.first, w.firstWord, w.second,
                w.secondWord);
  return buffer;
}

std::string FormatTip(TextRing& ring, const AgeSplit& age, std::string_view placeName) {
  const TitleWords w = WordsOf(ring, age);
  char head[128];
  std::snprintf(head, sizeof head, "Moon: %d %s %d %s. \nLocation: ", w.first, w.firstWord, w.second,
                w.secondWord);
  if (i18n::InstalledCatalogue() != nullptr) {
    // TRANSLATORS: the tray tip's second line: "Location: Berlin, Germany".
    const std::string translated = TranslatedTitle(w) + ". \n" + i18n::TrC("tip", "Location:") + " ";
    std::snprintf(head, sizeof head, "%s", translated.c_str());
  }
  // Cut to the tip's length, never inside a character of the name; the name
  // ends at its first NUL, as a C string does.
  const std::string tip = head + std::string(placeName.substr(0, placeName.find('\0')));
  return std::string(CutOnCharacter(tip, kMaxTipLength));
}

std::string FormatTip(TextRing& ring, const AgeSplit& age, std::string_view placeName,
                      std::string_view clockLabel) {
  const std::string label = " (" + std::string(clockLabel) + ")";
  const std::string head = FormatTip(ring, age, "");
  const std::size_t room =
      kMaxTipLength > head.size() + label.size() ? kMaxTipLength - head.size() - label.size() : 0;
  const std::string name(placeName.substr(0, placeName.find('\0')));
  return head + std::string(CutOnCharacter(name, room)) + label;
}

int TrayIconIndex(const AgeSplit& age) {
  if (age.days == 0 && age.hours < 18) return kDarkIconIndex;
  return age.days;
}

}  // namespace report
