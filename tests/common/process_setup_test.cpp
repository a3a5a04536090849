// SPDX-License-Identifier: GPL-3.0-or-later
// The process set-up every program makes first: a file-size limit gives an error, and
// the end signals end the program with their status, removing the temporary file of a
// write under way. Each check runs in a forked copy of the test, whose signal handling
// it changes.
#include "common/process_setup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>

#include "common/errors.h"
#include "common/files.h"
#include "tests/support/child_process.h"

namespace common {
namespace {

namespace fs = std::filesystem;
using test_support::in_forked_child;

class ProcessSetup : public ::testing::Test {
 protected:
  ProcessSetup() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("process_setup_" + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  ~ProcessSetup() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir_))
      found.push_back(e.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }
  fs::path dir_;
};

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ProcessSetup, AWritePastTheFileSizeLimitIsADiskFullError) {
  const std::string target = file("OLD.ZNL");
  std::ofstream(target) << "old";
  const auto e = in_forked_child([&] {
    setup_process();
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 10;
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      write_file_atomic(target, std::vector<unsigned char>(100, 'x'));
    } catch (const RuntimeError& error) {
      return error.number();
    }
    return 0;
  });
  EXPECT_TRUE(e.exited()) << e.describe();
  EXPECT_EQ(e.code(), kDiskFull);
  EXPECT_EQ(read_all(target), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"OLD.ZNL"});
}

// The program is killed neither halfway through a save nor with its temporary file left.
TEST_F(ProcessSetup, AnEndSignalEndsWithItsStatusAndRemovesTheFileBeingWritten) {
  for (int signal : {SIGTERM, SIGINT}) {
    const auto e = in_forked_child([&] {
      setup_process();
      FreshFile points;
      points.create(file("ZLOUTPUT.PRN"));
      int err = 0;
      points.write("0.01,1.0\r\n", 10, err);
      std::raise(signal);
      return 99;  // not reached
    });
    EXPECT_TRUE(e.exited()) << e.describe();
    EXPECT_EQ(e.code(), 128 + signal);
    EXPECT_EQ(names(), std::vector<std::string>{});
  }
}

// With a window's event loop listening, the first signal is handed over and the program
// goes on (to end the normal way); a second one ends it at once.
TEST_F(ProcessSetup, WithThePipeOpenTheFirstSignalIsHandedOverAndTheSecondEnds) {
  const auto e = in_forked_child([&] {
    setup_process();
    const int fd = open_end_signal_pipe();
    if (fd < 0) return 1;
    if (read_end_signal(fd) != 0) return 2;
    std::raise(SIGTERM);
    if (read_end_signal(fd) != SIGTERM) return 3;
    FreshFile saving;
    saving.create(file("MASTER.MOT"));
    std::raise(SIGINT);
    return 4;
  });
  EXPECT_TRUE(e.exited()) << e.describe();
  EXPECT_EQ(e.code(), 128 + SIGINT);
  EXPECT_EQ(names(), std::vector<std::string>{});
}

TEST_F(ProcessSetup, AfterThePipeIsStoppedASignalEndsAtOnce) {
  const auto e = in_forked_child([&] {
    setup_process();
    open_end_signal_pipe();
    stop_end_signal_pipe();
    std::raise(SIGTERM);
    return 1;
  });
  EXPECT_EQ(e.code(), 128 + SIGTERM) << e.describe();
}

// A shell starts a background job with SIGINT ignored, so that Ctrl+C in the terminal
// leaves it alone; the program keeps it so.
TEST_F(ProcessSetup, ASignalIgnoredAtStartStaysIgnored) {
  const auto e = in_forked_child([&] {
    std::signal(SIGINT, SIG_IGN);
    setup_process();
    std::raise(SIGINT);
    return 7;
  });
  EXPECT_EQ(e.code(), 7) << e.describe();
}

// Files that are finished (renamed to their name, or removed) are no longer noted: a
// later end leaves them alone.
TEST_F(ProcessSetup, FinishedWritesAreLeftAlone) {
  const auto e = in_forked_child([&] {
    setup_process();
    write_file_atomic(file("A.ZNL"), {'a'});
    write_file_fresh(file("color.set"), {'c'});
    {
      FreshFile done;
      done.create(file("ZLOUTPUT.PRN"));
      done.commit();
    }
    // A temporary name that another program happens to use now is not ours any more.
    std::ofstream(file(".A.ZNL.tmp")) << "theirs";
    std::raise(SIGTERM);
    return 1;
  });
  EXPECT_EQ(e.code(), 128 + SIGTERM) << e.describe();
  EXPECT_EQ(names(),
            (std::vector<std::string>{".A.ZNL.tmp", "A.ZNL", "ZLOUTPUT.PRN", "color.set"}));
}

TEST(EndStatus, IsTheShellsStatusForTheSignal) {
  EXPECT_EQ(end_status(SIGTERM), 143);
  EXPECT_EQ(end_status(SIGINT), 130);
}

}  // namespace
}  // namespace common
