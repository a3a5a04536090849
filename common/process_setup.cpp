// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/process_setup.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "common/text.h"

namespace common {

namespace {

// The temporary files being written. A signal handler reads them while the program may
// be changing one, so each slot is a small sequence lock: an odd version means the path
// is complete and valid; the handler only removes a path whose version did not change
// while it copied it.
constexpr int kSlots = 8;
constexpr std::size_t kPathMax = 4096;

struct Slot {
  std::atomic<bool> taken{false};
  std::atomic<unsigned> version{0};
  char path[kPathMax] = {};
};

Slot slots[kSlots];

// Where the end signals go once a window program's event loop listens: the write end
// of its pipe, or -1 to end at once.
std::atomic<int> end_pipe{-1};
// Set by the first end signal handed to the pipe: a second one ends at once.
std::atomic<bool> end_requested{false};

void remove_noted_files() noexcept {
#ifndef _WIN32
  for (Slot& s : slots) {
    const unsigned before = s.version.load(std::memory_order_acquire);
    if (before % 2 == 0) continue;
    char copy[kPathMax];
    std::memcpy(copy, s.path, kPathMax);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (s.version.load(std::memory_order_relaxed) != before) continue;
    copy[kPathMax - 1] = '\0';
    (void)::unlink(copy);
  }
#endif
}

extern "C" void on_end_signal(int signal) {
#ifndef _WIN32
  const int saved = errno;
  const int fd = end_pipe.load();
  if (fd >= 0 && !end_requested.exchange(true)) {
    const unsigned char number = static_cast<unsigned char>(signal);
    (void)!::write(fd, &number, 1);
    errno = saved;
    return;
  }
  remove_noted_files();
  ::_exit(end_status(signal));
#else
  remove_noted_files();
  std::_Exit(end_status(signal));
#endif
}

void catch_end_signal(int signal) {
#ifndef _WIN32
  struct sigaction old {};
  if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = on_end_signal;
  sigemptyset(&action.sa_mask);
  // Both end signals wait while one is being handled.
  sigaddset(&action.sa_mask, SIGTERM);
  sigaddset(&action.sa_mask, SIGINT);
  action.sa_flags = SA_RESTART;
  (void)::sigaction(signal, &action, nullptr);
#else
  if (std::signal(signal, on_end_signal) == SIG_IGN) std::signal(signal, SIG_IGN);
#endif
}

}  // namespace

void setup_process() {
#ifdef SIGXFSZ
  // Past the limit, write() then fails with EFBIG, which the file helpers report.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  catch_end_signal(SIGTERM);
  catch_end_signal(SIGINT);
  // Messages quote names and lines of files, which must not drive the terminal.
  show_controls_escaped(std::cerr);
}

int end_status(int signal) { return 128 + signal; }

int open_end_signal_pipe() {
#ifndef _WIN32
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  for (int fd : fds) {
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  end_requested.store(false);
  end_pipe.store(fds[1]);
  return fds[0];
#else
  return -1;
#endif
}

int read_end_signal(int fd) {
#ifndef _WIN32
  unsigned char number = 0;
  ssize_t n;
  do {
    n = ::read(fd, &number, 1);
  } while (n < 0 && errno == EINTR);
  return n == 1 ? number : 0;
#else
  (void)fd;
  return 0;
#endif
}

void stop_end_signal_pipe() { end_pipe.store(-1); }

void TemporaryFileNote::note(const std::string& path) {
  clear();
  if (path.empty() || path.size() >= kPathMax || path.find('\0') != std::string::npos) return;
  for (int i = 0; i < kSlots; ++i) {
    bool expected = false;
    if (!slots[i].taken.compare_exchange_strong(expected, true)) continue;
    Slot& s = slots[i];
    std::memcpy(s.path, path.c_str(), path.size() + 1);
    std::atomic_thread_fence(std::memory_order_release);
    s.version.fetch_add(1, std::memory_order_release);  // odd: valid
    slot_ = i;
    return;
  }
}

void TemporaryFileNote::clear() noexcept {
  if (slot_ < 0) return;
  Slot& s = slots[slot_];
  s.version.fetch_add(1, std::memory_order_release);  // even: no longer valid
  s.taken.store(false);
  slot_ = -1;
}

}  // namespace common
