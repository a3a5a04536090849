// SPDX-License-Identifier: GPL-3.0-or-later
// Driving the modal dialogs of a window test: message boxes, file dialogs and modal
// forms run their own event loop, so the test acts on them from a timer.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace test_support {

// Runs `act` on the next modal widget of type W as soon as it is up.
template <class W>
void when_modal(std::function<void(W*)> act) {
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    W* w = qobject_cast<W*>(QApplication::activeModalWidget());
    if (w == nullptr) return;
    timer->stop();
    timer->deleteLater();
    act(w);
    // Should the act have failed, the dialog still goes, so the test fails instead of hanging.
    QTimer::singleShot(3000, w, [w] { w->close(); });
  });
  timer->start(10);
}

inline void when_modal(std::function<void(QWidget*)> act) { when_modal<QWidget>(std::move(act)); }

// Types a name into the dialog's file name field and presses its Open/Save button.
inline void type_file_name(QFileDialog* dialog, const QString& name) {
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  edit->setText(name);
  static_cast<QDialog*>(dialog)->accept();
}

// While it lives, answers every message box that comes up with `answer` (a standard
// button) and records its title and text, so a test can check that none appeared, or
// which, without hanging on one.
class MessageBoxWatcher {
 public:
  struct Shown {
    QString title, text;
  };
  explicit MessageBoxWatcher(QMessageBox::StandardButton answer = QMessageBox::Ok) {
    QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || box == last_) return;
      last_ = box;
      shown.push_back({box->windowTitle(), box->text()});
      QAbstractButton* button = box->button(answer);
      if (button != nullptr) {
        button->click();
      } else {
        box->close();
      }
    });
    timer_.start(10);
  }
  std::vector<Shown> shown;

 private:
  QTimer timer_;
  QPointer<QMessageBox> last_;  // cleared when the box goes, so a new one at its address counts
};

}  // namespace test_support
