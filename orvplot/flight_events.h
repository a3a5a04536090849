// SPDX-License-Identifier: GPL-3.0-or-later
// The events of a flight, lift-off, burnout, apogee, drogue, main and landing, and the
// descent rates under drogue and main. Each event is read from what an altimeter log
// names in its event or state column ("Drogue", "APOGEE", "LANDED") where it names it,
// and otherwise found in the data where the data shows it clearly; an event neither
// names nor shows is left out rather than guessed.
//
// Found in the data (time 0 is lift-off, altitudes above the pad):
//   lift-off  time 0, when the flight has samples on the pad up to it;
//   burnout   the end of the boost acceleration: the highest speed of the ascent (the
//             velocity column, else the slope of the altitude over half a second);
//   apogee    the highest altitude (the flight figures' apogee);
//   landing   where the altitude comes to rest near the ground for good, or the last
//             sample of a flight that ends on the ground;
//   main      a clear change from one steady descent rate to a much slower one;
//   drogue    never: a drogue opening at the apogee leaves no mark of its own.
// A descent rate is the mean vertical speed over its phase: under the drogue from the
// drogue's event (or, with no event but a main found, from where the descent has
// settled after apogee) to the main's (or the landing); under the main from the main to
// the landing (or the last sample). A descent at one steady rate throughout, with no
// event naming its device, is counted as under the main: the device it lands under.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "orvplot/altimeter_log.h"
#include "orvplot/data_point_reader.h"

namespace orvplot {

enum class FlightEventKind { kLiftoff, kBurnout, kApogee, kDrogue, kMain, kLanding };

struct FlightEvent {
  FlightEventKind kind = FlightEventKind::kApogee;
  double t_s = 0;         // from lift-off
  std::size_t index = 0;  // the sample nearest to it
  bool from_log = false;  // named by the log; false: found in the data
};

struct FlightEvents {
  std::vector<FlightEvent> events;  // in time order, at most one of each kind
  std::optional<double> drogue_descent_mps, main_descent_mps;

  const FlightEvent* find(FlightEventKind kind) const;
};

// "Lift-off", "Burnout", "Apogee", "Drogue", "Main", "Landing".
const char* event_label(FlightEventKind kind);
// "liftoff", "burnout", "apogee", "drogue", "main", "landing" (for JSON).
const char* event_key(FlightEventKind kind);

// The flight event a log's own event or state names, if any: "Apogee", "DROGUE",
// "Main deploy", "LANDED", "Liftoff"/"Launch"/"BOOST", "Burnout"/"COAST". Names that say
// nothing of these ("PAD", "ARMED", "Descent") give none.
std::optional<FlightEventKind> event_kind_of(const std::string& log_name);

// The flight's events and descent rates; `logged` are the log's own events (empty for
// a data-point file). An empty flight has none.
FlightEvents find_flight_events(const FlightData& data, const std::vector<LogEvent>& logged = {});

}  // namespace orvplot
