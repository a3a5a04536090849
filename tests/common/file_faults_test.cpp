// SPDX-License-Identifier: GPL-3.0-or-later
// The file helpers where they fail or must keep something: the error number each
// system error reads as, the permission bits a save keeps whatever the umask, and a
// rename that fails at the very end, which must leave what stood at the name and no
// temporary file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../support/ordinary_user.h"
#include "common/errors.h"
#include "common/files.h"

namespace fs = std::filesystem;

namespace common {
namespace {

int error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

class FileFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("common_file_faults_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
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
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path dir_;
};

// Restores the process's umask when the test is done with it.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

mode_t mode_of(const std::string& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

// Every system error a file call can meet reads to the user as one of the runtime's
// numbers; those without a number of their own give the caller's fallback, whichever
// it is.
TEST(FileErrorNumber, EachSystemErrorHasItsNumber) {
  struct Case {
    int err;
    const char* name;
    int number;  // 0: the fallback
  };
  const Case cases[] = {
      {ENOENT, "ENOENT", kPathNotFound},
      {EACCES, "EACCES", kPermissionDenied},
      {EPERM, "EPERM", kPermissionDenied},
      {EROFS, "EROFS", kPermissionDenied},
      {ENOSPC, "ENOSPC", kDiskFull},
      {EFBIG, "EFBIG", kDiskFull},
#ifdef EDQUOT
      {EDQUOT, "EDQUOT", kDiskFull},
#endif
      {EISDIR, "EISDIR", 0},
      {ENOTDIR, "ENOTDIR", 0},
      {EEXIST, "EEXIST", 0},
      {ENOTEMPTY, "ENOTEMPTY", 0},
      {EXDEV, "EXDEV", 0},
      {EIO, "EIO", 0},
      {ENAMETOOLONG, "ENAMETOOLONG", 0},
      {0, "no error", 0},
  };
  for (const Case& c : cases) {
    for (const int fallback : {kPathFileAccessError, kDiskFull, kFileNotFound}) {
      EXPECT_EQ(file_error_number(c.err, fallback), c.number ? c.number : fallback)
          << c.name << " with fallback " << fallback;
    }
  }
}

// A save replaces the file with a new one; the new one has the old one's permission
// bits exactly, whatever the umask would have taken from a new file (0600 under a mask
// that takes the owner's write bit too). A file made new gets what the umask leaves.
TEST_F(FileFaults, ASaveKeepsTheFilesModeUnderAnyUmask) {
  const mode_t masks[] = {0, 022, 077, 0277, 0777};
  const mode_t modes[] = {0600, 0644, 0640, 0666, 0604, 0200};
  for (const mode_t mask : masks) {
    for (const mode_t mode : modes) {
      SCOPED_TRACE(testing::Message() << "umask 0" << std::oct << mask << ", mode 0" << mode);
      const std::string file = path("kept.pv2");
      fs::remove(file);
      std::ofstream(file) << "old";
      ASSERT_EQ(::chmod(file.c_str(), mode), 0);
      {
        Umask m(mask);
        write_file_atomic(file, {'n', 'e', 'w'});
      }
      EXPECT_EQ(mode_of(file), mode);
      ::chmod(file.c_str(), 0600);
      EXPECT_EQ(read_file(file), (std::vector<unsigned char>{'n', 'e', 'w'}));
      EXPECT_EQ(names(), std::vector<std::string>{"kept.pv2"});
    }
    SCOPED_TRACE(testing::Message() << "umask 0" << std::oct << mask << ", a new file");
    const std::string fresh = path("new.pv2");
    {
      Umask m(mask);
      write_file_atomic(fresh, {'1'});
    }
    EXPECT_EQ(mode_of(fresh), 0666 & ~mask);
    fs::remove(fresh);
  }
}

// The whole file is written and flushed, then the rename fails: a non-empty directory
// stood up at the output's name meanwhile. What stands there is untouched, the
// temporary file is gone, and the failure is reported.
TEST_F(FileFaults, AFailedRenameLeavesWhatStoodThereAndNoTemporaryFile) {
  FreshFile out;
  out.create(path("ZLOUTPUT.PRN"));
  int err = 0;
  ASSERT_EQ(out.write("data", 4, err), 4u);
  fs::create_directories(dir_ / "ZLOUTPUT.PRN");
  std::ofstream(path("ZLOUTPUT.PRN/inside")) << "keep";
  EXPECT_EQ(error_of([&] { out.commit(); }), kPathFileAccessError);
  EXPECT_FALSE(out.is_open());
  EXPECT_EQ(names(), std::vector<std::string>{"ZLOUTPUT.PRN"});
  EXPECT_EQ(read_file(path("ZLOUTPUT.PRN/inside")),
            (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));
  // A second commit has nothing left to rename.
  EXPECT_EQ(error_of([&] { out.commit(); }), kBadFileNameOrNumber);
}

// A save that may write the file but not replace it: in a folder with the sticky bit
// (as /tmp has), only a file's owner may rename over it. Everything up to the rename
// succeeds; the rename is refused, and the old file and nothing else remain.
TEST_F(FileFaults, ASaveWhoseRenameIsRefusedKeepsTheOldFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
  std::ofstream(path("shared.set")) << "old";
  ::chmod(path("shared.set").c_str(), 0666);  // anyone may write it...
  ::chmod(dir_.c_str(), 01777);               // ...but only its owner replace it
  {
    test_support::AsOrdinaryUser user;
    ASSERT_TRUE(user.ok());
    EXPECT_EQ(error_of([&] {
                write_file_atomic(path("shared.set"), {'n', 'e', 'w'});
              }),
              kPermissionDenied);
  }
  EXPECT_EQ(read_file(path("shared.set")), (std::vector<unsigned char>{'o', 'l', 'd'}));
  EXPECT_EQ(names(), std::vector<std::string>{"shared.set"});
}

// Reading: a file the user may not read and a path through a file say which it is.
TEST_F(FileFaults, ReadErrorsNameTheirCause) {
  std::ofstream(path("plain.mot")) << "x";
  EXPECT_EQ(error_of([&] { read_file(path("plain.mot/inside")); }), kFileNotFound);
  EXPECT_EQ(error_of([&] {
              read_file_chunks(path("none.mot"), 16, [](const char*, std::size_t) { return true; });
            }),
            kFileNotFound);
  EXPECT_EQ(error_of([&] { remove_file(dir_.string()); }), kPathFileAccessError);
  EXPECT_EQ(error_of([&] { remove_file(""); }), kBadFileNameOrNumber);
  EXPECT_EQ(error_of([&] { write_file_fresh(dir_.string(), {1}); }), kPathFileAccessError);
  EXPECT_EQ(error_of([&] { write_file_fresh(path("no/such/x"), {1}); }), kPathNotFound);
  ::chmod(path("plain.mot").c_str(), 0);
  test_support::AsOrdinaryUser user;
  if (!user.ok() || std::ifstream(path("plain.mot")).good())
    GTEST_SKIP() << "cannot run without the right to ignore permissions";
  EXPECT_EQ(error_of([&] { read_file(path("plain.mot")); }), kPermissionDenied);
}

}  // namespace
}  // namespace common
