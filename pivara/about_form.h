// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: the program's name and version, and an "&Ok" button that is both
// the default and the cancel button. Escape anywhere in the box hides it too.
#pragma once

#include <string>

#include "common/forms.h"

namespace pivara {

struct AboutForm : common::Form {
  AboutForm();

  common::Label Label1;   // "PIVARA.EXE v4.00 Lite"
  common::Button cmd_ok;  // "&Ok"

  // Writes the version line ("#.00" pattern, blanks removed).
  void set_version(float version_number);
};

}  // namespace pivara
