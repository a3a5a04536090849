// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qtview/end_on_signal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include "common/process_setup.h"
#include "common/qtview/qt_platform.h"

namespace common::qtview {

EndOnSignal::EndOnSignal(std::function<void(int)> end) : end_(std::move(end)) {
  if (!end_) {
    end_ = [](int status) {
      QCoreApplication::exit(status);
      // A nested loop (a dialog) that was running ends now; the main loop, if it had
      // not started yet, as soon as it does.
      QTimer::singleShot(0, QCoreApplication::instance(),
                         [status] { QCoreApplication::exit(status); });
    };
  }
  fd_ = open_end_signal_pipe();
  if (fd_ < 0) return;
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    const int signal = read_end_signal(fd_);
    if (signal == 0) return;
    notifier_->setEnabled(false);
    end_(end_status(signal));
  });
}

EndOnSignal::EndOnSignal(QtPlatform& platform)
    : EndOnSignal([&platform](int status) { platform.end_program_with(status); }) {}

// From here on a signal ends the program at once, as before the event loop listened.
EndOnSignal::~EndOnSignal() { stop_end_signal_pipe(); }

}  // namespace common::qtview
