#include "zeniloft/window/stage_inputs.h"

#include "common/errors.h"
#include "common/format.h"
#include "zeniloft/window/program.h"

namespace zeniloft {

void show_total_weight(Program& program) {
  MainForm& f = program.main;
  if (f.stage_weight[0].text.empty()) {
    f.stage_weight[0].text = "0";
    return;
  }
  double total = 0.0;
  for (const common::TextBox& box : f.stage_weight) total += common::text_to_number(box.text);
  f.total_weight.caption = common::format_number(common::checked(total), "0.0");
}

}  // namespace zeniloft
