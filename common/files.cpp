// SPDX-License-Identifier: GPL-3.0-or-later
// File-system access with the runtime's error numbers; the one place that calls the
// operating system's file functions.
#include "common/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "common/errors.h"
#include "common/text.h"

namespace fs = std::filesystem;

namespace common {

namespace {

fs::path to_path(const std::string& p) { return fs::u8path(p); }

}  // namespace

int file_error_number(int err, int fallback) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
      return kPermissionDenied;
    case ENOSPC:
    case EFBIG:  // a file-size limit (ulimit -f) reads to the user like a full disk
#ifdef EDQUOT
    case EDQUOT:
#endif
      return kDiskFull;
    case ENOENT:
      return kPathNotFound;
    default:
      return fallback;
  }
}

namespace {

// Opens a regular file for reading, raising the runtime's errors read_file documents.
void open_for_reading(const std::string& path, std::ifstream& in) {
  if (path.empty()) raise(kBadFileNameOrNumber);
  std::error_code ec;
  fs::path p = to_path(path);
  fs::file_status st = fs::status(p, ec);
  if (ec || !fs::exists(st)) {
    if (ec && ec.value() != ENOENT && ec.value() != ENOTDIR)
      raise(file_error_number(ec.value(), kPathFileAccessError));
    raise(kFileNotFound);
  }
  if (!fs::is_regular_file(st)) raise(kPathFileAccessError);
  errno = 0;
  in.open(p, std::ios::binary);
  if (!in) {
    int err = errno;
    raise(err == ENOENT ? kFileNotFound : file_error_number(err, kPathFileAccessError));
  }
}

}  // namespace

std::vector<unsigned char> read_file(const std::string& path, std::size_t max_bytes) {
  std::ifstream in;
  open_for_reading(path, in);
  fs::path p = to_path(path);
  std::error_code ec;
  // Read in chunks into the vector itself: no per-byte copying, and a reader that
  // needs only a record's worth never pulls a huge file into memory.
  std::vector<unsigned char> bytes;
  try {
    // The buffer is sized for the file as it is: growing chunk by chunk costs a hundred
    // times more than the read itself for a motor file, and so does a buffer far larger
    // than the file (fresh pages to clear and map, on every read).
    const std::uintmax_t size = fs::file_size(p, ec);
    const bool known = !ec;
    const std::size_t expected =
        known ? static_cast<std::size_t>(std::min<std::uintmax_t>(size, max_bytes)) : 0;
    bytes.reserve(expected);
    constexpr std::size_t kChunk = 1 << 20;
    while (in && bytes.size() < max_bytes) {
      // Past the size the file had only when it grew meanwhile.
      if (known && bytes.size() >= expected && in.peek() == std::ifstream::traits_type::eof())
        break;
      std::size_t want = bytes.size() < expected ? expected - bytes.size() : kChunk;
      want = std::min(want, max_bytes - bytes.size());
      std::size_t old = bytes.size();
      bytes.resize(old + want);
      in.read(reinterpret_cast<char*>(bytes.data() + old), static_cast<std::streamsize>(want));
      bytes.resize(old + static_cast<std::size_t>(in.gcount()));
    }
  } catch (const std::bad_alloc&) {
    raise(kOutOfMemory);  // a file far larger than memory is a reported fault
  }
  if (in.bad()) raise(kPathFileAccessError);
  return bytes;
}

void read_file_chunks(const std::string& path, std::size_t chunk,
                      const std::function<bool(const char*, std::size_t)>& sink) {
  std::ifstream in;
  open_for_reading(path, in);
  std::vector<char> buffer;
  try {
    buffer.resize(std::max<std::size_t>(chunk, 1));
  } catch (const std::bad_alloc&) {
    raise(kOutOfMemory);
  }
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const std::size_t got = static_cast<std::size_t>(in.gcount());
    if (got > 0 && !sink(buffer.data(), got)) return;
  }
  if (in.bad()) raise(kPathFileAccessError);
}

