#include "report/Formats.h"

#include <cmath>
#include <cstdio>

namespace report {

std::string FormatClockHours(double hours, double zoneHours) {
  if (hours <= kNeverReaches) return "-----";
  if (hours >= kStaysAbove) return "****";
  if (hours > 99.0) return "-";
  double local = hours - zoneHours;
  const char* sign = "";
  if (local < 0.0) {
    sign = "-";
    local = std::fabs(local);
  }
  int h = static_cast<int>(std::floor(local));
  int m = static_cast<int>((local - h) * 60.0 + 0.5);
  if (m > 59) {
    h += 1;
    m = 0;
  }
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s%d:%s%d", sign, h, m < 10 ? "0" : "", m);
  return buffer;
}

const char* PhaseName(int d, bool blueMoon) {
  if (d <= 6) return " : : Waxing Crescent : :";
  if (d == 7) return " : : First quarter : :";
  if (d <= 13) return " : : Waxing Gibbous : :";
  if (d == 14) return blueMoon ? " : : Full moon : : BLUE MOON!!!" : " : : Full moon : :";
  if (d <= 20) return " : : Waning Gibbous : :";
  if (d == 21) return " : : Third quarter : :";
  if (d <= 28) return " : : Waning Crescent : :";
  return " : : New moon : :";
}

std::string FormatClockRow(TextRing& ring, int hour, int minute, int second, int day, int month,
                           int year) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d %2d %s %d", hour, minute, second, day,
                ring.LoadText(text::kMonthBase + month), year);
  return buffer;
}

std::string FormatClockRow(TextRing& ring, int hour, int minute, int second, int day, int month,
                           int year, std::string_view clockLabel) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d %.*s %2d %s %d", hour, minute, second,
                static_cast<int>(clockLabel.size()), clockLabel.data(), day,
                ring.LoadText(text::kMonthBase + month), year);
  return buffer;
}

std::string FormatAgeRow(TextRing& ring, int days, int hours, int minutes) {
  char buffer[96];
  const char* dayWord = ring.LoadText(days == 1 ? text::kDay : text::kDays);
  const char* hourWord = ring.LoadText(hours == 1 ? text::kHour : text::kHours);
  const char* minuteWord = ring.LoadText(minutes == 1 ? text::kMinute : text::kMinutes);
  std::snprintf(buffer, sizeof buffer, "%02d %s, %02d %s, %02d %s", days, dayWord, hours, hourWord,
                minutes, minuteWord);
  return buffer;
}

std::string FormatPhaseRow(double illuminatedFraction, int wholeDays, bool blueMoon) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, wholeDays == 14 ? "%.3lf%% %s" : "%.4lf%% %s",
                illuminatedFraction * 100.0, PhaseName(wholeDays, blueMoon));
  return buffer;
}

std::string FormatSolunarRow(double phaseFraction) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.5f degrees.", phaseFraction * 360.0);
  return buffer;
}

std::string FormatDistanceRow(double distanceKm) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%ld kilometers, %.1f Earth radii.",
                static_cast<long>(distanceKm), distanceKm * kKmToEarthRadii);
  return buffer;
}

}  // namespace report
