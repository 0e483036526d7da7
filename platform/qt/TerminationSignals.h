#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, a kill, Ctrl+C) turned into a call on
// the event loop's thread: the handler only writes a byte into a socket pair,
// a socket notifier reads it and calls back.

#include <functional>

class QSocketNotifier;

namespace platform {

class TerminationSignals {
 public:
  // Installs the handlers at once (before the application object exists, so
  // no signal is lost in between); a signal caught before Listen waits.
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // From now on `onSignal` runs on the event loop with the signal number.
  // Needs the application object.
  void Listen(std::function<void(int)> onSignal);

  bool installed() const { return installed_; }

 private:
  bool installed_ = false;
  std::function<void(int)> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform
