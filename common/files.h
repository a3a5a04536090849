// File-system helpers with the runtime's error numbers. The only place that touches
// the operating system's file calls; everything else goes through these.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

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
// each piece to `sink`: a large file is never held whole. Raises as read_file does.
void read_file_chunks(const std::string& path, std::size_t chunk,
                      const std::function<void(const char*, std::size_t)>& sink);
// Every save goes through here. Writes bytes to ".NAME.tmp" beside the target, flushes
// it to disk and renames it over the target, so a failed or killed save never destroys
// the old file (the next save removes the temporary file a killed one left). A symbolic
// link is written through to its file; the replaced file keeps its permissions; a file
// without any write permission is refused with 70. Raises 75/70/61/76 on failure.
void write_file_atomic(const std::string& path, const std::vector<unsigned char>& bytes);
bool file_exists(const std::string& path);
void remove_file(const std::string& path);  // raises 53 when missing
std::string current_directory();
// The folder of the running executable, or "" where the system does not tell.
std::string executable_directory();
std::string join_path(const std::string& dir, const std::string& name);
// The last component of a path (after the last '/' or '\\').
std::string base_name(const std::string& path);
std::string directory_of(const std::string& path);
// Whether two directory names name the same directory, compared as written (after
// removing "." steps, doubled and trailing separators); empty means the current one.
bool same_directory(const std::string& a, const std::string& b);

// Where an outside program named `name` is: in each directory of `dirs` in order, then
// in each directory of `search_path` (a PATH-style list, ':' between directories).
// Each place is tried with the name as given and, when it ends in ".exe" (a name from
// the other platform these programs came from), without that ending. A name with a
// directory part is taken as it stands. Empty when no executable file is found.
std::string find_program(const std::string& name, const std::vector<std::string>& dirs,
                         const std::string& search_path);

}  // namespace common
