#pragma once
// Alerts on Windows: a warning message box (exclamation icon, OK) owned by
// the given window, and the quit message for the message loop.

#include "platform/Alerts.h"

namespace platform {

class MessageBoxAlerts final : public Alerts {
 public:
  // `owner`: the HWND that owns the boxes (null: none).
  explicit MessageBoxAlerts(void* owner = nullptr) : owner_(owner) {}
  void SetOwner(void* owner) { owner_ = owner; }
  // MessageBoxW; caption and text are UTF-8.
  void ShowWarning(std::string_view caption, std::string_view text) override;
  // PostQuitMessage(exitCode).
  void RequestQuit(int exitCode) override;

 private:
  void* owner_;
};

}  // namespace platform
