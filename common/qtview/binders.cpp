#include "common/qtview/binders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/qtview/qimage_canvas.h"
#include "common/qtview/qt_convert.h"
#include "common/qtview/view_widgets.h"

namespace common::qtview {

namespace {

Qt::Alignment to_qalign(Align a) {
  switch (a) {
    case Align::right: return Qt::AlignRight;
    case Align::center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

bool same_font(const Font& a, const Font& b) { return a.name == b.name && a.size == b.size && a.bold == b.bold; }

QStringList to_qlist(const std::vector<std::string>& items) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& s : items) list << to_qstring(s);
  return list;
}

}  // namespace

bool shown_on_page(const Control& control) {
  if (!control.visible) return false;
  const Control* c = control.container;
  if (c != nullptr && c->kind == ControlKind::frame && control.tab_page >= 0) {
    const auto* frame = static_cast<const Frame*>(c);
    if (!frame->tab_captions.empty() && frame->tab != control.tab_page) return false;
  }
  return true;
}

void Binder::sync_common() {
  QWidget* w = widget();
  QRect g = to_px(control_.rect);
  if (g != geometry_) {
    w->setGeometry(g);
    geometry_ = g;
  }
  bool shown = shown_on_page(control_);
  if (w->isVisibleTo(w->parentWidget()) != shown) w->setVisible(shown);
  if (w->testAttribute(Qt::WA_Disabled) == control_.enabled) w->setEnabled(control_.enabled);
  if (!have_font_ || !same_font(font_, control_.font)) {
    w->setFont(to_qfont(control_.font));
    font_ = control_.font;
    have_font_ = true;
  }
  if (tooltip_ != control_.tooltip) {
    w->setToolTip(to_qstring(control_.tooltip));
    tooltip_ = control_.tooltip;
  }
  if (pointer_ != control_.pointer) {
    if (control_.pointer == Pointer::up_arrow) {
      w->setCursor(Qt::UpArrowCursor);
    } else {
      w->unsetCursor();
    }
    pointer_ = control_.pointer;
  }
}

void Binder::sync_colors(QPalette::ColorRole back_role, QPalette::ColorRole text_role, bool fill) {
  if (have_colors_ && back_ == control_.back_color && fore_ == control_.fore_color && fill_ == fill) return;
  QWidget* w = widget();
  QPalette pal = w->palette();
  QColor back = to_qcolor(control_.back_color);
  QColor fore = to_qcolor(control_.fore_color);
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, back_role, back);
    pal.setColor(group, text_role, fore);
  }
  pal.setColor(QPalette::Disabled, back_role, back);
  w->setPalette(pal);
  if (fill) w->setBackgroundRole(back_role);
  w->setAutoFillBackground(fill);
  back_ = control_.back_color;
  fore_ = control_.fore_color;
  fill_ = fill;
  have_colors_ = true;
}

// ---- text box ----

TextBoxBinder::TextBoxBinder(BinderHost& host, TextBox& box, QWidget* parent)
    : Binder(host, box), box_(box), edit_(new QLineEdit(parent)) {
  edit_->setObjectName(to_qstring(box.name));
  edit_->setContextMenuPolicy(Qt::NoContextMenu);
  // Edits the key filter lets through (Delete, a paste) go into the model first.
  QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this](const QString& text) {
    if (host_.syncing()) return;
    std::string now = to_model_text(text);
    if (now == box_.text) return;
    box_.text = now;
    host_.run_handler(box_.on_change);
  });
}

QWidget* TextBoxBinder::widget() const { return edit_; }

void TextBoxBinder::sync() {
  sync_common();
  sync_colors(QPalette::Base, QPalette::Text, true);
  if (to_model_text(edit_->text()) != box_.text) edit_->setText(to_qstring(box_.text));
  Qt::Alignment a = to_qalign(box_.align) | Qt::AlignVCenter;
  if (edit_->alignment() != a) edit_->setAlignment(a);
  if (edit_->isReadOnly() != box_.locked) edit_->setReadOnly(box_.locked);
  int max = box_.max_length > 0 ? box_.max_length : 32767;
  if (edit_->maxLength() != max) edit_->setMaxLength(max);
}

