// SPDX-License-Identifier: GPL-3.0-or-later
// The quillan window's menus and the commands that edit the form as a whole: undo and
// redo, rows inserted and deleted, pairs pasted, scaling to an impulse, the thrust
// unit, and the record list under its filter.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QUndoCommand>

#include "common/format.h"
#include "common/qtview/qt_values.h"
#include "common/text.h"
#include "quillan/figures.h"
#include "quillan/record_filter.h"
#include "quillan/view/quillan_window.h"

namespace quillan::view {

namespace {

using common::qtview::to_model_text;
using common::qtview::to_qstring;

// One step of the undo history: the form before and after an edit. Consecutive edits
// of one field (each key typed) merge into one step.
class FormEdit : public QUndoCommand {
 public:
  // Copies of the whole form are kept on both sides, so a step can be undone without knowing which
  // field, row or paste it came from. The window reference stays valid because the window owns the
  // stack that holds these steps.
  FormEdit(QuillanWindow& window, RecordForm before, RecordForm after, const QString& what,
           int merge)
      : QUndoCommand(what),
        window_(window),
        before_(std::move(before)),
        after_(std::move(after)),
        merge_(merge) {}
  void undo() override { window_.apply_form(before_); }
  // QUndoStack::push calls redo() at once, while edit_form has already put the new form in the
  // editor. That first call only clears the flag; later ones, after an undo, really apply the
  // form.
  void redo() override {
    // The edit is already in the form when the step is pushed.
    if (first_) {
      first_ = false;
      return;
    }
    window_.apply_form(after_);
  }
  // Qt offers a new step to the previous one only when both return the same id and it is not -1,
  // so the field's merge number decides which edits can join.
  int id() const override { return merge_; }
  // Only the end state is taken over; before_ stays that of the first edit. Typing C and then C6
  // into an empty field leaves one step from empty to C6, and a single undo empties the field
  // again.
  bool mergeWith(const QUndoCommand* other) override {
    const auto* o = static_cast<const FormEdit*>(other);
    if (o->merge_ != merge_ || merge_ < 0) return false;
    after_ = o->after_;
    return true;
  }

