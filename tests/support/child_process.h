// SPDX-License-Identifier: GPL-3.0-or-later
// Starts one of our real programs the way a shell would (an argument vector, never a
// shell), optionally under a file-size limit set in the child between fork and exec, and
// collects how it ended. The child starts with the default action for every signal, so
// what the program does about a signal is its own doing.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

struct ChildOptions {
  std::string dir;                     // start-up directory; empty: the current one
  long long file_size_limit = -1;      // bytes (RLIMIT_FSIZE); -1: unchanged
  std::vector<std::string> extra_env;  // "NAME=VALUE", set in the environment
  bool capture_output = true;          // stdout and stderr to pipes, else /dev/null
  // The stdout pipe starts full, so the program's first write of output waits until
  // the test reads (a tool kept busy at a known place).
  bool output_pipe_full = false;
};

// How a child ended, from its wait status.
struct Ending {
  int status = -1;
  bool exited() const { return WIFEXITED(status); }
  int code() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
  bool signalled() const { return WIFSIGNALED(status); }
  int signal() const { return WIFSIGNALED(status) ? WTERMSIG(status) : 0; }
  std::string describe() const {
    std::ostringstream s;
    if (exited())
      s << "exit status " << code();
    else if (signalled())
      s << "killed by signal " << signal() << (WCOREDUMP(status) ? " (core dumped)" : "");
    else
      s << "wait status " << status;
    return s.str();
  }
};

class ChildProgram {
 public:
  ChildProgram(const std::vector<std::string>& argv, const ChildOptions& options) {
    start(argv, options);
  }
  ~ChildProgram() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    close_pipes();
  }
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  pid_t pid() const { return pid_; }
  bool started() const { return pid_ > 0; }

  void send(int signal) const {
    if (pid_ > 0) ::kill(pid_, signal);
  }

  // Whether the program has taken over `signal` (its handler is in place), looked up in
  // /proc; waits up to `timeout` for it.
  bool wait_until_catching(int signal, std::chrono::milliseconds timeout) const {
    const auto until = std::chrono::steady_clock::now() + timeout;
    const std::string status_file = "/proc/" + std::to_string(pid_) + "/status";
    while (std::chrono::steady_clock::now() < until) {
      std::ifstream in(status_file);
      std::string line;
      while (std::getline(in, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::strtoull(line.c_str() + 7, nullptr, 16);
        if (mask & (1ULL << (signal - 1))) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Waits for the end (killing the program after `timeout`) and reads what it wrote.
  Ending wait(std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    Ending e;
    if (pid_ <= 0) return e;
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      drain();
      const pid_t r = ::waitpid(pid_, &e.status, WNOHANG);
      if (r == pid_) break;
      if (r < 0 && errno != EINTR) break;
      if (std::chrono::steady_clock::now() > until) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &e.status, 0);
        timed_out_ = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    drain();
    close_pipes();
    return e;
  }

  bool timed_out() const { return timed_out_; }
  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }

 private:
  void start(const std::vector<std::string>& argv, const ChildOptions& options) {
    int out_pipe[2] = {-1, -1}, err_pipe[2] = {-1, -1};
    if (options.capture_output && (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0)) return;
    if (options.capture_output && options.output_pipe_full) fill(out_pipe[1]);
    // Everything the child needs is made before fork: after it, only calls that are safe
    // in the child of a process with threads.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> env_text;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      bool replaced = false;
      for (const std::string& x : options.extra_env)
        replaced = replaced || entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
      if (!replaced) env_text.push_back(entry);
    }
    for (const std::string& e : options.extra_env) env_text.push_back(e);
    std::vector<char*> env;
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    const char* dir = options.dir.empty() ? nullptr : options.dir.c_str();
    const int null_fd = options.capture_output ? -1 : ::open("/dev/null", O_WRONLY | O_CLOEXEC);

    pid_ = ::fork();
    if (pid_ == 0) {
      for (int s = 1; s < NSIG; ++s) ::signal(s, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      rlimit no_core{0, 0};
      ::setrlimit(RLIMIT_CORE, &no_core);
      if (options.file_size_limit >= 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(options.file_size_limit);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
      }
      if (dir != nullptr && ::chdir(dir) != 0) ::_exit(126);
      if (options.capture_output) {
        ::dup2(out_pipe[1], 1);
        ::dup2(err_pipe[1], 2);
        ::close(out_pipe[0]);
        ::close(err_pipe[0]);
      } else if (null_fd >= 0) {
        ::dup2(null_fd, 1);
        ::dup2(null_fd, 2);
      }
      ::execve(args[0], args.data(), env.data());
      ::_exit(127);
    }
    if (null_fd >= 0) ::close(null_fd);
    if (options.capture_output) {
      ::close(out_pipe[1]);
      ::close(err_pipe[1]);
      out_fd_ = out_pipe[0];
      err_fd_ = err_pipe[0];
      ::fcntl(out_fd_, F_SETFL, O_NONBLOCK);
      ::fcntl(err_fd_, F_SETFL, O_NONBLOCK);
    }
  }

  static void fill(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    const char block[512] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    ::fcntl(fd, F_SETFL, flags);
  }

  void drain() {
    char buffer[4096];
    for (auto [fd, text] : {std::pair<int, std::string*>{out_fd_, &out_}, {err_fd_, &err_}}) {
      if (fd < 0) continue;
      for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text->append(buffer, static_cast<std::size_t>(n));
      }
    }
  }

  void close_pipes() {
    for (int* fd : {&out_fd_, &err_fd_}) {
      if (*fd >= 0) ::close(*fd);
      *fd = -1;
    }
  }

  pid_t pid_ = -1;
  int out_fd_ = -1, err_fd_ = -1;
  std::string out_, err_;
  bool timed_out_ = false;
};

// Runs `body` in a forked copy of this test process and returns how the copy ended; the
// copy's exit status is what `body` returns. For checks that change the whole process
// (its signal handling, its limits), so that the test process itself stays as it was.
inline Ending in_forked_child(const std::function<int()>& body) {
  Ending e;
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 125;
    try {
      code = body();
    } catch (...) {
      code = 124;
    }
    ::_exit(code);
  }
  if (pid < 0) return e;
  while (::waitpid(pid, &e.status, 0) < 0 && errno == EINTR) {
  }
  return e;
}

}  // namespace test_support