namespace {

// ---- label ----

class LabelBinder : public Binder {
 public:
  LabelBinder(BinderHost& host, Label& label, QWidget* parent)
      : Binder(host, label), label_(label), w_(new ClickLabel(parent)) {
    w_->setObjectName(to_qstring(label.name));
    w_->setTextFormat(Qt::PlainText);
    w_->clicks.on_click = [this] { host_.run_handler(label_.on_click); };
    w_->clicks.on_dbl_click = [this] { host_.run_handler(label_.on_dbl_click); };
  }
  QWidget* widget() const override { return w_; }
  void sync() override {
    sync_common();
    sync_colors(QPalette::Window, QPalette::WindowText, !label_.transparent);
    QString text = label_text(label_.caption);
    if (w_->text() != text) w_->setText(text);
    // A 3-D panel centres its caption; a plain label writes from the top.
    Qt::Alignment a = to_qalign(label_.align) | (label_.panel_3d ? Qt::AlignVCenter : Qt::AlignTop);
    if (w_->alignment() != a) w_->setAlignment(a);
    if (w_->wordWrap() != label_.word_wrap) w_->setWordWrap(label_.word_wrap);
    int shape = label_.panel_3d ? (QFrame::Panel | QFrame::Sunken)
                                : label_.border ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame;
    if (w_->frameStyle() != shape) {
      w_->setFrameStyle(shape);
      w_->setLineWidth(1);
      w_->setMargin(label_.panel_3d || label_.border ? 1 : 0);
    }
  }

 private:
  Label& label_;
  ClickLabel* w_;
};

// ---- command button ----

class ButtonBinder : public Binder {
 public:
  ButtonBinder(BinderHost& host, Button& button, QWidget* parent)
      : Binder(host, button), button_(button), w_(new QPushButton(parent)) {
    w_->setObjectName(to_qstring(button.name));
    w_->setAutoDefault(false);
    QObject::connect(w_, &QPushButton::clicked, w_, [this] {
      if (!host_.syncing()) host_.run_handler(button_.on_click);
    });
  }
  QWidget* widget() const override { return w_; }
  void sync() override {
    sync_common();
    sync_colors(QPalette::Button, QPalette::ButtonText, false);
    QString text = to_qstring(button_.caption);
    if (w_->text() != text) w_->setText(text);
    if (w_->isDefault() != button_.is_default) w_->setDefault(button_.is_default);
  }

 private:
  Button& button_;
  QPushButton* w_;
};

// ---- check box ----

class CheckBoxBinder : public Binder {
 public:
  CheckBoxBinder(BinderHost& host, CheckBox& box, QWidget* parent)
      : Binder(host, box), box_(box), w_(new QCheckBox(parent)) {
    w_->setObjectName(to_qstring(box.name));
    QObject::connect(w_, &QCheckBox::clicked, w_, [this](bool checked) {
      if (host_.syncing()) return;
      box_.value = checked ? 1 : 0;
      host_.run_handler(box_.on_click);
    });
  }
  QWidget* widget() const override { return w_; }
  void sync() override {
    sync_common();
    sync_colors(QPalette::Window, QPalette::WindowText, true);
    QString text = to_qstring(box_.caption);
    if (w_->text() != text) w_->setText(text);
    Qt::CheckState state = box_.value == 0 ? Qt::Unchecked : box_.value == 1 ? Qt::Checked : Qt::PartiallyChecked;
    if (w_->checkState() != state) w_->setCheckState(state);
  }

 private:
  CheckBox& box_;
  QCheckBox* w_;
};

// ---- option button ----

class OptionBinder : public Binder {
 public:
  OptionBinder(BinderHost& host, OptionButton& option, QWidget* parent)
      : Binder(host, option), option_(option), w_(new QRadioButton(parent)) {
    w_->setObjectName(to_qstring(option.name));
    // The model keeps the group exclusive; Qt's own exclusivity would fight the syncing.
    w_->setAutoExclusive(false);
    QObject::connect(w_, &QRadioButton::clicked, w_, [this] {
      if (host_.syncing()) return;
      for (Control* c : host_.form().controls) {
        if (c != &option_ && c->kind == ControlKind::option_button && c->container == option_.container) {
          static_cast<OptionButton*>(c)->value = false;
        }
      }
      option_.value = true;
      host_.run_handler(option_.on_click);
    });
  }
  QWidget* widget() const override { return w_; }
  void sync() override {
    sync_common();
    sync_colors(QPalette::Window, QPalette::WindowText, true);
    QString text = to_qstring(option_.caption);
    if (w_->text() != text) w_->setText(text);
    if (w_->isChecked() != option_.value) w_->setChecked(option_.value);
  }

