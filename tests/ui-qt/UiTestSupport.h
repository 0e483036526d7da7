#pragma once
// What the desktop tests share: scratch folders, a window over a fake clock,
// and a way to act inside a modal dialog.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/Alerts.h"
#include "platform/Clock.h"
#include "platform/PosixZone.h"
#include "shell/DialogFields.h"
#include "tests/support/ScratchFiles.h"
#include "ui-qt/DialogControls.h"
#include "ui-qt/MainWindow.h"

namespace shell {
// A field in a failure reads as its name ("latitude").
inline std::ostream& operator<<(std::ostream& os, const DialogFieldName& field) {
  return os << field.id;
}
}  // namespace shell

namespace uitest {

using testing_support::ScratchDirectory;

inline void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Runs `act` on the modal dialog that the next exec() opens.
template <typename Dialog>
void WhenDialogOpens(std::function<void(Dialog&)> act) {
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (d == nullptr) return;
    act(*d);
  });
}

inline constexpr long long kTestInstant = 1183723200;  // 2007-07-06 12:00:00 UT

struct Shell {
  platform::FakeClock clock{kTestInstant, 120};
  platform::PosixZone zone;
  platform::RecordingAlerts alerts;
  std::string config = ScratchDirectory("config");
  std::unique_ptr<ui::MainWindow> window;

  bool trayLater = false;       // what the window's look for a notification area finds
  double devicePixelRatio = 0;  // of the report's image; 0: the screen's
  bool notifications = false;   // look for the desktop's notification service

  ui::MainWindow& Start(bool trayAvailable) {
    window = std::make_unique<ui::MainWindow>(
        ui::ShellServices{clock, zone, alerts, trayAvailable, [this] { return trayLater; }, config,
                          "/opt/quillet/bin/quillet", devicePixelRatio, notifications});
    window->Start();
    Settle();
    return *window;
  }
};

}  // namespace uitest
