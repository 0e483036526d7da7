#pragma once
// The local socket of the single running copy (POSIX): the copy holding the
// lock listens at the path beside it; a second start connects, sends the
// message of platform/InstanceMessage.h and leaves. Descriptors only, so a
// front end can watch them with its own event loop.

#include <string>

namespace platform {

class InstanceListener {
 public:
  InstanceListener() = default;
  InstanceListener(const InstanceListener&) = delete;
  InstanceListener& operator=(const InstanceListener&) = delete;
  ~InstanceListener();  // stops listening and removes the socket it made

  // Listens at `path`, owner-only, replacing what is there (only the lock's
  // holder calls this, so a socket left by a copy that died is ours). False,
  // with `why`, when it cannot.
  bool Listen(const std::string& path, std::string& why);
  int fd() const { return fd_; }  // readable when a copy is connecting; -1 before Listen
  const std::string& path() const { return path_; }
  // One waiting connection, non-blocking and closed on exec; -1 when none
  // waits (errno EAGAIN) or none can be had now (errno says why: EMFILE, ...).
  int Accept();

 private:
  int fd_ = -1;
  std::string path_;
};

// What a connection has sent so far, read without blocking into `received`.
enum class InstanceRead {
  kMore,   // nothing decided yet: wait for the descriptor to be readable again
  kShow,   // the whole message came: show the window
  kOther,  // something else, too long, or closed early: drop it
};
InstanceRead ReadInstanceMessage(int fd, std::string& received);

// The second start's side: connects to `path`, sends the message, and waits
// at most `timeoutMs` for each step. False when nobody listens there.
bool SendShowMessage(const std::string& path, int timeoutMs);

}  // namespace platform
