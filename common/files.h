// SPDX-License-Identifier: GPL-3.0-or-later
// File-system helpers with the runtime's error numbers. The only place that touches
// the operating system's file calls; everything else goes through these.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/process_setup.h"

namespace common {

// The runtime's error number for an operating-system error code: 70 for a permission
// refused, 61 for a full disk, 76 for a missing path, `fallback` for anything else.
int file_error_number(int err, int fallback);

// Whole file as bytes; raises RuntimeError 53 (missing), 75 (not a file, unreadable)
// or 70 (permission denied).
// At most `max_bytes` are read: readers of one fixed-length record ask for just that.
std::vector<unsigned char> read_file(const std::string& path,
                                     std::size_t max_bytes = static_cast<std::size_t>(-1));
// Reads a file from start to end through one reused buffer of `chunk` bytes, handing
// each piece to `sink`: a large file is never held whole. Reading stops as soon as
// `sink` returns false (its reader has seen enough). Raises as read_file does.
void read_file_chunks(const std::string& path, std::size_t chunk,
                      const std::function<bool(const char*, std::size_t)>& sink);
// Every save goes through here. Writes bytes to ".NAME.tmp" beside the target, flushes
// it to disk and renames it over the target, so a failed or killed save never destroys
// the old file (the next save removes the temporary file a killed one left). A symbolic
// link is written through to its file, but a link to nothing is refused with 75 and
// nothing is created; the replaced file keeps its permissions; a file without any
// write permission is refused with 70. Raises 75/70/61/76 on failure.
void write_file_atomic(const std::string& path, const std::vector<unsigned char>& bytes);
// Files the programs generate for each other (the data-point file, the colour file, the
// graph's exports) are made anew: the bytes go to ".NAME.tmp", created with O_EXCL and
// O_NOFOLLOW, and that is renamed over NAME, so whatever stood at NAME (a file or a
// symbolic link) is replaced and never followed. Raises as write_file_atomic does.
void write_file_fresh(const std::string& path, const std::vector<unsigned char>& bytes);

// The streaming form of write_file_fresh, for a file written piece by piece. Nothing is
// seen at the final name until commit(); a FreshFile destroyed without commit() removes
// its temporary file.
class FreshFile {
 public:
  FreshFile() = default;
  ~FreshFile();
  FreshFile(const FreshFile&) = delete;
  FreshFile& operator=(const FreshFile&) = delete;

  // Creates the temporary file beside `path`; raises 75/70/61/76 on failure.
  void create(const std::string& path);
  bool is_open() const { return fd_ >= 0; }
  // Writes all of `size` bytes or returns how many reached the file, with `err` set to
  // the system's error code (EFBIG under a file-size limit, ENOSPC on a full disk).
  std::size_t write(const void* data, std::size_t size, int& err);
  // Cuts the file back to `size` bytes (after a write cut short).
  void truncate(std::size_t size);
  // Flushes to disk, closes and renames over the final name; raises on failure (the
  // temporary file is then removed).
  void commit();
  // Closes and removes the temporary file.
  void discard() noexcept;

 private:
  int fd_ = -1;
  std::string temp_;
  std::string target_;
  TemporaryFileNote note_;  // an end by signal removes the temporary file
};

bool file_exists(const std::string& path);
// The regular file in `dir` (the current directory when empty) named `name` in any
// letter case: the exact name when it exists, else the first match in name order, else
// "". Names in files and dialogs were written where case did not matter.
std::string find_file_any_case(const std::string& dir, const std::string& name);
void remove_file(const std::string& path);  // raises 53 when missing
std::string current_directory();
// The folder of the running executable, or "" where the system does not tell.
std::string executable_directory();
// Where our own outside programs are looked for before the search path: beside the
// running executable, then the installed bin directory.
std::vector<std::string> program_directories();
std::string join_path(const std::string& dir, const std::string& name);
// The last component of a path (after the last '/' or '\\').
std::string base_name(const std::string& path);
std::string directory_of(const std::string& path);
// Whether two directory names name the same directory, compared as written (after
// removing "." steps, doubled and trailing separators); empty means the current one.
bool same_directory(const std::string& a, const std::string& b);

// Where an outside program named `name` is: in each directory of `dirs` in order, then
// in each absolute directory of `search_path` (a PATH-style list, ':' between
// directories; empty and relative entries, which would mean the current directory, are
// passed over). Each place is tried with the name as given and, when it ends in ".exe"
// (a name from the other platform these programs came from), without that ending. A
// name with a directory part is taken as it stands. Empty when no executable file is
// found. The current directory is never searched: it is a data folder, and a program
// planted among someone's rocket files must not run.
std::string find_program(const std::string& name, const std::vector<std::string>& dirs,
                         const std::string& search_path);
// `search_path` (a PATH-style list) with only the absolute entries that find_program
// searches: the search path handed to an outside program that looks up others itself.
std::string absolute_search_path(const std::string& search_path);

}  // namespace common
