// SPDX-License-Identifier: GPL-3.0-or-later
// The run driver behind the Calc button: gathers the window's and the dialog's inputs
// into the simulation record, looks up and reads the motor of every burn, fills the
// burn table, runs the coarse and the display pass, and hands the data-point file to
// the graph program when output is on.
#pragma once

#include <cstdint>

#include "zeniloft/core/flight/cd_fit.h"
#include "zeniloft/core/flight/flight_report.h"
#include "zeniloft/core/flight/flight_setup.h"

namespace zeniloft {

class Program;

// The name of the graph program and the data file it is handed, as its argument vector.
constexpr const char* kGraphProgram = "orvplot.exe";

// How far a run got.
enum class RunOutcome {
  stopped,              // a motor could not be found or read, or a fault was reported
  first_pass_failed,    // the coarse pass reported a fault
  display_pass_failed,  // the display pass reported a fault
  completed,            // the display pass ran to its end, and so did all that follows it
  // The display pass ran to its end, but a step after the flight failed and was
  // reported: color.set could not be written or the graph program not started.
  completed_with_fault,
};

// Copies the inputs of the window and of the properties dialog into `sim`, empties the
// airframe boxes of burns that fly in burn 1's airframe, and updates the total weight.
// Raises common::RuntimeError for a value too large for its field.
void gather_inputs(Program& program);

// The index of the last burn whose motor box shows a motor, as Calc flies it.
int last_burn_shown(const Program& program);

// Clears the burn table, then finds, reads and draws the motor of every burn from 0 to
// last_burn that has one and copies it into the table. False when the run is to stop
// (a motor not found or not readable; reported where it failed, or silent).
bool load_burns(Program& program);

// One pass of `setup` in the window (0 coarse, 1 display) with button_calc disabled
// while it runs. The display pass is scaled by the figures the state keeps from the
// coarse pass, draws on the flight graph and the timeline, fills the panels and, when
// write_output is 1, writes the data-point file into the start-up directory. What the
// pass found is kept in the state when it completes; else calc_error takes its error.
// The display pass's burnout altitude and rod velocity are kept either way.
PassResults fly_window_pass(Program& program, const FlightSetup& setup, int16_t final_pass);

// fly_window_pass of the flight the window's inputs describe. False when the pass
// reported a fault.
bool run_pass(Program& program, int16_t final_pass);

// The flight Calc would fly, as values: the burn table of load_burns and the gathered
// inputs in the state block.
FlightSetup window_flight_setup(const Program& program);

// The Cd fit (see core/flight/cd_fit.h) on the window's inputs, read as Calc reads them
// with the motors loaded once; faults of the motors and the flights are reported as
// Calc reports them. Nothing when Calc or a batch is under way. The simulation's own
// Cd is left as it was: the caller puts the result into the window.
CdFit fit_cd(Program& program, int burn, double measured_m);

// After a flight with Output to Orvend Graph: color.set written and the graph program
// started on the data-point file. Raises common::RuntimeError when either fails.
void hand_over_to_graph(Program& program);

// The Click of button_calc. Faults of its own are reported as "Setup Calc".
RunOutcome setup_calc(Program& program);

}  // namespace zeniloft
