// What the motor procedures work on: the state block, the main-window controls they
// read and write, and the platform for message boxes and beeps. The window's form
// model owns the controls; the procedures only take references to them.
#pragma once

#include "common/forms.h"
#include "common/platform.h"
#include "zeniloft/core/flight/state.h"

namespace zeniloft {

// The main-window controls of the motor list, the record number and the curve display.
struct MotorControls {
  common::ComboBox& motordes;
  common::Label& recnum;
  common::PictureBox& Picture1;
  common::Label& max_thrust;
  common::Label& burn_time;
  common::Label& impulse_average;
  common::Label& impulse_total;
  common::Label& motormfg;
  common::Label& motorcomments;
};

struct MotorContext {
  State& st;
  MotorControls controls;
  common::Platform& platform;
};

// A stand-alone set of those controls, for the command-line tool and tests that run the
// motor procedures without a main window.
struct MotorPanel {
  common::ComboBox motordes;
  common::Label recnum;
  common::PictureBox Picture1;
  common::Label max_thrust, burn_time, impulse_average, impulse_total, motormfg, motorcomments;

  MotorControls controls() {
    return MotorControls{motordes,        recnum,        Picture1, max_thrust, burn_time,
                         impulse_average, impulse_total, motormfg, motorcomments};
  }
};

}  // namespace zeniloft
