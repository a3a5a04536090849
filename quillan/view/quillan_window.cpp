// SPDX-License-Identifier: GPL-3.0-or-later
#include "quillan/view/quillan_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/format.h"
#include "common/qtview/qt_values.h"
#include "common/qtview/settings.h"
#include "common/version.h"
#include "quillan/figures.h"
#include "quillan/view/curve_plot.h"

namespace quillan::view {

namespace {

using common::qtview::to_model_text;
using common::qtview::to_qstring;

// Slots of buttons_, filled and connected in build_commands and enabled in refresh_live. The order
// on screen is set by the layout calls, not by this list.
enum ButtonIndex { kPrev, kNext, kFind, kSave, kNew, kCopy, kDelete, kImport, kExport, kOpen };

// A label that shows its text as written: what it says may quote a file or a cell.
QLabel* plain_label() {
  auto* l = new QLabel;
  l->setTextFormat(Qt::PlainText);
  return l;
}

// The object name lets the label be found by name, and the mouse can select the figure for
// copying.
QLabel* figure_label(const char* name) {
  auto* l = plain_label();
  l->setObjectName(QString::fromLatin1(name));
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setMinimumWidth(90);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

}  // namespace

// Writes the text of a cell still being edited into the table. commitData changes the item, which
// emits cellChanged and so carries the text into the editor's form; without this, code reading the
// form would miss what was typed last.
void CurveTable::commit_open_editor() {
  if (state() != EditingState) return;
  // Cell editors live on the viewport; anything else there is ignored by commitData.
  for (QWidget* editor :
       viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // An editor that was just closed is hidden but stays a child until the event loop deletes it;
    // committing it again would write stale text.
    if (!editor->isVisible()) continue;
    // Commit comes before close, since closing alone discards the text. NoHint closes the editor
    // without opening the next cell.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

// The order matters: the parts are built in the wide arrangement, their width is measured, then
// arrange() may switch to tabs, and sync() fills everything last, when each widget it writes to
// exists.
QuillanWindow::QuillanWindow(Editor& editor, QSettings* settings, QWidget* parent)
    : QMainWindow(parent), editor_(editor), settings_(settings) {
  setObjectName(QStringLiteral("quillan"));
  // Without a settings object the default unit stays. A missing value is accepted silently, while
  // an unknown one is reported and otherwise ignored.
  if (settings_) {
    const QString unit = settings_->value(QStringLiteral("thrust_unit")).toString();
    if (unit == QLatin1String(unit_symbol(ThrustUnit::pound_force)))
      unit_ = ThrustUnit::pound_force;
    else if (!unit.isEmpty() && unit != QLatin1String(unit_symbol(ThrustUnit::newton)))
      common::qtview::warn_about_settings(settings_->fileName(),
                                          QStringLiteral("thrust_unit is not N or lbf; ignored"));
  }
  auto* central = new QWidget;
  auto* outer = new QVBoxLayout(central);
  outer->addWidget(build_commands());

  body_ = new QHBoxLayout;
  // On a narrow screen the record list and the motor's fields share a place as tabs.
  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("panels"));
  // Hidden in the wide arrangement but still item 0 of body_, which is why arrange() puts the
  // record list and the form back at positions 1 and 2.
  tabs_->hide();
  body_->addWidget(tabs_, 0);
  records_panel_ = build_records();
  body_->addWidget(records_panel_, 0);
  form_panel_ = build_form();
  body_->addWidget(form_panel_, 0);
  body_->addWidget(build_curve(), 0);
  plot_ = new CurvePlot;
  plot_->setObjectName(QStringLiteral("plot"));
  // The plot alone has a stretch factor, so spare width goes to it and not to the list, the form
  // or the table.
  body_->addWidget(plot_, 1);
  outer->addLayout(body_, 1);
  // On a small or strongly scaled screen the window stays within it and the form
  // scrolls, rather than reaching past the screen's edges.
  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("scroll"));
  // The content grows with the window, and scroll bars appear once the window is smaller than the
  // content's minimum size.
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidget(central);
  setCentralWidget(scroll_);
  statusBar()->setObjectName(QStringLiteral("status"));
  build_menus();
  // The width every part needs side by side in one row, with room for a scroll bar.
  central->ensurePolished();
  // Has to be measured here, while all parts still stand in one row: after arrange() has made tabs
  // the minimum would be smaller and the switching point wrong.
  wide_width_ =
      central->minimumSizeHint().width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // As large as it reads best, never larger than the screen.
  QSize size(1260, 680);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() - QSize(10, 30));
  // Comes before the size hint is taken, because tabs and a second command row change the size the
  // content asks for.
  arrange(size.width());
  central->adjustSize();
  // The whole form when it fits the screen.
  size = size.expandedTo(central->sizeHint().boundedTo(size.boundedTo(QSize(1260, 680))));
  resize(size);
  // The first fill: it creates the table's items, and through refresh_live() sets the title, the
  // buttons, the figures and the plot.
  sync();
}

// Builds the table with time in column 0 and thrust in column 1, and connects it. An edited cell
// goes through edit_form, while moving to another cell just refreshes the live parts.
QWidget* QuillanWindow::build_curve() {
  auto* box = new QWidget;
  auto* col = new QVBoxLayout(box);
  // Kept because arrange() appends the figures to this column in a narrow window.
  curve_column_ = col;
  col->setContentsMargins(0, 0, 0, 0);
  table_ = new CurveTable(kCurveRows, 2);
  table_->setObjectName(QStringLiteral("curve_table"));
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  // Room for two columns as wide as the longer unit's heading, for the row numbers and for 24
  // pixels of frame and padding, so that changing the unit does not cut the heading.
  table_->setMinimumWidth(table_->fontMetrics().horizontalAdvance(QStringLiteral("Thrust (lbf)")) *
                              2 +
                          table_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 24);
  table_->setToolTip(
      QStringLiteral("Samples after ignition; the last one is the zero-thrust end sample.\n"
                     "Insert / Delete: a row; Ctrl+V: pairs copied from a spreadsheet or a text"));
  table_->installEventFilter(this);
  col->addWidget(table_, 1);
  auto* rows = new QHBoxLayout;
  insert_row_ = new QPushButton(QStringLiteral("Insert row"));
  insert_row_->setObjectName(QStringLiteral("button_insert_row"));
  insert_row_->setToolTip(QStringLiteral("An empty row above the current one (Insert)"));
  delete_row_ = new QPushButton(QStringLiteral("Delete row"));
  delete_row_->setObjectName(QStringLiteral("button_delete_row"));
  delete_row_->setToolTip(
      QStringLiteral("Remove the current row; the rows below move up (Delete)"));
  for (QPushButton* b : {insert_row_, delete_row_}) {
    b->setAutoDefault(false);
    rows->addWidget(b);
  }
  col->addLayout(rows);
  connect(insert_row_, &QPushButton::clicked, this, [this] { insert_row(); });
  connect(delete_row_, &QPushButton::clicked, this, [this] { delete_row(); });

  // Qt emits this for items set by the program as well as by the user. The syncing_ test stops
  // sync() from feeding its own writes back as edits.
  connect(table_, &QTableWidget::cellChanged, this, [this](int row, int column) {
    if (syncing_ || row < 0 || row >= kCurveRows) return;
    const QTableWidgetItem* item = table_->item(row, column);
    // A cell without an item counts as empty text.
    const std::string text = item ? to_model_text(item->text()) : std::string();
    // A whole form is copied, one text in it replaced, and the result handed to edit_form, so the
    // handler does not change the editor's form directly.
    RecordForm after = editor_.form();
    CurveRow& r = after.rows[static_cast<std::size_t>(row)];
    if (column == 0) {
      r.time = text;
    } else {
      // The form holds thrust as newtons whatever the table shows, so the typed text is converted
      // from the display unit here; sync() converts the other way.
      r.thrust = thrust_from_display(text, unit_);
    }
    // Rows count from 0 and samples from 1: the top row gives "Edit sample 1".
    edit_form(after, QStringLiteral("Edit sample %1").arg(row + 1));
  });
  // The plot marks the sample of the current row, which refresh_live() reads from the table.
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
    if (!syncing_) refresh_live();
  });
  return box;
}

