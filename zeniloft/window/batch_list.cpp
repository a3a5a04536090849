// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/batch_list.h"

#include <string_view>
#include <vector>

#include "common/files.h"
#include "common/list_input.h"
#include "zeniloft/window/program.h"

namespace zeniloft {

namespace {

// A list line is a motor-list line, padding and a record number: some 25 characters.
// Lines far longer than that are no batch entries; this bounds what is read.
constexpr std::size_t kLongestEntryLine = 256;
constexpr std::size_t kBatchListBytes = (kMaxBatchMotors + 1) * kLongestEntryLine;

}  // namespace

void show_batch_list_full(Program& program) {
  program.platform.message_box("A batch can simulate at most " + std::to_string(kMaxBatchMotors) +
                                   " motors; the batch list takes no more.",
                               common::MsgButtons::ok, common::MsgIcon::exclamation, "Batch");
}

void read_batch_list_file(Program& program, const std::string& path) {
  // One byte more than is parsed tells whether the file goes on past it.
  const std::vector<unsigned char> bytes = common::read_file(path, kBatchListBytes + 1);
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  bool cut = false;
  if (text.size() > kBatchListBytes) {
    // The item running over the end would be read in part: keep whole lines only.
    text = text.substr(0, kBatchListBytes);
    const std::size_t line_end = text.find_last_of("\r\n");
    text = text.substr(0, line_end == std::string_view::npos ? 0 : line_end + 1);
    cut = true;
  }
  common::ListBox& list = program.main.batch.testlist;
  common::ListInputReader reader(text);
  while (auto item = reader.next_item()) {
    if (list.list_count() >= kMaxBatchMotors) {
      cut = true;
      break;
    }
    list.add_item(*item);
  }
  if (cut) show_batch_list_full(program);
}

}  // namespace zeniloft
