// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qtview/binders.h"

#include <QColor>
#include <QLineEdit>

#include "common/qtview/binder_kinds.h"
#include "common/qtview/qt_convert.h"

namespace common::qtview {

namespace {

bool same_font(const Font& a, const Font& b) {
  return a.name == b.name && a.size == b.size && a.bold == b.bold;
}

}  // namespace

Qt::Alignment to_qalign(Align a) {
  switch (a) {
    case Align::right:
      return Qt::AlignRight;
    case Align::center:
      return Qt::AlignHCenter;
    default:
      return Qt::AlignLeft;
  }
}

bool shown_on_page(const Control& control) { return is_on_shown_page(control); }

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
    // A tip may name what a file holds (a motor's name): shown as itself, never markup.
    w->setToolTip(plain_tool_tip(to_qstring(control_.tooltip)));
    tooltip_ = control_.tooltip;
  }
  if (pointer_ != control_.pointer) {
    if (control_.pointer == Pointer::up_arrow) {
      w->setCursor(Qt::UpArrowCursor);
    } else if (control_.pointer == Pointer::arrow) {
      w->setCursor(Qt::ArrowCursor);
    } else {
      w->unsetCursor();
    }
    pointer_ = control_.pointer;
  }
}

void Binder::sync_colors(QPalette::ColorRole back_role, QPalette::ColorRole text_role, bool fill) {
  if (have_colors_ && back_ == control_.back_color && fore_ == control_.fore_color && fill_ == fill)
    return;
  QWidget* w = widget();
  QPalette pal = w->palette();
  QColor back = to_qcolor(control_.back_color);
  QColor fore = to_qcolor(control_.fore_color);
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, back_role, back);
    pal.setColor(group, text_role, fore);
  }
  pal.setColor(QPalette::Disabled, back_role, back);
  // Greyed text as the classic scheme draws it: the toolkit's own disabled grey is
  // nearly the light-grey face colour, which would make a disabled caption vanish.
  pal.setColor(QPalette::Disabled, text_role, QColor(128, 128, 128));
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
  if (to_model_text(edit_->text()) != box_.text) {
    edit_->setText(to_qstring(box_.text));
    // Text put in by the program is shown from its start, as a text box shows it;
    // only the user's own typing keeps the caret where it is.
    if (!edit_->hasFocus()) edit_->setCursorPosition(0);
  }
  Qt::Alignment a = to_qalign(box_.align) | Qt::AlignVCenter;
  if (edit_->alignment() != a) edit_->setAlignment(a);
  if (edit_->isReadOnly() != box_.locked) edit_->setReadOnly(box_.locked);
  int max = box_.max_length > 0 ? box_.max_length : 32767;
  if (edit_->maxLength() != max) edit_->setMaxLength(max);
}

std::unique_ptr<Binder> make_binder(BinderHost& host, Control& control, QWidget* parent) {
  switch (control.kind) {
    case ControlKind::text_box:
      return std::make_unique<TextBoxBinder>(host, static_cast<TextBox&>(control), parent);
    case ControlKind::label:
      return make_label_binder(host, static_cast<Label&>(control), parent);
    case ControlKind::button:
      return make_button_binder(host, static_cast<Button&>(control), parent);
    case ControlKind::check_box:
      return make_check_box_binder(host, static_cast<CheckBox&>(control), parent);
    case ControlKind::option_button:
      return make_option_binder(host, static_cast<OptionButton&>(control), parent);
    case ControlKind::frame:
      return make_frame_binder(host, static_cast<Frame&>(control), parent);
    case ControlKind::list_box:
      return make_list_binder(host, static_cast<ListBox&>(control), parent);
    case ControlKind::combo_box:
      return make_combo_binder(host, static_cast<ComboBox&>(control), parent);
    case ControlKind::picture_box:
      return make_picture_binder(host, static_cast<PictureBox&>(control), parent);
    case ControlKind::line:
    case ControlKind::shape:
      return nullptr;  // painted by the surface or their frame
  }
  return nullptr;
}

}  // namespace common::qtview