// Creates the command buttons from one table, lays them out in a single row and connects them. The
// row below starts empty and receives the record's commands when arrange() finds the window too
// narrow.
QWidget* QuillanWindow::build_commands() {
  auto* bar = new QWidget;
  auto* rows = new QVBoxLayout(bar);
  rows->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  rows->addLayout(row);
  command_row_ = row;
  // The record's commands go on a row of their own when one row is too narrow.
  second_row_ = new QHBoxLayout;
  rows->addLayout(second_row_);
  struct Entry {
    ButtonIndex index;
    const char* name;
    const char* text;
    const char* tip;
  };
  const Entry entries[] = {
      {kPrev, "button_prev", "&Prev", "Previous record"},
      {kNext, "button_next", "&Next", "Next record"},
      {kFind, "button_find", "&Find", "Next record whose designation contains the text"},
      {kSave, "button_save", "&Save", "Write this record into the motor file"},
      {kNew, "button_new", "Ne&w", "A new, empty record"},
      {kCopy, "button_copy", "&Copy", "A new record copied from this one"},
      {kDelete, "button_delete", "&Delete", "Remove this record; the records after it move up"},
      {kImport, "button_import", "&Import .eng...", "Add the motors of RASP .eng files"},
      {kExport, "button_export", "E&xport .eng...", "Write this record as a RASP .eng file"},
      {kOpen, "button_open", "&Open...", "Open a motor file of the start-up directory"},
  };
  // Made before the layout step, as it stands between Prev and Next; its minimum width keeps those
  // buttons from moving as the record number grows.
  record_label_ = plain_label();
  record_label_->setObjectName(QStringLiteral("record_label"));
  record_label_->setMinimumWidth(150);
  find_text_ = new QLineEdit;
  find_text_->setObjectName(QStringLiteral("find_text"));
  find_text_->setPlaceholderText(QStringLiteral("designation"));
  find_text_->setMinimumWidth(110);
  find_text_->setMaximumWidth(140);
  for (const Entry& s : entries) {
    auto* b = new QPushButton(QString::fromLatin1(s.text));
    b->setObjectName(QString::fromLatin1(s.name));
    b->setToolTip(QString::fromLatin1(s.tip));
    b->setAutoDefault(false);
    // Filled by index for all ten entries before the layout and the connections below use the
    // pointers.
    buttons_[s.index] = b;
  }
  row->addWidget(buttons_[kOpen]);
  row->addWidget(buttons_[kPrev]);
  row->addWidget(record_label_);
  row->addWidget(buttons_[kNext]);
  row->addSpacing(8);
  row->addWidget(find_text_);
  row->addWidget(buttons_[kFind]);
  row->addSpacing(8);
  // The same six commands in the same order as in arrange(), which moves them between the rows. A
  // command added to one list belongs in the other as well.
  for (ButtonIndex i : {kSave, kNew, kCopy, kDelete, kImport, kExport}) row->addWidget(buttons_[i]);
  // This stretch has to stay the row's last item: arrange() inserts buttons at count() - 1, just
  // before it.
  row->addStretch(1);
  // The second row needs its own trailing stretch for the same reason, and it keeps the buttons at
  // the left.
  second_row_->addStretch(1);

  // Each button passes its editor call to command() as a function instead of calling the editor
  // directly, so a new button should be connected the same way.
  connect(buttons_[kPrev], &QPushButton::clicked, this,
          [this] { command([this] { editor_.prev(); }); });
  connect(buttons_[kNext], &QPushButton::clicked, this,
          [this] { command([this] { editor_.next(); }); });
  // Shared by the button and the Return key; the text is read when the search runs, not when the
  // handler is connected.
  auto find = [this] { command([this] { editor_.find(to_model_text(find_text_->text())); }); };
  connect(buttons_[kFind], &QPushButton::clicked, this, find);
  connect(find_text_, &QLineEdit::returnPressed, this, find);
  connect(buttons_[kSave], &QPushButton::clicked, this,
          [this] { command([this] { editor_.save(); }); });
  connect(buttons_[kNew], &QPushButton::clicked, this,
          [this] { command([this] { editor_.new_blank(); }); });
  connect(buttons_[kCopy], &QPushButton::clicked, this,
          [this] { command([this] { editor_.new_copy(); }); });
  connect(buttons_[kDelete], &QPushButton::clicked, this,
          [this] { command([this] { editor_.delete_record(); }); });
  connect(buttons_[kImport], &QPushButton::clicked, this,
          [this] { command([this] { editor_.import_eng(); }); });
  connect(buttons_[kExport], &QPushButton::clicked, this,
          [this] { command([this] { editor_.export_eng(); }); });
  connect(buttons_[kOpen], &QPushButton::clicked, this,
          [this] { command([this] { editor_.open_dialog(); }); });
  return bar;
}

