// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft-cli fit-cd on the three-stage sample, the whole command as a user runs it:
// the window's start-up with the motor list, File > Open, the fit of stage 3's Cd to the
// apogee a run with Cd 0.62 reached, and the closing Calc with the Cd typed in. The goal
// is under a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "zeniloft/cli/session.h"
#include "zeniloft/window/run_driver.h"

namespace zeniloft {

int fit_cd_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int import_eng_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

namespace {

namespace fs = std::filesystem;

// THREESTG.ZNL beside a MASTER.MOT made from the catalogue as the build makes it.
std::string make_start_dir() {
  const fs::path dir = fs::temp_directory_path() / "zeniloft_fit_cd_bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<std::string> args = {(dir / "MASTER.MOT").string()};
  for (const auto& e : fs::directory_iterator(MOTOR_CATALOGUE_DIR))
    if (e.path().extension() == ".eng") args.push_back(e.path().string());
  std::sort(args.begin() + 1, args.end());
  std::ostringstream out, err;
  import_eng_command(args, out, err);
  fs::copy_file(fs::path(SAMPLES_DIR) / "THREESTG.ZNL", dir / "THREESTG.ZNL");
  return dir.string();
}

// The apogee Calc shows with `cd` typed into stage 3's Cd box; 0 when it does not fly.
double apogee_with(const std::string& file, const std::string& cd) {
  cli::Session session;
  session.start(file);
  if (!session.open(file) ||
      cli::type_into_box(session.program, session.platform, "stage_cd(2)", cd))
    return 0.0;
  if (setup_calc(session.program) != RunOutcome::completed) return 0.0;
  return session.program.state.max_alt_m;
}

void BM_FitCdThreeStage(benchmark::State& state) {
  const std::string dir = make_start_dir();
  const std::string file = (fs::path(dir) / "THREESTG.ZNL").string();
  const double measured = apogee_with(file, "0.62");
  if (measured <= 0.0) {
    state.SkipWithError("the sample does not fly");
    return;
  }
  std::ostringstream apogee;
  apogee.precision(9);
  apogee << measured;
  std::string json;
  for (auto _ : state) {
    std::ostringstream out, err;
    if (fit_cd_command({file, "--apogee", apogee.str(), "--unit", "m"}, out, err) != 0) {
      state.SkipWithError("the fit failed");
      break;
    }
    json = out.str();
  }
  const std::size_t at = json.find("\"runs\": ");
  if (at != std::string::npos) state.counters["flights"] = std::stod(json.substr(at + 8));
  fs::remove_all(dir);
}
BENCHMARK(BM_FitCdThreeStage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zeniloft
