#pragma once
// A second start brings the running copy forward: before it leaves, it
// sends one short message to the copy that holds the single-instance lock,
// over a local socket in the user's runtime folder (owner-only, like the
// lock). The transport is the front end's; the names and the message are
// shared here.

#include <string>
#include <string_view>

namespace platform {

// The message: show the window and raise it.
inline constexpr std::string_view kShowMessage = "show\n";
inline constexpr std::size_t kMaxInstanceMessageBytes = 64;  // anything longer is not ours

// Beside the lock file, the same name with ".socket" for ".lock" (where
// copies before the settings key listened, and one of the places a running
// copy may listen: see platform::InstanceSocketPaths); "" for no lock.
std::string InstanceSocketPath(const std::string& lockPath);

// True when `received` (all that came before the sender closed, or the first
// line) asks for the window.
bool IsShowMessage(std::string_view received);

}  // namespace platform
