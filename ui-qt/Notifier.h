#pragma once
// How a reminder reaches the user on this desktop: the desktop's
// notification service (org.freedesktop.Notifications over D-Bus, app name
// "Quillet"), else the tray icon's own message, else nothing.

#include <memory>

#include "shell/Desktop.h"

namespace platform::qt {
class DesktopNotifications;
}

namespace ui {

class TrayController;

class Notifier {
 public:
  // `desktop`: look for the notification service at all.
  Notifier(TrayController& tray, bool desktop);
  ~Notifier();
  shell::NotificationChannel Channel();
  // The phase icon of the event, turned like the tray icon when `turned`.
  bool Notify(const shell::Notification& n, bool turned);

 private:
  TrayController& tray_;
  std::unique_ptr<platform::qt::DesktopNotifications> service_;
};

}  // namespace ui
