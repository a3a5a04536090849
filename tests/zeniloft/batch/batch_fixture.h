// SPDX-License-Identifier: GPL-3.0-or-later
// A program in a scratch start-up directory with a motor file of nine small motors,
// burn 1 given a C6-5 in a 100 g airframe, for the batch tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/scripted_platform.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft::testing {

// Nine motors, records 1..9: C6-5, B6-4, A8-3, C6-3, A10-3T, D12-5, B4-4, B6-6 and
// the AeroTech F52-8T.
inline std::vector<MotorRecord> nine_motors() {
  std::vector<MotorRecord> m = small_catalogue();
  m.push_back(make_motor("C6-3", {{0.1f, 14.0f}, {0.3f, 6.0f}, {1.6f, 5.0f}, {1.8f, 0.0f}}, 0.024f,
                         0.0123f));
  m.push_back(make_motor("A10-3T", {{0.05f, 10.0f}, {0.2f, 5.0f}, {0.3f, 0.0f}}, 0.0078f, 0.0038f));
  m.push_back(make_motor("D12-5", {{0.2f, 30.0f}, {0.4f, 12.0f}, {1.6f, 11.0f}, {1.7f, 0.0f}},
                         0.044f, 0.021f));
  m.push_back(make_motor("B4-4", {{0.1f, 10.0f}, {0.4f, 4.0f}, {1.0f, 3.5f}, {1.1f, 0.0f}}, 0.020f,
                         0.0083f));
  m.push_back(make_motor("B6-6", {{0.1f, 12.0f}, {0.3f, 5.0f}, {0.8f, 4.5f}, {0.9f, 0.0f}}, 0.019f,
                         0.0062f));
  m.push_back(make_motor("F52-8T", {{0.1f, 70.0f}, {0.5f, 60.0f}, {1.2f, 40.0f}, {1.4f, 0.0f}},
                         0.097f, 0.037f, "AeroTech"));
  return m;
}

// The scripted platform with a hook run each time the window processes its events, as
// when a user acts while a batch flies.
class EventsPlatform : public common::ScriptedPlatform {
 public:
  std::function<void()> on_events;
  void do_events() override {
    ScriptedPlatform::do_events();
    // A copy, so that the hook may replace or clear itself.
    if (std::function<void()> hook = on_events) hook();
  }
};

class BatchTest : public ::testing::Test {
 protected:
  BatchTest() : program(platform) {
    write_motor_file(dir.file("MASTER.MOT"), nine_motors());
    apply_start_up_defaults(program, dir.str());
    load_start_up_motor_file(program);
    give_burn(0, "C6-5", 1, "100", "0.75");
  }

  // Puts a motor into a burn as assigning it in the window would, with its boxes filled.
  void give_burn(int b, const std::string& name, int16_t recnum, const std::string& weight,
                 const std::string& cd) {
    MainForm& f = program.main;
    SimRecord& sim = program.state.sim;
    f.motor[b].caption = name;
    sim.motor_file[b] = "MASTER";
    sim.motor_name[b] = name;
    sim.recnum[b] = recnum;
    sim.num_motor[b] = 1;
    f.num_motor[b].text = "1";
    f.stage_weight[b].text = weight;
    sim.stage_weight[b] = static_cast<float>(std::stod(weight));
    f.stage_cd[b].text = cd;
    sim.stage_cd[b] = static_cast<float>(std::stod(cd));
    f.stage_dia[b].text = "24.8";
    sim.stage_dia[b] = 24.8f;
    for (common::MenuItem* m : {&f.menucdmode, &f.menumotormode, &f.menuweightmode})
      m->enabled = true;
  }

  common::RecordingCanvas& canvas(common::PictureBox& box) {
    return dynamic_cast<common::RecordingCanvas&>(*box.canvas);
  }

  // The report rows after the seven lines of the head.
  std::vector<std::string> rows() const {
    const auto& items = program.main.batch.List1.items;
    if (items.size() < 7) return {};
    return std::vector<std::string>(items.begin() + 7, items.end());
  }

  TempDir dir;
  EventsPlatform platform;
  Program program;
};

}  // namespace zeniloft::testing
