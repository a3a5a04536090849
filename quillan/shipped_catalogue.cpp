// SPDX-License-Identifier: GPL-3.0-or-later
#include "quillan/shipped_catalogue.h"

#include "common/files.h"

#ifndef SEED_FROM_BIN
// Relative to the executable's folder, so the default climbs out of it and into share; a build can
// define another path before this point.
#define SEED_FROM_BIN "../share/model_rocket_tools"
#endif

namespace quillan {

namespace {
constexpr const char* kCatalogue = "MASTER.MOT";
}

std::vector<std::string> shipped_catalogue_candidates(const std::string& executable_dir,
                                                      const std::string& seed_dir) {
  // An empty argument contributes no entry, so the list holds from zero to three paths.
  std::vector<std::string> out;
  if (!seed_dir.empty()) out.push_back(common::join_path(seed_dir, kCatalogue));
  if (!executable_dir.empty()) {
    out.push_back(common::join_path(common::join_path(executable_dir, SEED_FROM_BIN), kCatalogue));
    out.push_back(common::join_path(common::join_path(executable_dir, "../data/work"), kCatalogue));
  }
  return out;
}

// Existence is tested anew on each call, in candidate order, so a seed folder without the
// catalogue falls through to the installed one.
std::string find_shipped_catalogue(const std::string& executable_dir, const std::string& seed_dir) {
  for (const std::string& c : shipped_catalogue_candidates(executable_dir, seed_dir)) {
    if (common::file_exists(c)) return c;
  }
  return "";
}

}  // namespace quillan