// Builds the filter fields, the record list and the export button. Filter edits go to
// filter_changed(), while choosing a record goes through command() to the editor's go_to.
QWidget* QuillanWindow::build_records() {
  auto* box = new QGroupBox(QStringLiteral("Records"));
  auto* col = new QVBoxLayout(box);
  auto* form = new QFormLayout;
  struct Entry {
    // The address of the member pointer, so that the loop can create each field and store it in
    // its member.
    QLineEdit** edit;
    const char* name;
    const char* label;
    const char* placeholder;
    const char* tip;
  };
  const Entry entries[] = {
      {&filter_class_, "filter_class", "Class", "e.g. C D or B-E",
       "Impulse classes: letters (C D), a range (B-E), 1/2A"},
      {&filter_diameter_, "filter_diameter", "Diameter", "mm",
       "Diameter in mm, within half a millimetre"},
      {&filter_mfg_, "filter_manufacturer", "Manufacturer", "", "Part of the manufacturer's name"},
      {&filter_text_, "filter_text", "Text", "",
       "Part of the designation, the manufacturer or the description"},
  };
  for (const Entry& e : entries) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(e.name));
    edit->setPlaceholderText(QString::fromLatin1(e.placeholder));
    edit->setToolTip(QString::fromLatin1(e.tip));
    edit->setClearButtonEnabled(true);
    *e.edit = edit;
    form->addRow(QString::fromLatin1(e.label), edit);
    // Also emitted when sync() writes the filter of a newly opened file into the fields; syncing_
    // is set during that time.
    connect(edit, &QLineEdit::textChanged, this, [this] { filter_changed(); });
  }
  col->addLayout(form);
  filter_problem_ = plain_label();
  // Plain text matters here, since a message may quote what was typed, and characters such as <
  // must appear as they are.
  filter_problem_->setObjectName(QStringLiteral("filter_problem"));
  filter_problem_->setWordWrap(true);
  filter_problem_->setStyleSheet(QStringLiteral("color: #b00000"));
  filter_problem_->hide();
  col->addWidget(filter_problem_);
  record_list_ = new QListWidget;
  record_list_->setObjectName(QStringLiteral("record_list"));
  record_list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Number, designation and manufacturer in columns.
  record_list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  record_list_->setToolTip(QStringLiteral(
      "Click a record to show it; Ctrl or Shift + click selects several for Export"));
  // Measured after setFont, because the sample text stands for columns of the fixed-width font: 4
  // characters of number, 10 of designation and 12 of manufacturer with gaps, plus 30 pixels.
  record_list_->setMinimumWidth(record_list_->fontMetrics().horizontalAdvance(
                                    QStringLiteral("0000  XXXXXXXXXX  XXXXXXXXXXXX")) +
                                30);
  col->addWidget(record_list_, 1);
  export_list_ = new QPushButton(QStringLiteral("Export to .eng..."));
  export_list_->setObjectName(QStringLiteral("button_export_list"));
  export_list_->setToolTip(
      QStringLiteral("The selected records, or every record the list shows, into one .eng file"));
  export_list_->setAutoDefault(false);
  col->addWidget(export_list_);
  // The record number comes from the item's UserRole data and not from its row, since a filtered
  // list need not have record 7 in its seventh row.
  connect(record_list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (syncing_ || !item) return;
    // Ctrl and Shift only add to the selection for an export.
    if (QApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) return;
    const int rec = item->data(Qt::UserRole).toInt();
    command([this, rec] { editor_.go_to(rec); });
  });
  // Enter on a record chosen with the arrow keys shows it too.
  connect(record_list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (syncing_ || !item) return;
    const int rec = item->data(Qt::UserRole).toInt();
    command([this, rec] { editor_.go_to(rec); });
  });
  connect(record_list_, &QListWidget::itemSelectionChanged, this, [this] {
    if (!syncing_) refresh_live();
  });
  // export_selection() is called inside the command, so the selection is the one present when the
  // export runs.
  connect(export_list_, &QPushButton::clicked, this,
          [this] { command([this] { editor_.export_records(export_selection()); }); });
  return box;
}

