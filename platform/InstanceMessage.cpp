#include "platform/InstanceMessage.h"

namespace platform {

std::string InstanceSocketPath(const std::string& lockPath) {
  constexpr std::string_view kLockSuffix = ".lock";
  if (lockPath.size() <= kLockSuffix.size() ||
      lockPath.compare(lockPath.size() - kLockSuffix.size(), kLockSuffix.size(), kLockSuffix) != 0)
    return {};
  return lockPath.substr(0, lockPath.size() - kLockSuffix.size()) + ".socket";
}

bool IsShowMessage(std::string_view received) {
  return received == kShowMessage || received == kShowMessage.substr(0, kShowMessage.size() - 1);
}

}  // namespace platform
