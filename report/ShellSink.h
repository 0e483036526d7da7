#pragma once
// What a report pass hands to the program around it: the window title and
// the notification-area icon with its tip. The window, the terminal and the
// tests each implement it.

#include <string_view>

namespace report {

class ShellSink {
 public:
  virtual ~ShellSink() = default;
  virtual void SetWindowTitle(std::string_view title) = 0;
  // Phase icon index 0 ... 29 (resource id 134 + index) and the tip text.
  virtual void SetTrayIcon(int index, std::string_view tip) = 0;
};

}  // namespace report
