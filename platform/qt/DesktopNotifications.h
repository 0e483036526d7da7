#pragma once
// Desktop notifications on Linux: org.freedesktop.Notifications on the
// session bus (the server of the desktop: a shell, a panel, or a daemon
// such as a notification pop-up program).

#include <QImage>
#include <QObject>
#include <QString>

namespace platform::qt {

class DesktopNotifications final : public QObject {
 public:
  // Calls to the bus wait at most this long for an answer (milliseconds):
  // a server that hangs must not hold the window.
  static constexpr int kCallTimeoutMs = 3000;

  // On the session bus, reached at the first call (not at construction:
  // nothing of this at the program's start).
  explicit DesktopNotifications(QObject* parent = nullptr);

  // Some process owns org.freedesktop.Notifications now, or the bus starts
  // one on the first call (an activatable name). Asked anew each time (one
  // or two round trips to the bus daemon): a server that starts later is seen.
  bool Available();

  // One notification from "Quillet": the summary, the body (plain text,
  // escaped for a server that reads markup in it) and the icon as the
  // "image-data" hint (none when the image is null). True when a server
  // took it; false without a bus or a server, or when the server refused or
  // did not answer. Two calls (the server's capabilities, then the
  // notification), each waiting at most kCallTimeoutMs.
  bool Notify(const QString& summary, const QString& body, const QImage& icon);
};

}  // namespace platform::qt
