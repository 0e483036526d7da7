#pragma once
#include "cli/Session.h"

namespace cli {

// Redraws the report in place on every tick until q, Ctrl-C or a signal to
// end; f, s, p and r act as the window's fast forward, super fast, pause and
// run. With `picture` the moon picture stands above the rows. Restores the
// terminal on every way out. Returns the exit status.
int RunWatch(Session& session, bool colour, bool picture = false);

}  // namespace cli
