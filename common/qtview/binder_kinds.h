// SPDX-License-Identifier: GPL-3.0-or-later
// The binders of each control kind, for make_binder; used only inside the view.
#pragma once

#include <memory>

#include "common/qtview/binders.h"

namespace common::qtview {

// Declares what make_binder needs to choose a binder by control kind without seeing the concrete
// classes. Text boxes are absent because make_binder builds theirs itself. Host and control are
// kept by reference, so both must outlive the binder. to_qalign yields only the horizontal flag;
// callers add the vertical one.
Qt::Alignment to_qalign(Align a);

std::unique_ptr<Binder> make_label_binder(BinderHost& host, Label& label, QWidget* parent);
std::unique_ptr<Binder> make_button_binder(BinderHost& host, Button& button, QWidget* parent);
std::unique_ptr<Binder> make_check_box_binder(BinderHost& host, CheckBox& box, QWidget* parent);
std::unique_ptr<Binder> make_option_binder(BinderHost& host, OptionButton& option, QWidget* parent);
std::unique_ptr<Binder> make_frame_binder(BinderHost& host, Frame& frame, QWidget* parent);
std::unique_ptr<Binder> make_list_binder(BinderHost& host, ListBox& list, QWidget* parent);
std::unique_ptr<Binder> make_combo_binder(BinderHost& host, ComboBox& combo, QWidget* parent);
std::unique_ptr<Binder> make_picture_binder(BinderHost& host, PictureBox& picture, QWidget* parent);

}  // namespace common::qtview
