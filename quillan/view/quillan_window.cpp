#include "quillan/view/quillan_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/format.h"
#include "common/qtview/qt_values.h"
#include "common/version.h"
#include "quillan/figures.h"
#include "quillan/view/curve_plot.h"

namespace quillan::view {

namespace {

using common::qtview::to_model_text;
using common::qtview::to_qstring;

enum ButtonIndex { kPrev, kNext, kFind, kSave, kNew, kCopy, kDelete, kImport, kExport, kOpen };

QLabel* figure_label(const char* name) {
  auto* l = new QLabel;
  l->setObjectName(QString::fromLatin1(name));
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setMinimumWidth(90);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

}  // namespace

void CurveTable::commit_open_editor() {
  if (state() != EditingState) return;
  // Cell editors live on the viewport; anything else there is ignored by commitData.
  for (QWidget* editor :
       viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!editor->isVisible()) continue;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

QuillanWindow::QuillanWindow(Editor& editor, QWidget* parent)
    : QMainWindow(parent), editor_(editor) {
  setObjectName(QStringLiteral("quillan"));
  auto* central = new QWidget;
  auto* outer = new QVBoxLayout(central);
  outer->addWidget(build_commands());

  auto* body = new QHBoxLayout;
  body->addWidget(build_form(), 0);

  table_ = new CurveTable(kCurveRows, 2);
  table_->setObjectName(QStringLiteral("curve_table"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Time (s)"), QStringLiteral("Thrust (N)")});
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->setMinimumWidth(220);
  table_->setToolTip(
      QStringLiteral("Samples after ignition; the last one is the zero-thrust end sample"));
  body->addWidget(table_, 0);

  plot_ = new CurvePlot;
  plot_->setObjectName(QStringLiteral("plot"));
  body->addWidget(plot_, 1);
  outer->addLayout(body, 1);
  setCentralWidget(central);
  statusBar()->setObjectName(QStringLiteral("status"));
  build_menus();

  connect(table_, &QTableWidget::cellChanged, this, [this](int row, int column) {
    if (syncing_ || row < 0 || row >= kCurveRows) return;
    const QTableWidgetItem* item = table_->item(row, column);
    const std::string text = item ? to_model_text(item->text()) : std::string();
    CurveRow& r = editor_.form().rows[static_cast<std::size_t>(row)];
    (column == 0 ? r.time : r.thrust) = text;
    refresh_live();
  });
  connect(table_, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
    if (!syncing_) refresh_live();
  });
  resize(1180, 580);
  sync();
}

QWidget* QuillanWindow::build_commands() {
  auto* bar = new QWidget;
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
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
  record_label_ = new QLabel;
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
  for (ButtonIndex i : {kSave, kNew, kCopy, kDelete, kImport, kExport}) row->addWidget(buttons_[i]);
  row->addStretch(1);

  connect(buttons_[kPrev], &QPushButton::clicked, this,
          [this] { command([this] { editor_.prev(); }); });
  connect(buttons_[kNext], &QPushButton::clicked, this,
          [this] { command([this] { editor_.next(); }); });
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

QWidget* QuillanWindow::build_form() {
  auto* box = new QWidget;
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  auto* record = new QGroupBox(QStringLiteral("Motor"));
  auto* form = new QFormLayout(record);
  struct Entry {
    QLineEdit** edit;
    const char* name;
    const char* label;
    std::string RecordForm::*field;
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
    auto field = s.field;
    connect(e, &QLineEdit::textChanged, this, [this, e, field](const QString& text) {
      if (syncing_) return;
      editor_.form().*field = to_model_text(text);
      refresh_live();
    });
  }
  delays_->setToolTip(QStringLiteral("Delays in seconds, e.g. 3-5-7; P marks a plugged motor"));
  diameter_->setToolTip(QStringLiteral("0 when the dimensions are unknown"));
  for (QLineEdit* e :
       {designation_, manufacturer_, diameter_, length_, delays_, prop_mass_, loaded_mass_}) {
    e->setMinimumWidth(180);
  }
  description_->setMinimumWidth(300);
  description_->setToolTip(
      QStringLiteral("Free description; zeniloft reads propellant words from it"));
  col->addWidget(record);

  auto* figures = new QGroupBox(QStringLiteral("Figures of the curve"));
  auto* grid = new QFormLayout(figures);
  burn_time_ = figure_label("burn_time");
  peak_thrust_ = figure_label("peak_thrust");
  total_impulse_ = figure_label("total_impulse");
  average_thrust_ = figure_label("average_thrust");
  motor_class_ = figure_label("motor_class");
  grid->addRow(QStringLiteral("Burn time"), burn_time_);
  grid->addRow(QStringLiteral("Peak thrust"), peak_thrust_);
  grid->addRow(QStringLiteral("Total impulse"), total_impulse_);
  grid->addRow(QStringLiteral("Average thrust"), average_thrust_);
  grid->addRow(QStringLiteral("Motor class"), motor_class_);
  curve_problem_ = new QLabel;
  curve_problem_->setObjectName(QStringLiteral("curve_problem"));
  curve_problem_->setWordWrap(true);
  curve_problem_->setStyleSheet(QStringLiteral("color: #b00000"));
  grid->addRow(curve_problem_);
  col->addWidget(figures);
  col->addStretch(1);
  return box;
}

void QuillanWindow::build_menus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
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
  add(file, "menu_export", "&Export .eng...", QKeySequence(), [this] { editor_.export_eng(); });
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("E&xit"));
  quit->setObjectName(QStringLiteral("menu_exit"));
  connect(quit, &QAction::triggered, this, [this] { close(); });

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

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  QAction* about = help->addAction(QStringLiteral("&About quillan"));
  about->setObjectName(QStringLiteral("menu_about"));
  connect(about, &QAction::triggered, this, [this] { command([this] { editor_.about(); }); });
}

template <typename F>
void QuillanWindow::command(F f) {
  table_->commit_open_editor();
  f();
  sync();
}

void QuillanWindow::sync() {
  syncing_ = true;
  const RecordForm& f = editor_.form();
  const bool rec = editor_.has_record();
  const std::pair<QLineEdit*, const std::string*> edits[] = {
      {designation_, &f.designation}, {manufacturer_, &f.manufacturer},
      {diameter_, &f.diameter},       {length_, &f.length},
      {delays_, &f.delays},           {prop_mass_, &f.prop_mass},
      {loaded_mass_, &f.loaded_mass}, {description_, &f.description}};
  for (const auto& [edit, text] : edits) {
    const QString q = to_qstring(*text);
    if (edit->text() != q) {
      edit->setText(q);
      edit->setCursorPosition(0);  // a long description shows its beginning
    }
    edit->setEnabled(rec);
  }
  for (int r = 0; r < kCurveRows; ++r) {
    const CurveRow& row = f.rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < 2; ++c) {
      const QString q = to_qstring(c == 0 ? row.time : row.thrust);
      QTableWidgetItem* item = table_->item(r, c);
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
  // The form, not the command row, takes the first keys once there is a record.
  if (rec && (!focusWidget() || focusWidget() == buttons_[kOpen] || !focusWidget()->isEnabled())) {
    designation_->setFocus();
  }
  syncing_ = false;
  statusBar()->showMessage(QString::fromStdString(editor_.status()));
  refresh_live();
}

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
  buttons_[kPrev]->setEnabled(rec && cur > 1);
  buttons_[kNext]->setEnabled(rec && cur < count);
  buttons_[kFind]->setEnabled(file && count > 0);
  buttons_[kSave]->setEnabled(rec);
  if (save_action_) save_action_->setEnabled(rec);
  buttons_[kNew]->setEnabled(file);
  buttons_[kCopy]->setEnabled(rec);
  buttons_[kDelete]->setEnabled(rec);
  buttons_[kImport]->setEnabled(file);
  buttons_[kExport]->setEnabled(rec);

  std::string why;
  const std::optional<Figures> fig = rec ? form_figures(editor_.form(), &why) : std::nullopt;
  auto show = [](QLabel* l, const std::string& text) { l->setText(QString::fromStdString(text)); };
  if (fig) {
    show(burn_time_, common::format_number(fig->burn_time_s, "0.0#") + " s");
    show(peak_thrust_, common::format_number(fig->peak_thrust_n, "0.0") + " N");
    show(total_impulse_, common::format_number(fig->total_impulse_ns, "0.0#") + " Ns");
    show(average_thrust_, common::format_number(fig->average_thrust_n, "0.0") + " N");
    show(motor_class_, fig->klass);
  } else {
    for (QLabel* l : {burn_time_, peak_thrust_, total_impulse_, average_thrust_, motor_class_})
      show(l, "-");
  }
  show(curve_problem_, rec ? why : std::string());

  std::vector<int> rows;
  std::vector<CurveSample> points =
      rec ? plot_points(editor_.form(), &rows) : std::vector<CurveSample>{};
  int selected = -1;
  const int current_row = table_->currentRow();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i] == current_row) selected = static_cast<int>(i);
  }
  plot_->set_points(std::move(points), selected);
}

void QuillanWindow::closeEvent(QCloseEvent* event) {
  if (editor_.can_close()) {
    event->accept();
  } else {
    sync();
    event->ignore();
  }
}

}  // namespace quillan::view
