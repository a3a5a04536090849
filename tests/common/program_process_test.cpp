// SPDX-License-Identifier: GPL-3.0-or-later
// The real programs, started as a shell starts them: a file-size limit makes a save fail
// like a full disk instead of killing the program, and SIGTERM or SIGINT end every
// program quietly (status 143 or 130) without leaving a temporary file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;
using test_support::ChildOptions;
using test_support::ChildProgram;
using test_support::Ending;

std::string program(const std::string& name) { return std::string(BIN_DIR) + "/" + name; }

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A start-up directory with the motor catalogue and the sample flights the build stages.
class WorkDir {
 public:
  WorkDir() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("program_process_" + std::to_string(rd()));
    fs::create_directories(path_);
    for (const char* name : {"MASTER.MOT", "SINGLE.ZNL", "THREESTG.ZNL"}) {
      std::error_code ec;
      fs::copy_file(fs::path(WORK_DIR) / name, path_ / name, ec);
    }
  }
  ~WorkDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Temporary files of saves (".NAME.tmp") still lying in the directory.
  std::vector<std::string> temporary_files() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(path_)) {
      const std::string name = entry.path().filename().string();
      if (name.size() > 4 && name.front() == '.' && name.compare(name.size() - 4, 4, ".tmp") == 0)
        found.push_back(name);
    }
    return found;
  }

 private:
  fs::path path_;
};

ChildOptions in_dir(const WorkDir& dir, long long file_size_limit = -1) {
  ChildOptions o;
  o.dir = dir.path().string();
  o.file_size_limit = file_size_limit;
  return o;
}

Ending run(ChildProgram& child) { return child.wait(std::chrono::seconds(120)); }

// A limit on the size of any file the program writes; the data-point file of a flight
// and every saved file are larger.
constexpr long long kSmallLimit = 100;

// What every check under a file-size limit asks: the program ended on its own (the
// signal of the limit, 153 in a shell, would have killed it) and left no temporary file.
void expect_ended_on_its_own(const Ending& e, const WorkDir& dir) {
  EXPECT_TRUE(e.exited()) << e.describe();
  EXPECT_NE(e.code(), 128 + SIGXFSZ);
  EXPECT_EQ(dir.temporary_files(), std::vector<std::string>{});
}

class FileSizeLimit : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(WORK_DIR) / "MASTER.MOT")) GTEST_SKIP() << "no staged MASTER.MOT";
  }
  WorkDir dir;
};

TEST_F(FileSizeLimit, DataPointFileEndsWithAWholeLineAndTheRunReportsAFullDisk) {
  const long long limit = 20000;  // not a multiple of any line length
  ChildProgram cli({program("zeniloft-cli"), "run", "THREESTG.ZNL", "--data-points"},
                   in_dir(dir, limit));
  const Ending e = run(cli);
  expect_ended_on_its_own(e, dir);
  EXPECT_EQ(cli.out().rfind("{\"completed\": ", 0), 0u) << cli.out() << cli.err();
  EXPECT_NE(cli.out().find("Disk full"), std::string::npos) << cli.out();
  const std::string points = read_file(dir.path() / "ZLOUTPUT.PRN");
  ASSERT_GT(points.size(), 1000u);
  EXPECT_LE(points.size(), static_cast<std::size_t>(limit));
  EXPECT_EQ(points.substr(points.size() - 2), "\r\n");
}

TEST_F(FileSizeLimit, SaveAsKeepsTheOldFileAndSaysSo) {
  write_file(dir.path() / "OUT.ZNL", "the old file");
  ChildProgram cli({program("zeniloft-cli"), "run", "SINGLE.ZNL", "--set", "stage_weight(0)=99",
                    "--save-as", "OUT.ZNL"},
                   in_dir(dir, kSmallLimit));
  const Ending e = run(cli);
  expect_ended_on_its_own(e, dir);
  EXPECT_NE(cli.out().find("\"saved\": false"), std::string::npos) << cli.out() << cli.err();
  EXPECT_NE(cli.out().find("Disk full"), std::string::npos) << cli.out();
  EXPECT_EQ(read_file(dir.path() / "OUT.ZNL"), "the old file");
}