 private:
  QuillanWindow& window_;
  RecordForm before_, after_;
  int merge_;
  bool first_ = true;
};

bool is_key(const QKeyEvent* e, QKeySequence::StandardKey key) { return e->matches(key); }

}  // namespace

void QuillanWindow::build_menus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  // Actions made here go through command(): an open cell is committed, the call runs, and then
  // every widget is synced. The lambdas take fn by copy because they outlive this function.
  auto add = [this](QMenu* menu, const char* name, const char* text, QKeySequence key, auto fn) {
    QAction* a = menu->addAction(QString::fromLatin1(text));
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, [this, fn] { command(fn); });
    return a;
  };
  add(file, "menu_open", "&Open...", QKeySequence::Open, [this] { editor_.open_dialog(); });
  add(file, "menu_new_file", "New &motor file...", QKeySequence(),
      [this] { editor_.new_file_dialog(); });
  file->addSeparator();
  add(file, "menu_import", "&Import .eng...", QKeySequence(), [this] { editor_.import_eng(); });
  add(file, "menu_export", "&Export this record to .eng...", QKeySequence(),
      [this] { editor_.export_eng(); });
  // The selection is read when the action fires, not when the menu is built, so it reflects the
  // list at that moment. The action is kept in a member, as its availability can change later.
  export_records_action_ =
      add(file, "menu_export_records", "Export &records to .eng...", QKeySequence(),
          [this] { editor_.export_records(export_selection()); });
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("E&xit"));
  quit->setObjectName(QStringLiteral("menu_exit"));
  // Exit is connected directly to close(), so it takes the same path through closeEvent as the
  // window's own close button, with no sync afterwards.
  connect(quit, &QAction::triggered, this, [this] { close(); });

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  // Actions created by the stack enable themselves and extend their text with the name of the step
  // as the history changes, so no code here has to update them.
  undo_action_ = undo_.createUndoAction(this, QStringLiteral("&Undo"));
  undo_action_->setObjectName(QStringLiteral("menu_undo"));
  undo_action_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
  redo_action_ = undo_.createRedoAction(this, QStringLiteral("&Redo"));
  redo_action_->setObjectName(QStringLiteral("menu_redo"));
  redo_action_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  // Undo and redo first settle a cell still being typed in.
  for (QAction* a : {undo_action_, redo_action_}) {
    edit->addAction(a);
    a->setShortcutContext(Qt::WindowShortcut);
  }
  edit->addSeparator();
  // Unlike add, this connects without command(): the row, paste and scale methods commit the open
  // cell themselves and reach the widgets through edit_form. A new entry here must do the same.
  auto act = [this, edit](const char* name, const char* text, QKeySequence key, auto fn) {
    QAction* a = edit->addAction(QString::fromLatin1(text));
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, fn);
    return a;
  };
  act("menu_insert_row", "&Insert row", QKeySequence(), [this] { insert_row(); });
  act("menu_delete_row", "&Delete row", QKeySequence(), [this] { delete_row(); });
  act("menu_paste_pairs", "&Paste time/thrust pairs", QKeySequence(),
      [this] { paste_pairs(to_model_text(QApplication::clipboard()->text())); });
  edit->addSeparator();
  act("menu_scale", "&Scale to impulse...", QKeySequence(), [this] { scale_to_impulse(); });

  QMenu* rec = menuBar()->addMenu(QStringLiteral("&Record"));
  save_action_ = add(rec, "menu_save", "&Save", QKeySequence::Save, [this] { editor_.save(); });
  add(rec, "menu_new", "&New (empty)", QKeySequence::New, [this] { editor_.new_blank(); });
  add(rec, "menu_copy", "New as &copy of this one", QKeySequence(), [this] { editor_.new_copy(); });
  add(rec, "menu_delete", "&Delete...", QKeySequence(), [this] { editor_.delete_record(); });
  rec->addSeparator();
  add(rec, "menu_prev", "&Previous", QKeySequence(Qt::CTRL | Qt::Key_PageUp),
      [this] { editor_.prev(); });
  add(rec, "menu_next", "N&ext", QKeySequence(Qt::CTRL | Qt::Key_PageDown),
      [this] { editor_.next(); });
  rec->addSeparator();
  restore_action_ = add(rec, "menu_restore_shipped", "&Restore shipped record...", QKeySequence(),
                        [this] { editor_.restore_shipped(); });

  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  QMenu* units = view->addMenu(QStringLiteral("&Thrust units"));
  units->setObjectName(QStringLiteral("menu_units"));
  // An action group is exclusive by default, so checking one unit unchecks the other.
  auto* group = new QActionGroup(this);
  newton_action_ = units->addAction(QStringLiteral("&Newtons (N)"));
  newton_action_->setObjectName(QStringLiteral("menu_unit_newton"));
  pound_action_ = units->addAction(QStringLiteral("&Pounds-force (lbf)"));
  pound_action_->setObjectName(QStringLiteral("menu_unit_lbf"));
  for (QAction* a : {newton_action_, pound_action_}) {
    a->setCheckable(true);
    group->addAction(a);
  }
  (unit_ == ThrustUnit::newton ? newton_action_ : pound_action_)->setChecked(true);
  connect(newton_action_, &QAction::triggered, this,
          [this] { set_thrust_unit(ThrustUnit::newton); });
  connect(pound_action_, &QAction::triggered, this,
          [this] { set_thrust_unit(ThrustUnit::pound_force); });

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  add(help, "menu_manual", "quillan &manual", QKeySequence::HelpContents,
      [this] { editor_.show_manual(); });
  add(help, "menu_about", "&About quillan", QKeySequence(), [this] { editor_.about(); });
}

// Identifies the record by file, number, new flag and record count, for example name|12||300 for a
// stored record and name|12|new|300 for a new one. The count matters because after a deletion the
// same number can stand for a different record.
std::string QuillanWindow::record_key() const {
  return editor_.file_name() + "|" + std::to_string(editor_.current()) + "|" +
         (editor_.is_new() ? "new" : "") + "|" + std::to_string(editor_.record_count());
}

// Undo and redo come through here rather than through edit_form, which would push a further step
// while the stack is still moving.
void QuillanWindow::apply_form(const RecordForm& form) {
  editor_.set_form(form);
  sync();
}

// Every undoable change of the form ends here. The order matters: the editor gets the new form
// before the push, because the first redo() of a step does nothing.
void QuillanWindow::edit_form(const RecordForm& after, const QString& what, int merge) {
  if (!editor_.has_record()) return;
  // The starting point is the form as the history last left it, not the editor's present one, so
  // each step begins where the previous one ended.
  const RecordForm before = committed_;
  editor_.set_form(after);
  committed_ = after;
  // An edit that changes nothing adds no step, so undo never appears to do nothing; the figures
  // and the plot are still refreshed.
  if (before == after) {
    refresh_live();
    return;
  }
  undo_.push(new FormEdit(*this, before, after, what, merge));
  // Rows and pastes change many cells: the widgets follow the form. A typed field is
  // already in step (and keeps its cursor).
  if (merge < 0) {
    sync();
  } else {
    refresh_live();
  }
}

