// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "../support/ordinary_user.h"
#include "common/errors.h"

namespace fs = std::filesystem;

namespace common {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("common_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    return out;
  }
  fs::path dir_;
};

int error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

// Pieces come in order, each at most the chunk's size, and reading ends when the
// reader says it has seen enough.
TEST_F(FilesTest, ChunkedReadingStopsWhenTheReaderStops) {
  std::vector<unsigned char> bytes(1000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7);
  write_file_atomic(path("c.bin"), bytes);
  std::vector<unsigned char> got;
  int pieces = 0;
  read_file_chunks(path("c.bin"), 64, [&](const char* data, std::size_t size) {
    EXPECT_LE(size, 64u);
    got.insert(got.end(), data, data + size);
    ++pieces;
    return true;
  });
  EXPECT_EQ(got, bytes);
  EXPECT_EQ(pieces, 16);
  pieces = 0;
  read_file_chunks(path("c.bin"), 64, [&](const char*, std::size_t) { return ++pieces < 3; });
  EXPECT_EQ(pieces, 3);
}

TEST_F(FilesTest, WriteThenReadBack) {
  const std::vector<unsigned char> bytes = {'a', 0, 0xFF, '\r', '\n'};
  write_file_atomic(path("x.bin"), bytes);
  EXPECT_TRUE(file_exists(path("x.bin")));
  EXPECT_EQ(read_file(path("x.bin")), bytes);
  write_file_atomic(path("x.bin"), {'b'});
  EXPECT_EQ(read_file(path("x.bin")), std::vector<unsigned char>{'b'});
  EXPECT_EQ(names(), std::vector<std::string>{"x.bin"});  // no temp file left
}

// Whole files of any size come back as they are, and a limit cuts them exactly.
TEST_F(FilesTest, ReadsFilesOfEverySizeUpToTheLimit) {
  struct Case {
    std::size_t size, limit;
  };
  const Case cases[] = {{0, 1000},
                        {1, 1000},
                        {617, 617},
                        {88848, 20216639},
                        {(1u << 20) + 3, 20216639},
                        {3u << 20, 20216639},
                        {5000, 617}};
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes(c.size);
    for (std::size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
    write_file_atomic(path("f.mot"), bytes);
    bytes.resize(std::min(c.size, c.limit));
    EXPECT_EQ(read_file(path("f.mot"), c.limit), bytes) << c.size << " bytes, limit " << c.limit;
  }
}

TEST_F(FilesTest, ErrorNumbers) {
  EXPECT_EQ(error_of([&] { read_file(path("missing.mot")); }), kFileNotFound);
  EXPECT_EQ(error_of([&] { read_file(dir_.string()); }), kPathFileAccessError);
  EXPECT_EQ(error_of([&] { read_file(""); }), kBadFileNameOrNumber);
  EXPECT_EQ(error_of([&] { remove_file(path("missing.mot")); }), kFileNotFound);
  EXPECT_EQ(error_of([&] { write_file_atomic(path("no/such/dir/x"), {1}); }), kPathNotFound);
  EXPECT_EQ(error_of([&] { write_file_atomic(dir_.string(), {1}); }), kPathFileAccessError);
  EXPECT_FALSE(file_exists(path("missing.mot")));
  EXPECT_FALSE(file_exists(dir_.string()));
  EXPECT_FALSE(file_exists(""));
}

TEST_F(FilesTest, RemoveFile) {
  write_file_atomic(path("gone.prn"), {'1'});
  remove_file(path("gone.prn"));
  EXPECT_FALSE(file_exists(path("gone.prn")));
}

TEST_F(FilesTest, FailedWriteKeepsOldFile) {
  write_file_atomic(path("keep.set"), {'o', 'l', 'd'});
  fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  {
    test_support::AsOrdinaryUser user;
    if (!user.ok() || std::ofstream(path("probe")).good()) {
      fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
      GTEST_SKIP() << "cannot run without the right to ignore permissions";
    }
    EXPECT_EQ(error_of([&] {
                write_file_atomic(path("keep.set"), {'n', 'e', 'w'});
              }),
              kPermissionDenied);
  }
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(read_file(path("keep.set")), (std::vector<unsigned char>{'o', 'l', 'd'}));
  EXPECT_EQ(names(), std::vector<std::string>{"keep.set"});
}

TEST_F(FilesTest, LongNamesWork) {
  const std::string name(250, 'k');
  write_file_atomic(path(name), {'o', 'l', 'd'});
  write_file_atomic(path(name), {'n', 'e', 'w'});
  EXPECT_EQ(read_file(path(name)), (std::vector<unsigned char>{'n', 'e', 'w'}));
  EXPECT_EQ(names(), std::vector<std::string>{name});
}

fs::perms mode_of(const std::string& p) { return fs::status(p).permissions() & fs::perms::mask; }