namespace {

// The file a save really replaces: a symbolic link is followed (relative links from
// the link's own folder) so the save rewrites the file it points to and the link stays.
// A link to nothing is refused: following it would create a file wherever it points,
// outside the folder the user chose, and a new file belongs in that folder.
fs::path save_target(const fs::path& path) {
  fs::path at = path;
  std::error_code ec;
  for (int hops = 0; hops < 40; ++hops) {
    fs::file_status st = fs::symlink_status(at, ec);
    if (hops > 0 && !fs::exists(st)) raise(kPathFileAccessError);
    if (ec || !fs::is_symlink(st)) return at;
    fs::path next = fs::read_symlink(at, ec);
    if (ec) raise(file_error_number(ec.value(), kPathFileAccessError));
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  raise(kPathFileAccessError);  // a loop of links
}

// ".NAME.tmp" beside the target: one fixed name per target, so the next save of the
// same file finds and removes what a save killed halfway left behind. A name too long
// for the file system keeps its start and gets a hash of the whole in place of the rest.
fs::path temp_name_for(const fs::path& target) {
  std::string name = target.filename().string();
  constexpr std::size_t kNameMax = 255;
  if (name.size() + 5 > kNameMax) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", h);
    name = name.substr(0, kNameMax - 5 - 9) + "~" + hex;
  }
  return target.parent_path() / ("." + name + ".tmp");
}

// What stands at a temporary name was left by a write killed before its rename (or was
// put there by someone else): never a file of the user's. It is removed, a link itself
// and not what it points to.
void remove_leftover(const fs::path& temp) {
  std::error_code ec;
  fs::file_status leftover = fs::symlink_status(temp, ec);
  if (!ec && fs::exists(leftover)) {
    if (fs::is_directory(leftover) || !fs::remove(temp, ec) || ec)
      raise(ec ? file_error_number(ec.value(), kPathFileAccessError) : kPathFileAccessError);
  }
}

// Writes all of `size` bytes, or returns how many reached the file with `err` set.
std::size_t write_all(int fd, const void* data, std::size_t size, int& err) {
  err = 0;
  const auto* p = static_cast<const unsigned char*>(data);
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, p + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    if (n == 0) {
      err = ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  return done;
}

// Reaching the disk: the new file's data before the rename, so a crash never leaves
// the target renamed onto an empty file, and the folder after it, so the rename itself
// survives. A file system that cannot sync a folder is not an error.
void sync_directory(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

void write_file_atomic(const std::string& path, const std::vector<unsigned char>& bytes) {
  if (path.empty()) raise(kBadFileNameOrNumber);
  const fs::path target = save_target(to_path(path));
  std::error_code ec;
  if (fs::is_directory(target, ec)) raise(kPathFileAccessError);
  const fs::path dir = target.parent_path();
  if (!dir.empty() && !fs::is_directory(dir, ec)) raise(kPathNotFound);

  // The file replaced keeps its permission bits (and, where the process may set it,
  // its owner). A file that nobody may write is refused: the permission bits say so
  // even to a process that the system would let write it anyway (root), and a save
  // must not quietly replace what the user protected.
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing) {
    if (!S_ISREG(old.st_mode)) raise(kPathFileAccessError);
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) raise(kPermissionDenied);
    // The effective user is the one the save acts as.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      raise(file_error_number(errno, kPathFileAccessError));
  }

  const fs::path temp = temp_name_for(target);
  // An end by signal before the rename removes the temporary file.
  TemporaryFileNote note(temp.string());
  remove_leftover(temp);

  const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    int err = errno;
    raise(err == ENOENT ? kPathFileAccessError : file_error_number(err, kPathFileAccessError));
  }
  auto fail = [&](int err, int fallback) {
    ::close(fd);
    std::error_code ignored;
    fs::remove(temp, ignored);
    int number = file_error_number(err, fallback);
    raise(number == kPathNotFound ? kPathFileAccessError : number);
  };
  if (replacing) {
    // open() applies the umask; the replaced file's bits are restored exactly.
    if (::fchmod(fd, mode) != 0) fail(errno, kPathFileAccessError);
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
      (void)::fchown(fd, old.st_uid, old.st_gid);
  }
  int write_err = 0;
  if (write_all(fd, bytes.data(), bytes.size(), write_err) != bytes.size())
    fail(write_err, kDiskFull);
  if (::fsync(fd) != 0) fail(errno, kDiskFull);
  if (::close(fd) != 0) {
    int err = errno;
    fs::remove(temp, ec);
    const int number = file_error_number(err, kDiskFull);
    raise(number == kPathNotFound ? kPathFileAccessError : number);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    int err = errno;
    fs::remove(temp, ec);
    raise(file_error_number(err, kPathFileAccessError));
  }
  sync_directory(dir);
}