void QuillanWindow::insert_row() {
  table_->commit_open_editor();
  if (!editor_.has_record()) return;
  // currentRow() is -1 when no cell is current; the insertion then happens at the top, as row 0,
  // which the undo text calls row 1.
  const int row = std::max(0, table_->currentRow());
  RecordForm f = editor_.form();
  std::string why;
  // The qualified name is needed, since the plain one would find this member function. The helper
  // works on a copy, so a refusal leaves the editor's form as it was and only its reason is shown.
  if (!quillan::insert_row(f, row, &why)) {
    editor_.tell(why, "Insert row");
    return;
  }
  edit_form(f, QStringLiteral("Insert row %1").arg(row + 1));
  // Set after edit_form has synced the table, so that the cursor ends on the new row. A missing
  // column (-1) becomes the first.
  table_->setCurrentCell(row, std::max(0, table_->currentColumn()));
}

void QuillanWindow::delete_row() {
  table_->commit_open_editor();
  if (!editor_.has_record()) return;
  const int row = table_->currentRow();
  // Without a current row nothing is deleted, whereas insert_row falls back to the first row.
  if (row < 0) return;
  RecordForm f = editor_.form();
  if (!quillan::delete_row(f, row)) return;
  edit_form(f, QStringLiteral("Delete row %1").arg(row + 1));
}

void QuillanWindow::paste_pairs(const std::string& text) {
  table_->commit_open_editor();
  if (!editor_.has_record()) return;
  const PastedPairs p = parse_pasted_pairs(text);
  if (!p.error.empty()) {
    editor_.tell(p.error +
                     "\nPaste takes lines of a time and a thrust, apart by a tab, a comma "
                     "or blanks.",
                 "Paste");
    return;
  }
  std::vector<CurveRow> rows = p.rows;
  // Pasted thrusts are read in the unit on display and converted before they enter the form; the
  // times are left alone. With pounds-force shown, a pasted 10 means about 44.48 N.
  for (CurveRow& r : rows) r.thrust = thrust_from_display(r.thrust, unit_);
  const int row = std::max(0, table_->currentRow());
  RecordForm f = editor_.form();
  std::string why;
  if (!paste_rows(f, row, rows, &why)) {
    editor_.tell(why, "Paste");
    return;
  }
  // The whole paste is one step of undo, since the default merge of -1 keeps it apart from its
  // neighbours.
  edit_form(f, QStringLiteral("Paste %1 pairs").arg(rows.size()));
}

void QuillanWindow::scale_to_impulse() {
  table_->commit_open_editor();
  if (!editor_.has_record()) return;
  std::string why;
  // The present impulse is needed as the starting value, so a curve that yields no figures ends
  // the command before the dialog opens.
  const std::optional<Figures> fig = form_figures(editor_.form(), &why);
  if (!fig) {
    editor_.tell("The curve cannot be scaled: " + why, "Scale to impulse");
    return;
  }
  QInputDialog dialog(this);
  dialog.setObjectName(QStringLiteral("scale_dialog"));
  dialog.setWindowTitle(QStringLiteral("Scale to impulse"));
  dialog.setInputMode(QInputDialog::DoubleInput);
  // Decimals and range are set before the value because the spin box rounds and clamps a value to
  // the limits in force. Three decimals are also what the smallest target, 0.001, needs.
  dialog.setDoubleDecimals(3);
  dialog.setDoubleRange(0.001, 1e9);
  dialog.setDoubleValue(fig->total_impulse_ns);
  dialog.setLabelText(
      QStringLiteral("Total impulse now: %1 Ns.\nTotal impulse wanted (Ns):\n\n"
                     "Every thrust is multiplied by the same factor; the times stay as they "
                     "are.\nThe propellant mass is left unchanged: correct it yourself if the "
                     "new motor burns more or less propellant.")
          .arg(to_qstring(common::format_number(fig->total_impulse_ns, "0.0##"))));
  if (dialog.exec() != QDialog::Accepted) return;
  RecordForm f = editor_.form();
  if (!quillan::scale_to_impulse(f, dialog.doubleValue(), &why)) {
    editor_.tell(why, "Scale to impulse");
    return;
  }
  edit_form(f, QStringLiteral("Scale to impulse"));
}

void QuillanWindow::set_thrust_unit(ThrustUnit unit) {
  // The open cell is committed while the old unit is still in force; after the change, its digits
  // would be taken in the new one.
  table_->commit_open_editor();
  unit_ = unit;
  if (settings_)
    settings_->setValue(QStringLiteral("thrust_unit"), QString::fromLatin1(unit_symbol(unit)));
  // The actions exist only once build_menus has run, hence the null checks. setChecked does not
  // emit triggered, so this does not call back into set_thrust_unit.
  if (newton_action_) newton_action_->setChecked(unit == ThrustUnit::newton);
  if (pound_action_) pound_action_->setChecked(unit == ThrustUnit::pound_force);
  sync();
}

