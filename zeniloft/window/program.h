// SPDX-License-Identifier: GPL-3.0-or-later
// The zeniloft program object: the state block, the main window, the properties
// dialog and the platform they are shown on. Every handler and procedure of the
// program takes it; a test or a tool makes a fresh one.
//
// How an event flows, e.g. a click on Calc:
//   control      the user clicks the button_calc widget (or a test or zeniloft-cli acts
//                on the model through common/dispatch.h);
//   binder       the Qt view (common/qtview) turns the widget's event into the model's
//                Click and calls the control's on_click;
//   handler      wiring.cpp bound on_click to the named handler, setup_calc;
//   procedures   it runs the headless procedures: gather_inputs, the motor lookup
//                (window/motor_list_box.h over core/motors), maincalc (core/flight),
//                which report through common::Report and FlightReport;
//   state        they change the one State block and the form model's controls;
//   repaint      after the handler returns the view brings every widget back in step
//                with the model and repaints the canvases drawn on.
#pragma once

#include <functional>
#include <string>

#include "common/fault_report.h"
#include "common/platform.h"
#include "common/version.h"
#include "zeniloft/core/flight/descent.h"
#include "zeniloft/core/flight/state.h"
#include "zeniloft/window/about_form.h"
#include "zeniloft/window/fit_cd_form.h"
#include "zeniloft/window/main_form.h"
#include "zeniloft/window/presentation.h"
#include "zeniloft/window/properties_form.h"
#include "zeniloft/window/recovery_form.h"

namespace zeniloft {

using Version = common::Version;

class Program {
 public:
  explicit Program(common::Platform& platform, Version version = Version{});
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  common::Platform& platform;
  State state;
  Presentation shown;
  MainForm main;
  PropertiesForm props;
  AboutForm about;
  RecoveryForm recovery_form;
  // The simulation's recovery device (kept beside its file) and the descent the last
  // Calc flew under it.
  Recovery recovery;
  DescentResults descent;
  FitCdForm fitcd;  // Options > "Fit Cd to a flight..."
  Version version;

  // Shows the main window while its Load is still running, so the start-up's last
  // message has the window behind it. The windowed program sets it; tests and tools
  // leave it empty (the model's `visible` is set either way).
  std::function<void()> show_window;

  // Where the headless procedures' faults go: message boxes on the platform.
  common::MessageBoxReport report{platform};

  // Set while Calc's run is under way. The window's events are processed during the
  // flights, and a batch started meanwhile would overwrite the one state block.
  bool calc_running = false;
};

// The window's events run between two steps of Calc's flights and of a batch, so a
// command that replaces or converts the inputs (Open, Measure In, Properties, the motor
// file, a burn's motor, the time step, the launch rod, a batch's Go) would change them
// under the flight and leave one file's inputs beside another's results. Such a command
// asks this first: true, after a short message titled `title`, while a flight runs.
bool refused_while_flying(Program& program, const char* title);

// Holds a busy flag set for as long as it lives.
class BusyFlag {
 public:
  explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyFlag() { flag_ = false; }
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

 private:
  bool& flag_;
};

}  // namespace zeniloft
