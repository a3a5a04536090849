// SPDX-License-Identifier: GPL-3.0-or-later
// pivara's real window: what is typed into the widgets reaches the program's handlers,
// and the widgets show what the handlers did.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/qtview/form_window.h"
#include "common/qtview/qt_platform.h"
#include "pivara/program.h"
#include "tests/support/qt_app.h"

namespace pivara {
namespace {

class PivaraWindowTest : public ::testing::Test {
 protected:
  PivaraWindowTest() {
    test_support::qt_app();
    program = std::make_unique<Program>(platform);
    window = std::make_unique<common::qtview::FormWindow>(program->mainform, platform);
  }
  ~PivaraWindowTest() override { window->close_quietly(); }

  template <class W>
  W* find(const char* name) const {
    W* w = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void type(const char* name, const char* text) {
    QLineEdit* box = find<QLineEdit>(name);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, text);
  }

  common::qtview::QtPlatform platform;
  std::unique_ptr<Program> program;
  std::unique_ptr<common::qtview::FormWindow> window;
};

TEST_F(PivaraWindowTest, TypedCgGivesTheMarginAndItsVerdictAfterCalc) {
  ASSERT_TRUE(window->start());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // The reference rocket: ogive nose 3 long, body 1 across, four fins 10 from the tip;
  // its CP lies 9.91 from the tip.
  const std::pair<const char*, const char*> fields[] = {
      {"dia_nose", "1"}, {"len_nose", "3"}, {"num_fins", "4"}, {"dist_fins", "10"}, {"root", "2"},
      {"tip", "1"},      {"span", "1.5"},   {"sweep", "1"},    {"dia_fins", "1"}};
  for (const auto& [name, text] : fields) type(name, text);
  type("cg", "8.5x");  // the key filter drops what is not part of a number
  EXPECT_EQ(find<QLineEdit>("cg")->text(), QStringLiteral("8.5"));
  QTest::mouseClick(find<QPushButton>("calc"), Qt::LeftButton);
  EXPECT_EQ(find<QLabel>("cp_model")->text(), QStringLiteral("9.91"));
  EXPECT_EQ(find<QLabel>("margin")->text(), QStringLiteral("1.41 cal"));
  EXPECT_EQ(find<QLabel>("stability")->text(), QStringLiteral("stable"));

  // Moving the CG behind the CP turns the verdict, on the next Calc.
  QLineEdit* cg = find<QLineEdit>("cg");
  cg->selectAll();
  QTest::keyClicks(cg, "10.5");
  QTest::keyClick(cg, Qt::Key_Return);  // Enter in the CG box moves on to Calc
  EXPECT_TRUE(find<QPushButton>("calc")->hasFocus());
  QTest::mouseClick(find<QPushButton>("calc"), Qt::LeftButton);
  EXPECT_EQ(find<QLabel>("margin")->text(), QStringLiteral("-0.59 cal"));
  EXPECT_EQ(find<QLabel>("stability")->text(), QStringLiteral("unstable"));
}

}  // namespace
}  // namespace pivara
