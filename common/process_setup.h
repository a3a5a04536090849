// SPDX-License-Identifier: GPL-3.0-or-later
// How every program of the suite sets up its process, before anything else runs: what
// a file-size limit and the end signals (SIGTERM, SIGINT) do to it.
#pragma once

#include <string>

namespace common {

// The first call of every main.
// - A write past a file-size limit (ulimit -f) fails with an error, which is reported
//   like a full disk, instead of killing the process halfway through a file.
// - SIGTERM and SIGINT end the program quietly with exit status end_status(signal)
//   (143 and 130), after removing the temporary file of any save under way. A signal
//   the program was started with ignored (a background job of a shell) stays ignored.
// - Standard error shows control characters as escapes (common::show_controls_escaped).
// A window program then hands these signals to its event loop (EndSignalPipe), so that
// it ends the normal way once a save in progress has finished.
void setup_process();

// 128 + the signal's number: the status shells report for a program a signal ended.
int end_status(int signal);

// The read end of a pipe that receives one byte, the signal's number, for SIGTERM or
// SIGINT; from then on such a signal no longer ends the program at once. A second
// signal arriving before the program has ended ends it at once, as without the pipe.
// -1 where the system has no pipes. Call once, after setup_process().
int open_end_signal_pipe();
// The number of the signal read from that pipe, or 0 when none was waiting.
int read_end_signal(int fd);
// The end signals end the program at once again. The pipe stays open: a handler that
// is writing to it at this moment must not write to a closed or reused descriptor.
void stop_end_signal_pipe();

// A temporary file being written, for as long as the guard lives: an end by signal
// removes it. Used by the file helpers; a path too long to note is not noted.
class TemporaryFileNote {
 public:
  TemporaryFileNote() = default;
  explicit TemporaryFileNote(const std::string& path) { note(path); }
  ~TemporaryFileNote() { clear(); }
  TemporaryFileNote(const TemporaryFileNote&) = delete;
  TemporaryFileNote& operator=(const TemporaryFileNote&) = delete;

  void note(const std::string& path);
  // The file is gone or renamed to its final name: nothing to remove any more.
  void clear() noexcept;

 private:
  int slot_ = -1;
};

}  // namespace common
