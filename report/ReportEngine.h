#pragma once
// The report engine: owns the state that lives from window creation to exit
// (display state, the observer's place, the system zone record, the text
// ring, the line caches) and runs one report pass per tick.

#include <array>
#include <functional>
#include <string>

#include "astro/BodyEvents.h"
#include "astro/LunarDay.h"
#include "astro/RiseSet.h"
#include "astro/MoonPhase.h"
#include "astro/PhaseEvents.h"
#include "location/ObserverLocation.h"
#include "platform/Alerts.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/SystemZone.h"
#include "report/DisplayState.h"
#include "report/Layout.h"
#include "report/LinePainter.h"
#include "report/MoonPicture.h"
#include "report/PlaceClock.h"
#include "report/Presentation.h"
#include "report/ShellSink.h"
#include "report/StringTable.h"

namespace report {

// The operating-system services a pass uses.
struct ReportServices {
  platform::Clock& clock;
  platform::SystemZone& zone;
  platform::Alerts& alerts;
  platform::SettingsStore* settings = nullptr;  // the stored place; null: defaults, no writes
};

// The raw numbers behind the rows of the last pass.
struct PassValues {
  astro::PhaseReport phase;  // the phase model at the display instant
  AgeSplit age;              // whole days, hours, minutes of the age
  bool live = true;          // the pass ran in live mode
  astro::LunarDay lunarDay;  // the day group's last result (number -1 before it ran)
  double lunarDayInput = 0;  // the J2000 days it was given (local clock reading)
  // The lunation group's last run: phase table (local instants in live mode,
  // universal in simulated mode), lunation number of its entry 0, and the
  // four season instants of eventYear (selectors 1 ... 4, same time scale).
  astro::PhaseTable phaseTable;
  int lunation = 0;
  std::array<double, 4> seasons{};
};

struct ReportEngine {
  explicit ReportEngine(ReportServices s) : services(s) {}

  ReportServices services;
  DisplayState display;
  location::ObserverLocation observer;
  astro::BodyEvents sun;                       // the Sun's rise/transit/set record
  astro::BodyEvents moon;                      // the Moon's
  platform::TIME_ZONE_INFORMATION systemZone;  // read at start-up and on a change of place
  TextRing text;
  LineCache column1;  // values at layout.valueX
  // The layout a window measured for its canvas's font (MeasureLayout); used
  // while the canvas's charW is the one it was measured with. Left empty
  // (the grid's 10 x charW) by canvases that model no font.
  ReportLayout layout;
  LineCache column2;  // lunation texts and the second season values
  PassValues values;
  PictureLayer picture;                         // what the picture square shows
  astro::LunarDayCache lunarDayCache;           // the day group's searches of the last local day
  astro::DayEventsCache dayEventsCache;         // the rise/transit/set searches of the last day
  ShellSink* shell = nullptr;                   // may be null
  const platform::Bitmap* moonPhoto = nullptr;  // "COLOR": full Moon, 64 x 67; may be null
  const platform::Bitmap* badge = nullptr;      // "IF": 18 x 16; may be null
  // The same two drawn at twice the resolution (scale 2), for a canvas whose
  // PictureScale is 2; may be null (the 1x ones are used then).
  const platform::Bitmap* moonPhoto2x = nullptr;
  const platform::Bitmap* badge2x = nullptr;

  // Set: every local time of the report (row 2, the rise, transit and set
  // rows, the live phase and season rows) is read on this clock at its own
  // instant, and row 2 and the tip name the clock (ClockLabel). Null: the
  // computer's clock and the zone row, as always. The owner computes it
  // (ClockOfPlace) when the place changes; a pass never reads a zone file.
  const PlaceClock* placeClock = nullptr;
  // The Moon as seen from the place: the picture (not the badge) and the
  // tray icon turned by 180 degrees south of the equator (PictureTurned).
  bool moonAsSeen = false;
  // With moonAsSeen, and set by the owner: the picture turned instead by the
  // Moon's tilt in the sky, degrees counterclockwise at the JD (UT) given
  // (the owner computes it; the report knows no sky model). Drawn again only
  // when the angle moved by more than kTiltRedrawDeg. Null: 0 or 180 as above.
  std::function<double(double jd)> moonTurnDeg;

  // Everything drawn anew at the next pass, forced or not: every row's
  // value, as after a new place (the labels never change), and the picture
  // (its layer forgotten). After a
  // change of place, clock, picture option or picture scale.
  void RedrawAll() {
    display.locationChanged = true;
    picture = PictureLayer{};
  }
};

// The picture and the tray icon are drawn turned by 180 degrees now: the
// option is on and the place lies south of the equator (latitude < 0).
bool PictureTurned(const ReportEngine& engine);

// One report pass. forceAll: a full repaint (window paint, menu commands);
// false for a timer tick.
void DrawReport(ReportEngine& engine, platform::Canvas& canvas, bool forceAll);

// The labels of the 31 rows, in white at x = 3.
void DrawLabels(ReportEngine& engine, platform::Canvas& canvas);

// The paint entry for every pass: white text, then on a full repaint of a
// shown window the program name as title and the labels, then the pass.
// When that was the very first pass and the window is shown, a full pass
// follows at once, so a shown window has every row filled.
void PaintMainWindow(ReportEngine& engine, platform::Canvas& canvas, bool forceAll, bool windowShown);

}  // namespace report
