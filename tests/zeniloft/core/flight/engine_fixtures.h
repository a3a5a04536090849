// SPDX-License-Identifier: GPL-3.0-or-later
// Small rockets and helpers built in memory for the engine tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/fault_report.h"
#include "common/files.h"
#include "common/scripted_platform.h"
#include "common/text.h"
#include "zeniloft/core/flight/data_point_file.h"
#include "zeniloft/core/flight/data_point_report.h"
#include "zeniloft/core/flight/descent.h"
#include "zeniloft/core/flight/flight_setup.h"
#include "zeniloft/core/flight/maincalc.h"
#include "zeniloft/core/flight/state.h"

namespace zeniloft {

// One pass over a state block, as the window flies one: fly_pass or fly_display_pass
// (by s.final_pass) over setup_from_state(s); when write_output is 1 the display pass
// writes the data-point file into start_dir. Results are kept only when the pass
// succeeds, else calc_error takes its error; the display pass's burnout altitude and
// rod velocity are kept either way. `comments` is the data-point file's comment; null
// takes sim.comments. With a recovery device in `recovery` the display pass also flies
// the descent into `descent`, and the data-point file goes on to the landing. Whether
// the pass ran to its end.
inline bool maincalc(State& s, FlightReport& report, const std::string* comments = nullptr,
                     const Recovery* recovery = nullptr, DescentResults* descent = nullptr) {
  const FlightSetup setup = setup_from_state(s);
  const bool descends = recovery != nullptr && recovery->active() && descent != nullptr;
  PassResults r;
  if (s.final_pass == 1) {
    const PassResults kept = kept_results(s);
    // Scales the pass never reached leave the kept ones as they were.
    GraphScales scales;
    scales.tmax = s.graph_tmax;
    scales.ymax = s.graph_ymax;
    scales.ymin = s.graph_ymin;
    if (s.write_output == 1) {
      DataPointWriter out(report, common::join_path(common::trim(s.start_dir), kDataPointFileName),
                          data_point_title_line(s.sim_title, comments ? *comments : s.sim.comments),
                          data_point_settings_line(s.resolution, s.units));
      r = descends
              ? fly_display_pass_with_descent(setup, kept, out, &out, scales, *recovery, *descent)
              : fly_display_pass(setup, kept, out, scales);
    } else {
      r = descends ? fly_display_pass_with_descent(setup, kept, report, nullptr, scales, *recovery,
                                                   *descent)
                   : fly_display_pass(setup, kept, report, scales);
    }
    s.graph_tmax = scales.tmax;
    s.graph_ymax = scales.ymax;
    s.graph_ymin = scales.ymin;
    // What the display pass reached is kept even when it failed later on.
    s.burnout_alt = r.burnout_altitude;
    s.lrod_vel_mps = r.rod_velocity;
  } else {
    r = fly_pass(setup, report);
  }
  if (!r.completed) {
    s.calc_error = static_cast<int16_t>(r.error);
    return false;
  }
  keep_results(s, r);
  return true;
}

}  // namespace zeniloft

namespace zeniloft::test {

// A motor from (time, thrust) samples; the burn time is the time of the first
// zero-thrust sample, as the curve display derives it.
inline BurnRecord make_burn(std::initializer_list<std::pair<float, float>> samples,
                            float total_weight, float prop_weight, int16_t num_motor = 1,
                            float delay = 0.0f) {
  BurnRecord b;
  int j = 1;
  for (auto [time, thrust] : samples) {
    b.curve_time[j] = time;
    b.curve_thrust[j] = thrust;
    if (thrust == 0.0f && b.burn_time == 0.0f) b.burn_time = time;
    ++j;
  }
  b.total_weight = total_weight;
  b.prop_weight = prop_weight;
  b.num_motor = num_motor;
  b.delay = delay;
  return b;
}

// A C-class motor: about 9 N s over 1.8 s, 24 g loaded, 10.8 g of propellant.
inline BurnRecord c_motor(int16_t num_motor = 1, float delay = 0.0f) {
  return make_burn({{0.05f, 5.0f},
                    {0.15f, 14.0f},
                    {0.25f, 12.0f},
                    {0.4f, 6.0f},
                    {1.0f, 5.0f},
                    {1.7f, 4.5f},
                    {1.8f, 0.0f}},
                   0.024f, 0.0108f, num_motor, delay);
}

// Start-up state with one C motor in a 24.8 mm, 30 g, Cd 0.75 airframe (millimetres
// and grams).
inline State single_c_rocket() {
  State s;
  s.burn[0] = c_motor();
  s.last_burn = 0;
  s.sim.stage_dia[0] = 24.8f;
  s.sim.stage_weight[0] = 30.0f;
  s.sim.stage_cd[0] = 0.75f;
  return s;
}

// First-pass results set by hand, for a display pass's graph to be prepared from.
inline State prepared(float flight_time, float min_acc, int16_t burn_mode) {
  State s;
  s.max_alt_m = 200.0f;
  s.max_vel_mps = 100.0f;
  s.max_acc_mps2 = 50.0f;
  s.min_acc_mps2 = min_acc;
  s.max_drag_n = 2.0f;
  s.flight_time = flight_time;
  s.sim.burn_mode = burn_mode;
  return s;
}

// What the window does with a pass besides its pictures, on a platform: pending events
// run between steps, and a fault is shown in the window's message box.
class PlatformReport : public FlightReport {
 public:
  explicit PlatformReport(common::Platform& platform) : platform_(platform) {}
  void between_steps() override { platform_.do_events(); }
  void fault(const common::Fault& f) override { common::report_fault(platform_, f); }

 private:
  common::Platform& platform_;
};

// One pass on `platform` (see PlatformReport).
inline bool fly_pass(State& s, common::Platform& platform, const std::string* comments = nullptr) {
  PlatformReport report(platform);
  return maincalc(s, report, comments);
}

// Both passes, as the run driver makes them; false when the first pass failed.
inline bool run_both(State& s, FlightReport& report) {
  s.calc_error = 0;
  s.final_pass = 0;
  maincalc(s, report);
  if (s.calc_error != 0) return false;
  s.final_pass = 1;
  maincalc(s, report);
  s.final_pass = 0;
  return true;
}
inline bool run_both(State& s, common::Platform& platform) {
  PlatformReport report(platform);
  return run_both(s, report);
}

// A fresh empty directory under the system's temporary directory, one per test, so
// tests that run at the same time never write into each other's files.
inline std::string fresh_dir(const std::string& name) {
  std::string unique = name;
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
    unique += std::string("_") + info->test_suite_name() + "_" + info->name();
  }
  for (char& c : unique) {
    if (c == '/') c = '_';
  }
  auto dir = std::filesystem::temp_directory_path() / ("zeniloft_engine_" + unique);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

inline std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Splits text at CR LF; a missing final line end leaves a last partial line.
inline std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(text.substr(pos));
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

struct DataPoint {
  double t, h, v, a, m;
};

inline DataPoint parse_point(const std::string& line) {
  DataPoint p{};
  std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,%lf", &p.t, &p.h, &p.v, &p.a, &p.m);
  return p;
}

}  // namespace zeniloft::test
