#pragma once
// Alerts on the desktop: a warning message box, and a quit request that ends
// the event loop once control returns to it.

#include <QPointer>
#include <QWidget>

#include "platform/Alerts.h"

namespace platform {

class QtAlerts final : public Alerts {
 public:
  // The window the boxes belong to: while it is shown, a box opens over it
  // (its child, and above other windows when it is), never beneath it.
  void SetOwner(QWidget* owner) { owner_ = owner; }
  void ShowWarning(std::string_view caption, std::string_view text) override;
  void RequestQuit(int exitCode) override;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace platform