// Builds the motor's text fields and the figures below them. One handler, given a pointer to the
// RecordForm member, serves all eight fields; the figures are labels that refresh_live() fills.
QWidget* QuillanWindow::build_form() {
  auto* box = new QWidget;
  auto* col = new QVBoxLayout(box);
  // Kept because arrange() takes the figures out of this column and puts them back.
  form_column_ = col;
  col->setContentsMargins(0, 0, 0, 0);
  auto* record = new QGroupBox(QStringLiteral("Motor"));
  auto* form = new QFormLayout(record);
  struct Entry {
    QLineEdit** edit;
    const char* name;
    const char* label;
    std::string RecordForm::*field;
    // The longest text the field accepts, with 0 for no limit. The limits of 10, 15 and 80 agree
    // with those RecordForm states for its text fields.
    int max_length;
  };
  const Entry entries[] = {
      {&designation_, "designation", "Designation", &RecordForm::designation, 10},
      {&manufacturer_, "manufacturer", "Manufacturer", &RecordForm::manufacturer, 15},
      {&diameter_, "diameter", "Diameter (mm)", &RecordForm::diameter, 0},
      {&length_, "length", "Length (mm)", &RecordForm::length, 0},
      {&delays_, "delays", "Delays (s)", &RecordForm::delays, 0},
      {&prop_mass_, "prop_mass", "Propellant (kg)", &RecordForm::prop_mass, 0},
      {&loaded_mass_, "loaded_mass", "Loaded mass (kg)", &RecordForm::loaded_mass, 0},
      {&description_, "description", "Description", &RecordForm::description, 80},
  };
  for (const Entry& s : entries) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(s.name));
    if (s.max_length > 0) e->setMaxLength(s.max_length);
    *s.edit = e;
    form->addRow(QString::fromLatin1(s.label), e);
    // Local copies are captured because the entries array is gone by the time the handler runs; a
    // reference to the entry would dangle.
    auto field = s.field;
    // The entry's position, 0 for the designation up to 7 for the description, tells edit_form
    // which field an edit belongs to. The loop variable has to be a reference for this subtraction
    // to be valid.
    const int merge = static_cast<int>(&s - entries);
    const QString label = QString::fromLatin1(s.label);
    e->installEventFilter(this);
    // textChanged fires on every keystroke and also on setText, so sync() has to hold syncing_
    // while it fills the fields.
    connect(e, &QLineEdit::textChanged, this, [this, field, merge, label](const QString& text) {
      if (syncing_) return;
      RecordForm after = editor_.form();
      after.*field = to_model_text(text);
      edit_form(after, QStringLiteral("Edit %1").arg(label), merge);
    });
  }
  delays_->setToolTip(QStringLiteral("Delays in seconds, e.g. 3-5-7; P marks a plugged motor"));
  diameter_->setToolTip(QStringLiteral("0 when the dimensions are unknown"));
  // Widths follow the font: 11 times the letter M holds a 10-character designation even in wide
  // capitals.
  const int em = designation_->fontMetrics().horizontalAdvance(QLatin1Char('M'));
  for (QLineEdit* e :
       {designation_, manufacturer_, diameter_, length_, delays_, prop_mass_, loaded_mass_}) {
    e->setMinimumWidth(em * 11);
  }
  description_->setMinimumWidth(em * 16);
  description_->setToolTip(
      QStringLiteral("Free description; zeniloft reads propellant words from it"));
  col->addWidget(record);

  auto* figures = new QGroupBox(QStringLiteral("Figures of the curve"));
  // Kept as one group so that arrange() can move all the figures together.
  figures_ = figures;
  auto* grid = new QFormLayout(figures);
  burn_time_ = figure_label("burn_time");
  time_to_peak_ = figure_label("time_to_peak");
  peak_thrust_ = figure_label("peak_thrust");
  total_impulse_ = figure_label("total_impulse");
  average_thrust_ = figure_label("average_thrust");
  motor_class_ = figure_label("motor_class");
  specific_impulse_ = figure_label("specific_impulse");
  motor_class_->setToolTip(
      QStringLiteral("The impulse class and how far through it the total impulse lies"));
  specific_impulse_->setToolTip(QStringLiteral("Total impulse / (propellant mass x 9.80665 m/s²)"));
  grid->addRow(QStringLiteral("Burn time"), burn_time_);
  grid->addRow(QStringLiteral("Time to peak"), time_to_peak_);
  grid->addRow(QStringLiteral("Peak thrust"), peak_thrust_);
  grid->addRow(QStringLiteral("Total impulse"), total_impulse_);
  grid->addRow(QStringLiteral("Average thrust"), average_thrust_);
  grid->addRow(QStringLiteral("Motor class"), motor_class_);
  grid->addRow(QStringLiteral("Specific impulse"), specific_impulse_);
  curve_problem_ = plain_label();
  curve_problem_->setObjectName(QStringLiteral("curve_problem"));
  curve_problem_->setWordWrap(true);
  curve_problem_->setStyleSheet(QStringLiteral("color: #b00000"));
  // A row with a single widget spans both columns, giving a long message the full width to wrap
  // in.
  grid->addRow(curve_problem_);
  col->addWidget(figures);
  // The stretch stays behind the figures; arrange() reinserts them at position 1, between the
  // motor group and this stretch.
  col->addStretch(1);
  return box;
}

