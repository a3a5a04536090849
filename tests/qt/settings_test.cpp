// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' settings: one folder for all of them, a file read only when it is a
// regular file of sane size (a FIFO there is never opened, a huge file never read), and
// an older place's settings carried over once.
#include "common/qtview/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>

#include "demo_form.h"

namespace {

using common::qtview::carry_settings_over;
using common::qtview::open_settings;
using common::qtview::settings_file_of;

void write_text(const QString& path, const std::string& text) {
  std::ofstream(path.toStdString(), std::ios::binary) << text;
}

TEST(Settings, EveryProgramKeepsItsFileInTheSuitesFolder) {
  qt_test::app();
  const QString quillan = settings_file_of("quillan");
  EXPECT_TRUE(quillan.endsWith("/model_rocket_tools/quillan.ini")) << quillan.toStdString();
  EXPECT_EQ(QFileInfo(settings_file_of("orvplot")).dir(), QFileInfo(quillan).dir());
}

TEST(Settings, OnlyARegularFileOfSaneSizeIsRead) {
  qt_test::app();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("p.ini");

  // None yet: empty settings, and a change makes the file.
  {
    const auto s = open_settings(path);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->allKeys().isEmpty());
    s->setValue("thrust_unit", "lbf");
  }
  ASSERT_NE(open_settings(path), nullptr);
  EXPECT_EQ(open_settings(path)->value("thrust_unit").toString(), "lbf");
  // Through a link to a regular file too.
  const QString link = dir.filePath("link.ini");
  std::filesystem::create_symlink(path.toStdString(), link.toStdString());
  ASSERT_NE(open_settings(link), nullptr);
  EXPECT_EQ(open_settings(link)->value("thrust_unit").toString(), "lbf");

  // A FIFO would hold the opening until someone writes: it is never opened.
  const QString fifo = dir.filePath("fifo.ini");
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  EXPECT_EQ(open_settings(fifo), nullptr);
  // Nor is a folder, nor a link to nothing.
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
  EXPECT_EQ(open_settings(dir.filePath("folder.ini")), nullptr);
  std::filesystem::create_symlink("nowhere", dir.filePath("dangling.ini").toStdString());
  EXPECT_EQ(open_settings(dir.filePath("dangling.ini")), nullptr);

  // A file larger than any settings is never read, and left as it is.
  const QString huge = dir.filePath("huge.ini");
  const std::string text = "[a]\nb=" + std::string(common::qtview::kMaxSettingsBytes, 'v') + "\n";
  write_text(huge, text);
  EXPECT_EQ(open_settings(huge), nullptr);
  EXPECT_EQ(QFileInfo(huge).size(), static_cast<qint64>(text.size()));
}

TEST(Settings, AnOlderPlacesSettingsAreCarriedOverOnce) {
  qt_test::app();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString old = dir.filePath("old/orvplot.conf");
  const QString fresh = dir.filePath("new/orvplot.ini");
  EXPECT_FALSE(carry_settings_over(old, fresh)) << "nothing to carry";
  ASSERT_TRUE(QDir(dir.path()).mkdir("old"));
  write_text(old, "[log_columns]\nk=3\n");
  EXPECT_TRUE(carry_settings_over(old, fresh));
  EXPECT_EQ(open_settings(fresh)->value("log_columns/k").toString(), "3");
  EXPECT_TRUE(QFileInfo::exists(old)) << "the old file is left as it was";
  write_text(old, "[log_columns]\nk=4\n");
  EXPECT_FALSE(carry_settings_over(old, fresh)) << "once only";
  EXPECT_EQ(open_settings(fresh)->value("log_columns/k").toString(), "3");
}

}  // namespace
