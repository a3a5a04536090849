// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as lastbat.set: the start-up's batch-list step reads it through the list
// reader into the batch motor list. Reading always ends, adds at most one line per
// byte (plus one), and never reads out of bounds; a fault is a RuntimeError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/errors.h"
#include "common/list_input.h"
#include "common/scripted_platform.h"
#include "fuzz_check.h"
#include "fuzz_dir.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/start_up.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reader itself, item by item and line by line: each call moves on.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int mode = 0; mode < 3; ++mode) {
    common::ListInputReader in(text);
    size_t calls = 0;
    int last_line = 1;
    for (;;) {
      const bool more = mode == 0   ? in.next_item().has_value()
                        : mode == 1 ? in.next_line().has_value()
                                    : in.next_number().has_value();
      if (!more) break;
      FUZZ_CHECK(++calls <= size + 1);
      FUZZ_CHECK(in.line() >= last_line);
      last_line = in.line();
    }
    FUZZ_CHECK(in.at_end());
  }

  // The start-up step, from the file.
  const std::string& dir = fuzz::scratch_dir();
  fuzz::put_file(dir + "/lastbat.set", data, size);
  common::ScriptedPlatform platform;
  platform.record_canvases = false;
  zeniloft::Program program(platform);
  zeniloft::apply_start_up_defaults(program, dir);
  const int before = program.main.batch.testlist.list_count();
  try {
    zeniloft::load_start_up_batch_list(program);
  } catch (const common::RuntimeError&) {
  }
  FUZZ_CHECK(static_cast<size_t>(program.main.batch.testlist.list_count() - before) <= size + 1);
  return 0;
}