namespace {

// The temporary file `temp` of a fresh write beside `target`, created new: whatever
// stood at that name is removed first and a link planted meanwhile is never followed.
int create_fresh_temp(const fs::path& target, const fs::path& temp) {
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(target, ec))) raise(kPathFileAccessError);
  const fs::path dir = target.parent_path();
  if (!dir.empty() && !fs::is_directory(dir, ec)) raise(kPathNotFound);
  remove_leftover(temp);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    int err = errno;
    raise(err == ENOENT ? kPathFileAccessError : file_error_number(err, kPathFileAccessError));
  }
  return fd;
}

}  // namespace

FreshFile::~FreshFile() { discard(); }

void FreshFile::create(const std::string& path) {
  discard();
  if (path.empty()) raise(kBadFileNameOrNumber);
  const fs::path target = to_path(path);
  const fs::path temp = temp_name_for(target);
  note_.note(temp.string());
  try {
    fd_ = create_fresh_temp(target, temp);
  } catch (...) {
    note_.clear();
    throw;
  }
  temp_ = temp.string();
  target_ = target.string();
}

std::size_t FreshFile::write(const void* data, std::size_t size, int& err) {
  if (fd_ < 0) {
    err = EBADF;
    return 0;
  }
  return write_all(fd_, data, size, err);
}

void FreshFile::truncate(std::size_t size) {
  if (fd_ >= 0) (void)::ftruncate(fd_, static_cast<off_t>(size));
}

void FreshFile::commit() {
  if (fd_ < 0) raise(kBadFileNameOrNumber);
  int err = 0;
  if (::fsync(fd_) != 0 && errno != EINVAL) err = errno;
  if (::close(fd_) != 0 && err == 0) err = errno;
  fd_ = -1;
  if (err == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
  if (err != 0) {
    std::error_code ec;
    fs::remove(to_path(temp_), ec);
    temp_.clear();
    note_.clear();
    const int number = file_error_number(err, kPathFileAccessError);
    raise(number == kPathNotFound ? kPathFileAccessError : number);
  }
  temp_.clear();
  note_.clear();
  sync_directory(to_path(target_).parent_path());
}

void FreshFile::discard() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) {
    std::error_code ec;
    fs::remove(to_path(temp_), ec);
    temp_.clear();
  }
  note_.clear();
}

void write_file_fresh(const std::string& path, const std::vector<unsigned char>& bytes) {
  FreshFile file;
  file.create(path);
  int err = 0;
  if (file.write(bytes.data(), bytes.size(), err) != bytes.size()) {
    file.discard();
    const int number = file_error_number(err, kDiskFull);
    raise(number == kPathNotFound ? kPathFileAccessError : number);
  }
  file.commit();
}

bool file_exists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(to_path(path), ec);
}

