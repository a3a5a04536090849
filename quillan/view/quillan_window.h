// SPDX-License-Identifier: GPL-3.0-or-later
// The quillan window: the records of the motor file as a list under a filter, the
// record shown as a form, its thrust curve as a table of 20 samples beside a plot that
// follows each edit, the figures the curve implies, and the commands (Prev, Next, Find,
// Save, New, Copy, Delete, Import .eng, Export .eng, undo and redo of every edit).
// Plain Qt widgets over the headless Editor: every edit goes into the editor's form,
// every command is a call on the editor, and the widgets are then brought in step.
#pragma once

#include <QMainWindow>
#include <QTableWidget>
#include <QUndoStack>
#include <array>
#include <string>
#include <vector>

#include "quillan/curve_edit.h"
#include "quillan/editor.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;
class QListWidget;
class QPushButton;
class QAction;
class QSettings;

namespace quillan::view {

class CurvePlot;

// The curve table; a cell still being typed in is committed before any command runs
// (a shortcut such as Ctrl+S leaves the focus in the cell).
class CurveTable : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  void commit_open_editor();
  bool editing() const { return state() == EditingState; }
};

class QuillanWindow : public QMainWindow {
 public:
  // `settings`, when given, remembers the window's choices (the thrust unit); the
  // window does not own it.
  explicit QuillanWindow(Editor& editor, QSettings* settings = nullptr, QWidget* parent = nullptr);

  // Brings every widget in step with the editor (no edit events are raised).
  void sync();

  // Opens what the command line names (see CommandLine) and offers its .eng file.
  // `args` are the words after the program's name as the system handed them: a file
  // name is bytes in whatever encoding the file manager had it, and opens as such.
  void open_command_line(const std::vector<std::string>& args);

  Editor& editor() { return editor_; }
  QUndoStack& undo_stack() { return undo_; }
  ThrustUnit thrust_unit() const { return unit_; }
  void set_thrust_unit(ThrustUnit unit);

  // An edit of the form as a whole (rows, paste, scaling, undo): the editor's form
  // becomes `after`, as one step of undo. `merge` joins consecutive edits of one
  // field into one step (-1: never).
  void edit_form(const RecordForm& after, const QString& what, int merge = -1);
  // Sets the editor's form without an undo step and brings the widgets in step.
  void apply_form(const RecordForm& form);

  // The commands of the curve table, on its current row.
  void insert_row();
  void delete_row();
  void paste_pairs(const std::string& text);
  void scale_to_impulse();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_menus();
  // Lays the parts out for a window `width` wide: side by side when they fit, else the
  // narrow arrangement (tabs, figures under the table, commands on two rows).
  void arrange(int width);
  QWidget* build_form();
  QWidget* build_commands();
  QWidget* build_records();
  QWidget* build_curve();
  // After an edit: the figures, the plot, the caption and the commands' state.
  void refresh_live();
  // The list of the records the filter lets through, kept selected where it can be.
  void sync_list();
  void filter_changed();
  // Says which field of the editor's filter cannot be read (hidden when all can).
  void show_filter_problem();
  // The records Export records takes: those selected in the list when more than one
  // is, else every record the list shows.
  std::vector<int> export_selection() const;
  // Runs a command of the editor and then brings the window in step.
  template <typename F>
  void command(F f) {
    table_->commit_open_editor();
    f();
    sync();
  }
  // The record the undo steps belong to; a new one starts a new history.
  std::string record_key() const;

  Editor& editor_;
  QSettings* settings_ = nullptr;
  bool syncing_ = false;
  ThrustUnit unit_ = ThrustUnit::newton;
  QUndoStack undo_;
  std::string undo_key_;
  RecordForm committed_;     // the form as the undo history last left it
  std::vector<int> listed_;  // the records in the list, in its order

  // The parts arrange() moves, and where they go.
  QScrollArea* scroll_ = nullptr;
  QHBoxLayout* body_ = nullptr;
  QHBoxLayout* command_row_ = nullptr;
  QHBoxLayout* second_row_ = nullptr;
  QVBoxLayout* form_column_ = nullptr;
  QVBoxLayout* curve_column_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QWidget* records_panel_ = nullptr;
  QWidget* form_panel_ = nullptr;
  QWidget* figures_ = nullptr;
  int wide_width_ = 0;
  bool narrow_ = false;

  QLineEdit* designation_ = nullptr;
  QLineEdit* manufacturer_ = nullptr;
  QLineEdit* diameter_ = nullptr;
  QLineEdit* length_ = nullptr;
  QLineEdit* delays_ = nullptr;
  QLineEdit* prop_mass_ = nullptr;
  QLineEdit* loaded_mass_ = nullptr;
  QLineEdit* description_ = nullptr;
  CurveTable* table_ = nullptr;
  CurvePlot* plot_ = nullptr;
  QLabel* record_label_ = nullptr;
  QLabel* burn_time_ = nullptr;
  QLabel* time_to_peak_ = nullptr;
  QLabel* peak_thrust_ = nullptr;
  QLabel* total_impulse_ = nullptr;
  QLabel* average_thrust_ = nullptr;
  QLabel* motor_class_ = nullptr;
  QLabel* specific_impulse_ = nullptr;
  QLabel* curve_problem_ = nullptr;
  QLineEdit* find_text_ = nullptr;
  QLineEdit* filter_class_ = nullptr;
  QLineEdit* filter_diameter_ = nullptr;
  QLineEdit* filter_mfg_ = nullptr;
  QLineEdit* filter_text_ = nullptr;
  QLabel* filter_problem_ = nullptr;
  QListWidget* record_list_ = nullptr;
  QPushButton* export_list_ = nullptr;
  QPushButton* insert_row_ = nullptr;
  QPushButton* delete_row_ = nullptr;
  std::array<QPushButton*, 10> buttons_{};
  QAction* save_action_ = nullptr;
  QAction* restore_action_ = nullptr;
  QAction* export_records_action_ = nullptr;
  QAction* newton_action_ = nullptr;
  QAction* pound_action_ = nullptr;
  QAction* undo_action_ = nullptr;
  QAction* redo_action_ = nullptr;
};

}  // namespace quillan::view
