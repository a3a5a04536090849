// SPDX-License-Identifier: GPL-3.0-or-later
// orvplot-summary FILE... [--log LOG]... [--time-column C] [--altitude-column C] [--unit U]:
// `orvplot --summary` for the WebAssembly build, run by Node. That build has no Qt and so
// no window program to carry the option; this main takes the words --summary takes and
// hands them to the same function, so that both print the same, byte for byte.
#include <iostream>
#include <string>
#include <vector>

#include "common/process_setup.h"
#include "orvplot/summary.h"

int main(int argc, char** argv) {
  common::setup_process();
  return orvplot::run_summary(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                              std::cerr);
}
