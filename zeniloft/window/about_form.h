// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: the program's name and version, and an "&Ok" button that is both the
// default and the cancel button. Escape anywhere in the box hides it too. Hiding keeps
// it loaded, so it is made once and shown again on every About command.
#pragma once

#include "common/forms.h"

namespace zeniloft {

struct AboutForm : common::Form {
  AboutForm();

  common::Label Label1;     // "ZENILOFT.EXE v4.00 Lite"
  common::Button Command1;  // "&Ok"

  // Writes the version line: the number with the "#.00" pattern, blanks removed.
  void set_version(float version_number);
};

}  // namespace zeniloft
