// The quillan window: the record as a form, the thrust curve as a table of 20 samples
// beside a plot that follows each edit, the figures the curve implies, and the
// commands (Prev, Next, Find, Save, New, Copy, Delete, Import .eng, Export .eng).
// Plain Qt widgets over the headless Editor: every edit goes into the editor's form,
// every command is a call on the editor, and the widgets are then brought in step.
#pragma once

#include <QMainWindow>
#include <QTableWidget>
#include <array>

#include "quillan/editor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QAction;

namespace quillan::view {

class CurvePlot;

// The curve table; a cell still being typed in is committed before any command runs
// (a shortcut such as Ctrl+S leaves the focus in the cell).
class CurveTable : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  void commit_open_editor();
};

class QuillanWindow : public QMainWindow {
 public:
  explicit QuillanWindow(Editor& editor, QWidget* parent = nullptr);

  // Brings every widget in step with the editor (no edit events are raised).
  void sync();

  Editor& editor() { return editor_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_menus();
  QWidget* build_form();
  QWidget* build_commands();
  // After an edit: the figures, the plot, the caption and the commands' state.
  void refresh_live();
  // Runs a command of the editor and then brings the window in step.
  template <typename F>
  void command(F f);

  Editor& editor_;
  bool syncing_ = false;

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
  QLabel* peak_thrust_ = nullptr;
  QLabel* total_impulse_ = nullptr;
  QLabel* average_thrust_ = nullptr;
  QLabel* motor_class_ = nullptr;
  QLabel* curve_problem_ = nullptr;
  QLineEdit* find_text_ = nullptr;
  std::array<QPushButton*, 10> buttons_{};
  QAction* save_action_ = nullptr;
};

}  // namespace quillan::view