TEST_F(FilesTest, SaveKeepsTheReplacedFilesMode) {
  write_file_atomic(path("private.pv2"), {'o', 'l', 'd'});
  fs::permissions(path("private.pv2"), fs::perms::owner_read | fs::perms::owner_write);
  write_file_atomic(path("private.pv2"), {'n', 'e', 'w'});
  EXPECT_EQ(mode_of(path("private.pv2")), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(read_file(path("private.pv2")), (std::vector<unsigned char>{'n', 'e', 'w'}));
}

TEST_F(FilesTest, SaveWritesThroughASymbolicLink) {
  fs::create_directories(dir_ / "real");
  write_file_atomic(path("real/design.pv2"), {'o', 'l', 'd'});
  fs::create_symlink("real/design.pv2", dir_ / "link.pv2");  // relative, as users make them
  write_file_atomic(path("link.pv2"), {'n', 'e', 'w'});
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "link.pv2")));
  EXPECT_EQ(read_file(path("real/design.pv2")), (std::vector<unsigned char>{'n', 'e', 'w'}));
  EXPECT_EQ(names().size(), 2u);  // the link and the folder: no temporary file beside the link
  fs::create_symlink("loop.b", dir_ / "loop.a");
  fs::create_symlink("loop.a", dir_ / "loop.b");
  EXPECT_EQ(error_of([&] { write_file_atomic(path("loop.a"), {1}); }), kPathFileAccessError);
}

// A save at a link to nothing would create the file wherever the link points, outside
// the folder: refused, and nothing is created there, at the link or beside it.
TEST_F(FilesTest, SaveRefusesALinkToNothing) {
  fs::create_directories(dir_ / "folder");
  fs::create_directories(dir_ / "elsewhere");
  const std::vector<std::pair<std::string, std::string>> links = {
      {"../elsewhere/target.znl", "folder/D.ZNL"},              // relative
      {(dir_ / "elsewhere/abs.znl").string(), "folder/A.ZNL"},  // absolute
      {"hop.znl", "folder/CHAIN.ZNL"},                          // through a second link
  };
  fs::create_symlink("../elsewhere/chain.znl", dir_ / "folder" / "hop.znl");
  for (const auto& [to, at] : links) {
    fs::create_symlink(to, dir_ / at);
    EXPECT_EQ(error_of([&] {
                write_file_atomic(path(at), {'n', 'e', 'w'});
              }),
              kPathFileAccessError)
        << at;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / at))) << at;
  }
  EXPECT_TRUE(fs::is_empty(dir_ / "elsewhere"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "folder"), fs::directory_iterator()), 4);
}

// No write bit for anyone: refused even for root, whom the system itself would let write.
TEST_F(FilesTest, SaveRefusesAReadOnlyFile) {
  write_file_atomic(path("locked.mot"), {'o', 'l', 'd'});
  fs::permissions(path("locked.mot"), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(error_of([&] {
              write_file_atomic(path("locked.mot"), {'n', 'e', 'w'});
            }),
            kPermissionDenied);
  EXPECT_EQ(read_file(path("locked.mot")), (std::vector<unsigned char>{'o', 'l', 'd'}));
  EXPECT_EQ(mode_of(path("locked.mot")), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(names(), std::vector<std::string>{"locked.mot"});
}

// A file writable by its owner only, saved by another (ordinary) user in a folder that
// user may write: the folder would allow the rename, the file's permission does not.
TEST_F(FilesTest, SaveRefusesAFileTheUserMayNotWrite) {
  write_file_atomic(path("theirs.znl"), {'o', 'l', 'd'});
  fs::permissions(path("theirs.znl"),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::permissions(dir_, fs::perms::all);
  {
    test_support::AsOrdinaryUser user;
    if (!user.ok() || std::ofstream(path("theirs.znl"), std::ios::app).good())
      GTEST_SKIP() << "needs a user other than the file's owner";
    EXPECT_EQ(error_of([&] {
                write_file_atomic(path("theirs.znl"), {'n', 'e', 'w'});
              }),
              kPermissionDenied);
  }
  EXPECT_EQ(read_file(path("theirs.znl")), (std::vector<unsigned char>{'o', 'l', 'd'}));
}

// A save killed between creating its temporary file and the rename leaves ".NAME.tmp";
// the next save of the same target removes it, and other files' ones are left alone.
TEST_F(FilesTest, NextSaveRemovesWhatAKilledSaveLeft) {
  write_file_atomic(path("a.pv2"), {'o', 'l', 'd'});
  std::ofstream(path(".a.pv2.tmp")) << "half a rec";
  std::ofstream(path(".b.pv2.tmp")) << "another";
  write_file_atomic(path("a.pv2"), {'n', 'e', 'w'});
  EXPECT_EQ(read_file(path("a.pv2")), (std::vector<unsigned char>{'n', 'e', 'w'}));
  auto left = names();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".b.pv2.tmp", "a.pv2"}));
  // A leftover that is a link is removed, not written through.
  write_file_atomic(path("victim"), {'v'});
  fs::create_symlink("victim", dir_ / ".a.pv2.tmp");
  write_file_atomic(path("a.pv2"), {'x'});
  EXPECT_EQ(read_file(path("victim")), std::vector<unsigned char>{'v'});
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / ".a.pv2.tmp")));
}

