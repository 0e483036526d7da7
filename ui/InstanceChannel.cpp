#include "ui/InstanceChannel.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <string>
#include <unistd.h>

namespace ui {
namespace {

inline constexpr int kSilentMs = 2000;       // a connection that says nothing for this long is dropped
inline constexpr int kAcceptPauseMs = 1000;  // no descriptor to be had: the next try after this

// One connection until its message is decided, or it stays silent too long;
// then closed and gone.
class Connection final : public QObject {
 public:
  Connection(int fd, InstanceServer* server, std::function<void()> show)
      : QObject(server), fd_(fd), notifier_(fd, QSocketNotifier::Read, this), show_(std::move(show)) {
    connect(&notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
    QTimer::singleShot(kSilentMs, this, [this] { deleteLater(); });
    Read();  // it may all be there already
  }
  ~Connection() override {
    notifier_.setEnabled(false);  // before its descriptor closes
    close(fd_);
  }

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
  notifier_ = std::make_unique<QSocketNotifier>(listener_.fd(), QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &InstanceServer::Connected);
  return true;
}

InstanceServer::~InstanceServer() = default;

void InstanceServer::Connected() {
  int fd = -1;
  while ((fd = listener_.Accept()) >= 0) new Connection(fd, this, [this] { emit showRequested(); });
  if (errno == EAGAIN || errno == EWOULDBLOCK) return;
  // Out of descriptors (or worse): the waiting connection would wake us at
  // once again, so we look again only a little later.
  notifier_->setEnabled(false);
  QTimer::singleShot(kAcceptPauseMs, this, [this] { notifier_->setEnabled(true); });
}

bool AskRunningCopyToShow(const QString& path, int timeoutMs) {
  return platform::SendShowMessage(path.toStdString(), timeoutMs);
}

}  // namespace ui
