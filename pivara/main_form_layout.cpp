// SPDX-License-Identifier: GPL-3.0-or-later
// mainform's fields, caption labels, result grid, buttons and menus at their twips
// geometry.
#include <string>

#include "pivara/main_form.h"

namespace pivara {

namespace {

using common::Align;
using common::Label;
using common::Rect;

// Sets up the controls of the window: the constructor sets the form's own properties, then adds
// the diagram, the input fields, the results, the stability group and the menus, in that order.
// Helpers give each kind of label its common look and leave the callers to adjust what differs.
// The control names given here matter beyond the layout, because Program looks controls up by name
// when it writes results or moves the focus. Tab order runs across three of the steps, with the
// fields first, then Calc, Include Last and the CG box. The lookup functions at the end tie the
// fields to the order of the design record.
constexpr int kFieldWidth = 585, kFieldHeight = 285;
constexpr int kCellWidth = 615, kCellHeight = 255;
constexpr int kCaptionHeight = 240;
const char* const kInfoTip = "Click for more info";

common::Font bold_font(double size = 8.25) {
  common::Font f;
  f.size = size;
  f.bold = true;
  return f;
}

// The label is transparent so that diagram lines passing behind it stay visible. The default width
// suits most captions; callers pass a smaller one near the right edge or a neighbour. Label1 at
// 8400 with 855 ends at 9255, where 975 would reach the form's full width of 9375.
void caption_label(common::Form& form, Label& label, const std::string& name,
                   const std::string& text, int left, int top, common::Color color,
                   int width = 975) {
  form.add(label, name, Rect{left, top, width, kCaptionHeight});
  label.caption = text;
  label.fore_color = color;
  label.transparent = true;
}

// An output box with no caption of its own yet. Being a Label, it cannot be typed in, and the name
// passed is the one a result must carry to land in it.
void cell(common::Form& form, Label& label, const std::string& name, int left, int top) {
  form.add(label, name, Rect{left, top, kCellWidth, kCellHeight});
  label.border = true;
  label.back_color = common::kSysButtonFace;
}

// The up arrow marks the label as clickable; Program attaches an information message to each label
// made here, so a new heading needs a handler in wire_labels.
void heading(common::Form& form, Label& label, const std::string& name, const std::string& text,
             int left, int top, common::Color color) {
  form.add(label, name, Rect{left, top, kCellWidth, kCellHeight});
  label.caption = text;
  label.fore_color = color;
  label.align = Align::center;
  label.pointer = common::Pointer::up_arrow;
}

// Only the address of the item is kept, so the item must live as long as its parent and stay in
// place. Both are members of MainForm; a copied form would have menus still pointing at the items
// of the first. The order of the calls is the order in the menu.
void child(common::MenuItem& parent, common::MenuItem& item, const std::string& name,
           const std::string& caption) {
  item.name = name;
  item.caption = caption;
  parent.children.push_back(&item);
}

}  // namespace

MainForm::MainForm() {
  name = "mainform";
  rect = Rect{0, 0, 9375, 6495};
  back_color = common::kSysButtonFace;
  // The form's own key handler in Program clears the comments line and marks the design as
  // modified, so it has to see keys typed while a field has the focus.
  key_preview = true;
  fixed_border = true;
  // The diagram lies beneath the fields and labels that overlap it.
  add_diagram();
  add_fields();
  add_results();
  add_stability();
  add_menus();
}

void MainForm::add_fields() {
  struct Placement {
    common::TextBox* box;
    const char* name;
    int left, top;
  };
  // Row order is tab order, which follows the screen and not the design record: len_conic is third
  // here but fifth in fields(). Reordering rows changes how Tab moves and nothing in the saved
  // record.
  const Placement placements[] = {
      {&len_nose, "len_nose", 600, 360},
      {&dia_nose, "dia_nose", 1680, 1320},
      {&len_conic, "len_conic", 3720, 360},
      {&top_conic, "top_conic", 2640, 1320},
      {&bot_conic, "bot_conic", 4800, 1320},
      {&dist_conic, "dist_conic", 2400, 2280},
      {&dist_fins, "dist_fins", 4080, 2640},
      {&dia_fins, "dia_fins", 6480, 1320},
      {&num_fins, "num_fins", 7320, 2280},
      {&root, "root", 6600, 3720},
      {&span, "span", 8520, 4920},
      {&sweep, "sweep", 6360, 6120},
      {&tip, "tip", 7800, 6120},
      {&len_tail, "len_tail", 8400, 360},
      {&top_tail, "top_tail", 7440, 1320},
      {&bot_tail, "bot_tail", 8520, 1320},
      {&dist_tail, "dist_tail", 5760, 3120},
  };
  // The 17 boxes take indices 0 to 16, which leaves kFieldCount, 17, as the first free one for
  // Calc.
  int tab = 0;
  for (const Placement& p : placements) {
    add(*p.box, p.name, Rect{p.left, p.top, kFieldWidth, kFieldHeight});
    p.box->font = bold_font();
    p.box->tab_index = tab++;
  }
  len_nose.align = Align::right;
  dia_nose.align = Align::right;

  // Colour ties a caption to its part: blue for the nose, purple for the conic section, dark red
  // for the fins and green for the boat tail. The headings of the result grid repeat the same
  // colours.
  caption_label(*this, nlbl, "nlbl", "Nose len", 600, 120, kBlue);
  caption_label(*this, Label2, "Label2", "Nose dia", 1680, 1080, kBlue);
  // The index in the name must match the array index. These run top, dist, bot, len, so the first
  // one placed from the left is not number 0.
  caption_label(*this, cslbl[3], "cslbl(3)", "CS len", 3720, 120, kPurple);
  caption_label(*this, cslbl[0], "cslbl(0)", "CS top", 2640, 1080, kPurple);
  caption_label(*this, cslbl[2], "cslbl(2)", "CS bot", 4800, 1080, kPurple);
  caption_label(*this, cslbl[1], "cslbl(1)", "CS dist", 2400, 2040, kPurple);
  caption_label(*this, Label9, "Label9", "Fin dist", 4080, 2400, kDarkRed);
  caption_label(*this, Label18, "Label18", "Dia @ fins", 6000, 1080, kDarkRed);
  caption_label(*this, Label15, "Label15", "Num fins", 7320, 2040, kDarkRed);
  caption_label(*this, label10[0], "label10(0)", "Root", 6600, 3480, kDarkRed);
  caption_label(*this, Label1, "Label1", "Span", 8400, 4680, kDarkRed, 855);
  caption_label(*this, flbl[0], "flbl(0)", "Sweep", 6360, 5880, kDarkRed, 735);
  caption_label(*this, flbl[2], "flbl(2)", "Tip", 7920, 5880, kDarkRed, 495);
  caption_label(*this, btlabel4, "btlabel4", "BT len", 8400, 120, kGreen, 855);
  caption_label(*this, btlabel1, "btlabel1", "BT top", 7440, 1080, kGreen);
  caption_label(*this, btlabel2, "btlabel2", "BT bot", 8520, 1080, kGreen, 735);
  caption_label(*this, btlabel3, "btlabel3", "BT dist", 5760, 2880, kGreen);
  for (Label* info : {&Label15, &Label18}) {
    info->tooltip = kInfoTip;
    info->pointer = common::Pointer::up_arrow;
  }

  // The fin's mid-chord length: an output with an opaque caption above it.
  add(flbl[1], "flbl(1)", Rect{7440, 4680, 735, kCaptionHeight});
  flbl[1].caption = "Length";
  flbl[1].fore_color = kDarkRed;
  flbl[1].back_color = common::kLightGrey;
  flbl[1].tooltip = kInfoTip;
  flbl[1].pointer = common::Pointer::up_arrow;
  // The cell lies on the line it measures: at the cell's top edge, y 4920, Linediag passes x 6840
  // + 1200 * 720 / 1680, about 7354, inside the cell's span of 7200 to 7815.
  cell(*this, length, "length", 7200, 4920);
}

void MainForm::add_results() {
  add(Label16, "Label16", Rect{1200, 3960, 1095, kCaptionHeight});
  Label16.caption = "Model CP";
  Label16.font = bold_font();
  add(cp_model, "cp_model", Rect{960, 4200, 1335, 375});
  cp_model.border = true;
  cp_model.align = Align::center;
  cp_model.font = bold_font(12);
  add(Label26, "Label26", Rect{960, 4680, 1455, kCaptionHeight});
  Label26.caption = "from tip of nose";

  add(calc, "calc", Rect{2520, 4200, 1335, 495});
  calc.caption = "&Calc";
  calc.font = bold_font(9.75);
  calc.tab_index = kFieldCount;

  // One line for passing messages: Calc writes here when a value is missing, and a key, a click on
  // the form or opening a menu empties it.
  add(comments, "comments", Rect{120, 5040, 4575, 255});
  comments.fore_color = common::kRed;
  comments.font = bold_font();
  comments.align = Align::center;

  heading(*this, Label3, "Label3", "Nose", 600, 5520, kBlue);
  heading(*this, Label8, "Label8", "Conic", 1320, 5520, kPurple);
  heading(*this, Label17, "Label17", "Fins", 2040, 5520, kDarkRed);
  heading(*this, Label21, "Label21", "Boat tail", 2760, 5520, kGreen);
  heading(*this, Label29, "Label29", "Last", 3480, 5520, common::kSysWindowText);
  Label29.font = bold_font();
  for (Label* info : {&Label3, &Label8, &Label17, &Label21, &Label29}) info->tooltip = kInfoTip;
  heading(*this, Label20, "Label20", "CP", 120, 5760, common::kSysWindowText);
  heading(*this, Label27, "Label27", "Force", 120, 6120, common::kSysWindowText);
  // The row captions start at x 120, so 480 ends them at 600, exactly where the first column
  // begins; the usual 615 would run under the Nose cells.
  Label20.rect.width = Label27.rect.width = 480;
  Label20.align = Label27.align = Align::left;

  // These five arrays are read in step by one index, so a part must hold the same position in
  // each. Columns are 720 apart and cells 615 wide, leaving a gap of 105.
  const int columns[] = {600, 1320, 2040, 2760, 3480};
  Label* cps[] = {&cp_nose, &cp_conic, &cp_fins, &cp_tail, &cp_last};
  Label* forces[] = {&force_nose, &force_conic, &force_fins, &force_tail, &force_last};
  const char* cp_names[] = {"cp_nose", "cp_conic", "cp_fins", "cp_tail", "cp_last"};
  const char* force_names[] = {"force_nose", "force_conic", "force_fins", "force_tail",
                               "force_last"};
  for (int i = 0; i < 5; ++i) {
    cell(*this, *cps[i], cp_names[i], columns[i], 5760);
    cell(*this, *forces[i], force_names[i], columns[i], 6120);
  }

  add(last, "last", Rect{4200, 5880, 1215, 375});
  last.caption = "Include Last";
  last.tab_index = kFieldCount + 1;
}

// Beside Calc and the model's CP, clear of the fin planform: the CG from the nose tip,
// and after Calc the margin in calibres with its verdict.
void MainForm::add_stability() {
  caption_label(*this, cg_lbl, "cg_lbl", "CG from tip", 4080, 3720, common::kSysWindowText, 1335);
  // This box is not in fields(), because the CG is not part of the design record. Code that loops
  // over the fields, such as the wiring and the clearing in Program, has to handle it separately.
  add(cg, "cg", Rect{4080, 3960, kFieldWidth + 270, kFieldHeight});
  cg.font = bold_font();
  cg.tab_index = kFieldCount + 2;
  caption_label(*this, margin_lbl, "margin_lbl", "Margin", 4080, 4320, common::kSysWindowText,
                1335);
  for (Label* info : {&cg_lbl, &margin_lbl}) {
    info->tooltip = kInfoTip;
    info->pointer = common::Pointer::up_arrow;
  }
  cell(*this, margin, "margin", 4080, 4560);
  // Widened after cell() has set the standard 615, so the order matters. The right edge comes to
  // 4080 + 1215 = 5295, short of the planform's left end at 5760.
  margin.rect.width = 1215;
  margin.align = Align::center;
  margin.font = bold_font();
  add(stability, "stability", Rect{4080, 4800, 1215, kCaptionHeight});
  stability.align = Align::center;
  stability.transparent = true;
}

// Top-level menus go through add_menu and the rest through child, a difference Program relies on
// when it loops over the form's menus. The letter after & is the access key and should be unique
// within one menu: Clear uses l because Calculate already has C.
void MainForm::add_menus() {
  add_menu(menu_file, "menu_file", "&File");
  child(menu_file, menu_open, "menu_open", "&Open...");
  child(menu_file, menu_save, "menu_save", "&Save");
  child(menu_file, menu_saveas, "menu_saveas", "Save &As...");
  child(menu_file, menu_print, "menu_print", "&Print window...");
  child(menu_file, menu_exit, "menu_exit", "E&xit");

  add_menu(menu_options, "menu_options", "&Options");
  child(menu_options, menu_calc, "menu_calc", "&Calculate");
  child(menu_options, menu_clear, "menu_clear", "C&lear");

  add_menu(menu_settings, "menu_settings", "&Settings");
  // menu_nose is both a child of Settings and the parent of the next four items, which makes it a
  // submenu. Boat tail has no children, as it is a plain on or off switch.
  child(menu_settings, menu_nose, "menu_nose", "&Nose cone");
  child(menu_nose, menu_cone, "menu_cone", "&Cone");
  child(menu_nose, menu_ogive, "menu_ogive", "&Ogive");
  child(menu_nose, menu_parabola, "menu_parabola", "&Parabola");
  child(menu_nose, menu_nonose, "menu_nonose", "&None");
  child(menu_settings, menu_conic, "menu_conic", "&Conic section");
  child(menu_conic, menu_expanding, "menu_expanding", "&Expanding");
  child(menu_conic, menu_reducing, "menu_reducing", "&Reducing");
  child(menu_conic, menu_noconic, "menu_noconic", "&None");
  child(menu_settings, menu_fins, "menu_fins", "&Fins");
  child(menu_fins, menu_straight, "menu_straight", "&Straight");
  child(menu_fins, menu_rounded, "menu_rounded", "&Rounded");
  child(menu_settings, menu_boattail, "menu_boattail", "&Boat tail");

  add_menu(menu_help, "menu_help", "&Help");
  child(menu_help, menu_contents, "menu_contents", "&Contents...");
  menu_contents.shortcut = "F1";
  child(menu_help, menu_about, "menu_about", "&About Pivara...");
}

// Index i here, in field_names() and in the design record must mean the same value; insert a field
// in one and the others need it at the same place. The record's last value, length, is absent
// because the form shows it as a label. The pointers are valid only as long as this form.
std::array<common::TextBox*, kFieldCount> MainForm::fields() {
  return {&len_nose, &dia_nose, &top_conic, &bot_conic, &len_conic, &dist_conic,
          &top_tail, &bot_tail, &len_tail,  &dist_tail, &num_fins,  &dist_fins,
          &dia_fins, &root,     &tip,       &span,      &sweep};
}

// The table is built on the first call and then lives to the end of the program, so the returned
// reference can be kept.
const std::array<const char*, kFieldCount>& MainForm::field_names() {
  static const std::array<const char*, kFieldCount> names = {
      "len_nose", "dia_nose", "top_conic", "bot_conic", "len_conic", "dist_conic",
      "top_tail", "bot_tail", "len_tail",  "dist_tail", "num_fins",  "dist_fins",
      "dia_fins", "root",     "tip",       "span",      "sweep"};
  return names;
}

// Compares the whole name, case included, and returns null for anything outside the 17, such as
// "cg" or "length". Callers must check before using the result.
common::TextBox* MainForm::field(const std::string& field_name) {
  auto all = fields();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (field_name == field_names()[i]) return all[i];
  return nullptr;
}

}  // namespace pivara
