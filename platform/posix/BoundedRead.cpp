#include "platform/BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

BoundedReadResult ReadBoundedFile(const std::string& path, std::size_t maxBytes, std::string& text) {
  text.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? BoundedReadResult::kAbsent : BoundedReadResult::kUnreadable;
  BoundedReadResult result = BoundedReadResult::kRead;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) result = BoundedReadResult::kUnreadable;
  char buf[8192];
  while (result == BoundedReadResult::kRead) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      result = BoundedReadResult::kUnreadable;
    } else if (n == 0) {
      break;
    } else if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      result = BoundedReadResult::kUnreadable;
    } else {
      text.append(buf, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (result != BoundedReadResult::kRead) text.clear();
  return result;
}

}  // namespace platform
