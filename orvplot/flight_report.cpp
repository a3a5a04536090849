// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/flight_report.h"

#include <algorithm>
#include <cmath>

#include "common/files.h"
#include "common/text.h"
#include "orvplot/flight_stats.h"
#include "orvplot/markers.h"

namespace orvplot {
namespace {

// Flights with no data are passed over, so a later one of the same kind can stand in for them. The
// pointer leads into the set, which has to outlive its use; null means no flight qualifies.
const SetFlight* first_of(const FlightSet& set, FlightKind kind) {
  for (std::size_t i = 0; i < set.size(); ++i)
    if (set[i].kind == kind && !set[i].data.empty()) return &set[i];
  return nullptr;
}

// The number shows only when the flight has more than one burnout: two give "Burnout 1" and
// "Burnout 2", a single one plain "Burnout". A kEvent marker falls out of the switch and keeps the
// name it carries.
std::string marker_name(const Marker& m, std::size_t burnout_number, std::size_t burnouts) {
  switch (m.kind) {
    case MarkerKind::kApogee:
      return "Apogee";
    case MarkerKind::kMaxVelocity:
      return "Max velocity";
    case MarkerKind::kBurnout:
      return burnouts > 1 ? "Burnout " + std::to_string(burnout_number) : "Burnout";
    case MarkerKind::kEvent:
      break;
  }
  return m.name;
}

// Appends in marker order without sorting by time. The burnouts are totalled before the loop
// because the first one's name already depends on whether a second follows.
void add_events(const SetFlight& f, const std::string& side, std::vector<ReportEvent>& events) {
  const std::size_t burnouts = static_cast<std::size_t>(
      std::count_if(f.markers.begin(), f.markers.end(),
                    [](const Marker& m) { return m.kind == MarkerKind::kBurnout; }));
  std::size_t burnout = 0;
  for (const Marker& m : f.markers) {
    // A marker past the data (a flight read again with fewer points) is no event.
    if (m.index >= f.data.t.size() || m.index >= f.data.h.size()) continue;
    if (m.kind == MarkerKind::kBurnout) ++burnout;
    events.push_back(
        {side, marker_name(m, burnout, burnouts), f.data.t[m.index], f.data.h[m.index]});
  }
}

// The finite test is made after scaling, so a value that overflows only in the chosen unit prints
// as "-" too, like a missing one.
std::string figure_text(const std::optional<double>& v, double factor, int decimals) {
  if (!v || !std::isfinite(*v * factor)) return "-";
  return fixed_text(*v * factor, decimals);
}

}  // namespace

// Cuts at the first " - "; with none, substr gets npos and takes the whole line. "dir/ROCKET.ZNL -
// windy" gives "ROCKET.ZNL", while "A - B.ZNL" gives nothing, because only "A" is examined.
std::string simulation_file_of(const std::string& title_line) {
  const std::size_t dash = title_line.find(" - ");
  const std::string name = common::base_name(common::trim(title_line.substr(0, dash)));
  // The length test turns away a bare ".ZNL", four characters with no name before them. The ending
  // matches in either letter case.
  if (name.size() <= 4 || !common::ends_with_no_case(name, ".ZNL")) return {};
  return name;
}

// Either flight may be absent: its name then stays empty, it adds no events, and its side of each
// figure is nullopt, which report_table prints as "-". The prediction is handled first, so its
// events precede the flight's.
FlightReportData flight_report(const FlightSet& set, const SimulationFacts& facts,
                               const std::string& date) {
  FlightReportData r;
  r.date = date;
  const SetFlight* predicted = first_of(set, FlightKind::kSimulation);
  const SetFlight* flown = first_of(set, FlightKind::kLog);
  std::optional<FlightStats> ps, fs;
  const FlightEvents* pe = nullptr;
  const FlightEvents* fe = nullptr;
  if (predicted) {
    r.predicted_name = predicted->name;
    r.simulation = simulation_file_of(predicted->data.title);
    const std::size_t dash = predicted->data.title.find(" - ");
    // The 3 steps over " - " itself. The comments are kept even when the part before the dash
    // names no simulation file.
    if (dash != std::string::npos)
      r.comments = common::trim(predicted->data.title.substr(dash + 3));
    ps = flight_stats(predicted->data);
    pe = &predicted->events;
    add_events(*predicted, "prediction", r.events);
  }
  if (flown) {
    r.flown_name = flown->name;
    fs = flight_stats(flown->data);
    fe = &flown->events;
    add_events(*flown, "flight", r.events);
  }
  r.motors = facts.motors;
  r.fitted_cd = facts.fitted_cd;
  r.fitted_burn = facts.fitted_burn;
  // The return type is spelled out because nullopt and the member's value are different types,
  // which a lambda could not deduce from its two returns.
  auto of = [](const std::optional<FlightStats>& s, auto member) -> std::optional<double> {
    if (!s) return std::nullopt;
    return (*s).*member;
  };
  // The descent as the flight's events find it (flight_events.h), as the comparison
  // table and --summary give it: the rate under each device, the landing's time.
  auto rate = [](const FlightEvents* e, std::optional<double> FlightEvents::*member) {
    return e ? (*e).*member : std::nullopt;
  };
  // Two things can be missing here, the flight itself or a landing among its events; both leave
  // the total time unknown.
  auto landing = [](const FlightEvents* e) -> std::optional<double> {
    const FlightEvent* l = e ? e->find(FlightEventKind::kLanding) : nullptr;
    if (!l) return std::nullopt;
    return l->t_s;
  };
  // The order here is the order of the table's rows. A figure without a Quantity is in seconds and
  // is never converted.
  r.figures = {
      {"Apogee", Quantity::kAltitude, of(ps, &FlightStats::apogee_m),
       of(fs, &FlightStats::apogee_m)},
      {"Time to apogee", std::nullopt, of(ps, &FlightStats::apogee_time_s),
       of(fs, &FlightStats::apogee_time_s)},
      {"Max velocity", Quantity::kVelocity, ps ? ps->max_velocity_mps : std::nullopt,
       fs ? fs->max_velocity_mps : std::nullopt},
      {"Max acceleration", Quantity::kAcceleration, ps ? ps->max_acceleration_mps2 : std::nullopt,
       fs ? fs->max_acceleration_mps2 : std::nullopt},
      {"Descent under drogue", Quantity::kVelocity, rate(pe, &FlightEvents::drogue_descent_mps),
       rate(fe, &FlightEvents::drogue_descent_mps)},
      {"Descent under main", Quantity::kVelocity, rate(pe, &FlightEvents::main_descent_mps),
       rate(fe, &FlightEvents::main_descent_mps)},
      {"Total time", std::nullopt, landing(pe), landing(fe)},
      // No file orvplot reads holds the horizontal way a rocket goes.
      {"Drift", Quantity::kAltitude, std::nullopt, std::nullopt},
  };
  // Lists the files of the whole set, not just of the two flights compared. Flights with no path
  // are left out.
  for (std::size_t i = 0; i < set.size(); ++i)
    if (!set[i].path.empty()) r.files.push_back(set[i].path);
  return r;
}

std::vector<std::vector<std::string>> report_table(const FlightReportData& r, UnitSystem units) {
  std::vector<std::vector<std::string>> table;
  table.push_back({"", "Prediction", "Flight", "Difference"});
  for (const ReportFigure& f : r.figures) {
    // Seconds keep a factor of 1 and get two decimals; converted quantities get one.
    const double factor = f.quantity ? unit_factor(*f.quantity, units) : 1.0;
    const int decimals = f.quantity ? 1 : 2;
    const std::string unit = f.quantity ? unit_label(*f.quantity, units) : "s";
    std::string diff = "-";
    // Taken from the unrounded SI figures, so it need not equal the gap between the two printed
    // columns: 100.04 and 100.06 at factor 1 print as 100.0 and 100.1, yet their difference rounds
    // to 0.0.
    const Difference d = difference(f.predicted, f.flown);
    if (d.absolute && std::isfinite(*d.absolute * factor)) {
      diff = fixed_text(*d.absolute * factor, decimals);
      // The plus sign is decided on the rounded text: 0.06 prints as "+0.1", but 0.04 becomes
      // "0.0", which holds nothing but zeros and dots and so gets no sign.
      if (diff[0] != '-' && diff.find_first_not_of("0.") != std::string::npos) diff = "+" + diff;
      if (d.percent) {
        // A percentage is a ratio and does not depend on the unit, so the factor is not applied to
        // it.
        std::string pct = fixed_text(*d.percent, 1);
        if (pct[0] != '-' && pct.find_first_not_of("0.") != std::string::npos) pct = "+" + pct;
        diff += " (" + pct + " %)";
      }
    }
    table.push_back({f.label + " (" + unit + ")", figure_text(f.predicted, factor, decimals),
                     figure_text(f.flown, factor, decimals), diff});
  }
  return table;
}

// Only the altitude is converted; the time stays in seconds in either unit system.
std::string report_event_text(const ReportEvent& e, UnitSystem units) {
  const double factor = unit_factor(Quantity::kAltitude, units);
  return e.name + "  " + fixed_text(e.t_s, 2) + " s  " + fixed_text(e.altitude_m * factor, 1) +
         " " + unit_label(Quantity::kAltitude, units) + "  (" + e.flight + ")";
}

}  // namespace orvplot
