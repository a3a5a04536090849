// SPDX-License-Identifier: GPL-3.0-or-later
// The look every window program sets: Fusion with its standard icons made when first
// needed (and then exactly the style's own), and menu bars kept in their windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "common/qtview/window_style.h"
#include "tests/support/qt_app.h"

namespace common::qtview {
namespace {

class WindowLook : public ::testing::Test {
 protected:
  WindowLook() {
    test_support::qt_app();
    set_window_look();
  }
  ~WindowLook() override { QApplication::setStyle(QStringLiteral("Fusion")); }
};

TEST_F(WindowLook, StandardIconsAreTheStylesOwn) {
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  const QStyle* ours = QApplication::style();
  for (QStyle::StandardPixmap which :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxWarning,
        QStyle::SP_MessageBoxCritical, QStyle::SP_DialogOkButton, QStyle::SP_FileIcon,
        QStyle::SP_ArrowBack}) {
    const QIcon expected = fusion->standardIcon(which);
    const QIcon icon = ours->standardIcon(which);
    EXPECT_EQ(icon.isNull(), expected.isNull()) << which;
    EXPECT_EQ(icon.availableSizes(), expected.availableSizes()) << which;
    for (int size : {16, 32}) {
      EXPECT_EQ(icon.actualSize(QSize(size, size)), expected.actualSize(QSize(size, size)))
          << which;
      EXPECT_EQ(icon.pixmap(size).toImage(), expected.pixmap(size).toImage()) << which;
    }
    // A copy made before first use paints the same.
    const QIcon copy = ours->standardIcon(which);
    QIcon later = copy;
    EXPECT_EQ(later.pixmap(24).toImage(), expected.pixmap(24).toImage()) << which;
  }
}

TEST_F(WindowLook, MenuBarsStayInTheirWindows) {
  QWidget window;
  QMenuBar bar(&window);
  bar.addMenu(QStringLiteral("&File"));
  EXPECT_FALSE(bar.isNativeMenuBar());
  EXPECT_GT(bar.sizeHint().height(), 0);
}

}  // namespace
}  // namespace common::qtview
