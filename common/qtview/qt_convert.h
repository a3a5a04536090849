// Conversions between the form model's values and Qt's: colours, texts, twips and fonts.
#pragma once

#include <string>

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "common/color.h"
#include "common/forms.h"

namespace common::qtview {

QColor to_qcolor(Color c);  // system colours resolved to the classic scheme
Color from_qcolor(const QColor& c);

// Model texts are UTF-8 when they are valid UTF-8 and 8-bit Latin-1 otherwise (files
// written by older versions hold the 8-bit code page).
QString to_qstring(const std::string& text);
// Latin-1 when every character fits (what a typed key would have stored), else UTF-8.
std::string to_model_text(const QString& text);

int to_px(int twips);
QRect to_px(const Rect& r);

// "MS Sans Serif" and friends are not on every system: the nearest sans-serif face,
// sized in pixels as at 96 dpi so texts fit the twips geometry.
QFont to_qfont(const Font& font);

// A label caption as shown: "&&" is a literal "&", a single "&" marks the access key.
QString label_text(const std::string& caption);

}  // namespace common::qtview
