#include "ui/Notifier.h"

#include <QSystemTrayIcon>

#include "ui/Icons.h"
#include "ui/TrayController.h"

#if __has_include("platform/qt/DesktopNotifications.h")
#include "platform/qt/DesktopNotifications.h"
#define QUILLET_DESKTOP_NOTIFICATIONS 1
#else
namespace platform::qt {
class DesktopNotifications {};
}  // namespace platform::qt
#endif

namespace ui {
namespace {
inline constexpr int kNotificationIconPx = 64;
}  // namespace

Notifier::Notifier(TrayController& tray, bool desktop) : tray_(tray) {
#ifdef QUILLET_DESKTOP_NOTIFICATIONS
  if (desktop) service_ = std::make_unique<platform::qt::DesktopNotifications>();
#else
  (void)desktop;
#endif
}

Notifier::~Notifier() = default;

shell::NotificationChannel Notifier::Channel() {
#ifdef QUILLET_DESKTOP_NOTIFICATIONS
  if (service_ && service_->Available()) return shell::NotificationChannel::Desktop;
#endif
  if (tray_.added() && QSystemTrayIcon::supportsMessages()) return shell::NotificationChannel::TrayMessage;
  return shell::NotificationChannel::None;
}

bool Notifier::Notify(const shell::Notification& n, bool turned) {
  const QString summary = QString::fromStdString(n.summary), body = QString::fromStdString(n.body);
  const QIcon icon = PhaseQIcon(n.iconIndex, turned);
#ifdef QUILLET_DESKTOP_NOTIFICATIONS
  if (service_ && service_->Notify(summary, body, icon.pixmap(kNotificationIconPx).toImage())) return true;
#endif
  return tray_.ShowMessage(summary, body, icon);
}

}  // namespace ui
