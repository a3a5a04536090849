// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/colors_file.h"

#include <cstdint>
#include <vector>

#include "common/files.h"
#include "common/format.h"
#include "common/handoff_files.h"
#include "zeniloft/window/program.h"

namespace zeniloft {

namespace {

// The value becomes a signed 32-bit integer before it is widened; a double holds every such
// integer exactly, so no digit is lost.
std::string color_line(common::Color c) {
  return common::print_number(static_cast<double>(static_cast<int32_t>(c))) + "\r\n";
}

}  // namespace

// The lines carry no names, so a reader can tell the colours apart only by their order.
std::string color_file_text(const Program& program) {
  const GraphColors& colors = program.shown.colors;
  return color_line(colors.drag) + color_line(colors.alt) + color_line(colors.acc) +
         color_line(colors.vel) + color_line(program.main.Picture3.back_color);
}

// The bytes are passed on as built, keeping each CR LF pair.
void save_colors(const Program& program) {
  const std::string text = color_file_text(program);
  common::write_file_fresh(common::join_path(program.state.start_dir, common::kColorFileName),
                           std::vector<unsigned char>(text.begin(), text.end()));
}

}  // namespace zeniloft
