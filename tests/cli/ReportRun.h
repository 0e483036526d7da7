#pragma once
// Runs the terminal report with exact argument bytes (no shell), a given
// environment and a chosen standard input and output; collects both outputs.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace testing_support {

struct ReportRun {
  int status = -1;  // exit status, or -1 when ended by a signal
  int signal = 0;   // the signal that ended it
  std::string out, err;
};

enum class Stream { Pipe, Closed, DevNull };

// `stdoutPath` non-empty: standard output goes to that file (such as
// /dev/full) instead of `out`. `stdinMode`: Pipe keeps it open and empty.
inline ReportRun RunReportExactly(const std::vector<std::string>& args,
                                  const std::vector<std::string>& env,
                                  Stream stdinMode = Stream::DevNull, const std::string& stdoutPath = {},
                                  Stream stdoutMode = Stream::Pipe) {
  ReportRun r;
  int out[2], err[2], in[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0 || ::pipe(in) != 0) return r;
  const pid_t child = ::fork();
  if (child < 0) return r;
  if (child == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    if (stdinMode == Stream::Closed) {
      ::close(STDIN_FILENO);
    } else if (stdinMode == Stream::DevNull) {
      ::dup2(::open("/dev/null", O_RDONLY), STDIN_FILENO);
    } else {
      ::dup2(in[0], STDIN_FILENO);
    }
    if (stdoutMode == Stream::Closed) {
      ::close(STDOUT_FILENO);
    } else if (!stdoutPath.empty()) {
      ::dup2(::open(stdoutPath.c_str(), O_WRONLY), STDOUT_FILENO);
    } else {
      ::dup2(out[1], STDOUT_FILENO);
    }
    ::dup2(err[1], STDERR_FILENO);
    for (int fd : {out[0], out[1], err[0], err[1], in[0]}) ::close(fd);
    std::vector<char*> argv{const_cast<char*>(QUILLET_REPORT_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    ::execve(QUILLET_REPORT_BINARY, argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  ::close(in[0]);
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[2] = {&r.out, &r.err};
  int open = 2;
  while (open > 0 && ::poll(fds, 2, 20000) > 0) {
    for (int k = 0; k < 2; ++k) {
      if (fds[k].fd < 0 || fds[k].revents == 0) continue;
      char buf[65536];
      const ssize_t n = ::read(fds[k].fd, buf, sizeof buf);
      if (n > 0) {
        into[k]->append(buf, static_cast<std::size_t>(n));
      } else {
        ::close(fds[k].fd);
        fds[k].fd = -1;
        --open;
      }
    }
  }
  ::close(in[1]);
  int st = 0;
  ::waitpid(child, &st, 0);
  if (WIFEXITED(st)) r.status = WEXITSTATUS(st);
  if (WIFSIGNALED(st)) r.signal = WTERMSIG(st);
  for (auto& f : fds)
    if (f.fd >= 0) ::close(f.fd);
  return r;
}

}  // namespace testing_support
