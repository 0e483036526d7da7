#include "platform/NamedMutex.h"

#include "platform/win32/Wide.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform {

InstanceOutcome NamedMutexInstance::Acquire(std::string_view name) {
  Release();
  const std::wstring wide = win32::Wide(name);
  HANDLE h = CreateMutexW(nullptr, TRUE, wide.c_str());
  if (h == nullptr) return InstanceOutcome::kFailed;
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(h);
    return InstanceOutcome::kAlreadyRunning;
  }
  handle_ = h;
  return InstanceOutcome::kAcquired;
}

void NamedMutexInstance::Release() {
  if (handle_ == nullptr) return;
  ReleaseMutex(static_cast<HANDLE>(handle_));
  CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}

}  // namespace platform
