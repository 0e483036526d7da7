#pragma once
// Desktop notifications on Linux: org.freedesktop.Notifications on the
// session bus (the server of the desktop: a shell, a panel, or a daemon
// such as a notification pop-up program).

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QString>

namespace platform::qt {

class DesktopNotifications final : public QObject {
 public:
  // Calls to the bus wait at most this long for an answer (milliseconds):
  // a server that hangs must not hold the window.
  static constexpr int kCallTimeoutMs = 3000;

  explicit DesktopNotifications(QObject* parent = nullptr);  // the session bus

  // Some process owns org.freedesktop.Notifications now, or the bus starts
  // one on the first call (an activatable name). Asked anew each time (one
  // or two round trips to the bus daemon): a server that starts later is seen.
  bool Available();

  // One notification from "Quillet": the summary, the body (plain text) and
  // the icon as the "image-data" hint (none when the image is null). True
  // when a server took it; false without a bus or a server, when the server
  // refused, or after kCallTimeoutMs without an answer.
  bool Notify(const QString& summary, const QString& body, const QImage& icon);

 private:
  QDBusConnection bus_;
};

}  // namespace platform::qt
