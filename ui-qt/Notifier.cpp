#include "ui-qt/Notifier.h"

#include <QSystemTrayIcon>

#include "platform/qt/DesktopNotifications.h"
#include "ui-qt/Icons.h"
#include "ui-qt/TrayController.h"

namespace ui {
namespace {
inline constexpr int kNotificationIconPx = 64;
}  // namespace

Notifier::Notifier(TrayController& tray, bool desktop) : tray_(tray) {
  if (desktop) service_ = std::make_unique<platform::qt::DesktopNotifications>();
}

Notifier::~Notifier() = default;

shell::NotificationChannel Notifier::Channel() {
  if (service_ && service_->Available()) return shell::NotificationChannel::Desktop;
  if (tray_.added() && QSystemTrayIcon::supportsMessages())
    return shell::NotificationChannel::TrayMessage;
  return shell::NotificationChannel::None;
}

bool Notifier::Notify(const shell::Notification& n, bool turned) {
  const QString summary = QString::fromStdString(n.summary), body = QString::fromStdString(n.body);
  const QIcon icon = PhaseQIcon(n.iconIndex, turned);
  if (service_ && service_->Notify(summary, body, icon.pixmap(kNotificationIconPx).toImage()))
    return true;
  return tray_.ShowMessage(summary, body, icon);
}

}  // namespace ui
