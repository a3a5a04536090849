// SPDX-License-Identifier: GPL-3.0-or-later
// Where the programs keep the user's choices, and how a settings file is opened. Every
// program names itself and the suite's one organisation for Qt (its settings folder),
// and reads its settings only from a regular file of a sane size: whatever else stands
// at the name (a FIFO that would block the opening for ever, a device, a file of
// megabytes) is passed over with one short warning, and the choices then go unsaved.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace common::qtview {

// The organisation of all four programs: their settings folder in the user's
// configuration folder (~/.config/model_rocket_tools/ by default).
inline constexpr const char* kSettingsOrganization = "model_rocket_tools";
// The largest settings file read: a program keeps a handful of short choices there.
inline constexpr qint64 kMaxSettingsBytes = 64 * 1024;

// Names the running program and the organisation for Qt; called once from each main,
// after the application object is made.
void set_program_identity(const QString& program);

// The settings file of `program` in the user's configuration folder:
// <folder>/model_rocket_tools/<program>.ini.
QString settings_file_of(const QString& program);

// The settings kept in the INI file at `path`; null when a file stands there that is
// no regular file or is larger than kMaxSettingsBytes, or that Qt cannot read (one
// short warning on stderr, once per file). A missing file is an empty set of settings
// that a change creates.
std::unique_ptr<QSettings> open_settings(const QString& path);

// One short warning on stderr about the settings at `path` ("PROGRAM: settings PATH:
// WHAT"), once per file and program run: a value that is not one the program writes is
// ignored with it, and never printed.
void warn_about_settings(const QString& path, const QString& what);

// Carries the settings of an older place (`from`, read as open_settings reads) over to
// `to` once: only when `to` does not exist yet. The older file is left as it is.
// Returns whether settings were carried over.
bool carry_settings_over(const QString& from, const QString& to);

}  // namespace common::qtview