bool QuillanWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // The fields' own undo would bypass the record's history: the window's takes it.
    auto* key = static_cast<QKeyEvent*>(event);
    // A line edit normally claims these keys by accepting the override. Ignoring the event and
    // returning true keeps it from doing so, and the key goes on to the window's shortcut.
    // Ctrl+Shift+Z is tested by itself because the standard redo key differs between platforms.
    if (qobject_cast<QLineEdit*>(watched) &&
        (is_key(key, QKeySequence::Undo) || is_key(key, QKeySequence::Redo) ||
         key->keyCombination() ==
             QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z))) {
      event->ignore();
      return true;
    }
  }
  // These keys act on rows only while no cell is open; in an open cell, Delete and Paste belong to
  // the text being typed.
  if (watched == table_ && event->type() == QEvent::KeyPress && !table_->editing()) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
      insert_row();
      return true;
    }
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
      delete_row();
      return true;
    }
    if (is_key(key, QKeySequence::Paste)) {
      paste_pairs(to_model_text(QApplication::clipboard()->text()));
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void QuillanWindow::filter_changed() {
  // When the window itself fills the filter fields, their change signals must not start another
  // round of filtering.
  if (syncing_) return;
  RecordFilter f;
  f.classes = to_model_text(filter_class_->text());
  f.diameter = to_model_text(filter_diameter_->text());
  f.manufacturer = to_model_text(filter_mfg_->text());
  f.text = to_model_text(filter_text_->text());
  editor_.set_filter(f);
  show_filter_problem();
  // Rebuilding the list and moving its current row emit signals; the flag marks them as the
  // window's own doing rather than the user's.
  syncing_ = true;
  sync_list();
  syncing_ = false;
  refresh_live();
}

void QuillanWindow::show_filter_problem() {
  std::string why;
  const bool ok = filter_valid(editor_.filter(), &why);
  filter_problem_->setText(to_qstring(why));
  filter_problem_->setVisible(!ok);
}

void QuillanWindow::sync_list() {
  const std::vector<int> recs =
      editor_.has_file() ? editor_.filtered_records() : std::vector<int>{};
  // Rebuilt when the records listed or their names change; the selection of several
  // records for an export is kept otherwise.
  std::vector<QString> texts;
  texts.reserve(recs.size());
  for (int r : recs) {
    const MotorRecord m = editor_.record(r);
    texts.push_back(QStringLiteral("%1  %2  %3")
                        .arg(r, 4)
                        .arg(to_qstring(common::trim(m.name)), -10)
                        .arg(to_qstring(common::trim(m.mfg))));
  }
  // Equal record numbers are not enough, because a record can be renamed in place, so the texts
  // are compared too. The count is checked first, which keeps the item lookups below within range.
  bool same = recs == listed_ && record_list_->count() == static_cast<int>(texts.size());
  for (int i = 0; same && i < record_list_->count(); ++i)
    same = record_list_->item(i)->text() == texts[static_cast<std::size_t>(i)];
  if (!same) {
    record_list_->clear();
    for (std::size_t i = 0; i < recs.size(); ++i) {
      auto* item = new QListWidgetItem(texts[i]);
      // The record number travels with the item, so export_selection need not parse it back from
      // the text.
      item->setData(Qt::UserRole, recs[i]);
      record_list_->addItem(item);
    }
    listed_ = recs;
  }
  const auto at = std::find(listed_.begin(), listed_.end(), editor_.current());
  // Counted after a possible rebuild: clear() drops the selection, so several rows stay selected
  // only when the list was left as it was.
  const bool several = record_list_->selectedItems().size() > 1;
  // The current record may be hidden by the filter, and a new one has no row yet. A single
  // selection is then cleared, while a multiple one is kept for the export.
  if (at == listed_.end() || editor_.is_new()) {
    if (!several) record_list_->clearSelection();
    return;
  }
  const int row = static_cast<int>(at - listed_.begin());
  // NoUpdate moves the current row without touching a multiple selection; otherwise the current
  // record becomes the only one selected.
  record_list_->setCurrentRow(
      row, several ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
  record_list_->scrollToItem(record_list_->item(row));
}

std::vector<int> QuillanWindow::export_selection() const {
  const QList<QListWidgetItem*> selected = record_list_->selectedItems();
  // One selected row is normally just the record being shown, so it does not count as a choice and
  // the whole filtered list is returned.
  if (selected.size() <= 1) return listed_;
  std::vector<int> recs;
  for (QListWidgetItem* item : selected) recs.push_back(item->data(Qt::UserRole).toInt());
  // selectedItems() promises no particular order; sorting puts the records in ascending number.
  std::sort(recs.begin(), recs.end());
  return recs;
}

}  // namespace quillan::view
