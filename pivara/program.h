// SPDX-License-Identifier: GPL-3.0-or-later
// pivara, the centre-of-pressure calculator, as one object: the window model
// `mainform`, the about box, the design record and the program state, with every
// handler wired to its control. The Qt view and pivara-cli both drive this same
// object; neither holds behaviour of its own.
//
// Flow: Settings menus -> design record configuration + visible fields + diagram;
// Calc -> barrowman_calc over the field texts -> result captions; File > Open ->
// design file codec -> record -> show_design; Save -> record from the fields -> .PV2.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/platform.h"
#include "common/version.h"
#include "pivara/about_form.h"
#include "pivara/barrowman.h"
#include "pivara/design_record.h"
#include "pivara/main_form.h"

namespace pivara {

// A dimension of the design record and the text box that shows it (every input
// field but the fin count, which is an integer).
struct DimensionField {
  common::TextBox MainForm::*box;
  float DesignRecord::*value;
};
const std::array<DimensionField, kFieldCount - 1>& dimension_fields();

using Version = common::Version;

class Program {
 public:
  explicit Program(common::Platform& platform, Version version = Version{});
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  MainForm mainform;
  AboutForm aboutform;
  DesignRecord design;

  int16_t modified = 0;     // 1 after any key typed since the last clear or open
  std::string design_path;  // the file of the last open or save
  // The static margin in calibres of the last Calc with a CG given; none otherwise.
  std::optional<double> margin_calibres;
  float version_number = 0;

  // ---- window (start-up, keys, menus, questions) ----
  void form_load();      // mainform.on_load
  void form_activate();  // mainform.on_activate
  void clear_text();
  // Asks whether to save unsaved changes: 6 yes, 7 no, 2 cancel.
  int change();
  void menu_clear_click();
  // The closing rules; returns true when the window must stay open.
  bool query_unload();
  void menu_exit_click();
  void help_contents();
  void show_about();
  std::string startup_caption() const;

  // ---- computation ----
  void calc_Click();
  // The CG typed into its box, from the nose tip; none when the box is blank.
  std::optional<double> cg_value() const;
  Configuration configuration() const;

  // ---- configuration and diagram ----
  void reset_design();
  void show_nose_normal();
  void show_nose_tall();
  void hide_nose();
  void show_conic_expanding();
  void show_conic_reducing();
  void show_conic(int16_t conic_type);  // 1 expanding, 2 reducing
  void hide_conic();
  void show_fins_straight();
  void show_fins_rounded();
  void show_boat_tail();
  void hide_boat_tail();
  void draw_arrows();
  void erase_arrows(int index);
  void show_design();
  void nose_rule();
  void choose_nose(int nose_type);  // Cone 1, Ogive 2, Parabola 3 menu entries
  void choose_no_nose();
  void toggle_boat_tail();

  // ---- design files ----
  void menu_open_click();
  // Opens the design `path` as Open does after its dialog: the design named on
  // pivara's command line.
  void open_file(const std::string& path);
  // Save to design_path (Save As when there is none or it is an old .PVO file).
  // Returns true when the design was written.
  bool save();
  bool save_as();
  // The design record with the dimensions taken from the fields, as Save writes it.
  DesignRecord design_from_fields() const;

 private:
  void open_chosen(const common::FileChoice& choice);
  void wire_fields();
  void wire_labels();
  void wire_menus();
  void field_key_press(common::TextBox& box, int& key);
  void enter_pressed(common::TextBox& box);
  void info(const std::string& text, const std::string& title = "PIVARA");
  void report(const std::string& title, int error_number);
  bool write_design(const std::string& path, const std::string& file_title);
  void arrows(int index, common::Color color);
  void show_margin(const CalcOutcome& out);

  common::Platform& platform_;
  Version version_;
};

}  // namespace pivara
