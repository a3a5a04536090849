// File-system access with the runtime's error numbers; the one place that calls the
// operating system's file functions.
#include "common/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <system_error>

#include <unistd.h>

#include "common/errors.h"

namespace fs = std::filesystem;

namespace common {

namespace {

int error_for(int err, int fallback) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
      return kPermissionDenied;
    case ENOSPC:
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

fs::path to_path(const std::string& p) { return fs::u8path(p); }

// Opens a regular file for reading, raising the runtime's errors read_file documents.
void open_for_reading(const std::string& path, std::ifstream& in) {
  if (path.empty()) raise(kBadFileNameOrNumber);
  std::error_code ec;
  fs::path p = to_path(path);
  fs::file_status st = fs::status(p, ec);
  if (ec || !fs::exists(st)) {
    if (ec && ec.value() != ENOENT && ec.value() != ENOTDIR)
      raise(error_for(ec.value(), kPathFileAccessError));
    raise(kFileNotFound);
  }
  if (!fs::is_regular_file(st)) raise(kPathFileAccessError);
  errno = 0;
  in.open(p, std::ios::binary);
  if (!in) {
    int err = errno;
    raise(err == ENOENT ? kFileNotFound : error_for(err, kPathFileAccessError));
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
    // Reserving the expected size up front matters: growing chunk by chunk costs
    // a hundred times more than the read itself for a motor file.
    const std::uintmax_t size = fs::file_size(p, ec);
    if (!ec) bytes.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, max_bytes)));
    constexpr std::size_t kChunk = 1 << 20;
    while (in && bytes.size() < max_bytes) {
      std::size_t want = std::min(kChunk, max_bytes - bytes.size());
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
                      const std::function<void(const char*, std::size_t)>& sink) {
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
    if (got > 0) sink(buffer.data(), got);
  }
  if (in.bad()) raise(kPathFileAccessError);
}

void write_file_atomic(const std::string& path, const std::vector<unsigned char>& bytes) {
  if (path.empty()) raise(kBadFileNameOrNumber);
  fs::path target = to_path(path);
  std::error_code ec;
  if (fs::is_directory(target, ec)) raise(kPathFileAccessError);
  fs::path dir = target.parent_path();
  if (!dir.empty() && !fs::is_directory(dir, ec)) raise(kPathNotFound);

  // A name of our own next to the target, so the rename stays on one file system.
  std::random_device rd;
  fs::path temp;
  // The name is short, so a target whose own name is near the length limit still works.
  for (int attempt = 0; attempt < 16; ++attempt) {
    temp = target.parent_path() / ("~wr" + std::to_string(rd() % 100000000u) + ".tmp");
    if (!fs::exists(temp, ec)) break;
  }
  errno = 0;
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (!out) raise(error_for(errno, kPathFileAccessError));
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.flush();
  int write_err = errno;
  bool ok = static_cast<bool>(out);
  out.close();
  ok = ok && !out.fail();
  if (!ok) {
    fs::remove(temp, ec);
    raise(error_for(write_err, kDiskFull) == kPathNotFound ? kPathFileAccessError
                                                           : error_for(write_err, kDiskFull));
  }
  fs::rename(temp, target, ec);
  if (ec) {
    int err = ec.value();
    fs::remove(temp, ec);
    raise(error_for(err, kPathFileAccessError));
  }
}

bool file_exists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(to_path(path), ec);
}

void remove_file(const std::string& path) {
  if (path.empty()) raise(kBadFileNameOrNumber);
  std::error_code ec;
  fs::path p = to_path(path);
  fs::file_status st = fs::symlink_status(p, ec);
  if (ec || !fs::exists(st)) raise(kFileNotFound);
  if (fs::is_directory(st)) raise(kPathFileAccessError);
  if (!fs::remove(p, ec) || ec)
    raise(ec ? error_for(ec.value(), kPathFileAccessError) : kFileNotFound);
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
  if (name.size() <= 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".exe";
}

}  // namespace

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
  std::size_t start = 0;
  while (start <= search_path.size()) {
    const std::size_t colon = std::min(search_path.find(':', start), search_path.size());
    // An empty entry of PATH means the current directory; the start-up directory is
    // already searched first, so it adds nothing.
    if (colon > start) places.push_back(search_path.substr(start, colon - start));
    start = colon + 1;
  }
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
