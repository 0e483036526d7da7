#pragma once
// The terminal the report writes to: whether standard output is one, and
// getting it ready for the report's text; the program's arguments.

#include <string>
#include <vector>

namespace platform {

// The program's arguments after its name, as UTF-8: argv on POSIX; on
// Windows the wide command line (argv holds them in the ANSI code page,
// which cannot carry every name).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard output is an interactive terminal: a tty on POSIX; a console on
// Windows, where files, pipes and NUL are not.
bool StdoutIsTerminal();

// Readies standard output for UTF-8 text and, when `wantColour`, for colour
// escapes (on Windows: binary mode, so no CR is put before LF; the UTF-8
// code page; virtual-terminal processing on a console). Returns whether
// colour escapes are to be written: `wantColour`, unless the output is a
// console that cannot show them.
// What it changes on a console (Windows: the output code page and the
// console mode) comes back as it was at every way out: a normal exit or
// exit() after an error, Ctrl-C or Ctrl-Break, the console window closed,
// a logoff or shutdown; RestoreStdout does it at once (again is harmless).
bool PrepareStdout(bool wantColour);
void RestoreStdout();

}  // namespace platform
