#include "ui-qt/InstanceChannel.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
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

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {
  connect(&watch_, &QTimer::timeout, this, &InstanceServer::Check);
}

bool InstanceServer::Listen(const QStringList& paths) {
  paths_ = paths;
  const bool listening = ListenAtFirst();
  watch_.start(kWatchMs);  // also when none worked now: one may later
  return listening;
}

bool InstanceServer::ListenAtFirst() {
  lastError_.clear();
  for (const QString& path : paths_) {
    notifier_.reset();  // before its descriptor closes
    std::string why;
    if (listener_.Listen(path.toStdString(), why)) {
      notifier_ = std::make_unique<QSocketNotifier>(listener_.fd(), QSocketNotifier::Read);
      connect(notifier_.get(), &QSocketNotifier::activated, this, &InstanceServer::Connected);
      emit listening(path);
      return true;
    }
    lastError_ += (lastError_.isEmpty() ? "" : "; ") + QString::fromStdString(why);
  }
  if (paths_.isEmpty()) lastError_ = QStringLiteral("no path for the socket");
  return false;
}

void InstanceServer::Check() {
  if (!listener_.StillThere()) ListenAtFirst();
}

InstanceServer::~InstanceServer() = default;

void InstanceServer::Connected() {
  int fd = -1;
  while ((fd = listener_.Accept()) >= 0) new Connection(fd, this, [this] { emit showRequested(); });
  if (errno == EAGAIN || errno == EWOULDBLOCK) return;
  // Out of descriptors (or worse): the waiting connection would wake us at
  // once again, so we look again only a little later.
  notifier_->setEnabled(false);
  QTimer::singleShot(kAcceptPauseMs, this, [this] {
    if (notifier_) notifier_->setEnabled(true);
  });
}

bool AskRunningCopyToShow(const QString& path, int timeoutMs) {
  return platform::SendShowMessage(path.toStdString(), timeoutMs);
}

bool ReachRunningCopy(const std::function<QStringList()>& paths, int patienceMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(patienceMs);
  for (;;) {
    for (const QString& path : paths())
      if (AskRunningCopyToShow(path)) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

}  // namespace ui
