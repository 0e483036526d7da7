// quillet-report: the Quillet report in a terminal.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cli/JsonReport.h"
#include "cli/Options.h"
#include "cli/Session.h"
#include "cli/TextReport.h"
#include "cli/Watch.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/SystemServices.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::optional<cli::Options> options = cli::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "quillet-report: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(cli::UsageText().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("quillet-report %s\n", QUILLET_VERSION);
    return 0;
  }

  bool colour = false;
  switch (options->colour) {
    case cli::ColourMode::Always: colour = true; break;
    case cli::ColourMode::Never: colour = false; break;
    case cli::ColourMode::Auto: {
      const char* noColour = std::getenv("NO_COLOR");
      colour = platform::StdoutIsTerminal() && (noColour == nullptr || noColour[0] == '\0');
      break;
    }
  }

  colour = platform::PrepareStdout(colour);

  platform::SystemClock clock;
  const std::unique_ptr<platform::SystemZone> zone = platform::NewSystemZone();
  // The stored place, read as the program reads it at start-up, never written.
  const std::unique_ptr<platform::SettingsStore> store = platform::NewUserSettingsStore(true);
  platform::ReadOnlySettings settings(*store);
  cli::Session session(clock, *zone, &settings);
  session.Start(options->place ? &*options->place : nullptr);
  if (options->jd) session.SetTime(*options->jd);

  if (options->watch) return cli::RunWatch(session, colour);
  if (options->json) {
    std::fputs(cli::ReportToJson(session).c_str(), stdout);
  } else {
    std::fputs(cli::RenderReport(session.canvas, colour).c_str(), stdout);
  }
  return session.alerts.quitRequested ? session.alerts.quitCode : 0;
}
