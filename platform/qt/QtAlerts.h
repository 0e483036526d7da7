#pragma once
// Alerts on the desktop: a warning message box, and a quit request that ends
// the event loop once control returns to it.

#include "platform/Alerts.h"

namespace platform {

class QtAlerts final : public Alerts {
 public:
  void ShowWarning(std::string_view caption, std::string_view text) override;
  void RequestQuit(int exitCode) override;
};

}  // namespace platform