// Switches between the wide arrangement and the tabbed one. Each branch undoes the other exactly,
// so a change to one needs its counterpart. With a wide_width_ of 1100, a width of 1099 gives tabs
// and 1100 the single row.
void QuillanWindow::arrange(int width) {
  const bool narrow = width < wide_width_;
  // Most resize events do not cross the threshold; returning here avoids rebuilding the layout,
  // and keeps widgets from being moved twice.
  if (narrow == narrow_) return;
  narrow_ = narrow;
  // Holds back painting until the parts are in place, so no half-moved state flashes up. It has to
  // be turned on again on the way out.
  setUpdatesEnabled(false);
  const ButtonIndex record_commands[] = {kSave, kNew, kCopy, kDelete, kImport, kExport};
  if (narrow) {
    // Too narrow for every part side by side: the motor's fields and the record list
    // become tabs, the figures go under the curve table, and the record's commands
    // take a second row, so that nothing lies past the window's right edge.
    for (ButtonIndex i : record_commands) {
      command_row_->removeWidget(buttons_[i]);
      // Inserting before the trailing stretch keeps the order: the row holds just the stretch at
      // first, so Save goes to 0, New to 1 and so on.
      second_row_->insertWidget(second_row_->count() - 1, buttons_[i]);
    }
    // Taking a widget out of a layout neither deletes nor hides it; adding it to the other column
    // gives it that column's parent.
    form_column_->removeWidget(figures_);
    curve_column_->addWidget(figures_);
    body_->removeWidget(form_panel_);
    body_->removeWidget(records_panel_);
    // The tab widget becomes the parent of both panels and shows one of them at a time.
    tabs_->addTab(form_panel_, QStringLiteral("&Motor"));
    tabs_->addTab(records_panel_, QStringLiteral("Record &list"));
    tabs_->show();
  } else {
    for (ButtonIndex i : record_commands) {
      second_row_->removeWidget(buttons_[i]);
      command_row_->insertWidget(command_row_->count() - 1, buttons_[i]);
    }
    curve_column_->removeWidget(figures_);
    form_column_->insertWidget(1, figures_);
    // clear() removes the pages without deleting them, so the two panels survive and can go back
    // into the row.
    tabs_->clear();
    tabs_->hide();
    // Position 0 belongs to the hidden tabs, so 1 and 2 restore the order of list, form, curve and
    // plot.
    body_->insertWidget(1, records_panel_, 0);
    body_->insertWidget(2, form_panel_, 0);
    // A page that was not the current tab was hidden by the tab widget, and stays hidden in the
    // row unless it is shown explicitly.
    records_panel_->show();
    form_panel_->show();
  }
  setUpdatesEnabled(true);
}

