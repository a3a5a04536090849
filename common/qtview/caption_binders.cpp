// SPDX-License-Identifier: GPL-3.0-or-later
// Binders of the controls that show a caption: labels and 3-D panels, command
// buttons, check boxes and option buttons.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "common/qtview/binder_kinds.h"
#include "common/qtview/qt_convert.h"
#include "common/qtview/view_widgets.h"

namespace common::qtview {

namespace {

// ---- label ----

class LabelBinder : public Binder {
 public:
  // The widget belongs to its Qt parent and the binder keeps a bare pointer. The callbacks capture
  // `this`, so the widget must be gone before the binder is; FormWindow's destructor deletes the
  // surface first for that reason.
  LabelBinder(BinderHost& host, Label& label, QWidget* parent)
      : Binder(host, label), label_(label), w_(new ClickLabel(parent)) {
    w_->setObjectName(to_qstring(label.name));
    // Without this QLabel guesses the format, and a caption that looks like markup would be
    // rendered instead of shown as written.
    w_->setTextFormat(Qt::PlainText);
    // An unset handler needs no test here: run_handler skips an empty function and still brings
    // the windows in step.
    w_->clicks.on_click = [this] { host_.run_handler(label_.on_click); };
    w_->clicks.on_dbl_click = [this] { host_.run_handler(label_.on_dbl_click); };
  }
  QWidget* widget() const override { return w_; }
  void sync() override {
    sync_common();
    // A transparent label leaves its background unfilled, so what its parent painted shows
    // through.
    sync_colors(QPalette::Window, QPalette::WindowText, !label_.transparent);
    QString text = label_text(label_.caption);
    if (w_->text() != text) w_->setText(text);
    // A 3-D panel centres its caption; a plain label writes from the top.
    Qt::Alignment a = to_qalign(label_.align) | (label_.panel_3d ? Qt::AlignVCenter : Qt::AlignTop);
    if (w_->alignment() != a) w_->setAlignment(a);
    if (w_->wordWrap() != label_.word_wrap) w_->setWordWrap(label_.word_wrap);
    // The panel look wins when both flags are set. A plain label with a border gets Box and Plain,
    // with line width 1 and margin 1.
    int shape = label_.panel_3d ? (QFrame::Panel | QFrame::Sunken)
                : label_.border ? (QFrame::Box | QFrame::Plain)
                                : QFrame::NoFrame;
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
    // Qt must not make a button the default because it has the focus; the model's is_default alone
    // decides that, in sync.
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
    // `clicked` comes from the user's click, not from setCheckState, so sync cannot set off the
    // handler. The model is updated first because the handler reads the new value from it.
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
    // Any value other than 0 and 1 shows as partially checked, 2 for example. A click stores only
    // 0 or 1, so that state comes from the program.
    Qt::CheckState state = box_.value == 0   ? Qt::Unchecked
                           : box_.value == 1 ? Qt::Checked
                                             : Qt::PartiallyChecked;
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
      // A group is the option buttons with the same container, null meaning the form itself. With
      // A chosen among A, B and C, a click on C clears A and B, then sets C, so the handler finds
      // exactly one chosen.
      for (Control* c : host_.form().controls) {
        if (c != &option_ && c->kind == ControlKind::option_button &&
            c->container == option_.container) {
          static_cast<OptionButton*>(c)->value = false;
        }
      }
      // With exclusivity off, Qt unchecks a chosen button that is clicked again. The model stays
      // true here, and the sync after the handler checks the widget again.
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
    // setChecked emits no `clicked`, so showing the model's choice does not run on_click.
    if (w_->isChecked() != option_.value) w_->setChecked(option_.value);
  }

 private:
  OptionButton& option_;
  QRadioButton* w_;
};

}  // namespace

// The binder classes are local to this source, so callers reach them only through these functions
// and see a plain Binder.
std::unique_ptr<Binder> make_label_binder(BinderHost& host, Label& label, QWidget* parent) {
  return std::make_unique<LabelBinder>(host, label, parent);
}
std::unique_ptr<Binder> make_button_binder(BinderHost& host, Button& button, QWidget* parent) {
  return std::make_unique<ButtonBinder>(host, button, parent);
}
std::unique_ptr<Binder> make_check_box_binder(BinderHost& host, CheckBox& box, QWidget* parent) {
  return std::make_unique<CheckBoxBinder>(host, box, parent);
}
std::unique_ptr<Binder> make_option_binder(BinderHost& host, OptionButton& option,
                                           QWidget* parent) {
  return std::make_unique<OptionBinder>(host, option, parent);
}

}  // namespace common::qtview
