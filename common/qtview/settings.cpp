// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qtview/settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <iostream>

namespace common::qtview {

void set_program_identity(const QString& program) {
  QCoreApplication::setOrganizationName(QString::fromLatin1(kSettingsOrganization));
  QCoreApplication::setApplicationName(program);
}

QString settings_file_of(const QString& program) {
  // The folder Qt's own settings of the user would use (XDG_CONFIG_HOME, else
  // ~/.config), named here so that the file's type and size are known before Qt opens
  // it: Qt reads a settings file as soon as it is named.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
         QString::fromLatin1(kSettingsOrganization) + '/' + program + QStringLiteral(".ini");
}

void warn_about_settings(const QString& path, const QString& what) {
  static QSet<QString> warned;
  if (warned.contains(path)) return;
  warned.insert(path);
  QString program = QCoreApplication::applicationName();
  if (program.isEmpty()) program = QStringLiteral("settings");
  std::cerr << program.toStdString() << ": settings " << QFileInfo(path).fileName().toStdString()
            << ": " << what.toStdString() << '\n';
}

std::unique_ptr<QSettings> open_settings(const QString& path) {
  const QFileInfo info(path);
  if (info.exists() || info.isSymLink()) {
    // isFile() follows a link: a link to a regular file is read, any other kind of
    // file (a FIFO would keep the opening waiting for a writer) is not opened at all.
    if (!info.isFile()) {
      warn_about_settings(path, QStringLiteral("not a regular file; ignored"));
      return nullptr;
    }
    if (info.size() > kMaxSettingsBytes) {
      warn_about_settings(
          path, QStringLiteral("larger than %1 KiB; ignored").arg(kMaxSettingsBytes / 1024));
      return nullptr;
    }
  }
  auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
  if (settings->status() != QSettings::NoError) {
    warn_about_settings(path, QStringLiteral("cannot be read; ignored"));
    return nullptr;
  }
  return settings;
}

bool carry_settings_over(const QString& from, const QString& to) {
  const QFileInfo target(to);
  if (target.exists() || target.isSymLink() || !QFileInfo::exists(from)) return false;
  const std::unique_ptr<QSettings> old = open_settings(from);
  if (!old) return false;
  const QStringList keys = old->allKeys();
  if (keys.isEmpty()) return false;
  QSettings fresh(to, QSettings::IniFormat);
  for (const QString& key : keys) fresh.setValue(key, old->value(key));
  fresh.sync();
  return fresh.status() == QSettings::NoError;
}

}  // namespace common::qtview
