// The zeniloft program object: the state block, the main window, the properties
// dialog and the platform they are shown on. Every handler and procedure of the
// program takes it; a test or a tool makes a fresh one.
#pragma once

#include <functional>
#include <string>

#include "common/platform.h"
#include "common/version.h"
#include "zeniloft/window/properties_form.h"
#include "zeniloft/core/flight/state.h"
#include "zeniloft/core/motors/motor_context.h"
#include "zeniloft/window/about_form.h"
#include "zeniloft/window/main_form.h"

namespace zeniloft {

using Version = common::Version;

class Program {
 public:
  explicit Program(common::Platform& platform, Version version = Version{});
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  common::Platform& platform;
  State state;
  MainForm main;
  PropertiesForm props;
  AboutForm about;
  Version version;

  // Shows the main window while its Load is still running, so the start-up's last
  // message has the window behind it. The windowed program sets it; tests and tools
  // leave it empty (the model's `visible` is set either way).
  std::function<void()> show_window;

  // What the motor procedures work on: the state, the motor controls of the main
  // window and the platform.
  MotorContext motors();
};

// The start-up of the main window without its two file steps (the saved batch list
// and the check for MASTER.MOT): every default of the state, the menus, the properties
// dialog and the window's controls. `start_dir` becomes the start-up directory.
void apply_start_up_defaults(Program& program, const std::string& start_dir);

// The start-up's batch-list step: every item of lastbat.set in the start-up directory
// becomes a line at the end of the batch motor list; a missing file adds nothing.
// Raises common::RuntimeError when the file is there but cannot be read.
void load_start_up_batch_list(Program& program);

// The start-up's motor-file step: when MASTER.MOT is in the start-up directory, Prev
// and Next are enabled and the motor list is filled from it (its first motor selected
// and drawn). Returns whether the file was there; the window ends the program when it
// is not, a tool may go on without it.
bool load_start_up_motor_file(Program& program);

// The legend lines take the four graph colours.
void set_colors(Program& program);

// Clears the flight graph when it holds a flight.
void clear_graph(Program& program);

}  // namespace zeniloft