 private:
  OptionButton& option_;
  QRadioButton* w_;
};

// ---- frame, or a strip of tabs ----

class FrameBinder : public Binder {
 public:
  FrameBinder(BinderHost& host, Frame& frame, QWidget* parent) : Binder(host, frame), frame_(frame) {
    ShapePainter paint = [this](QPainter& p) { host_.paint_shapes(p, &frame_); };
    if (frame.tab_captions.empty()) {
      auto* box = new FrameBox(parent);
      box->paint_shapes = paint;
      box->clicks.on_click = [this] { host_.run_handler(frame_.on_click); };
      box->clicks.on_dbl_click = [this] { host_.run_handler(frame_.on_dbl_click); };
      box_ = box;
      w_ = box;
    } else {
      tabs_ = new TabFrame(parent);
      tabs_->paint_shapes = paint;
      QObject::connect(tabs_->tab_bar(), &QTabBar::currentChanged, tabs_, [this](int index) {
        if (host_.syncing()) return;
        frame_.tab = index;
        host_.run_handler(frame_.on_click);
      });
      w_ = tabs_;
    }
    w_->setObjectName(to_qstring(frame.name));
  }
  QWidget* widget() const override { return w_; }
  void sync() override {
    sync_common();
    sync_colors(QPalette::Window, QPalette::WindowText, true);
    if (box_ != nullptr) {
      QString text = to_qstring(frame_.caption);
      if (box_->title() != text) box_->setTitle(text);
      return;
    }
    QTabBar* bar = tabs_->tab_bar();
    bool rebuilt = false;
    if (bar->count() != static_cast<int>(frame_.tab_captions.size())) {
      while (bar->count() > 0) bar->removeTab(0);
      for (const std::string& caption : frame_.tab_captions) bar->addTab(to_qstring(caption));
      rebuilt = true;
    }
    for (int i = 0; i < bar->count(); ++i) {
      QString text = to_qstring(frame_.tab_captions[static_cast<std::size_t>(i)]);
      if (bar->tabText(i) != text) bar->setTabText(i, text);
    }
    if (bar->currentIndex() != frame_.tab || rebuilt) bar->setCurrentIndex(frame_.tab);
  }

 private:
  Frame& frame_;
  QWidget* w_ = nullptr;
  FrameBox* box_ = nullptr;
  TabFrame* tabs_ = nullptr;
};

// ---- list box ----

class ListBinder : public Binder {
 public:
  ListBinder(BinderHost& host, ListBox& list, QWidget* parent)
      : Binder(host, list), list_(list), w_(new QListWidget(parent)) {
    w_->setObjectName(to_qstring(list.name));
    w_->setUniformItemSizes(true);
    QObject::connect(w_, &QListWidget::itemSelectionChanged, w_, [this] {
      if (!host_.syncing()) user_selected();
    });
    QObject::connect(w_, &QListWidget::itemDoubleClicked, w_,
                     [this](QListWidgetItem*) {
                       if (!host_.syncing()) host_.run_handler(list_.on_dbl_click);
                     });
  }
  QWidget* widget() const override { return w_; }
  void sync() override {
    sync_common();
    sync_colors(QPalette::Base, QPalette::Text, true);
    QAbstractItemView::SelectionMode mode =
        list_.multi_select ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection;
    if (w_->selectionMode() != mode) w_->setSelectionMode(mode);
    if (items_ != list_.items) {
      w_->clear();
      w_->addItems(to_qlist(list_.items));
      items_ = list_.items;
    }
    list_.selected.resize(list_.items.size(), false);
    for (int i = 0; i < w_->count(); ++i) {
      bool want = list_.selected[static_cast<std::size_t>(i)] || (!list_.multi_select && i == list_.list_index);
      if (w_->item(i)->isSelected() != want) w_->item(i)->setSelected(want);
    }
    int index = list_.list_index < w_->count() ? list_.list_index : -1;
    if (w_->currentRow() != index) {
      w_->setCurrentRow(index, QItemSelectionModel::NoUpdate);
      if (index >= 0) w_->scrollToItem(w_->item(index));
    }
  }

 private:
  void user_selected() {
    list_.selected.assign(list_.items.size(), false);
    for (int i = 0; i < w_->count() && i < list_.list_count(); ++i) {
      list_.selected[static_cast<std::size_t>(i)] = w_->item(i)->isSelected();
    }
    list_.list_index = w_->currentRow();
    host_.run_handler(list_.on_click);
  }

