#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, a kill, Ctrl+C) turned into a call on
// the event loop's thread: the handler only writes a byte into a socket pair,
// a socket notifier reads it and calls back.

#include <functional>

class QSocketNotifier;

namespace platform {

class TerminationSignals {
 public:
  // Installs the handlers; `onSignal` runs on the event loop with the signal number.
  explicit TerminationSignals(std::function<void(int)> onSignal);
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  bool installed() const { return notifier_ != nullptr; }

 private:
  std::function<void(int)> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform
