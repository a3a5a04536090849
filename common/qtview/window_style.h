// SPDX-License-Identifier: GPL-3.0-or-later
// The look every window program sets once its QApplication exists.
#pragma once

namespace common::qtview {

// - The style: Fusion, with the standard icons made only when something first shows or
//   measures one. Qt asks for some at start-up that a window seldom shows (the menu
//   bar's overflow button, made with every menu bar), and making one means finding and
//   decoding its pictures.
// - Menu bars stay in their windows, where the forms are laid out around them, also on
//   a desktop that offers to show them in a panel of its own; asking the desktop
//   whether it does would also keep every start waiting for the session bus.
void set_window_look();

}  // namespace common::qtview