std::string find_file_any_case(const std::string& dir, const std::string& name) {
  if (name.empty() || name.find_first_of("/\\") != std::string::npos) return {};
  const std::string exact = dir.empty() ? name : join_path(dir, name);
  if (file_exists(exact)) return exact;
  const std::string want = lower(name);
  std::string best;
  std::error_code ec;
  for (fs::directory_iterator it(to_path(dir.empty() ? "." : dir), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string found = it->path().filename().u8string();
    if (found.size() != want.size() || lower(found) != want) continue;
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    if (best.empty() || found < best) best = found;
  }
  if (best.empty()) return {};
  return dir.empty() ? best : join_path(dir, best);
}

void remove_file(const std::string& path) {
  if (path.empty()) raise(kBadFileNameOrNumber);
  std::error_code ec;
  fs::path p = to_path(path);
  fs::file_status st = fs::symlink_status(p, ec);
  if (ec || !fs::exists(st)) raise(kFileNotFound);
  if (fs::is_directory(st)) raise(kPathFileAccessError);
  if (!fs::remove(p, ec) || ec)
    raise(ec ? file_error_number(ec.value(), kPathFileAccessError) : kFileNotFound);
}

std::string current_directory() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  if (ec) return ".";
  return p.u8string();
}

std::string executable_directory() {
#ifdef __linux__
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path().u8string();
#endif
  return {};
}

std::vector<std::string> program_directories() {
  std::vector<std::string> dirs;
  const std::string beside = executable_directory();
  if (!beside.empty()) dirs.push_back(beside);
#ifdef INSTALL_BINDIR
  if (beside != INSTALL_BINDIR) dirs.emplace_back(INSTALL_BINDIR);
#endif
  return dirs;
}

std::string join_path(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  char last = dir.back();
  if (last == '/' || last == '\\') return dir + name;
  return dir + "/" + name;
}

std::string base_name(const std::string& path) {
  std::size_t at = path.find_last_of("/\\");
  return at == std::string::npos ? path : path.substr(at + 1);
}

std::string directory_of(const std::string& path) {
  std::size_t at = path.find_last_of("/\\");
  if (at == std::string::npos) return "";
  if (at == 0) return path.substr(0, 1);
  return path.substr(0, at);
}

namespace {

bool is_executable_file(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

bool ends_with_exe(const std::string& name) {
  return name.size() > 4 && ends_with_no_case(name, ".exe");
}

}  // namespace

namespace {

std::string normal_directory(const std::string& dir) {
  std::string s = fs::path(dir.empty() ? "." : dir).lexically_normal().generic_string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s.empty() ? "." : s;
}

}  // namespace

bool same_directory(const std::string& a, const std::string& b) {
  return normal_directory(a) == normal_directory(b);
}

namespace {

std::vector<std::string> absolute_entries(const std::string& search_path) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start <= search_path.size()) {
    const std::size_t colon = std::min(search_path.find(':', start), search_path.size());
    // An empty or relative entry would search the current directory: never.
    if (colon > start && search_path[start] == '/')
      entries.push_back(search_path.substr(start, colon - start));
    start = colon + 1;
  }
  return entries;
}

}  // namespace

std::string absolute_search_path(const std::string& search_path) {
  std::string joined;
  for (const std::string& entry : absolute_entries(search_path))
    joined += (joined.empty() ? "" : ":") + entry;
  return joined;
}

std::string find_program(const std::string& name, const std::vector<std::string>& dirs,
                         const std::string& search_path) {
  if (name.empty()) return {};
  std::vector<std::string> names{name};
  if (ends_with_exe(name)) names.push_back(name.substr(0, name.size() - 4));
  if (name.find('/') != std::string::npos) {
    for (const std::string& n : names)
      if (is_executable_file(to_path(n))) return n;
    return {};
  }
  std::vector<std::string> places = dirs;
  const std::vector<std::string> entries = absolute_entries(search_path);
  places.insert(places.end(), entries.begin(), entries.end());
  for (const std::string& dir : places) {
    if (dir.empty()) continue;
    for (const std::string& n : names) {
      const fs::path candidate = to_path(dir) / to_path(n);
      if (is_executable_file(candidate)) return candidate.string();
    }
  }
  return {};
}

}  // namespace common
