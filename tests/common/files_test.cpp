#include "common/files.h"

#include "../support/ordinary_user.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/errors.h"

namespace fs = std::filesystem;

namespace common {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("common_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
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

TEST_F(FilesTest, WriteThenReadBack) {
  const std::vector<unsigned char> bytes = {'a', 0, 0xFF, '\r', '\n'};
  write_file_atomic(path("x.bin"), bytes);
  EXPECT_TRUE(file_exists(path("x.bin")));
  EXPECT_EQ(read_file(path("x.bin")), bytes);
  write_file_atomic(path("x.bin"), {'b'});
  EXPECT_EQ(read_file(path("x.bin")), std::vector<unsigned char>{'b'});
  EXPECT_EQ(names(), std::vector<std::string>{"x.bin"});  // no temp file left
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
    EXPECT_EQ(error_of([&] { write_file_atomic(path("keep.set"), {'n', 'e', 'w'}); }),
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

TEST_F(FilesTest, FindProgramLooksInTheDirectoriesThenThePath) {
  for (const char* d : {"start", "beside", "path1", "path2"}) fs::create_directories(dir_ / d);
  const auto make = [&](const std::string& rel, bool executable) {
    std::ofstream(path(rel)) << "#!/bin/sh\n";
    fs::permissions(path(rel), executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
  };
  make("start/orvplot.exe", true);
  make("beside/orvplot.exe", true);
  make("beside/quillan", true);    // found for "quillan.exe" without its ending
  make("path1/winhelp.exe", false);  // not executable: passed over
  make("path2/winhelp.exe", true);
  make("path2/winhelp", true);
  const std::vector<std::string> dirs{path("start"), path("beside")};
  const std::string search = path("path1") + "::" + path("path2");

  struct Case {
    const char* name;
    std::string found;
  };
  const Case cases[] = {
      {"orvplot.exe", path("start/orvplot.exe")},  // the start-up directory comes first
      {"quillan.exe", path("beside/quillan")},
      {"winhelp.exe", path("path2/winhelp.exe")},  // the name as given before the short one
      {"nothing.exe", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(find_program(c.name, dirs, search), c.found) << c.name;
  // A name with a directory part is taken as it stands, nowhere else.
  EXPECT_EQ(find_program(path("beside/quillan.exe"), dirs, search), path("beside/quillan"));
  EXPECT_EQ(find_program("start/orvplot.exe", dirs, search), "");
}

}  // namespace
}  // namespace common
