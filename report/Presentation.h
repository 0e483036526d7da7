#pragma once
// The window title, the notification-area tip and the phase icon, all from
// the Moon's age split and the place's name.

#include <string>
#include <string_view>

#include "report/StringTable.h"

namespace report {

inline constexpr int kFirstPhaseIconId = 134;  // 134 ... 163
inline constexpr int kDarkIconIndex = 29;      // icon 163
inline constexpr int kMaxTipLength = 63;       // characters

struct AgeSplit {
  int days = 0;     // whole days of the age
  int hours = 0;    // whole hours within the day
  int minutes = 0;  // whole minutes within the hour
};

// Whole days, hours and minutes of an age in days.
AgeSplit SplitAge(double ageDays);

// "day"/"days" and the like: singular exactly when n is 1.
const char* UnitWord(TextRing& ring, int n, int singularId, int pluralId);

// "Moon: <d> day(s) <h> hour(s)", or hours and minutes before the first whole day.
std::string FormatTitle(TextRing& ring, const AgeSplit& age);

// The title's words, then ". \nLocation: <name>", cut to 63 characters.
std::string FormatTip(TextRing& ring, const AgeSplit& age, std::string_view placeName);

// The tip on the place's own clock: the same, the place's name then " (" the
// clock's label ")", the name cut so that the label always stays whole.
std::string FormatTip(TextRing& ring, const AgeSplit& age, std::string_view placeName,
                      std::string_view clockLabel);

// Index 0 ... 29 of the phase icon (resource id 134 + index).
int TrayIconIndex(const AgeSplit& age);

}  // namespace report
