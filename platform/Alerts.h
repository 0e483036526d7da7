#pragma once
// Message boxes and the request to end the program.

#include <string>
#include <string_view>

namespace platform {

class Alerts {
 public:
  virtual ~Alerts() = default;
  // A warning with an OK button (a message box in the window, a line on
  // standard error in the terminal).
  virtual void ShowWarning(std::string_view caption, std::string_view text) = 0;
  // Ask the program to end with `exitCode` once control returns to its loop.
  virtual void RequestQuit(int exitCode) = 0;
};

// Records what was asked, for tests and for the terminal's exit status.
class RecordingAlerts final : public Alerts {
 public:
  void ShowWarning(std::string_view caption, std::string_view text) override {
    ++warnings;
    lastCaption = caption;
    lastText = text;
  }
  void RequestQuit(int exitCode) override {
    quitRequested = true;
    quitCode = exitCode;
  }
  int warnings = 0;
  std::string lastCaption, lastText;  // copies: the caller's text may be a temporary
  bool quitRequested = false;
  int quitCode = 0;
};

}  // namespace platform
