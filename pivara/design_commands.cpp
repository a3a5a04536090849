// SPDX-License-Identifier: GPL-3.0-or-later
// File > Open, Save and Save As of mainform: the dialogs, the caption, the Save entry
// and the error reports around the design file codecs.
#include <string>

#include "common/errors.h"
#include "common/files.h"
#include "common/format.h"
#include "common/number_text.h"
#include "common/record.h"
#include "common/unsaved_changes.h"
#include "pivara/design_files.h"
#include "pivara/program.h"

namespace pivara {

namespace {

// "Pivara - NAME": the file title without its extension and point.
std::string titled_caption(const std::string& file_title) {
  return "Pivara - " + file_title.substr(0, file_title.size() - 4);
}

float field_value(const std::string& text) {
  return common::to_single(common::leading_digits_value(text));
}

}  // namespace

void Program::menu_open_click() {
  if (modified == 1) {
    if (!common::go_on_after_answer(change(), [this] { return save(); })) return;
  }

  common::FileDialogRequest request;
  request.file_name = "*.pv2";
  request.title = "Open Pivara File";
  request.filter = "Data files (*.PV2)|*.pv2|Old type files (*.PVO)|*.pvo";
  request.default_ext = "PV2";
  const std::optional<common::FileChoice> choice = platform_.file_dialog(request);
  if (!choice) return;
  open_chosen(*choice);
}

void Program::open_file(const std::string& path) {
  open_chosen(common::FileChoice{path, common::directory_of(path), common::base_name(path)});
}

void Program::open_chosen(const common::FileChoice& chosen) {
  const common::FileChoice* choice = &chosen;
  design_path = choice->path;
  if (design_path.empty()) return;
  reset_design();
  clear_text();

  // The record takes the file's design only when it is shown as well. After a
  // failure the window shows the cleared design, and the record stays cleared with
  // it: a half-read old file would otherwise leave Calc working on parts that the
  // menus and fields say are not there.
  const DesignReadResult read = read_design_file(design_path);
  if (!read.ok()) {
    report("Open", read.error_number);
    return;
  }
  mainform.menu_save.enabled = true;
  if (choice->file_title.size() < 4) {
    report("Open", common::kInvalidProcedureCall);
    return;
  }
  design = read.record;
  mainform.caption = titled_caption(choice->file_title);
  modified = 0;
  show_design();
  // The CG kept beside the design, if any; a missing or unreadable one means none.
  if (const std::optional<double> cg = read_cg_file(cg_file_path(design_path)))
    mainform.cg.text = common::shortest_text(*cg);
}

const std::array<DimensionField, kFieldCount - 1>& dimension_fields() {
  static const std::array<DimensionField, kFieldCount - 1> table = {{
      {&MainForm::len_nose, &DesignRecord::len_nose},
      {&MainForm::dia_nose, &DesignRecord::dia_nose},
      {&MainForm::top_conic, &DesignRecord::top_conic},
      {&MainForm::bot_conic, &DesignRecord::bot_conic},
      {&MainForm::len_conic, &DesignRecord::len_conic},
      {&MainForm::dist_conic, &DesignRecord::dist_conic},
      {&MainForm::top_tail, &DesignRecord::top_tail},
      {&MainForm::bot_tail, &DesignRecord::bot_tail},
      {&MainForm::len_tail, &DesignRecord::len_tail},
      {&MainForm::dist_tail, &DesignRecord::dist_tail},
      {&MainForm::dist_fins, &DesignRecord::dist_fins},
      {&MainForm::dia_fins, &DesignRecord::dia_fins},
      {&MainForm::root, &DesignRecord::root},
      {&MainForm::tip, &DesignRecord::tip},
      {&MainForm::span, &DesignRecord::span},
      {&MainForm::sweep, &DesignRecord::sweep},
  }};
  return table;
}

DesignRecord Program::design_from_fields() const {
  const MainForm& f = mainform;
  DesignRecord d = design;
  for (const DimensionField& field : dimension_fields())
    d.*field.value = field_value((f.*field.box).text);
  d.num_fins = common::to_int16(common::leading_digits_value(f.num_fins.text));
  d.length = field_value(f.length.caption);
  return d;
}

bool Program::save() {
  const std::string path = common::trim(design_path);
  // Only a .PV2 file is written in place: an old .PVO design, or a file of any other
  // kind that was opened, is kept as it is and the design goes to a new .PV2 file.
  if (path.empty() || design_file_kind(path) != DesignFileKind::pv2) return save_as();
  return write_design(path, common::base_name(path));
}

bool Program::save_as() {
  common::FileDialogRequest request;
  const std::string current = common::base_name(common::trim(design_path));
  request.file_name =
      current.size() > 4 && design_file_kind(current) == DesignFileKind::pv2 ? current : "*.pv2";
  request.title = "Save Pivara File";
  request.filter = "Data files (*.PV2)|*.pv2";
  request.default_ext = "PV2";
  request.save = true;
  const std::optional<common::FileChoice> choice = platform_.file_dialog(request);
  if (!choice || common::trim(choice->path).empty()) return false;

  std::string path = common::trim(choice->path);
  switch (design_file_kind(path)) {
    case DesignFileKind::pv2:
      break;
    case DesignFileKind::pvo:  // never overwrite an old design: same name, new kind
      path = path.substr(0, path.size() - 3) + "PV2";
      break;
    case DesignFileKind::other:
      path += ".PV2";
      break;
  }
  return write_design(path, common::base_name(path));
}

bool Program::write_design(const std::string& path, const std::string& file_title) {
  DesignRecord record;
  try {
    record = design_from_fields();
  } catch (const common::RuntimeError& e) {
    report("Save", e.number());
    return false;
  }
  if (const int error = write_design_file(path, record); error != 0) {
    report("Save", error);
    return false;
  }
  // The design is saved; a CG that could not be kept beside it is reported, and the
  // design stays marked as changed so that the next Save tries again.
  const int cg_error = write_cg_file(cg_file_path(path), cg_value());
  design = record;
  design_path = path;
  mainform.menu_save.enabled = true;
  mainform.caption = file_title.size() >= 4 ? titled_caption(file_title) : "Pivara - " + file_title;
  modified = 0;
  if (cg_error != 0) {
    report("Save", cg_error);
    modified = 1;
  }
  return true;
}

}  // namespace pivara
