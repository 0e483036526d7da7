#pragma once
// Reading a small file of ours without waiting and without growing: opened
// without blocking (a FIFO with no writer does not hang the open), taken only
// when it is a regular file (not a FIFO, a device such as /dev/zero, or a
// folder), and read only up to a bound.

#include <cstddef>
#include <string>

namespace platform {

enum class BoundedReadResult {
  kRead,        // `text` holds the whole file
  kAbsent,      // no such file
  kUnreadable,  // not a regular file, larger than the bound, or a read error
};

BoundedReadResult ReadBoundedFile(const std::string& path, std::size_t maxBytes, std::string& text);

}  // namespace platform
