// SPDX-License-Identifier: GPL-3.0-or-later
#include "pivara/about_form.h"

#include "common/format.h"
#include "common/record.h"

namespace pivara {

// Builds the about box once, in the constructor: it sets the form's own look, then adds the label
// and the button and wires both ways of closing to hide(). The label stays without a version until
// set_version writes one.
AboutForm::AboutForm() {
  name = "aboutform";
  caption = "About Pivara";
  rect = common::Rect{0, 0, 3975, 2400};
  back_color = common::kLightGrey;
  font.bold = true;
  font.size = 8.25;
  fixed_border = true;
  control_box = false;
  key_preview = true;

  add(Label1, "Label1", common::Rect{480, 240, 3015, 255});
  Label1.align = common::Align::center;
  Label1.back_color = common::kLightGrey;
  // Takes the form's font, so the bold and size settings above must come first.
  Label1.font = font;
  add(cmd_ok, "cmd_ok", common::Rect{1440, 1800, 1095, 495});
  cmd_ok.caption = "&Ok";
  cmd_ok.is_default = true;
  cmd_ok.is_cancel = true;
  cmd_ok.font = font;

  cmd_ok.on_click = [this] { hide(); };
  // Escape anywhere in the box closes it; the key goes no further.
  on_key_press = [this](int& key) {
    if (key == 27) {
      key = 0;
      hide();
    }
  };
}

void AboutForm::set_version(float version_number) {
  Label1.caption =
      "PIVARA.EXE v" + common::trim(common::format_number(version_number, "#.00")) + " Lite";
}

}  // namespace pivara
