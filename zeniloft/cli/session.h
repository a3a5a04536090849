// SPDX-License-Identifier: GPL-3.0-or-later
// What the simulator's subcommands share: a program on a quiet scripted platform,
// started as the window starts with a simulation file's directory as the start-up
// directory, and File > Open of that file answered as the user would answer it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/fault_report.h"
#include "common/scripted_platform.h"
#include "zeniloft/core/flight/flight_report.h"
#include "zeniloft/core/flight/flight_setup.h"
#include "zeniloft/window/program.h"

namespace zeniloft::cli {

// Digits with at most one point: what the number boxes accept from the keyboard.
bool is_box_number(const std::string& s);

// Why `file` cannot be read ("# 53 - File not found"); nothing when it can.
std::optional<std::string> unreadable(const std::string& file);

// Why --save-as `save_as` is refused for simulation file `file`; nothing when it is not.
std::optional<std::string> save_as_problem(const std::string& save_as, const std::string& file);

// The scripted platform of a tool: nothing drawn is recorded.
struct QuietPlatform : common::ScriptedPlatform {
  QuietPlatform() { record_canvases = false; }
};

class Session {
 public:
  Session() : program(platform) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Every default of the window's start-up, with the directory of `file` as the
  // start-up directory, then `batch_list_step` (the start-up's batch list; none for a
  // single run), then the motor list from MASTER.MOT when it is there: the window fills
  // it before the user can open a file, and Open looks a motor up in it.
  void start(const std::string& file, const std::function<void()>& batch_list_step = {});
  // File > Open, the dialog answered with `file`. Whether the file was opened.
  bool open(const std::string& file);

  // File > Save As, the dialog answered with `file`. Whether the file was saved.
  bool save_as(const std::string& file);

  QuietPlatform platform;
  Program program;
};

// A flight's faults shown in message boxes, as the window shows them.
class MessageReport : public FlightReport {
 public:
  explicit MessageReport(common::Platform& platform) : platform_(platform) {}
  void fault(const common::Fault& f) override { common::report_fault(platform_, f); }

 private:
  common::Platform& platform_;
};

// The constants of the properties dialog, as the flight takes them.
inline FlightConstants flight_constants(const State& st) {
  return {st.const_gas, st.const_mach, st.const_g, st.mach_lo, st.mach_hi};
}

// The user clicks into a box of the main window, types the text over what it held and
// leaves it, which stores the value. Returns a reason when the box does not exist or
// does not take the text as typed.
std::optional<std::string> type_into_box(Program& program, const common::ScriptedPlatform& platform,
                                         const std::string& name, const std::string& text);

}  // namespace zeniloft::cli
