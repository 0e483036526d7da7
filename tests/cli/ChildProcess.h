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

// The string `key` ("value", "value2") of row `row` in the report's JSON
// rows; "(no row)" or "(no field)" when it is not there.
inline std::string RowField(const std::string& json, int row, const std::string& key) {
  const std::size_t at = json.find("{\"row\":" + std::to_string(row) + ",");
  if (at == std::string::npos) return "(no row)";
  const std::string open = "\"" + key + "\":\"";
  const std::size_t start = json.find(open, at);
  if (start == std::string::npos) return "(no field)";
  const std::size_t from = start + open.size();
  return json.substr(from, json.find('"', from) - from);
}

}  // namespace testing_support
