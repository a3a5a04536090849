// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/window/about_form.h"

#include "common/format.h"
#include "common/record.h"

namespace zeniloft {

AboutForm::AboutForm() {
  name = "about";
  caption = "About Zeniloft";
  rect = common::Rect{0, 0, 3750, 1980};
  back_color = common::kLightGrey;
  // Must be set before the label and button copy the form's font below, or they would not become
  // bold.
  font.bold = true;
  fixed_border = true;
  key_preview = true;

  add(Label1, "Label1", common::Rect{120, 240, 3390, 255});
  Label1.align = common::Align::center;
  Label1.back_color = common::kLightGrey;
  Label1.font = font;
  add(Command1, "Command1", common::Rect{1320, 1080, 1095, 375});
  Command1.caption = "&Ok";
  Command1.is_default = true;
  Command1.is_cancel = true;
  Command1.font = font;

  Command1.on_click = [this] { hide(); };
  // Unlike the form's handler below, this one hides the box without clearing the key.
  Command1.on_key_press = [this](int& key) {
    if (key == 27) hide();
  };
  // Escape anywhere in the box hides it; the key goes no further.
  on_key_press = [this](int& key) {
    if (key == 27) {
      key = 0;
      hide();
    }
  };
}

// The constructor leaves Label1 without a caption, so call this before the box is shown. A version
// of 4 reads "v4.00".
void AboutForm::set_version(float version_number) {
  Label1.caption =
      "ZENILOFT.EXE v" + common::trim(common::format_number(version_number, "#.00")) + " Lite";
}

}  // namespace zeniloft
