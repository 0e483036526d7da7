#include "platform/WholeFile.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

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

// The first symbolic link on the way to `path` that sits in a sticky
// folder and is owned by someone other than this user, root or the
// folder's owner (another user's link in /tmp, which could point anywhere
// the moment we follow it); "" when there is none. Each link is followed as
// the system would, so the links it leads to are checked too.
std::string UntrustedLink(const std::string& path) {
  std::vector<std::string> rest;  // the components still to walk, the next last
  auto push = [&rest](const std::string& p) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= p.size(); ++i)
      if (i == p.size() || p[i] == '/') {
        if (i > start) parts.push_back(p.substr(start, i - start));
        start = i + 1;
      }
    rest.insert(rest.end(), parts.rbegin(), parts.rend());
  };
  std::string done = path.front() == '/' ? "" : ".";  // the real folder walked to so far
  push(path);
  for (int links = 0; !rest.empty();) {
    const std::string part = rest.back();
    rest.pop_back();
    if (part == ".") continue;
    if (part == "..") {
      const std::size_t slash = done.find_last_of('/');
      done = done == "." ? ".." : slash == std::string::npos ? done + "/.." : done.substr(0, slash);
      continue;
    }
    const std::string next = done + "/" + part;
    struct stat st;
    if (::lstat(next.c_str(), &st) != 0) return {};  // not there (yet): nothing to follow
    if (!S_ISLNK(st.st_mode)) {
      done = next;
      continue;
    }
    struct stat folder;
    if (::stat(done.empty() ? "/" : done.c_str(), &folder) != 0) return {};
    if ((folder.st_mode & S_ISVTX) != 0 && st.st_uid != ::geteuid() && st.st_uid != 0 &&
        st.st_uid != folder.st_uid)
      return next;
    if (++links > 40) return {};  // a loop: the write fails on its own
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
    const ssize_t n = ::readlink(next.c_str(), target.data(), target.size());
    if (n <= 0) return {};
    target.resize(static_cast<std::size_t>(n));
    if (target.front() == '/') done.clear();
    push(target);
  }
  return {};
}

// Whether this user may write the file `st` describes at `path`; root
// (whom the system lets write anything) only when some write bit is set,
// so that a file made read-only (0444) is one for root too.
bool Writable(const std::string& path, const struct stat& st) {
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
  return ::geteuid() != 0 || (st.st_mode & 0222) != 0;
}

mode_t UsualMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string WriteWholeFile(const std::string& path, std::string_view text, const FileWriteFault& fault,
                           ReadOnlyTarget readOnly) {
  auto injected = [&](FileWriteStep step) { return fault.step == step ? fault.error : 0; };
  if (path.empty()) return std::strerror(ENOENT);
  if (const std::string link = UntrustedLink(path); !link.empty())
    return "it goes through the symbolic link " + link +
           ", which another user owns in a shared folder; it is not followed";
  // What is there now, through any links.
  std::string target = path;
  mode_t mode = UsualMode();
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return std::string("it is ") + KindOf(st.st_mode) + ", not a regular file";
    if (readOnly == ReadOnlyTarget::Refuse && !Writable(path, st)) return kReadOnlyReason;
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
  if (e != 0)
    return std::string(std::strerror(e)) + " (flushing the folder; the file may not be on the disk yet)";
  return {};
}

}  // namespace platform
