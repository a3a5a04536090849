// SPDX-License-Identifier: GPL-3.0-or-later
// The real orvplot window for a test, shown offscreen in a fresh directory, with what a
// user does through its dialogs: a file name typed into the file dialog, a menu entry.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "orvplot/view/chart_view.h"
#include "orvplot/view/plot_window.h"
#include "tests/orvplot/temp_files.h"
#include "tests/support/qt_app.h"

namespace orvplot::test {

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    test_support::qt_app();
    dir = fresh_dir();
    window = std::make_unique<PlotWindow>();
    // Log columns the user picks are remembered here, not in the user's own settings.
    window->set_settings_file(QString::fromStdString(dir + "/settings.ini"));
    window->resize(1000, 650);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  // Answers the next file dialog of the window with `path`, as a user typing it into
  // the file name box and pressing Enter. The name goes in once the dialog shows and
  // is confirmed on a later tick, when the dialog has done its own start-up work
  // (which may still fill the box with its default name).
  void answer_file_dialog(const QString& path) {
    auto* poll = new QTimer(window.get());
    QObject::connect(poll, &QTimer::timeout, window.get(), [this, poll, path] {
      auto* dialog = window->findChild<QFileDialog*>();
      if (!dialog || !dialog->isVisible()) return;
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      if (!name) return;
      if (name->text() != path) {
        name->setText(path);
        return;
      }
      poll->stop();
      poll->deleteLater();
      QTest::keyClick(name, Qt::Key_Return);
    });
    poll->start(50);
  }
  // Runs the window's events until `done` holds. A file written again reaches the window
  // through the file system's notice and the window's settling delay, which a loaded
  // machine may be slow to deliver: the test waits for that, not for a set time. The
  // limit only turns a window that never reloads into a failure instead of a hung run.
  template <class Done>
  static bool wait_for(Done done) {
    constexpr int kHangLimitMs = 10 * 60 * 1000;
    return QTest::qWaitFor(done, kHangLimitMs);
  }
  void trigger(const char* action_name) {
    QAction* a = window->findChild<QAction*>(action_name);
    ASSERT_NE(a, nullptr) << action_name;
    a->trigger();
  }
  QWidget* viewport() const { return window->chart_view()->viewport(); }
  // A point of the plot area, as a fraction of its width and height, in viewport pixels.
  QPoint plot_point(double fx, double fy) const {
    const QRectF area = window->chart()->plotArea();
    const QPointF scene = window->chart()->mapToScene(
        QPointF(area.left() + fx * area.width(), area.top() + fy * area.height()));
    return window->chart_view()->mapFromScene(scene);
  }

  // Where a user clicks the legend entry labelled `label`, in viewport pixels; (-1, -1)
  // when the legend has no such entry.
  QPoint legend_entry(const QString& label) const {
    for (QGraphicsItem* item : window->chart()->legend()->childItems()) {
      std::vector<QGraphicsItem*> todo{item};
      while (!todo.empty()) {
        QGraphicsItem* it = todo.back();
        todo.pop_back();
        auto* text = dynamic_cast<QGraphicsTextItem*>(it);
        auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(it);
        if (it->isVisible() &&
            ((text && text->toPlainText() == label) || (simple && simple->text() == label)))
          return window->chart_view()->mapFromScene(it->sceneBoundingRect().center());
        for (QGraphicsItem* child : it->childItems()) todo.push_back(child);
      }
    }
    return {-1, -1};
  }

  // A data-point file `name` in the test's directory: a 10 s flight at 0.01 s whose
  // altitude is a parabola reaching `apogee` metres at 5.00 s, velocity its slope,
  // a constant acceleration and mass. Without a title line the flight goes by the
  // file's name.
  QString write_points(const std::string& name, double apogee, const std::string& title = "") {
    std::string text = title + "\r\n.01,3\r\n";
    char line[160];
    for (int i = 1; i <= 1000; ++i) {
      const double t = i * 0.01;
      const double u = (t - 5.0) / 5.0;
      std::snprintf(line, sizeof line, "%.2f,%.3f,%.3f,%.3f,%.3f\r\n", t, apogee * (1 - u * u),
                    -2 * apogee * u / 5.0, -2 * apogee / 25.0, 0.5);
      text += line;
    }
    write_text(dir + "/" + name, text);
    return QString::fromStdString(dir + "/" + name);
  }

  std::string dir;
  std::unique_ptr<PlotWindow> window;
};

}  // namespace orvplot::test
