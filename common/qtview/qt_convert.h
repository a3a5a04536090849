// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between the form model's values and Qt's: colours, texts, twips and fonts.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string>

#include "common/color.h"
#include "common/forms.h"
#include "common/qtview/qt_values.h"  // to_qcolor, to_qstring, to_model_text

namespace common::qtview {

Color from_qcolor(const QColor& c);

int to_px(int twips);
QRect to_px(const Rect& r);

// "MS Sans Serif" and friends are not on every system: the nearest sans-serif face,
// sized in pixels as at 96 dpi so texts fit the twips geometry.
QFont to_qfont(const Font& font);

// A label caption as shown: "&&" is a literal "&", a single "&" marks the access key.
QString label_text(const std::string& caption);

}  // namespace common::qtview
