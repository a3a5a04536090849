// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/help.h"

#include <filesystem>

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
  // Shown to the user: "/usr/share/doc/...", not "/usr/bin/../share/doc/...".
  const std::string manual =
      std::filesystem::u8path(find_manual(executable_directory(), manual_file))
          .lexically_normal()
          .u8string();
  Platform* const p = &platform;
  const auto tell = [p](const std::string& text) {
    p->message_box(text, MsgButtons::ok, MsgIcon::information, "Help");
  };
  if (manual.empty()) {
    tell("The manual " + manual_file + " is not installed.");
    return;
  }
  // Told when the opener is missing, or later, when it finds no viewer for HTML.
  const auto where = [tell, manual] {
    tell("No program to show the manual could be started. The manual is the file\n" + manual);
  };
  if (!platform.open_document(manual, where)) where();
}

}  // namespace common
