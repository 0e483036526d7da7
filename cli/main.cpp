// quillet-report: the Quillet report in a terminal.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "astro/Calendar.h"
#include "cli/Almanac.h"
#include "cli/Chart.h"
#include "cli/JsonReport.h"
#include "cli/Listings.h"
#include "cli/Options.h"
#include "cli/Session.h"
#include "cli/TextReport.h"
#include "cli/Watch.h"
#include "i18n/Language.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "location/Settings.h"
#include "platform/SystemServices.h"
#include "platform/Autostart.h"
#include "platform/UserLanguages.h"
#include "report/Contrast.h"
#include "report/PlaceClock.h"
#include "report/SafeText.h"
#include "resources/Images.h"

namespace {

// The status once everything is written: 1, with one line on standard
// error, when standard output could not take it all (a full disk, a closed
// pipe, standard output closed); else `status`.
int Finish(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fprintf(stderr, "quillet-report: cannot write the report: %s\n", std::strerror(errno));
    return 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is a failed write (status 1), not a silent death
#endif
  // Before anything reads the zone: a FIFO named by TZ would hang us.
  if (const std::string why = platform::GuardProcessZone(); !why.empty())
    std::fprintf(stderr, "quillet-report: %s\n", report::TerminalSafe(why).c_str());
  // The texts' language: the environment's, or --lang's once it is read.
  const std::string programPath = platform::ModulePath();
  std::string languageWarning = i18n::UseLanguage(platform::UserLanguages(), programPath, false);
  std::vector<std::string> args = platform::ProgramArguments(argc, argv);
  std::string error;
  const std::optional<cli::Options> options = cli::ParseOptions(args, error);
  if (options && options->language)
    languageWarning = i18n::UseLanguage({*options->language}, programPath, true);
  if (!languageWarning.empty())
    std::fprintf(stderr, "quillet-report: %s\n", report::TerminalSafe(languageWarning).c_str());
  if (!options) {
    // One line, whatever the values it repeats hold.
    std::fprintf(stderr, "quillet-report: %s\n", report::TerminalSafe(error).c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(cli::UsageText().c_str(), stdout);
    return Finish(0);
  }
  if (options->version) {
    std::printf("quillet-report %s\n", QUILLET_VERSION);
    return Finish(0);
  }

  if (options->listing != cli::Options::Listing::None) {
    std::fputs(cli::ListingText(options->listing, options->json).c_str(), stdout);
    return Finish(0);
  }

  bool colour = false;
  switch (options->colour) {
    case cli::ColourMode::Always: colour = true; break;
    case cli::ColourMode::Never: colour = false; break;
    case cli::ColourMode::Auto: {
      const char* noColour = std::getenv("NO_COLOR");
      const char* term = std::getenv("TERM");  // a dumb terminal takes no escapes
      colour = platform::StdoutIsTerminal() && (noColour == nullptr || noColour[0] == '\0') &&
               !(term != nullptr && std::string_view(term) == "dumb");
      break;
    }
  }

  colour = platform::PrepareStdout(colour);

  const std::unique_ptr<platform::ZoneDatabase> zoneDatabase = platform::NewZoneDatabase();
  // --tz ZONE: the computer's zone of this run (and a defined place's clock).
  std::optional<report::PlaceClock> givenClock;
  const bool tzPlace = options->tz && *options->tz == "place";
  if (options->tz && !tzPlace) {
    givenClock = report::ZoneClock(*options->tz, *zoneDatabase);
    if (!givenClock) {
      std::fprintf(stderr,
                   "quillet-report: no zone '%s' (give an IANA name such as Europe/Berlin, a "
                   "POSIX rule such as CET-1CEST,M3.5.0,M10.5.0/3, or place)\n",
                   report::EchoedValue(*options->tz).c_str());
      return 2;
    }
    platform::SetProcessZone(givenClock->environment);
  }

  platform::SystemClock clock;
  const std::unique_ptr<platform::SystemZone> zone = platform::NewSystemZone();
  // The stored place, read as the program reads it at start-up, never written.
  const std::unique_ptr<platform::SettingsStore> store = platform::NewUserSettingsStore(true);
  platform::ReadOnlySettings settings(*store);
  cli::Session session(clock, *zone, &settings);
  const cli::PlaceOption* place = options->place ? &*options->place : nullptr;
  if (place != nullptr && !place->note.empty())
    std::fprintf(stderr, "quillet-report: %s\n", report::TerminalSafe(place->note).c_str());
  if (options->savePlace) {
    // The window's OK: every value of the place in one batch, stored whole
    // or not at all, by the same rule (settings that cannot be read give
    // way to the place the user commits).
    session.Place(place);
    const std::unique_ptr<platform::SettingsStore> writable = platform::NewUserSettingsStore(false);
    const bool defined = !place->cityRow.has_value();
    const location::PlaceCommit commit =
        location::CommitPlace(session.engine.observer, *writable, defined);
    const std::string where = report::TerminalSafe(writable->Where());
    if (commit != location::PlaceCommit::kStored) {
      std::string reason = writable->LastError();
      if (reason.empty() && writable->Where().empty())
        reason = "no folder for the settings is known (HOME and XDG_CONFIG_HOME are unset)";
      // Nothing of the place was written: a failed commit keeps the store as it was.
      const std::string why = location::StoreFailureReason(writable->Where(), reason) +
                              " The settings are left as they were.";
      std::fprintf(stderr, "quillet-report: %s\n", report::TerminalSafe(why).c_str());
      return 1;
    }
    if (writable->ReplacedUnreadable())
      std::fprintf(stderr, "quillet-report: %s could not be read as settings and was replaced\n",
                   where.c_str());
    // The place is stored: a confirmation that cannot be written is only a
    // warning, and the status stays 0.
    const std::string name = report::TerminalSafe(session.engine.observer.name);
    std::printf("Stored %s in %s\n", name.c_str(), where.c_str());
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
      std::fprintf(stderr,
                   "quillet-report: stored %s in %s (the confirmation could not be written: %s)\n",
                   name.c_str(), where.c_str(), std::strerror(errno));
    return 0;
  }
  session.Place(place);
  const report::PlaceClock placeClock =
      report::ClockOfPlace(session.engine.observer, givenClock ? &*givenClock : nullptr, *zoneDatabase);
  if (tzPlace) {
    // The place's clock becomes the computer's zone: place again under it.
    platform::SetProcessZone(placeClock.environment);
    session.Place(place);
    // And the report reads every local time on it at its own instant, as
    // the window's "Place's Own Clock" does.
    session.engine.placeClock = &placeClock;
  }
  if (options->picture) session.engine.moonPhoto = &resources::MoonPhotograph();
  session.FirstPasses();
  if (options->jd) session.SetTime(*options->jd);

  if (options->chart) {
    const cli::TerminalSize size = cli::ChartTerminalSize();
    // The desktop program's High Contrast Colours, as stored.
    const bool highContrast = report::ReadHighContrastChoice(settings).value_or(false);
    return Finish(cli::RunChart(*options, session.engine.observer, placeClock,
                                session.engine.display.displayInstant, colour, size.columns, size.rows,
                                highContrast));
  }
  if (options->days || options->ics || !options->next.empty() || options->events || options->month ||
      options->yearCalendar) {
    const platform::SYSTEMTIME now = clock.GetSystemTime();
    const double stampJd = astro::CalendarToJulian(now.wYear, now.wMonth - 1, now.wDay, now.wHour,
                                                   now.wMinute, now.wSecond);
    return Finish(cli::RunAlmanac(*options, session.engine.observer, placeClock,
                                  session.engine.display.displayInstant, stampJd, colour,
                                  QUILLET_VERSION));
  }
  if (options->watch) return cli::RunWatch(session, colour, options->picture);
  if (options->json) {
    std::fputs(cli::ReportToJson(session).c_str(), stdout);
  } else {
    std::fputs(cli::RenderTextReport(session.engine, session.canvas, colour, options->picture).c_str(),
               stdout);
  }
  return Finish(session.alerts.quitRequested ? session.alerts.quitCode : 0);
}
