// SPDX-License-Identifier: GPL-3.0-or-later
// The batch run behind button_go: the simulation repeated with one input stepped over
// eleven values (Weight and Cd modes) or with each motor of the batch list in turn
// (Motor mode), a report row per simulation and the chart at the end.
#pragma once

namespace zeniloft {

class Program;

// How a batch run ended.
enum class BatchOutcome {
  completed,    // every simulation ran; the chart is drawn
  empty_range,  // the range's high end is not above its low end
  stopped,      // a motor could not be found or read, a first pass failed, or a fault
  refused,  // not in a batch mode, a batch or Calc under way, or more motors listed than a batch
            // keeps
};

// The Click of button_go. Faults of its own are reported as "Batch Sim".
BatchOutcome button_go_click(Program& program);

}  // namespace zeniloft
