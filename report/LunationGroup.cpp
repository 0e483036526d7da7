#include "report/LunationGroup.h"

#include <algorithm>
#include <string>

#include "astro/Seasons.h"
#include "i18n/Messages.h"
#include "report/EventGroups.h"
#include "report/LocalTime.h"
#include "report/RowBuilder.h"

namespace report {
namespace {

constexpr int kFirstPhaseRow = 18;  // last new moon; rows 18 ... 25 in table order
constexpr int kNextNewMoonRow = 22;
constexpr int kEquinoxRow = 27;             // selectors 1 and 3
constexpr int kSolsticeRow = 28;            // selectors 2 and 4
constexpr double kHuntNoonShiftDays = 0.5;  // days added to the hunt's instant

void ShowInternalError(ReportEngine& engine) {
  const char* caption = engine.text.LoadText(text::kInternalErrorCaption);
  const char* message = engine.text.LoadText(text::kTruePhaseInvalidSelector);
  engine.services.alerts.ShowWarning(caption, message);
  engine.services.alerts.RequestQuit(1);
}

std::string LunationText(int lunation) {
  // "Lunation: %d"
  return RowBuilder<64>().Put(i18n::Tr("Lunation:")).Put(' ').Int(lunation).Str();
}

}  // namespace

double TruePhaseWithAlert(ReportEngine& engine, double k, double selector) {
  const astro::TruePhase phase = astro::TRUEPHASE(k, selector);
  if (phase.invalidSelector) ShowInternalError(engine);
  return phase.jd;
}

astro::PhaseTable PhaseHuntWithAlert(ReportEngine& engine, double jd, double offset) {
  const astro::PhaseTable table = astro::PHASEHUNT(jd, offset);
  if (table.invalidSelector) ShowInternalError(engine);
  return table;
}

void RunLunationGroup(Pass& pass) {
  ReportEngine& engine = pass.engine;
  DisplayState& ds = engine.display;
  // Live mode on the place's own clock: universal instants, each shown on
  // the clock at its own instant (a change of summer time between now and
  // the event is the event's); the gate below then waits for the universal
  // next new moon.
  const PlaceClock* clock = pass.live ? pass.placeClock : nullptr;
  // Live mode: local instants, from the local clock; simulated: universal.
  const bool local = pass.live && clock == nullptr;
  const double huntInstant = (local ? pass.localJulian : ds.displayInstant) + kHuntNoonShiftDays;
  const double offset = local ? pass.localJulian - ds.displayInstant : 0.0;
  const astro::PhaseTable table = PhaseHuntWithAlert(engine, huntInstant, offset);
  auto format = [&](double jd) {
    if (clock != nullptr) return FormatPlaceEventTime(engine.text, *clock, jd);
    return pass.live ? FormatLocalEventTime(engine.text, jd) : FormatUtcEventTime(engine.text, jd);
  };

  std::array<std::string, 8> phaseTexts;
  for (std::size_t i = 0; i < phaseTexts.size(); ++i) phaseTexts[i] = format(table.instants[i]);
  // In another language the lunations stand one blank after the longer of
  // their rows' values when those reach past the column (a longer month
  // name, a value column moved by longer labels); the English keeps it.
  int lunationX = pass.column2X();
  if (i18n::InstalledCatalogue() != nullptr) {
    for (const int row : {kFirstPhaseRow, kNextNewMoonRow}) {
      const std::string& value = phaseTexts[static_cast<std::size_t>(row - kFirstPhaseRow)];
      lunationX = std::max(lunationX, pass.column1X() + pass.canvas.GetTextExtent(value).width +
                                          pass.canvas.GetTextExtent(" ").width);
    }
    pass.MoveValue2(kFirstPhaseRow, lunationX);
    pass.MoveValue2(kNextNewMoonRow, lunationX);
  }
  for (std::size_t i = 0; i < phaseTexts.size(); ++i)
    pass.Value(kFirstPhaseRow + static_cast<int>(i), phaseTexts[i]);

  const int lunation = astro::LunationNumber(table.instants[0]);
  ds.nextNewMoon = table.instants[astro::kPhaseTableNextNewMoon];
  pass.Value2(kFirstPhaseRow, lunationX, LunationText(lunation));
  pass.Value2(kNextNewMoonRow, lunationX, LunationText(lunation + 1));

  const double shift = local ? ds.displayInstant - pass.localJulian : 0.0;
  std::array<double, 4> seasons{};
  for (int selector = astro::kMarchEquinox; selector <= astro::kDecemberSolstice; ++selector)
    seasons[static_cast<std::size_t>(selector - 1)] =
        astro::SeasonInstant(selector, ds.eventYear, shift);
  const std::string march = format(seasons[0]), june = format(seasons[1]);
  // The second season values stand where the layout puts them, or one blank
  // after the longer first value when that reaches further (a wide font with
  // the universal texts of simulated mode), so neither covers the other.
  const int firstEnd =
      pass.column1X() +
      std::max(pass.canvas.GetTextExtent(march).width, pass.canvas.GetTextExtent(june).width) +
      pass.canvas.GetTextExtent(" ").width;
  const int secondX = std::max(pass.secondSeasonX(), firstEnd);
  pass.MoveValue2(kEquinoxRow, secondX);
  pass.MoveValue2(kSolsticeRow, secondX);
  pass.Value(kEquinoxRow, march);
  pass.Value(kSolsticeRow, june);
  pass.Value2(kEquinoxRow, secondX, format(seasons[2]));
  pass.Value2(kSolsticeRow, secondX, format(seasons[3]));

  engine.values.phaseTable = table;
  engine.values.lunation = lunation;
  engine.values.seasons = seasons;
  if (clock != nullptr) {
    // The values keep their meaning: local instants in live mode.
    for (double& jd : engine.values.phaseTable.instants) jd = PlaceLocalJulian(*clock, jd);
    for (double& jd : engine.values.seasons) jd = PlaceLocalJulian(*clock, jd);
  }
}

}  // namespace report
