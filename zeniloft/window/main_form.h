// SPDX-License-Identifier: GPL-3.0-or-later
// The main window of zeniloft as a headless form: the burn rows, the motor list and
// motor curve display, the flight graph, the result panels, the batch panel and the
// menus. Control names
// are the window's own (`stage_cd(0)` is stage_cd[0]); geometry is in twips.
#pragma once

#include <array>

#include "common/forms.h"
#include "zeniloft/window/batch_panel.h"

namespace zeniloft {

class MainForm : public common::Form {
 public:
  MainForm();

  // --- burn rows -----------------------------------------------------------------
  std::array<common::Label, 3> motor;          // designation of each burn's motor
  std::array<common::Button, 3> button_input;  // ">": assign the motor shown
  std::array<common::TextBox, 3> num_motor, stage_delay, stage_cd, stage_dia, stage_weight;
  std::array<common::Label, 3> in_label;   // length unit beside the diameters
  std::array<common::Label, 5> wgt_label;  // weight unit: rows, total, batch panel
  common::Label total_weight;
  common::TextBox comments;
  common::ShapeRect Shape1, Shape2;  // burns that ignite together

  // --- motor list and curve display --------------------------------------------------
  common::ComboBox motordes;
  common::Label recnum, motorfile;
  common::Button button_prev, button_next, button_edit, button_calc;
  common::PictureBox Picture1;
  common::Label max_thrust, burn_time, label2, Label68, Label66;
  common::Label impulse_average, impulse_total, motormfg, motorcomments;

  // --- flight graph ------------------------------------------------------------------
  common::Label gpanel;  // frame of the graph area
  common::PictureBox Picture4, Picture3, Picture5;
  std::array<common::LineShape, 4> legend_strip;  // white strips under the samples
  common::LineShape linealt, linevel, lineacc, linedrag;

  // --- results -------------------------------------------------------------------------
  common::Label max_alt, max_acc, max_vel, time_peak, burnout, lrod_vel, rec_delay;
  common::Label res;      // resolution, beside "Res:"
  common::Label combox;   // hidden notice panel
  common::Label descent;  // the descent under a recovery device, when one is set

  // --- batch modes: the panel over the motor area and the report list -----------------
  BatchPanel batch;

  // --- menus -----------------------------------------------------------------------------
  common::MenuItem menufile, menuopen, menusave, menusaveas, menuprint, menuprintwin, menuprintdata,
      menuprintbatch, menumotor, menuexit;
  common::MenuItem menubatch, menunormal, menucdmode, menumotormode, menuweightmode;
  common::MenuItem menuoptions, menuprops, menurecovery, menumes, menures, menulr;
  common::MenuItem menufitcd;                 // "Fit Cd to a flight...", after Recovery
  std::array<common::MenuItem, 4> menumes_n;  // menumes1..menumes4: systems 0..3
  std::array<common::MenuItem, 4> menures_n;  // 0.02, 0.01, 0.005, 0.001 s
  std::array<common::MenuItem, 5> menulr_n;   // 3, 4, 6, 8, 10 ft rods
  common::MenuItem menudisplay, menucolors, menucolalt, menucolvel, menucolacc, menucoldrag,
      menuback, menublack, menuwhite, menuoutput;
  common::MenuItem menuhelp, menucontents, menuabout;

  // The time step of each Resolution entry and the rod length of each Launch Rod entry.
  static constexpr std::array<float, 4> kResolutionSteps{0.02f, 0.01f, 0.005f, 0.001f};
  static constexpr std::array<float, 5> kRodLengths{0.9f, 1.2f, 1.8f, 2.4f, 3.0f};

 private:
  common::Label labels_[25];  // fixed captions: headings and labels before the panels
  void add_labels();
  void add_menus();
};

}  // namespace zeniloft
