// SPDX-License-Identifier: GPL-3.0-or-later
// Where the motor catalogue as installed (the shipped MASTER.MOT) is found: the folder
// rocketry-start seeds a user's working directory from.
#pragma once

#include <string>
#include <vector>

namespace quillan {

// The places tried, in order: `seed_dir` (what ROCKETRY_SEED_DIR names, when set), the
// installed data folder relative to `executable_dir` (bin/../share/<project>/), and a
// build tree's staged data/work/ beside bin/.
std::vector<std::string> shipped_catalogue_candidates(const std::string& executable_dir,
                                                      const std::string& seed_dir);
// The first candidate that exists, or "".
std::string find_shipped_catalogue(const std::string& executable_dir, const std::string& seed_dir);

}  // namespace quillan
