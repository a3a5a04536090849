// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window `mainform` as a headless form: input fields with their caption
// labels, the result grid, the buttons, the menus and the diagram elements, each at its
// twips geometry. Behaviour lives in Program; this is only the layout.
#pragma once

#include <array>
#include <string>

#include "common/forms.h"

namespace pivara {

constexpr common::Color kBlue = common::rgb(0, 0, 255);
constexpr common::Color kPurple = common::rgb(192, 0, 192);
constexpr common::Color kDarkRed = common::rgb(192, 0, 0);
constexpr common::Color kGreen = common::rgb(0, 128, 0);
constexpr common::Color kDarkBlue = common::rgb(0, 0, 128);

constexpr int kFieldCount = 17;

struct MainForm : common::Form {
  MainForm();

  // Input fields.
  common::TextBox len_nose, dia_nose;
  common::TextBox top_conic, bot_conic, len_conic, dist_conic;
  common::TextBox top_tail, bot_tail, len_tail, dist_tail;
  common::TextBox num_fins, dist_fins, dia_fins, root, tip, span, sweep;

  // Caption labels of the fields.
  common::Label nlbl, Label2, Label9, Label18, Label15, Label1;
  std::array<common::Label, 4> cslbl;    // "CS top", "CS dist", "CS bot", "CS len"
  std::array<common::Label, 1> label10;  // "Root"
  std::array<common::Label, 3> flbl;     // "Sweep", "Length", "Tip"
  common::Label btlabel1, btlabel2, btlabel3, btlabel4;

  // Results.
  common::Label length, Label16, cp_model, Label26, comments;
  common::Label Label3, Label8, Label17, Label21, Label29, Label20, Label27;
  common::Label cp_nose, cp_conic, cp_fins, cp_tail, cp_last;
  common::Label force_nose, force_conic, force_fins, force_tail, force_last;
  common::Button calc;
  common::CheckBox last;

  // The stability margin: the CG typed (from the nose tip), the margin and its verdict.
  common::Label cg_lbl, margin_lbl;
  common::TextBox cg;
  common::Label margin, stability;

  // Diagram: tubes, transition, nose outlines, fins, boat tail, fin planform.
  common::ShapeRect payload, body;
  common::LineShape conic1, conic2, conic3, conic4;
  common::LineShape cone1, cone2, coneb1, coneb2;
  std::array<common::LineShape, 8> para;
  std::array<common::LineShape, 11> ogiv;
  std::array<common::LineShape, 10> ogivb;
  std::array<common::LineShape, 9> parab;
  common::LineShape fin1, Line27, fin2, fin3, Line28, fin4;
  common::LineShape tail1, tail2, tail3;
  common::LineShape Line1;
  std::array<common::LineShape, 3> sfin;
  std::array<common::LineShape, 12> rfin;
  common::LineShape Linediag;
  // Dimension lines and their extension lines.
  std::array<common::LineShape, 11> Lin;
  std::array<common::LineShape, 2> nline;
  std::array<common::LineShape, 3> csline;
  std::array<common::LineShape, 4> btline;
  std::array<common::LineShape, 5> fline;
  common::LineShape Line2, Line6, Line7, Line36, Line39;

  // Menus.
  common::MenuItem menu_file, menu_open, menu_save, menu_saveas, menu_print, menu_exit;
  common::MenuItem menu_options, menu_calc, menu_clear;
  common::MenuItem menu_settings;
  common::MenuItem menu_nose, menu_cone, menu_ogive, menu_parabola, menu_nonose;
  common::MenuItem menu_conic, menu_expanding, menu_reducing, menu_noconic;
  common::MenuItem menu_fins, menu_straight, menu_rounded;
  common::MenuItem menu_boattail;
  common::MenuItem menu_help, menu_contents, menu_about;

  // The 17 input fields in the order of the design record, and their names.
  std::array<common::TextBox*, kFieldCount> fields();
  static const std::array<const char*, kFieldCount>& field_names();
  common::TextBox* field(const std::string& name);

 private:
  void add_diagram();
  void add_fields();
  void add_results();
  void add_stability();
  void add_menus();
};

}  // namespace pivara
