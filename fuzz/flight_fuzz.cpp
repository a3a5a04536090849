// SPDX-License-Identifier: GPL-3.0-or-later
// A whole run from any simulation file and any motor file, as the window does it: the
// first 770 bytes are the simulation file, the rest is MASTER.MOT beside it. Opening
// the file, finding and reading each burn's motor, drawing its curve and both passes
// of the flight must end (the display step is bounded) and never touch memory out of
// bounds; faults are reported, never thrown out of the procedures.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "common/errors.h"
#include "common/platform.h"
#include "common/scripted_platform.h"
#include "fuzz_check.h"
#include "fuzz_dir.h"
#include "zeniloft/core/simfile/sim_file.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/start_up.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = fuzz::scratch_dir();
  const size_t sim_bytes = std::min(size, zeniloft::kSimFileRecordSize);
  fuzz::put_file(dir + "/F.ZNL", data, sim_bytes);
  fuzz::put_file(dir + "/MASTER.MOT", data + sim_bytes, size - sim_bytes);

  common::ScriptedPlatform platform;
  platform.record_canvases = false;
  zeniloft::Program program(platform);
  try {
    zeniloft::apply_start_up_defaults(program, dir);
    zeniloft::load_start_up_motor_file(program);
    platform.file_answers.push_back(common::FileChoice{dir + "/F.ZNL", dir, "F.ZNL"});
    if (zeniloft::menuopen_click(program) && program.main.button_calc.enabled) {
      const zeniloft::RunOutcome outcome = zeniloft::setup_calc(program);
      // A completed run has its results; a failed pass has its number.
      if (outcome == zeniloft::RunOutcome::display_pass_failed ||
          outcome == zeniloft::RunOutcome::first_pass_failed)
        FUZZ_CHECK(program.state.calc_error != 0);
      FUZZ_CHECK(program.main.button_calc.enabled);  // never left disabled
    }
  } catch (const common::RuntimeError& e) {
    // Only the start-up's own steps may raise (the caller reports them).
    (void)e;
  }
  return 0;
}
