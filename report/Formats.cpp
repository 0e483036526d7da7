#include "report/Formats.h"

#include <cmath>

#include "i18n/Messages.h"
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
  const char* dayWord = ring.LoadUnit(days, text::kDay, text::kDays);
  const char* hourWord = ring.LoadUnit(hours, text::kHour, text::kHours);
  const char* minuteWord = ring.LoadUnit(minutes, text::kMinute, text::kMinutes);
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

namespace {

// PhaseName's text in the catalogue's language: the same marks around the
// translated name (the almanac and its JSON keep the English names).
std::string ShownPhaseName(int d, bool blueMoon) {
  const char* english = PhaseName(d, blueMoon);
  if (i18n::InstalledCatalogue() == nullptr) return english;
  const char* name = d <= 6    ? i18n::TrC("phase", "Waxing Crescent")
                     : d == 7  ? i18n::TrC("phase", "First quarter")
                     : d <= 13 ? i18n::TrC("phase", "Waxing Gibbous")
                     : d == 14 ? i18n::TrC("phase", "Full moon")
                     : d <= 20 ? i18n::TrC("phase", "Waning Gibbous")
                     : d == 21 ? i18n::TrC("phase", "Third quarter")
                     : d <= 28 ? i18n::TrC("phase", "Waning Crescent")
                               : i18n::TrC("phase", "New moon");
  std::string out = std::string(" : : ") + name + " : :";
  // TRANSLATORS: after the full moon's name when it is the second full moon of a month.
  if (d == 14 && blueMoon) out += std::string(" ") + i18n::Tr("BLUE MOON!!!");
  return out;
}

}  // namespace

std::string FormatPhaseRow(double illuminatedFraction, int wholeDays, bool blueMoon) {
  return RowBuilder<96>()  // "%.3lf%% %s" or "%.4lf%% %s"
      .Fixed(illuminatedFraction * 100.0, wholeDays == 14 ? 3 : 4)
      .Put("% ")
      .Put(ShownPhaseName(wholeDays, blueMoon))
      .Str();
}

std::string FormatSolunarRow(double phaseFraction) {
  // "%.5f degrees."
  return RowBuilder<64>().Fixed(phaseFraction * 360.0, 5).Put(' ').Put(i18n::Tr("degrees.")).Str();
}

std::string FormatDistanceRow(double distanceKm) {
  return RowBuilder<96>()  // "%ld kilometers, %.1f Earth radii."
      .Int(static_cast<long>(distanceKm))
      .Put(' ')
      .Put(i18n::Tr("kilometers,"))
      .Put(' ')
      .Fixed(distanceKm * kKmToEarthRadii, 1)
      .Put(' ')
      .Put(i18n::Tr("Earth radii."))
      .Str();
}

}  // namespace report
