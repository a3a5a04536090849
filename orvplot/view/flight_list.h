// SPDX-License-Identifier: GPL-3.0-or-later
// The flights one orvplot window shows together: data-point files, altimeter logs and
// copies kept in memory as references. Each flight draws its four curves in the colours
// of the quantities and a line style of its own, so that a quantity keeps its colour
// whichever flight it belongs to and the style tells the flights apart.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <Qt>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "orvplot/data_point_reader.h"
#include "orvplot/flight_set.h"
#include "orvplot/markers.h"
#include "orvplot/plot_units.h"

class QLineSeries;

namespace orvplot {

// A flight of the window's FlightSet with what draws it.
struct Flight : SetFlight {
  // The file as last read, so a rewrite is told from a mere touch of its directory.
  QDateTime stamp;
  qint64 size = -1;
  // Owned by the chart; null while the flight is not laid out on it.
  std::array<QLineSeries*, 4> series{};
  QLineSeries* legend_entry = nullptr;  // an empty series: the flight's style and name
};

// The flight's name and file as the window's text.
inline QString shown_name(const SetFlight& f) { return QString::fromStdString(f.name); }
inline QString file_path(const SetFlight& f) { return QString::fromStdString(f.path); }

// What a data-point file's line 1 can show as a title: its printable characters (none
// that would garble the text or turn it around), each run of blanks one space, at most
// 120 characters, without the separator left when one half of "title - comment" is
// empty. UTF-16 after a byte-order mark, else the project's rule for 8-bit text.
QString flight_title(const std::string& line);

// The name of a data-point file's flight: its title, as the program that wrote it named
// the run, or the file's name when the title is empty.
QString simulation_name(const std::string& title_line, const QString& file_name);

// The line style of the flight at `position` in the window: solid, dash, dot, dash-dot,
// dash-dot-dot, then round again.
Qt::PenStyle flight_line_style(std::size_t position);

// The index of the data line nearest to `t` seconds, or data.size() when `t` lies
// outside the flight's time by more than half a step (nothing to read there).
std::size_t nearest_line(const FlightData& data, double t);

// The flight as a data-point file holds it (title, step and measurement system, then
// "t,h,v,a,m" per line, CR LF), for a kept reference saved as a file of its own. Every
// column must hold a value per time.
std::string data_point_text(const FlightData& data);

}  // namespace orvplot
