#pragma once
// "Start at Lo&gin" on a freedesktop session: our autostart entry under the
// configuration folder, pointing at the program file (one of the old name
// is moved to it at start).

#include <string>

#include "platform/Autostart.h"
#include "shell/Desktop.h"

namespace ui {

class StartAtLoginEntry final : public shell::StartAtLogin {
 public:
  StartAtLoginEntry(std::string configDirectory, std::string modulePath)
      : config_(std::move(configDirectory)), program_(std::move(modulePath)) {}
  // An entry of the old name pointing here moves to ours first, its state kept.
  void EnsureAtStart() override {
    if (program_.empty()) return;
    platform::MoveOldAutostartEntry(config_, program_);
    platform::EnsureAutostartEntry(config_, program_);
  }
  bool Enabled() override {
    return platform::ReadAutostartState(config_) == platform::AutostartState::kEnabled;
  }
  bool SetEnabled(bool on) override { return platform::SetAutostartEnabled(config_, program_, on); }

 private:
  std::string config_, program_;
};

}  // namespace ui
