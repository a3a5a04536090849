// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the display, before a window program makes its QApplication.
// - An X server refuses connections for a moment while it resets, which it does
//   whenever its last client has gone (a program that just ended); the toolkit takes a
//   refused connection for a fatal error and aborts, leaving a core dump and no window.
//   So the display is tried here first, for a few seconds, and a connection of our own
//   is held until the application has made its own, so that the server cannot reset in
//   between.
// - The system's font configuration, which the first text shown needs and which takes
//   a good part of the start-up to read, is read meanwhile on a second thread, while
//   the application connects to the display.
#pragma once

namespace common::qtview {

// True when the program may make its QApplication: the display answered (or the
// program does not use an X11 display). False when it cannot be opened: a message
// naming the display is on stderr, and the program ends with status 1.
bool prepare_display(int argc, char** argv);

}  // namespace common::qtview
