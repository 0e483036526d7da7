#pragma once
// One running copy per session on Windows: a named mutex, created owned;
// when the system reports that it already existed another copy holds it.
// The mutex goes with the last handle, so a crash leaves nothing behind.

#include <string_view>

#include "platform/SingleInstance.h"

namespace platform {

class NamedMutexInstance {
 public:
  NamedMutexInstance() = default;
  NamedMutexInstance(const NamedMutexInstance&) = delete;
  NamedMutexInstance& operator=(const NamedMutexInstance&) = delete;
  ~NamedMutexInstance() { Release(); }

  // CreateMutexW of `name`, initially owned: kAcquired for the first copy,
  // kAlreadyRunning (and the handle closed) when it existed, kFailed when it
  // could not be created.
  InstanceOutcome Acquire(std::string_view name = kInstanceLockName);
  void Release();
  bool held() const { return handle_ != nullptr; }

 private:
  void* handle_ = nullptr;  // HANDLE
};

}  // namespace platform
