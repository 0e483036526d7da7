#include "platform/Console.h"

#include <unistd.h>

namespace platform {

bool StdoutIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool PrepareStdout(bool wantColour) { return wantColour; }

}  // namespace platform
