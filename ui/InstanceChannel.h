#pragma once
// The local socket over which a second start asks the running copy to show
// its window (platform/InstanceMessage.h gives the place and the message).

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace ui {

class InstanceServer final : public QObject {
  Q_OBJECT
 public:
  explicit InstanceServer(QObject* parent = nullptr);
  // Listens at `path` (only the holder of the lock calls this, so a socket
  // left there by a copy that died is ours to replace); owner-only access.
  bool Listen(const QString& path);
  QString path() const { return server_.fullServerName(); }

 signals:
  void showRequested();

 private:
  QLocalServer server_;
};

// The second start's side: sends the message and waits at most `timeoutMs`
// for it to be written. False when no copy listens.
bool AskRunningCopyToShow(const QString& path, int timeoutMs = 1000);

}  // namespace ui
