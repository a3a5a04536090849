// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/help.h"

#include "common/files.h"
#include "common/platform.h"

// Both set by the build: the documentation folder as seen from the folder the
// executables are installed in, and the docs/ folder of the sources.
#ifndef MANUAL_DIR_FROM_BIN
#define MANUAL_DIR_FROM_BIN "../share/doc/model_rocket_tools"
#endif
#ifndef SOURCE_DOCS_DIR
#define SOURCE_DOCS_DIR ""
#endif

namespace common {

std::vector<std::string> manual_candidates(const std::string& executable_dir,
                                           const std::string& file_name) {
  std::vector<std::string> candidates;
  if (!executable_dir.empty())
    candidates.push_back(join_path(join_path(executable_dir, MANUAL_DIR_FROM_BIN), file_name));
  const std::string source_docs = SOURCE_DOCS_DIR;
  if (!source_docs.empty()) candidates.push_back(join_path(source_docs, file_name));
  return candidates;
}

std::string find_manual(const std::string& executable_dir, const std::string& file_name) {
  for (const std::string& path : manual_candidates(executable_dir, file_name))
    if (file_exists(path)) return path;
  return {};
}

void open_help(Platform& platform, const std::vector<std::string>& viewer_argv,
               const std::string& manual_file) {
  if (platform.start_program(viewer_argv)) return;
  const std::string manual = find_manual(executable_directory(), manual_file);
  if (!manual.empty()) platform.open_document(manual);
}

}  // namespace common