TEST_F(FileSizeLimit, ImportingIntoAMotorFileKeepsTheOldFile) {
  const std::string old = read_file(dir.path() / "MASTER.MOT");
  write_file(
      dir.path() / "new.eng",
      "; a motor for the test\nT9 18 70 3-5-7 0.0125 0.0250 Test\n0.1 10.0\n0.5 8.0\n0.9 0.0\n;\n");
  ChildProgram cli({program("zeniloft-cli"), "import-eng", "MASTER.MOT", "new.eng"},
                   in_dir(dir, static_cast<long long>(old.size())));
  const Ending e = run(cli);
  expect_ended_on_its_own(e, dir);
  EXPECT_NE(e.code(), 0);
  EXPECT_NE((cli.out() + cli.err()).find("Disk full"), std::string::npos) << cli.out() << cli.err();
  EXPECT_EQ(read_file(dir.path() / "MASTER.MOT"), old);
}

TEST_F(FileSizeLimit, PivaraSaveKeepsTheOldDesign) {
  write_file(dir.path() / "rocket.pv2", "the old design");
  ChildProgram cli({program("pivara-cli"), "save", "rocket.pv2"}, in_dir(dir, 10));
  const Ending e = run(cli);
  expect_ended_on_its_own(e, dir);
  EXPECT_EQ(e.code(), 1) << cli.out() << cli.err();
  EXPECT_NE((cli.out() + cli.err()).find("Disk full"), std::string::npos) << cli.out() << cli.err();
  EXPECT_EQ(read_file(dir.path() / "rocket.pv2"), "the old design");
}

// --- The display ------------------------------------------------------------------

// A display number no X server uses now.
int free_display() {
  std::random_device rd;
  for (int tries = 0; tries < 100; ++tries) {
    const int n = 200 + static_cast<int>(rd() % 700);
    const std::string id = std::to_string(n);
    if (!fs::exists("/tmp/.X11-unix/X" + id) && !fs::exists("/tmp/.X" + id + "-lock")) return n;
  }
  return 999;
}

std::string find_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "";
  for (std::size_t from = 0; from <= dirs.size();) {
    const std::size_t to = std::min(dirs.find(':', from), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(from, to - from)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    from = to + 1;
  }
  return "";
}

ChildOptions on_display(const WorkDir& dir, int display) {
  ChildOptions o = in_dir(dir);
  o.extra_env = {"DISPLAY=:" + std::to_string(display), "QT_QPA_PLATFORM=xcb"};
  return o;
}

bool any_window_program() {
  for (const char* name : {"zeniloft", "pivara", "quillan", "orvplot"})
    if (fs::exists(program(name))) return true;
  return false;
}

// A display number that no X server has and none can take while this is held: it holds
// the display's lock file as a server would, with its own live process number in it, so
// a server started for that number (by a test running beside this one) refuses it.
class ReservedDisplay {
 public:
  ReservedDisplay() {
    std::random_device rd;
    for (int tries = 0; tries < 200 && lock_.empty(); ++tries) {
      const std::string id = std::to_string(200 + static_cast<int>(rd() % 700));
      if (fs::exists("/tmp/.X11-unix/X" + id)) continue;
      const std::string lock = "/tmp/.X" + id + "-lock";
      const int fd = ::open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
      if (fd < 0) continue;
      char pid[16];
      const int n = std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(::getpid()));
      const bool written = ::write(fd, pid, static_cast<std::size_t>(n)) == n;
      ::close(fd);
      if (!written) {
        ::unlink(lock.c_str());
        continue;
      }
      lock_ = lock;
      number_ = std::stoi(id);
    }
  }
  ~ReservedDisplay() {
    if (!lock_.empty()) ::unlink(lock_.c_str());
  }
  ReservedDisplay(const ReservedDisplay&) = delete;
  ReservedDisplay& operator=(const ReservedDisplay&) = delete;
  bool held() const { return !lock_.empty(); }
  int number() const { return number_; }

 private:
  std::string lock_;
  int number_ = -1;
};