TEST(Paths, JoinBaseAndDirectory) {
  EXPECT_EQ(join_path("/work", "MASTER.MOT"), "/work/MASTER.MOT");
  EXPECT_EQ(join_path("/work/", "MASTER.MOT"), "/work/MASTER.MOT");
  EXPECT_EQ(join_path("C:\\zl\\", "a.znl"), "C:\\zl\\a.znl");
  EXPECT_EQ(join_path("", "a.znl"), "a.znl");
  EXPECT_EQ(base_name("/work/data/A.ZNL"), "A.ZNL");
  EXPECT_EQ(base_name("C:\\zl\\A.ZNL"), "A.ZNL");
  EXPECT_EQ(base_name("A.ZNL"), "A.ZNL");
  EXPECT_EQ(directory_of("/work/data/A.ZNL"), "/work/data");
  EXPECT_EQ(directory_of("C:\\zl\\A.ZNL"), "C:\\zl");
  EXPECT_EQ(directory_of("/A.ZNL"), "/");
  EXPECT_EQ(directory_of("A.ZNL"), "");
  EXPECT_FALSE(current_directory().empty());
}

TEST_F(FilesTest, FindProgramLooksBesideUsThenOnTheAbsolutePathNeverHere) {
  for (const char* d : {"start", "beside", "path1", "path2"}) fs::create_directories(dir_ / d);
  const auto make = [&](const std::string& rel, bool executable) {
    std::ofstream(path(rel)) << "#!/bin/sh\n";
    fs::permissions(path(rel), executable ? fs::perms::owner_all
                                          : fs::perms::owner_read | fs::perms::owner_write);
  };
  make("start/orvplot.exe", true);  // planted among the data: never run
  make("start/winhelp", true);
  make("beside/quillan", true);      // found for "quillan.exe" without its ending
  make("path1/winhelp.exe", false);  // not executable: passed over
  make("path2/winhelp.exe", true);
  make("path2/winhelp", true);
  const std::vector<std::string> dirs{path("beside")};
  // Empty and relative entries would mean the current directory ("start" here).
  const std::string search = path("path1") + "::.:start:" + path("path2");
  const fs::path before = fs::current_path();
  fs::current_path(dir_ / "start");

  struct Case {
    const char* name;
    std::string found;
  };
  const Case cases[] = {
      {"orvplot.exe", ""},
      {"quillan.exe", path("beside/quillan")},
      {"winhelp.exe", path("path2/winhelp.exe")},  // the name as given before the short one
      {"nothing.exe", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(find_program(c.name, dirs, search), c.found) << c.name;
  // A name with a directory part is taken as it stands, nowhere else.
  EXPECT_EQ(find_program(path("beside/quillan.exe"), dirs, search), path("beside/quillan"));
  EXPECT_EQ(find_program("beside/quillan.exe", dirs, search), "");
  fs::current_path(before);
}

TEST_F(FilesTest, OutputFilesReplaceALinkAndNeverFollowIt) {
  // A link at the output's name, dangling or pointing at a file outside: the output
  // replaces the link, the target is neither created nor changed.
  fs::create_directories(dir_ / "start");
  std::ofstream(path("victim")) << "keep";
  fs::create_symlink("../victim", dir_ / "start" / "color.set");
  fs::create_symlink("../planted", dir_ / "start" / "ZLOUTPUT.PRN");
  fs::create_symlink("../victim", dir_ / "start" / ".color.set.tmp");  // a planted temp name
  write_file_fresh(path("start/color.set"), {'1'});
  FreshFile out;
  out.create(path("start/ZLOUTPUT.PRN"));
  int err = 0;
  EXPECT_EQ(out.write("ab", 2, err), 2u);
  out.commit();

  EXPECT_FALSE(fs::exists(path("planted")));
  EXPECT_EQ(read_file(path("victim")), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));
  for (const char* name : {"start/color.set", "start/ZLOUTPUT.PRN"}) {
    EXPECT_FALSE(fs::is_symlink(path(name))) << name;
    EXPECT_TRUE(fs::is_regular_file(path(name))) << name;
  }
  EXPECT_EQ(read_file(path("start/ZLOUTPUT.PRN")), (std::vector<unsigned char>{'a', 'b'}));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_ / "start"))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"ZLOUTPUT.PRN", "color.set"}));  // no temp file
}

TEST_F(FilesTest, AnUncommittedOutputLeavesNothing) {
  std::ofstream(path("ZLOUTPUT.PRN")) << "old";
  {
    FreshFile out;
    out.create(path("ZLOUTPUT.PRN"));
    int err = 0;
    out.write("new", 3, err);
  }
  EXPECT_EQ(read_file(path("ZLOUTPUT.PRN")), (std::vector<unsigned char>{'o', 'l', 'd'}));
  EXPECT_EQ(names(), std::vector<std::string>{"ZLOUTPUT.PRN"});
}

}  // namespace
}  // namespace common
