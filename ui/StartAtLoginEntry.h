#pragma once
// "Start at Lo&gin" on a freedesktop session: our autostart entry under the
// configuration folder, pointing at the program file.

#include <string>

#include "platform/Autostart.h"
#include "shell/Desktop.h"

namespace ui {

class StartAtLoginEntry final : public shell::StartAtLogin {
 public:
  StartAtLoginEntry(std::string configDirectory, std::string modulePath)
      : config_(std::move(configDirectory)), program_(std::move(modulePath)) {}
  void EnsureAtStart() override {
    if (!program_.empty()) platform::EnsureAutostartEntry(config_, program_);
  }
  bool Enabled() override { return platform::ReadAutostartState(config_) == platform::AutostartState::kEnabled; }
  bool SetEnabled(bool on) override { return platform::SetAutostartEnabled(config_, program_, on); }

 private:
  std::string config_, program_;
};

}  // namespace ui
