// SPDX-License-Identifier: GPL-3.0-or-later
// Model texts and colours as Qt's, in one place for every Qt window of the project
// (the form windows and the companions' own). Header-only, so a window that does not
// show a form model needs no more than this header to share the rules.
#pragma once

#include <QColor>
#include <QString>
#include <string>

#include "common/color.h"
#include "common/text.h"

namespace common::qtview {

// A colour, system colours resolved to the classic scheme.
inline QColor to_qcolor(Color c) {
  const Color r = resolve_color(c);
  return QColor(red_of(r), green_of(r), blue_of(r));
}

// 8-bit text of the model or a file (a motor name, a comment, a caption) as Qt text, by
// the one rule of common/text.h: UTF-8 when it is well-formed UTF-8, else Windows-1252
// (files written by older versions hold that code page).
inline QString to_qstring(const std::string& text) {
  const std::string utf8 = to_utf8(text);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Qt text back as model text: Windows-1252 when every character has a byte there
// (what a typed key would have stored), else UTF-8 (common::from_utf8).
inline std::string to_model_text(const QString& text) { return from_utf8(text.toStdString()); }

}  // namespace common::qtview
