#include "platform/InstanceSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/InstanceMessage.h"

namespace platform {
namespace {

bool Address(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Waits until `fd` is ready for `events` or `timeoutMs` passed.
bool WaitFor(int fd, short events, int timeoutMs) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int n = poll(&p, 1, timeoutMs);
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

// Whether something accepts connections at `address` (a copy that died
// leaves a socket where a connection is refused).
bool Answers(const sockaddr_un& address) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;  // cannot tell: leave it alone
  const int r = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  const bool answered = r == 0 || errno == EAGAIN || errno == EINPROGRESS;
  close(fd);
  return answered;
}

}  // namespace

InstanceListener::~InstanceListener() { Close(); }

bool InstanceListener::Listen(const std::string& path, std::string& why) {
  sockaddr_un address;
  if (!Address(path, address)) {
    why = path.empty() ? "no socket path" : "the socket path is too long: " + path;
    return false;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  // The socket's own mode is the file's at bind (Linux): owner-only from the
  // first moment, whatever the umask; made so again after, for other kernels.
  fchmod(fd, S_IRUSR | S_IWUSR);
  // What is there already: a socket of ours nobody answers on was left by a
  // copy that died, and goes; anything else (a socket someone answers on,
  // another user's, a FIFO, a file, a folder, a link) stays, and the caller
  // tries its next path.
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode) || st.st_uid != geteuid() || Answers(address)) {
      why = "something else is at " + path;
      close(fd);
      return false;
    }
    unlink(path.c_str());
  }
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || listen(fd, 8) != 0) {
    why = std::strerror(errno);
    close(fd);
    return false;
  }
  Close();
  fd_ = fd;
  path_ = path;
  if (lstat(path.c_str(), &st) == 0) {
    device_ = st.st_dev;
    inode_ = st.st_ino;
  }
  return true;
}

bool InstanceListener::StillThere() const {
  struct stat st {};
  return fd_ >= 0 && lstat(path_.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == device_ &&
         st.st_ino == inode_;
}

void InstanceListener::Close() {
  if (fd_ < 0) return;
  close(fd_);
  if (StillThere()) unlink(path_.c_str());  // ours only: never a socket another made since
  fd_ = -1;
  path_.clear();
}

int InstanceListener::Accept() {
  if (fd_ < 0) {
    errno = EBADF;
    return -1;
  }
  for (;;) {
    const int c = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (c >= 0 || (errno != EINTR && errno != ECONNABORTED))
      return c;  // a caller gone already: the next
  }
}

InstanceRead ReadInstanceMessage(int fd, std::string& received) {
  char buffer[kMaxInstanceMessageBytes + 1];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      received.append(buffer, static_cast<std::size_t>(n));
      if (received.size() > kMaxInstanceMessageBytes) return InstanceRead::kOther;
      if (received.find('\n') != std::string::npos)
        return IsShowMessage(received) ? InstanceRead::kShow : InstanceRead::kOther;
      continue;
    }
    if (n == 0) return IsShowMessage(received) ? InstanceRead::kShow : InstanceRead::kOther;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK ? InstanceRead::kMore : InstanceRead::kOther;
  }
}

bool SendShowMessage(const std::string& path, int timeoutMs) {
  sockaddr_un address;
  if (!Address(path, address)) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool sent = false;
  int r = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  if (r != 0 && (errno == EINPROGRESS || errno == EAGAIN) && WaitFor(fd, POLLOUT, timeoutMs)) {
    int error = 0;
    socklen_t size = sizeof error;
    r = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0 ? 0 : -1;
  }
  if (r == 0) {
    std::size_t done = 0;
    while (done < kShowMessage.size()) {
      const ssize_t n = send(fd, kShowMessage.data() + done, kShowMessage.size() - done, MSG_NOSIGNAL);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLOUT, timeoutMs)) {
        continue;
      } else {
        break;
      }
    }
    sent = done == kShowMessage.size();
  }
  close(fd);
  return sent;
}

}  // namespace platform