void QuillanWindow::resizeEvent(QResizeEvent* event) {
  // The event carries the new width, compared with wide_width_ before the base class handles the
  // resize.
  arrange(event->size().width());
  QMainWindow::resizeEvent(event);
}

// Copies the editor's whole state into the widgets; user edits travel the other way, through the
// change handlers. syncing_ stays set over all the writes, otherwise each setText would come back
// as an edit of a half-filled form.
void QuillanWindow::sync() {
  syncing_ = true;
  // A record other than the one the undo steps were made on starts a new history.
  const std::string key = record_key();
  // With the same key, as after a repeated sync() of one record, the undo steps are kept.
  if (key != undo_key_) {
    undo_.clear();
    undo_key_ = key;
  }
  // Brought level with the form now shown, so that later edits are measured from this state.
  committed_ = editor_.form();
  const RecordForm& f = editor_.form();
  const bool rec = editor_.has_record();
  const std::pair<QLineEdit*, const std::string*> edits[] = {
      {designation_, &f.designation}, {manufacturer_, &f.manufacturer},
      {diameter_, &f.diameter},       {length_, &f.length},
      {delays_, &f.delays},           {prop_mass_, &f.prop_mass},
      {loaded_mass_, &f.loaded_mass}, {description_, &f.description}};
  for (const auto& [edit, text] : edits) {
    const QString q = to_qstring(*text);
    // Unchanged text is left alone, because setText would move the cursor and drop the selection
    // in a field being edited.
    if (edit->text() != q) {
      edit->setText(q);
      edit->setCursorPosition(0);  // a long description shows its beginning
    }
    // Without a record the fields are still filled, but cannot be edited.
    edit->setEnabled(rec);
  }
  // Set on every sync because the heading names the thrust unit, which can change.
  table_->setHorizontalHeaderLabels(
      {QStringLiteral("Time (s)"), QStringLiteral("Thrust (%1)").arg(unit_symbol(unit_))});
  for (int r = 0; r < kCurveRows; ++r) {
    const CurveRow& row = f.rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < 2; ++c) {
      // Time is shown as the form has it; thrust is turned from newtons into the display unit, and
      // this shown text is what gets compared with the cell.
      const QString q = to_qstring(c == 0 ? row.time : thrust_for_display(row.thrust, unit_));
      QTableWidgetItem* item = table_->item(r, c);
      // The first sync creates the 40 items, right-aligned; later ones reuse them and change just
      // the texts that differ.
      if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(r, c, item);
      }
      if (item->text() != q) item->setText(q);
    }
  }
  table_->setEnabled(rec);
  find_text_->setEnabled(editor_.has_file());
  // The filter of the file shown: another file opened starts with none.
  const RecordFilter& filter = editor_.filter();
  const std::pair<QLineEdit*, const std::string*> filters[] = {{filter_class_, &filter.classes},
                                                               {filter_diameter_, &filter.diameter},
                                                               {filter_mfg_, &filter.manufacturer},
                                                               {filter_text_, &filter.text}};
  for (const auto& [edit, text] : filters) {
    const QString q = to_qstring(*text);
    // The same comparison as for the form's fields: someone typing in a filter keeps the cursor
    // position when the list is refreshed.
    if (edit->text() != q) edit->setText(q);
  }
  show_filter_problem();
  // Runs inside the syncing_ span, so that the list's click, activation and selection handlers
  // ignore changes made while it is refilled.
  sync_list();
  // The form, not the command row, takes the first keys once there is a record.
  if (rec && (!focusWidget() || focusWidget() == buttons_[kOpen] || !focusWidget()->isEnabled())) {
    // Focus moves if nothing has it, if the Open button has it, or if its holder was just
    // disabled. Someone working in the record list or the filter keeps their place.
    designation_->setFocus();
  }
  // Cleared after the last write to an input widget; from here on changes count as the user's
  // again.
  syncing_ = false;
  statusBar()->showMessage(to_qstring(editor_.status()));
  refresh_live();
}

