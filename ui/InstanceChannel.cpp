#include "ui/InstanceChannel.h"

#include <QSocketNotifier>
#include <string>
#include <unistd.h>

namespace ui {
namespace {

// One connection until its message is decided; then closed and gone.
class Connection final : public QObject {
 public:
  Connection(int fd, InstanceServer* server, std::function<void()> show)
      : QObject(server), fd_(fd), notifier_(fd, QSocketNotifier::Read, this), show_(std::move(show)) {
    connect(&notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
    Read();  // it may all be there already
  }
  ~Connection() override { close(fd_); }

 private:
  void Read() {
    if (done_) return;
    const platform::InstanceRead r = platform::ReadInstanceMessage(fd_, received_);
    if (r == platform::InstanceRead::kMore) return;
    done_ = true;
    notifier_.setEnabled(false);
    if (r == platform::InstanceRead::kShow) show_();
    deleteLater();
  }

  int fd_;
  QSocketNotifier notifier_;
  std::function<void()> show_;
  std::string received_;
  bool done_ = false;
};

}  // namespace

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {}

bool InstanceServer::Listen(const QString& path) {
  std::string why;
  if (!listener_.Listen(path.toStdString(), why)) return false;
  auto* notifier = new QSocketNotifier(listener_.fd(), QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &InstanceServer::Connected);
  return true;
}

void InstanceServer::Connected() {
  for (int fd = listener_.Accept(); fd >= 0; fd = listener_.Accept())
    new Connection(fd, this, [this] { emit showRequested(); });
}

bool AskRunningCopyToShow(const QString& path, int timeoutMs) {
  return platform::SendShowMessage(path.toStdString(), timeoutMs);
}

}  // namespace ui
