// SPDX-License-Identifier: GPL-3.0-or-later
// The batch motor list's limit and the reading of a saved list (lastbat.set) into it:
// a batch keeps results for at most kMaxBatchMotors simulations, so the list holds no
// more, whether the lines come from Add or from a file.
#pragma once

#include <string>

namespace zeniloft {

class Program;

// The most simulations one batch can chart and keep results for.
constexpr int kMaxBatchMotors = 101;

// Tells the user that the batch list takes no more lines (exclamation, title "Batch").
void show_batch_list_full(Program& program);

// Adds every item of a file in lastbat.set form at the end of the batch motor list, up
// to the list's limit; when the file holds more, the rest is left out and the user is
// told. Only the start of the file that the list could hold is read, so a huge file
// costs no time. Raises common::RuntimeError when the file cannot be read.
void read_batch_list_file(Program& program, const std::string& path);

}  // namespace zeniloft
