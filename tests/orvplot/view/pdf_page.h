// SPDX-License-Identifier: GPL-3.0-or-later
// A PDF page as a reader sees it: rendered to pixels by poppler's pdftoppm and read as
// text by pdftotext (poppler-utils, which scripts/setup installs). A test of a printout
// looks at what is on the page, never at the file's header or size: a blank or cropped
// page is still a well-formed PDF.
#pragma once

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <vector>

namespace orvplot::test {

// Whether pdftoppm and pdftotext can be run; a test skips with a clear message when not.
inline bool have_poppler() {
  return !QStandardPaths::findExecutable("pdftoppm").isEmpty() &&
         !QStandardPaths::findExecutable("pdftotext").isEmpty();
}
constexpr const char* kNoPoppler =
    "pdftoppm and pdftotext (poppler-utils) are not installed; scripts/setup installs them";

struct PdfPage {
  QImage image;  // the first page at 50 dots per inch
  QString text;  // the text of every page
};

inline PdfPage read_pdf(const QString& path) {
  PdfPage page;
  const QString prefix = path + ".page";
  QProcess ppm;
  ppm.start("pdftoppm", {"-r", "50", "-png", "-singlefile", path, prefix});
  if (ppm.waitForFinished(60000) && ppm.exitCode() == 0) page.image = QImage(prefix + ".png");
  QProcess text;
  text.start("pdftotext", {"-layout", path, "-"});
  if (text.waitForFinished(60000) && text.exitCode() == 0)
    page.text = QString::fromUtf8(text.readAllStandardOutput());
  return page;
}

// The dark pixels (curves, axes, text; not the light grid) in each of `strips` upright
// strips of the part of the page between the fractions x0..x1 and y0..y1 of its width
// and height. A chart laid out for the page has curves in every strip of its plot; a
// blank page has none, and a corner of the chart blown up leaves most strips empty.
inline std::vector<int> ink_in_strips(const QImage& page, double x0, double x1, double y0,
                                      double y1, int strips) {
  std::vector<int> ink(static_cast<std::size_t>(strips), 0);
  const int left = static_cast<int>(x0 * page.width()), right = static_cast<int>(x1 * page.width());
  const int top = static_cast<int>(y0 * page.height()),
            bottom = static_cast<int>(y1 * page.height());
  for (int x = left; x < right; ++x)
    for (int y = top; y < bottom; ++y)
      if (qGray(page.pixel(x, y)) < 180)
        ++ink[static_cast<std::size_t>((x - left) * strips / std::max(1, right - left))];
  return ink;
}

}  // namespace orvplot::test
