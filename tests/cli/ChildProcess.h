#pragma once
// Runs the terminal report in a child process with its own environment.

#include <string>

#ifndef _WIN32
#include <sys/wait.h>

#include <cstdio>
#endif

namespace testing_support {

struct ChildResult {
  int status = -1;  // exit status
  std::string out;  // standard output
};

// `env` is prefixed to the command line ("TZ=UTC XDG_CONFIG_HOME=/tmp/x");
// arguments are passed as written (quote them yourself, as for sh:
// 'Albuquerque, NM'). Standard error is dropped.
#ifdef _WIN32
// On Windows the words are split as sh would and passed on with Windows'
// own quoting (tests/support/win32/ChildProcess.cpp).
ChildResult RunReport(const std::string& env, const std::string& args);
#else
inline ChildResult RunReport(const std::string& env, const std::string& args) {
  const std::string command = "env " + env + " " + QUILLET_REPORT_BINARY + " " + args + " 2>/dev/null";
  ChildResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return r;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}
#endif

}  // namespace testing_support
