// SPDX-License-Identifier: GPL-3.0-or-later
// Where an outside program is found, place by place in order (beside the executable,
// the installed bin directory, then each absolute PATH entry), each with the name as
// given before the name without ".exe"; and the temporary names of saves whose file
// names are as long as a file system allows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/files.h"

namespace common {
namespace {

namespace fs = std::filesystem;

class Scratch {
 public:
  Scratch() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("program_search_" + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    return out;
  }

 private:
  fs::path dir_;
};

TEST(FindProgram, EachPlaceInTurnAndTheNameAsGivenFirst) {
  Scratch s;
  const char* places[] = {"beside", "bin", "path1", "path2"};
  for (const char* d : places) fs::create_directories(s.path(d));
  const std::vector<std::string> dirs{s.path("beside"), s.path("bin")};
  const std::string search = s.path("path1") + ":relative:" + s.path("path2");

  // Which places hold an executable "tool" or "tool.exe" ('t' / 'e' / 'b' for both, '-'
  // none), and where "tool.exe" must be found.
  const struct {
    const char* held;  // beside, bin, path1, path2
    const char* found;
  } cases[] = {
      {"tttt", "beside/tool"},     {"-ttt", "bin/tool"},
      {"--tt", "path1/tool"},      {"---t", "path2/tool"},
      {"eeee", "beside/tool.exe"}, {"tb--", "beside/tool"},
      {"bt--", "beside/tool.exe"}, {"-e-t", "bin/tool.exe"},
      {"--et", "path1/tool.exe"},  {"----", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    for (int p = 0; p < 4; ++p) {
      for (const char* name : {"tool", "tool.exe"}) {
        const std::string file = s.path(std::string(places[p]) + "/" + name);
        fs::remove(file);
        const char h = c.held[p];
        const bool wanted = h == 'b' || (h == 't' && name == std::string("tool")) ||
                            (h == 'e' && name == std::string("tool.exe"));
        if (!wanted) continue;
        std::ofstream(file) << "#!/bin/sh\n";
        fs::permissions(file, fs::perms::owner_all);
      }
    }
    EXPECT_EQ(find_program("tool.exe", dirs, search), *c.found ? s.path(c.found) : "");
    // Asked without ".exe", only "tool" itself is looked for.
    const std::string plain = find_program("tool", dirs, search);
    EXPECT_TRUE(plain.empty() ||
                (plain.size() > 5 && plain.compare(plain.size() - 5, 5, "/tool") == 0))
        << plain;
  }
}

TEST(FindProgram, OwnProgramsBesideTheRunningOneComeFirst) {
  const std::vector<std::string> dirs = program_directories();
  ASSERT_FALSE(dirs.empty());
  EXPECT_EQ(dirs.front(), executable_directory());
  EXPECT_EQ(fs::path(dirs.front()), fs::canonical("/proc/self/exe").parent_path());
  for (std::size_t i = 1; i < dirs.size(); ++i) EXPECT_NE(dirs[i], dirs.front());
}

// A save of a file whose name is near the longest a file system takes (255 bytes) writes
// its temporary file beside it under a name that fits, distinct for two such names.
TEST(TemporaryNames, FitBesideNamesOfEveryLengthUpToTheLongest) {
  Scratch s;
  for (std::size_t length = 245; length <= 255; ++length) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'n') + ".MOT";
    const std::vector<unsigned char> bytes{'a', static_cast<unsigned char>(length)};
    write_file_atomic(s.path(name), bytes);
    EXPECT_EQ(read_file(s.path(name)), bytes);
    write_file_fresh(s.path(name), bytes);
    EXPECT_EQ(read_file(s.path(name)), bytes);
  }
  EXPECT_EQ(s.names().size(), 11u) << "no temporary file left";

  // Two names alike in all but their last letters, each being written at once.
  for (std::size_t length : {251u, 255u}) {
    SCOPED_TRACE(length);
    const std::string a = std::string(length - 1, 'x') + "a";
    const std::string b = std::string(length - 1, 'x') + "b";
    const std::vector<std::string> before = s.names();
    FreshFile fa, fb;
    fa.create(s.path(a));
    fb.create(s.path(b));
    std::vector<std::string> temporary;
    for (const std::string& n : s.names())
      if (std::find(before.begin(), before.end(), n) == before.end()) temporary.push_back(n);
    ASSERT_EQ(temporary.size(), 2u);
    for (const std::string& t : temporary) {
      EXPECT_LE(t.size(), 255u);
      EXPECT_EQ(t.front(), '.');
      EXPECT_EQ(t.compare(t.size() - 4, 4, ".tmp"), 0) << t;
      EXPECT_EQ(t.compare(1, 200, a, 0, 200), 0) << "the temporary name starts as the name does";
    }
    int err = 0;
    EXPECT_EQ(fa.write("A", 1, err), 1u);
    EXPECT_EQ(fb.write("B", 1, err), 1u);
    fa.commit();
    fb.commit();
    EXPECT_EQ(read_file(s.path(a)), std::vector<unsigned char>{'A'});
    EXPECT_EQ(read_file(s.path(b)), std::vector<unsigned char>{'B'});
  }
  for (const std::string& n : s.names()) EXPECT_NE(n.front(), '.') << n;
}

}  // namespace
}  // namespace common
