#pragma once
// The local socket of the single running copy (POSIX): the copy holding the
// lock listens at the path beside it; a second start connects, sends the
// message of platform/InstanceMessage.h and leaves. Descriptors only, so a
// front end can watch them with its own event loop.

#include <sys/types.h>

#include <string>

namespace platform {

class InstanceListener {
 public:
  InstanceListener() = default;
  InstanceListener(const InstanceListener&) = delete;
  InstanceListener& operator=(const InstanceListener&) = delete;
  ~InstanceListener();  // stops listening and removes the socket it made

  // Listens at `path`, owner-only (only the lock's holder calls this). A
  // socket of ours there that nobody answers on (left by a copy that died)
  // is replaced; anything else there is left alone and the answer is false.
  // False, with `why`, when it cannot.
  bool Listen(const std::string& path, std::string& why);
  // Whether the socket it made is still at its path (not removed, nor
  // replaced by something else).
  bool StillThere() const;
  // Stops listening, removing the socket when it is still the one it made.
  void Close();
  int fd() const { return fd_; }  // readable when a copy is connecting; -1 before Listen
  const std::string& path() const { return path_; }
  // One waiting connection, non-blocking and closed on exec; -1 when none
  // waits (errno EAGAIN) or none can be had now (errno says why: EMFILE, ...).
  int Accept();

 private:
  int fd_ = -1;
  std::string path_;
  dev_t device_ = 0;  // the socket file made, to tell it from one made later
  ino_t inode_ = 0;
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
