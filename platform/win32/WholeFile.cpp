#include "platform/WholeFile.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/Wide.h"

namespace platform {
namespace {

using win32::Narrow;
using win32::Wide;

std::string ErrorText(DWORD code) {
  wchar_t* buffer = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string text = buffer != nullptr ? Narrow(buffer) : std::string();
  if (buffer != nullptr) LocalFree(buffer);
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  return text.empty() ? "error " + std::to_string(code) : text;
}

// "it is a folder, not a regular file" when `path` names something other
// than a disk file; "" when it is one or is not there.
std::string RefusedTarget(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
    return ErrorText(error);
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "it is a folder, not a regular file";
  // A device (NUL, COM1, a pipe) answers with another type than a disk file.
  HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  const DWORD type = GetFileType(h);
  CloseHandle(h);
  if (type != FILE_TYPE_DISK) return "it is a device, not a regular file";
  return {};
}

}  // namespace

std::string WriteWholeFile(const std::string& path, std::string_view text, const FileWriteFault& fault,
                           ReadOnlyTarget readOnly) {
  auto injected = [&](FileWriteStep step) {
    return fault.step == step ? static_cast<DWORD>(fault.error) : 0;
  };
  if (path.empty()) return ErrorText(ERROR_PATH_NOT_FOUND);
  const std::wstring target = Wide(path);
  if (std::string refused = RefusedTarget(target); !refused.empty()) return refused;
  // A read-only file is refused, or (Replace) has the attribute taken off
  // for the move and put back on the new file, as a replaced file keeps its
  // permissions on POSIX.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool wasReadOnly = attributes != INVALID_FILE_ATTRIBUTES &&
                           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (wasReadOnly && readOnly == ReadOnlyTarget::Refuse) return kReadOnlyReason;
  const std::wstring temp = target + L"." + std::to_wstring(GetCurrentProcessId()) + L".part";
  DWORD e = injected(FileWriteStep::CreateTemporary);
  if (e != 0) return ErrorText(e);
  HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ErrorText(GetLastError());
  e = injected(FileWriteStep::Write);
  std::string_view rest = text;
  while (e == 0 && !rest.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, rest.data(), chunk, &written, nullptr)) e = GetLastError();
    else if (written == 0) e = ERROR_DISK_FULL;
    rest.remove_prefix(written);
  }
  if (e == 0) e = injected(FileWriteStep::Flush);
  if (e == 0 && !FlushFileBuffers(file)) e = GetLastError();
  if (!CloseHandle(file) && e == 0) e = GetLastError();
  if (e == 0) e = injected(FileWriteStep::Close);
  if (e == 0) e = injected(FileWriteStep::Rename);
  if (e == 0 && wasReadOnly &&
      !SetFileAttributesW(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY))
    e = GetLastError();
  if (e == 0 &&
      !MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    e = GetLastError();
  if (wasReadOnly)
    SetFileAttributesW(target.c_str(), GetFileAttributesW(target.c_str()) | FILE_ATTRIBUTE_READONLY);
  if (e != 0) {
    DeleteFileW(temp.c_str());
    return ErrorText(e);
  }
  // MOVEFILE_WRITE_THROUGH returns once the move is on the disk: there is no
  // folder to flush separately.
  if ((e = injected(FileWriteStep::FlushFolder)) != 0) return ErrorText(e);
  return {};
}

}  // namespace platform
