// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the time from the start of a process to its first frame on the X display, for
// zeniloft, pivara and a minimal Qt main window, under the same display and session (an
// Xvfb and a D-Bus session bus of the benchmark's own when they are installed, as a
// desktop has them; else $DISPLAY). The first frame is noted inside the program by
// first_frame_probe (LD_PRELOAD), which writes the monotonic clock and the processor time
// used so far to a pipe when Qt first hands a painted frame to the X server. Each start of
// a program is paired with a start of the minimal window just before it, so a machine that
// gets busier or quieter during the run changes both alike; the ratios printed at the end
// are medians of the paired ratios. The goal: zeniloft and pivara within 1.3 times the
// minimal window. A window that shows a menu bar and one line of text is measured too: it
// shows what reading the system's fonts, which any window with text does, costs alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

long long now_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

std::string find_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path != nullptr ? path : "";
  for (std::size_t from = 0; from <= dirs.size();) {
    const std::size_t to = std::min(dirs.find(':', from), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(from, to - from)) / name;
    if (!candidate.parent_path().empty() && ::access(candidate.c_str(), X_OK) == 0)
      return candidate.string();
    from = to + 1;
  }
  return "";
}

// The display every program is started on, and the start-up directory they share (with
// the motor catalogue zeniloft reads at start).
class Stage {
 public:
  static Stage& get() {
    static Stage stage;
    return stage;
  }
  ~Stage() {
    for (pid_t pid : {server_, bus_daemon_}) {
      if (pid <= 0) continue;
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(work_, ec);
  }
  const std::string& display() const { return display_; }
  const std::string& session_bus() const { return bus_; }
  const std::string& work() const { return work_; }
  const std::string& problem() const { return problem_; }

 private:
  Stage() {
    std::random_device rd;
    work_ = (fs::temp_directory_path() / ("startup_bench_" + std::to_string(rd()))).string();
    fs::create_directories(work_);
    std::error_code ec;
    fs::copy_file(fs::path(WORK_DIR) / "MASTER.MOT", fs::path(work_) / "MASTER.MOT", ec);
    if (ec) problem_ = "no MASTER.MOT in " WORK_DIR;
    start_server();
    start_session_bus();
  }

  // Starts `argv` with its output on /dev/null and the descriptor `fd` open, and reads
  // the first line it writes to that descriptor; empty when there is none.
  static std::string start_and_read_line(const std::vector<std::string>& argv, int fds[2],
                                         pid_t& pid) {
    pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      const int null_fd = ::open("/dev/null", O_WRONLY);
      ::dup2(null_fd, 1);
      ::dup2(null_fd, 2);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::execv(args[0], args.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    char text[512] = {};
    std::size_t got = 0;
    pollfd p{fds[0], POLLIN, 0};
    while (got < sizeof text - 1 && ::poll(&p, 1, 10000) > 0) {
      const ssize_t n = ::read(fds[0], text + got, sizeof text - 1 - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
      if (std::memchr(text, '\n', got) != nullptr) break;
    }
    ::close(fds[0]);
    std::string line(text, got);
    return line.substr(0, line.find('\n'));
  }

  // A session bus, as every desktop session has: without one, Qt would try to start one
  // at each start (a process of its own), which no user's start pays.
  void start_session_bus() {
    const std::string daemon = find_on_path("dbus-daemon");
    if (daemon.empty()) return;
    int fds[2];
    if (::pipe(fds) != 0) return;
    bus_ = start_and_read_line({daemon, "--session", "--nofork", "--nopidfile",
                                "--print-address=" + std::to_string(fds[1])},
                               fds, bus_daemon_);
  }

  // An Xvfb of our own that never resets, so that every start meets the same server.
  void start_server() {
    const std::string xvfb = find_on_path("Xvfb");
    if (xvfb.empty()) {
      if (const char* d = std::getenv("DISPLAY")) display_ = d;
      if (display_.empty()) problem_ = "neither Xvfb nor $DISPLAY";
      return;
    }
    int fds[2];
    if (::pipe(fds) != 0) return;
    const std::string number =
        start_and_read_line({xvfb, "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp",
                             "-noreset", "-screen", "0", "1280x1024x24"},
                            fds, server_);
    if (number.empty()) {
      problem_ = "Xvfb did not start";
      return;
    }
    display_ = ":" + std::to_string(std::atoi(number.c_str()));
  }

  std::string display_, bus_, work_, problem_;
  pid_t server_ = -1, bus_daemon_ = -1;
};

// Where the programs are: beside the benchmark, or for zeniloft and pivara in
// $STARTUP_BENCH_PROGRAMS (another build's bin folder, to compare two builds).
std::string program_dir(const std::string& program) {
  const char* other = std::getenv("STARTUP_BENCH_PROGRAMS");
  if (other != nullptr && *other != '\0' && program.rfind("startup_", 0) != 0) return other;
  return BIN_DIR;
}

struct Start {
  double seconds = -1;      // from just before the process was made to the frame
  double cpu_seconds = -1;  // processor time the process had used by then
};

// Starts `program`, waits for its first frame and ends it; negative times when there
// was no frame.
Start first_frame(const std::string& program) {
  const Stage& stage = Stage::get();
  int fds[2];
  if (::pipe(fds) != 0) return {};
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
        entry.rfind("LD_PRELOAD=", 0) != 0 &&
        (stage.session_bus().empty() || entry.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) != 0))
      env_text.push_back(entry);
  }
  if (!stage.session_bus().empty())
    env_text.push_back("DBUS_SESSION_BUS_ADDRESS=" + stage.session_bus());
  env_text.push_back("DISPLAY=" + stage.display());
  env_text.push_back("QT_QPA_PLATFORM=xcb");
  env_text.push_back("LD_PRELOAD=" FIRST_FRAME_PROBE);
  env_text.push_back("FIRST_FRAME_FD=" + std::to_string(fds[1]));
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  const std::string path = program_dir(program) + "/" + program;
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};

  const long long start = now_ns();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(null_fd, 1);
    ::dup2(null_fd, 2);
    if (::chdir(stage.work().c_str()) != 0) ::_exit(126);
    ::execve(path.c_str(), argv, env.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  char line[64] = {};
  std::size_t got = 0;
  pollfd p{fds[0], POLLIN, 0};
  while (got < sizeof line - 1 && ::poll(&p, 1, 30000) > 0) {
    const ssize_t n = ::read(fds[0], line + got, sizeof line - 1 - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
    if (std::memchr(line, '\n', got) != nullptr) break;
  }
  ::close(fds[0]);
  ::kill(pid, SIGTERM);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (got == 0) return {};
  char* rest = nullptr;
  const long long frame = std::strtoll(line, &rest, 10);
  const long long cpu = std::strtoll(rest, nullptr, 10);
  return {static_cast<double>(frame - start) / 1e9, static_cast<double>(cpu) / 1e9};
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 == 1 ? v[m] : (v[m - 1] + v[m]) / 2;
}

constexpr const char* kMinimal = "startup_minimal_window";

struct Result {
  double seconds = 0, minimal_seconds = 0, ratio = 0;
  double cpu_seconds = 0, minimal_cpu_seconds = 0, cpu_ratio = 0;
};
std::map<std::string, Result> results;

void BM_FirstFrame(benchmark::State& state, const char* program) {
  if (!Stage::get().problem().empty()) {
    state.SkipWithError(Stage::get().problem().c_str());
    return;
  }
  const bool paired = std::strcmp(program, kMinimal) != 0;
  // One start of each before measuring: the system's file caches and the program's pages.
  first_frame(kMinimal);
  if (paired) first_frame(program);
  std::vector<double> own, minimal, ratios, cpu, minimal_cpu, cpu_ratios;
  for (auto _ : state) {
    const Start m = paired ? first_frame(kMinimal) : Start{};
    const Start t = first_frame(program);
    if (t.seconds <= 0 || (paired && m.seconds <= 0)) {
      state.SkipWithError("no first frame");
      return;
    }
    state.SetIterationTime(t.seconds);
    own.push_back(t.seconds);
    cpu.push_back(t.cpu_seconds);
    if (paired) {
      minimal.push_back(m.seconds);
      minimal_cpu.push_back(m.cpu_seconds);
      ratios.push_back(t.seconds / m.seconds);
      cpu_ratios.push_back(t.cpu_seconds / m.cpu_seconds);
    }
  }
  Result& r = results[program];
  r.seconds = median(own);
  r.minimal_seconds = median(minimal);
  r.ratio = median(ratios);
  r.cpu_seconds = median(cpu);
  r.minimal_cpu_seconds = median(minimal_cpu);
  r.cpu_ratio = median(cpu_ratios);
  state.counters["median_ms"] = r.seconds * 1000;
  state.counters["cpu_ms"] = r.cpu_seconds * 1000;
  if (paired) {
    state.counters["ratio"] = r.ratio;
    state.counters["cpu_ratio"] = r.cpu_ratio;
  }
}

// The yardstick; a window that shows a menu bar and a line of text, which is what
// reading the system's fonts costs any program; then the two programs.
BENCHMARK_CAPTURE(BM_FirstFrame, minimal_window, kMinimal)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstFrame, minimal_window_with_text, "startup_minimal_window_with_text")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstFrame, zeniloft, "zeniloft")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstFrame, pivara, "pivara")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf(
      "\nFirst frame on display %s%s, medians of starts each paired with a start of the\n"
      "minimal window just before it (processor time: all threads up to the frame):\n",
      Stage::get().display().c_str(),
      Stage::get().session_bus().empty() ? "" : " with a session bus");
  if (const auto it = results.find(kMinimal); it != results.end())
    std::printf("  %-32s %5.0f ms            cpu %4.0f ms\n", "minimal window",
                it->second.seconds * 1000, it->second.cpu_seconds * 1000);
  const struct {
    const char* program;
    const char* label;
    bool goal;
  } rows[] = {{"startup_minimal_window_with_text", "window with a line of text", false},
              {"zeniloft", "zeniloft", true},
              {"pivara", "pivara", true}};
  for (const auto& row : rows) {
    const auto it = results.find(row.program);
    if (it == results.end()) continue;
    const Result& r = it->second;
    std::printf("  %-32s %5.0f ms  ratio %.2f   cpu %4.0f ms  ratio %.2f%s\n", row.label,
                r.seconds * 1000, r.ratio, r.cpu_seconds * 1000, r.cpu_ratio,
                row.goal ? "   (goal: ratio <= 1.30)" : "");
  }
  return 0;
}
