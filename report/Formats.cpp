#include "report/Formats.h"

#include <cmath>

#include "report/RowBuilder.h"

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
  // "%s%d:%s%d"
  return RowBuilder<48>().Put(sign).Int(h).Put(':').Put(m < 10 ? "0" : "").Int(m).Str();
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
  return RowBuilder<96>()  // "%02d:%02d:%02d %2d %s %d"
      .Int(hour, 2, '0')
      .Put(':')
      .Int(minute, 2, '0')
      .Put(':')
      .Int(second, 2, '0')
      .Put(' ')
      .Int(day, 2)
      .Put(' ')
      .Put(ring.LoadText(text::kMonthBase + month))
      .Put(' ')
      .Int(year)
      .Str();
}

std::string FormatClockRow(TextRing& ring, int hour, int minute, int second, int day, int month,
                           int year, std::string_view clockLabel) {
  return RowBuilder<128>()  // "%02d:%02d:%02d %.*s %2d %s %d"
      .Int(hour, 2, '0')
      .Put(':')
      .Int(minute, 2, '0')
      .Put(':')
      .Int(second, 2, '0')
      .Put(' ')
      .Put(clockLabel)
      .Put(' ')
      .Int(day, 2)
      .Put(' ')
      .Put(ring.LoadText(text::kMonthBase + month))
      .Put(' ')
      .Int(year)
      .Str();
}

std::string FormatAgeRow(TextRing& ring, int days, int hours, int minutes) {
  const char* dayWord = ring.LoadText(days == 1 ? text::kDay : text::kDays);
  const char* hourWord = ring.LoadText(hours == 1 ? text::kHour : text::kHours);
  const char* minuteWord = ring.LoadText(minutes == 1 ? text::kMinute : text::kMinutes);
  return RowBuilder<96>()  // "%02d %s, %02d %s, %02d %s"
      .Int(days, 2, '0')
      .Put(' ')
      .Put(dayWord)
      .Put(", ")
      .Int(hours, 2, '0')
      .Put(' ')
      .Put(hourWord)
      .Put(", ")
      .Int(minutes, 2, '0')
      .Put(' ')
      .Put(minuteWord)
      .Str();
}

std::string FormatPhaseRow(double illuminatedFraction, int wholeDays, bool blueMoon) {
  return RowBuilder<96>()  // "%.3lf%% %s" or "%.4lf%% %s"
      .Fixed(illuminatedFraction * 100.0, wholeDays == 14 ? 3 : 4)
      .Put("% ")
      .Put(PhaseName(wholeDays, blueMoon))
      .Str();
}

std::string FormatSolunarRow(double phaseFraction) {
  // "%.5f degrees."
  return RowBuilder<64>().Fixed(phaseFraction * 360.0, 5).Put(" degrees.").Str();
}

std::string FormatDistanceRow(double distanceKm) {
  return RowBuilder<96>()  // "%ld kilometers, %.1f Earth radii."
      .Int(static_cast<long>(distanceKm))
      .Put(" kilometers, ")
      .Fixed(distanceKm * kKmToEarthRadii, 1)
      .Put(" Earth radii.")
      .Str();
}

}  // namespace report