// Without a display the window programs say so and end with status 1; the toolkit
// alone would abort with a core dump. What is awaited is the program's end, however
// long a loaded machine takes to get there: the limit only keeps a hung program from
// hanging the test run.
TEST(Display, NoneToBeHadEndsWithAMessageAndStatus1) {
  if (!any_window_program()) GTEST_SKIP() << "no window program is built";
  for (const char* name : {"zeniloft", "pivara", "quillan", "orvplot"}) {
    if (!fs::exists(program(name))) continue;
    WorkDir dir;
    const ReservedDisplay display;
    ASSERT_TRUE(display.held()) << "no display number could be reserved in /tmp";
    ChildProgram window({program(name)}, on_display(dir, display.number()));
    const Ending e = window.wait(std::chrono::minutes(10));
    EXPECT_TRUE(e.exited()) << name << ": " << e.describe();
    EXPECT_EQ(e.code(), 1) << name;
    EXPECT_NE(window.err().find(std::string(name) + ": cannot open the display \":"),
              std::string::npos)
        << window.err();
  }
}

// An X server refuses connections for a moment while it resets, which it does each time
// its last client has gone: a program started just after another one ended met that
// moment and aborted. A display that answers a little late is waited for.
TEST(Display, AWindowStartedJustBeforeTheDisplayAnswersWaitsForIt) {
#if defined(__SANITIZE_ADDRESS__)
  // Under AddressSanitizer the real X11 start-up reports an overflow inside the system's
  // keyboard library (libxkbcommon-x11), before any code of ours runs; the plain build
  // runs this test.
  GTEST_SKIP() << "X11 start-up of the system libraries under AddressSanitizer";
#endif
  const std::string xvfb = find_on_path("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "no Xvfb";
  if (!any_window_program()) GTEST_SKIP() << "no window program is built";
  for (const char* name : {"zeniloft", "pivara", "quillan", "orvplot"}) {
    if (!fs::exists(program(name))) continue;
    WorkDir dir;
    const int display = free_display();
    ChildProgram window({program(name)}, on_display(dir, display));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ChildOptions server_options;
    server_options.capture_output = false;
    ChildProgram server(
        {xvfb, ":" + std::to_string(display), "-nolisten", "tcp", "-screen", "0", "800x600x24"},
        server_options);
    // Shown and waiting in its event loop, as long as the test lets it.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    window.send(SIGTERM);
    const Ending e = window.wait(std::chrono::seconds(30));
    EXPECT_TRUE(e.exited()) << name << ": " << e.describe() << "\n" << window.err();
    EXPECT_EQ(e.code(), 128 + SIGTERM) << name << "\n" << window.err();
    server.send(SIGTERM);
    server.wait();
  }
}

// --- The end signals ------------------------------------------------------------

struct EndCase {
  const char* program;
  std::vector<std::string> args;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.program; }

std::string case_name(const ::testing::TestParamInfo<EndCase>& info) {
  std::string name = info.param.program;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

// A window program is started on the offscreen platform, let reach its event loop, and
// ended by a signal; it closes as if the user had ended it, with the signal's status.
class WindowEndsOnSignal : public ::testing::TestWithParam<EndCase> {};

TEST_P(WindowEndsOnSignal, WithTheSignalsStatusAndNoTemporaryFile) {
  const EndCase& c = GetParam();
  if (!fs::exists(program(c.program))) GTEST_SKIP() << c.program << " is not built";
  for (int signal : {SIGTERM, SIGINT}) {
    WorkDir dir;
    std::vector<std::string> argv = {program(c.program)};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ChildOptions options = in_dir(dir);
    options.extra_env = {"QT_QPA_PLATFORM=offscreen"};
    ChildProgram window(argv, options);
    ASSERT_TRUE(window.wait_until_catching(signal, std::chrono::seconds(60))) << c.program;
    // Time to show the window and wait in the event loop (a signal before that ends
    // the program the same way, only sooner).
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    window.send(signal);
    const Ending e = window.wait(std::chrono::seconds(60));
    EXPECT_FALSE(window.timed_out()) << c.program << " did not end";
    EXPECT_TRUE(e.exited()) << c.program << ": " << e.describe() << "\n" << window.err();
    EXPECT_EQ(e.code(), 128 + signal) << c.program << "\n" << window.err();
    EXPECT_EQ(dir.temporary_files(), std::vector<std::string>{}) << c.program;
  }
}

// Started in a folder without the motor catalogue, zeniloft keeps its message box and
// also tells a terminal which folder it searched and how to start in the seeded one.
TEST(StartUpHint, ZeniloftWithoutAMotorCatalogueSaysWhereItLookedAndWhatToRun) {
  if (!fs::exists(program("zeniloft"))) GTEST_SKIP() << "zeniloft is not built";
  WorkDir dir;
  fs::remove(dir.path() / "MASTER.MOT");
  ChildOptions options = in_dir(dir);
  options.extra_env = {"QT_QPA_PLATFORM=offscreen"};
  ChildProgram window({program("zeniloft")}, options);
  ASSERT_TRUE(window.wait_until_catching(SIGTERM, std::chrono::seconds(60)));
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  window.send(SIGTERM);
  window.wait(std::chrono::seconds(60));
  const std::string err = window.err();
  EXPECT_NE(err.find("zeniloft: MASTER.MOT is not in the start-up directory " +
                     fs::canonical(dir.path()).string() + "\n"),
            std::string::npos)
      << err;
  EXPECT_NE(
      err.find("'rocketry-start zeniloft' starts zeniloft in its working directory ~/rocketry"),
      std::string::npos)
      << err;
}

// Names and lines of files quoted on standard error never drive the terminal: their
// control characters are shown as escapes, by every tool.
TEST(TerminalText, ControlCharactersFromFilesAreShownEscaped) {
  WorkDir dir;
  const std::string hostile = "\x1b]0;owned\a\x1b[2J";
  // Files whose names the reports quote: an .eng file with a header short of fields,
  // a log without a numeric column, a simulation that is not there.
  write_file(dir.path() / (hostile + ".eng"), "C6 18 70\n0.1 14\n1.8 0\n");
  write_file(dir.path() / (hostile + ".csv"), "time,altitude\n");
  struct Case {
    std::vector<std::string> argv;
  };
  std::vector<Case> cases = {{{program("zeniloft-cli"), "import-eng", "OUT.MOT", hostile + ".eng"}},
                             {{program("zeniloft-cli"), "run", hostile + ".ZNL"}}};
  if (fs::exists(program("orvplot")))
    cases.push_back({{program("orvplot"), "--summary", "--log", hostile + ".csv"}});
  for (const Case& c : cases) {
    ChildProgram child(c.argv, in_dir(dir));
    run(child);
    const std::string err = child.err();
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << c.argv[1] << ": " << err;
    EXPECT_EQ(err.find('\a'), std::string::npos) << c.argv[1];
    EXPECT_NE(err.find("\\x1b]0;owned\\a\\x1b[2J"), std::string::npos) << c.argv[1] << ": " << err;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowEndsOnSignal,
                         ::testing::Values(EndCase{"zeniloft", {}}, EndCase{"pivara", {}},
                                           EndCase{"quillan", {"MASTER", "2"}},
                                           EndCase{"orvplot", {"ZLOUTPUT.PRN"}}),
                         case_name);

// A command-line tool kept waiting while it writes its result (the output pipe is full)
// ends on the signal with its status.
class ToolEndsOnSignal : public ::testing::TestWithParam<EndCase> {};

TEST_P(ToolEndsOnSignal, WithTheSignalsStatus) {
  const EndCase& c = GetParam();
  for (int signal : {SIGTERM, SIGINT}) {
    WorkDir dir;
    std::vector<std::string> argv = {program(c.program)};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ChildOptions options = in_dir(dir);
    options.output_pipe_full = true;
    ChildProgram tool(argv, options);
    ASSERT_TRUE(tool.wait_until_catching(signal, std::chrono::seconds(30)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    tool.send(signal);
    const Ending e = tool.wait(std::chrono::seconds(30));
    EXPECT_TRUE(e.exited()) << e.describe();
    EXPECT_EQ(e.code(), 128 + signal);
    EXPECT_EQ(tool.err(), "");
    EXPECT_EQ(dir.temporary_files(), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, ToolEndsOnSignal,
                         ::testing::Values(EndCase{"zeniloft-cli", {"run", "SINGLE.ZNL"}},
                                           EndCase{"pivara-cli", {"calc"}}),
                         case_name);

}  // namespace