  ListBox& list_;
  QListWidget* w_;
  std::vector<std::string> items_;
};

// ---- combo box (list style) ----

class ComboBinder : public Binder {
 public:
  ComboBinder(BinderHost& host, ComboBox& combo, QWidget* parent)
      : Binder(host, combo), combo_(combo), w_(new QComboBox(parent)) {
    w_->setObjectName(to_qstring(combo.name));
    w_->setMaxVisibleItems(16);
    QObject::connect(w_, &QComboBox::activated, w_, [this](int index) {
      if (host_.syncing() || index < 0 || index >= combo_.list_count()) return;
      combo_.list_index = index;
      combo_.text = combo_.items[static_cast<std::size_t>(index)];
      host_.run_handler(combo_.on_click);
    });
  }
  QWidget* widget() const override { return w_; }
  void sync() override {
    sync_common();
    sync_colors(QPalette::Base, QPalette::Text, false);
    if (items_ != combo_.items) {
      w_->clear();
      w_->addItems(to_qlist(combo_.items));
      items_ = combo_.items;
    }
    int index = combo_.list_index < w_->count() ? combo_.list_index : -1;
    if (w_->currentIndex() != index) w_->setCurrentIndex(index);
  }

 private:
  ComboBox& combo_;
  QComboBox* w_;
  std::vector<std::string> items_;
};

// ---- picture box ----

class PictureBinder : public Binder {
 public:
  PictureBinder(BinderHost& host, PictureBox& picture, QWidget* parent)
      : Binder(host, picture), picture_(picture), w_(new PictureWidget(parent)) {
    w_->setObjectName(to_qstring(picture.name));
    w_->canvas = [this] { return dynamic_cast<QImageCanvas*>(picture_.canvas.get()); };
    w_->clicks.on_click = [this] { host_.run_handler(picture_.on_click); };
    w_->clicks.on_dbl_click = [this] { host_.run_handler(picture_.on_dbl_click); };
  }
  QWidget* widget() const override { return w_; }
  void sync() override {
    sync_common();
    sync_colors(QPalette::Window, QPalette::WindowText, true);
    int shape = picture_.border ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame;
    if (w_->frameStyle() != shape) {
      w_->setFrameStyle(shape);
      w_->setLineWidth(2);
    }
    auto* canvas = dynamic_cast<QImageCanvas*>(picture_.canvas.get());
    if (canvas != canvas_) {
      // The picture fills the area inside the border, as the program's coordinates expect.
      if (canvas != nullptr) canvas->resize(w_->contentsRect().width(), w_->contentsRect().height());
      canvas_ = canvas;
      generation_ = ~std::uint64_t{0};
    }
    if (canvas_ != nullptr && canvas_->generation() != generation_) {
      generation_ = canvas_->generation();
      w_->update();
    }
  }

 private:
  PictureBox& picture_;
  PictureWidget* w_;
  QImageCanvas* canvas_ = nullptr;
  std::uint64_t generation_ = 0;
};

}  // namespace

std::unique_ptr<Binder> make_binder(BinderHost& host, Control& control, QWidget* parent) {
  switch (control.kind) {
    case ControlKind::text_box: return std::make_unique<TextBoxBinder>(host, static_cast<TextBox&>(control), parent);
    case ControlKind::label: return std::make_unique<LabelBinder>(host, static_cast<Label&>(control), parent);
    case ControlKind::button: return std::make_unique<ButtonBinder>(host, static_cast<Button&>(control), parent);
    case ControlKind::check_box: return std::make_unique<CheckBoxBinder>(host, static_cast<CheckBox&>(control), parent);
    case ControlKind::option_button:
      return std::make_unique<OptionBinder>(host, static_cast<OptionButton&>(control), parent);
    case ControlKind::frame: return std::make_unique<FrameBinder>(host, static_cast<Frame&>(control), parent);
    case ControlKind::list_box: return std::make_unique<ListBinder>(host, static_cast<ListBox&>(control), parent);
    case ControlKind::combo_box: return std::make_unique<ComboBinder>(host, static_cast<ComboBox&>(control), parent);
    case ControlKind::picture_box:
      return std::make_unique<PictureBinder>(host, static_cast<PictureBox&>(control), parent);
    case ControlKind::line:
    case ControlKind::shape:
      return nullptr;
  }
  return nullptr;
}

}  // namespace common::qtview
