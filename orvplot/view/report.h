// SPDX-License-Identifier: GPL-3.0-or-later
// The one-page flight report on paper: what orvplot/flight_report.h decides the page
// says, painted with the window's plot on one A4 or Letter page. The window's File >
// "Flight report..." and `orvplot --report` both make it (PlotWindow::export_report).
#pragma once

#include <QPageSize>
#include <QString>

#include "orvplot/flight_report.h"

namespace orvplot {

// The paper of the user's locale: Letter where the measurement system is the US one,
// A4 elsewhere. The locale is the first of LC_ALL, LC_PAPER and LANG that is set, as
// the C library picks the paper's category; Qt's system locale otherwise.
QPageSize locale_page_size();

// The paper the default printer takes; the locale's when there is no printer.
QPageSize printer_page_size();

// What the simulation file named in the title of the data-point file at `points_path`
// tells (it is looked for beside that file, by its base name only): the motors of its
// burns and, when `measured_apogee_m` is given, the Cd of the apogee stage with which
// its flight reaches that apogee. Nothing is known of a file that is not there or
// cannot be flown.
SimulationFacts simulation_facts(const std::string& points_path, const std::string& title_line,
                                 std::optional<double> measured_apogee_m);

}  // namespace orvplot
