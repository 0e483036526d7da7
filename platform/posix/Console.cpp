#include "platform/Console.h"

#include <unistd.h>

namespace platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

bool StdoutIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool PrepareStdout(bool wantColour) { return wantColour; }

void RestoreStdout() {}  // nothing of the terminal is changed

}  // namespace platform
