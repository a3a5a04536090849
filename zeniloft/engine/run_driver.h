// The run driver behind the Calc button: gathers the window's and the dialog's inputs
// into the simulation record, looks up and reads the motor of every burn, fills the
// burn table, runs the coarse and the display pass, and hands the data-point file to
// the graph program when output is on.
#pragma once

namespace zeniloft {

class Program;

// The name of the graph program and the data file it is handed, as its argument vector.
constexpr const char* kGraphProgram = "orvplot.exe";

// How far a run got.
enum class RunOutcome {
  stopped,              // a motor could not be found or read, or a fault was reported
  first_pass_failed,    // the coarse pass reported a fault
  display_pass_failed,  // the display pass reported a fault
  completed,            // the display pass ran to its end
};

// Copies the inputs of the window and of the properties dialog into `sim`, empties the
// airframe boxes of burns that fly in burn 1's airframe, and updates the total weight.
// Raises common::RuntimeError for a value too large for its field.
void gather_inputs(Program& program);

// The Click of button_calc. Faults of its own are reported as "Setup Calc".
RunOutcome setup_calc(Program& program);

}  // namespace zeniloft
