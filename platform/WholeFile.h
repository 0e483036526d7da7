#pragma once
// A whole file written so that whoever reads it sees the old file or the new
// one, never a mixture or a truncated file: the text goes into a temporary
// file in the same folder, is flushed to the disk, and is renamed over the
// target in one step (then the folder is flushed so the rename lasts). Every
// front end that saves a user's file (the terminal's --output, both desktop
// programs' Export Calendar) writes through this.

#include <string>
#include <string_view>

namespace platform {

// The steps of one write, for fault injection in tests.
enum class FileWriteStep { CreateTemporary, Write, Flush, Close, Rename, FlushFolder };

// Test seam: the step fails with `error` (an errno value on POSIX, a
// GetLastError value on Windows) as a full or failing disk would; 0 is none.
struct FileWriteFault {
  FileWriteStep step = FileWriteStep::CreateTemporary;
  int error = 0;
};

// What to do with a target the user cannot write (mode 0444, another
// user's file, the read-only attribute on Windows): refuse it (the reason
// is kReadOnlyReason), or replace it all the same (the terminal's --force).
enum class ReadOnlyTarget { Refuse, Replace };
inline constexpr const char* kReadOnlyReason = "it is read-only";

// Writes `text` as the whole content of the file at `path` (UTF-8). A
// target that exists and is not a regular file (a FIFO, a device such as
// /dev/full, a folder) is refused and left as it is, and so is one the user
// cannot write, unless `readOnly` says Replace; a symbolic link to a
// regular file has the file it names replaced, the link kept, but a path
// through a link in a sticky folder (such as /tmp) that neither the user,
// nor root, nor the folder's owner owns is refused, as the kernel's
// protected_symlinks would (it may be off). A replaced file keeps its
// permissions; a new one gets the usual ones (0666 less the umask). On any
// failure the temporary file is removed, the old file is untouched, and the
// answer is the reason ("No space left on device", "it is a FIFO, not a
// regular file"); "" means the file is written.
std::string WriteWholeFile(const std::string& path, std::string_view text,
                           const FileWriteFault& fault = {},
                           ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse);

}  // namespace platform