// The import is offered if the motor file opened and the arguments name a .eng file. The closing
// sync() runs on every path, so a failure to open also reaches the status bar.
void QuillanWindow::open_command_line(const std::vector<std::string>& args) {
  const CommandLine cl = parse_command_line(args);
  if (editor_.open_command_line(cl) && !cl.eng_file.empty()) {
    sync();  // the motor file shows behind the question
    editor_.offer_eng_import(cl.eng_file);
  }
  sync();
}

// Updates whatever follows from the form and the current row: title, record label, enabled
// buttons, figures and plot. It writes to no input field, so it can run after each edit without
// disturbing the cursor.
void QuillanWindow::refresh_live() {
  const bool file = editor_.has_file(), rec = editor_.has_record();
  const int cur = editor_.current(), count = editor_.record_count();
  setWindowTitle(to_qstring(editor_.caption()));
  if (!file) {
    record_label_->setText(QStringLiteral("no motor file"));
  } else if (editor_.is_new()) {
    record_label_->setText(QStringLiteral("New record %1").arg(cur));
  } else if (rec) {
    record_label_->setText(QStringLiteral("Record %1 of %2").arg(cur).arg(count));
  } else {
    record_label_->setText(QStringLiteral("No records"));
  }
  record_label_->setAlignment(Qt::AlignCenter);
  buttons_[kPrev]->setEnabled(editor_.has_prev());
  buttons_[kNext]->setEnabled(editor_.has_next());
  // Find needs at least one record to search; New and Import need just an open file, and Save,
  // Copy, Delete and Export a record.
  buttons_[kFind]->setEnabled(file && count > 0);
  buttons_[kSave]->setEnabled(rec);
  if (save_action_) save_action_->setEnabled(rec);
  buttons_[kNew]->setEnabled(file);
  buttons_[kCopy]->setEnabled(rec);
  buttons_[kDelete]->setEnabled(rec);
  buttons_[kImport]->setEnabled(file);
  buttons_[kExport]->setEnabled(rec);
  insert_row_->setEnabled(rec);
  delete_row_->setEnabled(rec);
  if (restore_action_) restore_action_->setEnabled(editor_.can_restore_shipped());
  if (export_records_action_) export_records_action_->setEnabled(!listed_.empty());
  // The button and its menu action depend on whether the list shows any record, not on a
  // selection, since without one the whole list is exported.
  export_list_->setEnabled(!listed_.empty());

  std::string why;
  // form_figures works on the form's text as it stands, unsaved edits included, and may give no
  // result, with the reason placed in why.
  const std::optional<Figures> fig = rec ? form_figures(editor_.form(), &why) : std::nullopt;
  auto show = [](QLabel* l, const std::string& text) { l->setText(to_qstring(text)); };
  // Thrust figures are divided by this: 44.48 N shown in pounds-force is 44.48 / 4.448 = 10.0.
  // Total impulse stays in newton-seconds with either unit.
  const double per_unit = unit_ == ThrustUnit::newton ? 1.0 : kNewtonsPerPoundForce;
  const std::string unit = std::string(" ") + unit_symbol(unit_);
  if (fig) {
    show(burn_time_, common::format_number(fig->burn_time_s, "0.0#") + " s");
    show(time_to_peak_, common::format_number(fig->time_to_peak_s, "0.0##") + " s");
    show(peak_thrust_, common::format_number(fig->peak_thrust_n / per_unit, "0.0") + unit);
    show(total_impulse_, common::format_number(fig->total_impulse_ns, "0.0#") + " Ns");
    show(average_thrust_, common::format_number(fig->average_thrust_n / per_unit, "0.0") + unit);
    show(motor_class_, fig->class_place);
    // Specific impulse may be missing although the other figures exist; it then shows a dash
    // alone.
    show(specific_impulse_,
         fig->isp_s ? common::format_number(*fig->isp_s, "0.0") + " s" : std::string("-"));
  } else {
    // Dashes replace all the figures together, so values of an earlier curve do not linger beside
    // a faulty one.
    for (QLabel* l : {burn_time_, time_to_peak_, peak_thrust_, total_impulse_, average_thrust_,
                      motor_class_, specific_impulse_})
      show(l, "-");
  }
  // Without a record the message is cleared, so that a complaint about the previous record does
  // not remain.
  show(curve_problem_, rec ? why : std::string());

  // Gives the table row of each plotted point by index. The search below starts at 1 because point
  // 0 is the implicit start: if rows[3] equals the current row, point 3 is marked. A current row
  // with no plotted point leaves -1, and nothing is marked.
  std::vector<int> rows;
  std::vector<CurveSample> points =
      rec ? plot_points(editor_.form(), &rows) : std::vector<CurveSample>{};
  int selected = -1;
  const int current_row = table_->currentRow();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i] == current_row) selected = static_cast<int>(i);
  }
  // The points stay in newtons; the plot divides by the same factor as the figures above, so both
  // agree on the unit.
  plot_->set_unit(per_unit, unit_ == ThrustUnit::newton ? "Newtons" : "Pounds-force");
  plot_->set_points(std::move(points), selected);
}

// The editor decides whether the window may close. When it refuses, sync() shows the state the
// question left behind, and ignoring the event keeps the window open.
void QuillanWindow::closeEvent(QCloseEvent* event) {
  if (editor_.can_close()) {
    event->accept();
  } else {
    sync();
    event->ignore();
  }
}

}  // namespace quillan::view
