#pragma once
// The local socket over which a second start asks the running copy to show
// its window (platform/InstanceSocket.h), watched by Qt's event loop.

#include <QObject>
#include <QString>
#include <memory>

#include "platform/InstanceSocket.h"

class QSocketNotifier;

namespace ui {

class InstanceServer final : public QObject {
  Q_OBJECT
 public:
  explicit InstanceServer(QObject* parent = nullptr);
  ~InstanceServer() override;
  // Listens at `path` (only the holder of the lock calls this, so a socket
  // left there by a copy that died is ours to replace); owner-only access.
  bool Listen(const QString& path);
  QString path() const { return QString::fromStdString(listener_.path()); }

 signals:
  void showRequested();

 private:
  void Connected();

  platform::InstanceListener listener_;
  std::unique_ptr<QSocketNotifier> notifier_;  // after the listener: gone before its descriptor closes
};

// The second start's side: sends the message and waits at most `timeoutMs`
// for it to be written. False when no copy listens.
bool AskRunningCopyToShow(const QString& path, int timeoutMs = 1000);

}  // namespace ui
