// SPDX-License-Identifier: GPL-3.0-or-later
// The batch run behind button_go: the simulation repeated with one input stepped over
// eleven values (Weight and Cd modes) or with each motor of the batch list in turn
// (Motor mode), a report row per simulation and the chart at the end.
#pragma once

namespace zeniloft {

class Program;
struct BatchPanel;

// How a batch run ended.
enum class BatchOutcome {
  completed,    // every simulation ran; the chart is drawn
  empty_range,  // the range's high end is not above its low end
  stopped,      // a motor could not be found or read, a first pass failed, or a fault
  refused,  // not in a batch mode, a batch or Calc under way, or more motors listed than a batch
            // keeps
};

// The range of a Weight or Cd batch for the current value w, as the panel's options
// and range boxes give it; false when it is empty.
bool batch_range(const BatchPanel& p, double w, double& low, double& high);

// The Click of button_go. Faults of its own are reported as "Batch Sim".
BatchOutcome button_go_click(Program& program);

}  // namespace zeniloft
