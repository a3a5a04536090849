// SPDX-License-Identifier: GPL-3.0-or-later
// Makes SIGTERM and SIGINT end a window program the normal way: the signal handler only
// writes to a pipe (see common/process_setup.h), and this notifier, read by the event
// loop, calls `end` with the exit status (128 + the signal's number). Whatever the
// program is doing when the signal comes (a save, a flight writing its data points)
// finishes first, so no temporary file is left behind.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace common::qtview {

class QtPlatform;

class EndOnSignal : public QObject {
 public:
  // `end` defaults to leaving every event loop with that status.
  explicit EndOnSignal(std::function<void(int status)> end = {});
  // A program of forms ends as by End: the windows close without asking, a message
  // box still open returns at once, and the status is the signal's.
  explicit EndOnSignal(QtPlatform& platform);
  ~EndOnSignal() override;

 private:
  std::function<void(int)> end_;
  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace common::qtview
