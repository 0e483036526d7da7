#include "platform/WholeFile.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

mode_t UsualMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string WriteWholeFile(const std::string& path, std::string_view text,
                           const FileWriteFault& fault) {
  auto injected = [&](FileWriteStep step) { return fault.step == step ? fault.error : 0; };
  if (path.empty()) return std::strerror(ENOENT);
  // What is there now, through any links.
  std::string target = path;
  mode_t mode = UsualMode();
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return std::string("it is ") + KindOf(st.st_mode) + ", not a regular file";
    mode = st.st_mode & 07777;
    char real[PATH_MAX];
    if (::realpath(path.c_str(), real) == nullptr) return std::strerror(errno);
    target = real;
  } else if (errno != ENOENT) {
    return std::strerror(errno);
  }
  std::string temp = target + ".XXXXXX";
  int e = injected(FileWriteStep::CreateTemporary);
  if (e != 0) return std::strerror(e);
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  e = injected(FileWriteStep::Write);
  if (e == 0 && ::fchmod(fd, mode) != 0) e = errno;
  if (e == 0 && !WriteAll(fd, text)) e = errno;
  if (e == 0) e = injected(FileWriteStep::Flush);
  if (e == 0 && ::fsync(fd) != 0) e = errno;
  if (::close(fd) != 0 && e == 0) e = errno;
  if (e == 0) e = injected(FileWriteStep::Close);
  if (e == 0) e = injected(FileWriteStep::Rename);
  if (e == 0 && ::rename(temp.c_str(), target.c_str()) != 0) e = errno;
  if (e != 0) {
    ::unlink(temp.c_str());
    return std::strerror(e);
  }
  // The rename is done: the new file is in place. Flushing the folder makes
  // the rename itself last through a power cut; a failure there is reported
  // (the file may not survive one), except from file systems that cannot
  // flush a folder at all.
  e = injected(FileWriteStep::FlushFolder);
  const int dirFd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    if (e == 0 && ::fsync(dirFd) != 0 && errno != EINVAL && errno != ENOTSUP) e = errno;
    ::close(dirFd);
  }
  if (e != 0) return std::string(std::strerror(e)) + " (flushing the folder; the file may not be on the disk yet)";
  return {};
}

}  // namespace platform
