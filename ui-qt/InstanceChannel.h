#pragma once
// The local socket over which a second start asks the running copy to show
// its window (platform/InstanceSocket.h), watched by Qt's event loop.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/InstanceSocket.h"

class QSocketNotifier;

namespace ui {

class InstanceServer final : public QObject {
  Q_OBJECT
 public:
  explicit InstanceServer(QObject* parent = nullptr);
  ~InstanceServer() override;
  // Listens at the first of `paths` where it can (only the holder of the
  // lock calls this, so a socket of ours left there by a copy that died is
  // ours to replace; anything else there is passed over); owner-only access.
  // From then on it looks every kWatchMs whether its socket is still there,
  // and when it went (removed, or replaced by something else) listens again
  // at the first of `paths` it can. False, with lastError(), when it cannot.
  bool Listen(const QStringList& paths);
  bool Listen(const QString& path) { return Listen(QStringList{path}); }
  static constexpr int kWatchMs = 3000;
  QString path() const { return QString::fromStdString(listener_.path()); }
  QString lastError() const { return lastError_; }
  // One look at the socket (the timer's; also called by tests).
  void Check();

 signals:
  void showRequested();
  // Listening at `path` (at the start, and again after the socket went).
  void listening(const QString& path);

 private:
  void Connected();
  bool ListenAtFirst();

  platform::InstanceListener listener_;
  std::unique_ptr<QSocketNotifier> notifier_;  // after the listener: gone before its descriptor closes
  QStringList paths_;
  QString lastError_;
  QTimer watch_;
};

// The second start's side: sends the message and waits at most `timeoutMs`
// for it to be written. False when no copy listens.
bool AskRunningCopyToShow(const QString& path, int timeoutMs = 1000);

// The second start's side when the running copy may not be listening yet
// (it has just started) or again (its socket went; it listens again within
// kWatchMs): tries each of `paths()` (asked anew every round: the running
// copy may have named another socket since) every 200 ms for at most
// `patienceMs`. True once one took the message.
inline constexpr int kReachPatienceMs = 3 * InstanceServer::kWatchMs;
bool ReachRunningCopy(const std::function<QStringList()>& paths, int patienceMs = kReachPatienceMs);

}  // namespace ui
