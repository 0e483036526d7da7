#pragma once
// Runs the terminal report in a child process with its own environment.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

struct ChildResult {
  int status = -1;  // exit status
  std::string out;  // standard output
};

// `env` is prefixed to the command line ("TZ=UTC XDG_CONFIG_HOME=/tmp/x");
// arguments are passed as written (quote them yourself).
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

}  // namespace testing_support
