// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/flight_set.h"

#include <algorithm>
#include <utility>

namespace orvplot {
namespace {

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Tries the plain name, then the name with the detail, then numbers from 2. With "A" taken and
// detail "a.txt" the result is "A (a.txt)", and if that is taken too, "A (a.txt) 2". The loop ends
// because the list of taken names is finite.
std::string distinct_name(const std::string& wanted, const std::vector<std::string>& taken,
                          const std::string& detail) {
  if (!contains(taken, wanted)) return wanted;
  const std::string base = detail.empty() ? wanted : wanted + " (" + detail + ")";
  if (!contains(taken, base)) return base;
  for (int n = 2;; ++n) {
    const std::string numbered = base + " " + std::to_string(n);
    if (!contains(taken, numbered)) return numbered;
  }
}

// The number goes inside the brackets: "X (reference)", then "X (reference 2)".
std::string reference_name(const std::string& source, const std::vector<std::string>& taken) {
  const std::string first = source + " (reference)";
  if (!contains(taken, first)) return first;
  for (int n = 2;; ++n) {
    const std::string numbered = source + " (reference " + std::to_string(n) + ")";
    if (!contains(taken, numbered)) return numbered;
  }
}

// make_ may be empty, and make() then builds a plain SetFlight; simulation_name_ has no such
// fallback and must be callable once name_flights meets a simulation.
FlightSet::FlightSet(SimulationName simulation_name, MakeFlight make)
    : simulation_name_(std::move(simulation_name)), make_(std::move(make)) {}

std::unique_ptr<SetFlight> FlightSet::make() const {
  return make_ ? make_() : std::make_unique<SetFlight>();
}

// Replaces all flights but the references. These are moved out before the clear, which would
// otherwise destroy them, and go back in their old order behind the new file, which therefore has
// index 0.
std::size_t FlightSet::open(const std::string& path, const std::string& file_name) {
  std::vector<std::unique_ptr<SetFlight>> kept;
  for (auto& f : flights_)
    if (f->kind == FlightKind::kReference) kept.push_back(std::move(f));
  flights_.clear();
  add(FlightKind::kSimulation, path, file_name);
  for (auto& f : kept) flights_.push_back(std::move(f));
  return 0;
}

// The flight has only its file name as a name until name_flights runs, and its data comes
// separately through set_data.
std::size_t FlightSet::add(FlightKind kind, const std::string& path, const std::string& file_name) {
  auto flight = make();
  flight->kind = kind;
  flight->path = path;
  flight->file_name = file_name;
  flight->name = file_name;
  return adopt(std::move(flight));
}

std::size_t FlightSet::adopt(std::unique_ptr<SetFlight> flight) {
  flights_.push_back(std::move(flight));
  return flights_.size() - 1;
}

// An index past the end is ignored. Flights behind the removed one move down by one, so indices
// held elsewhere go stale.
void FlightSet::remove(std::size_t index) {
  if (index >= flights_.size()) return;
  flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(index));
}

// The kind must be set before this call, since only a log gets event markers. The data is stored
// first because both finders read it.
void SetFlight::set_data(FlightData read, std::vector<LogEvent> logged) {
  data = std::move(read);
  log_events = std::move(logged);
  markers = find_markers(data);
  events = find_flight_events(data, log_events);
  // Stopping on empty times also protects the index step below, which would otherwise go below
  // zero.
  if (kind != FlightKind::kLog || data.t.empty()) return;
  for (const LogEvent& e : log_events) {
    // Finds the nearest sample, which needs times in ascending order. For samples at 0.0, 0.1 and
    // 0.2 and an event at 0.14, lower_bound gives index 2, and the step back gives 1, as 0.04 is
    // less than 0.06. A tie goes to the earlier sample, an event after the end to the last.
    auto it = std::lower_bound(data.t.begin(), data.t.end(), e.t_s);
    std::size_t i = static_cast<std::size_t>(it - data.t.begin());
    if (i == data.t.size() || (i > 0 && e.t_s - data.t[i - 1] <= data.t[i] - e.t_s)) --i;
    markers.push_back({MarkerKind::kEvent, i, e.name});
  }
  // The apogee has its marker already.
  for (const FlightEvent& e : events.events)
    if (!e.from_log && e.kind != FlightEventKind::kApogee)
      markers.push_back({MarkerKind::kEvent, e.index, event_label(e.kind)});
}

// Names are not refreshed here: a simulation's name follows its new title only after name_flights.
void FlightSet::set_data(std::size_t index, FlightData data, std::vector<LogEvent> logged) {
  at(index).set_data(std::move(data), std::move(logged));
}

// Copies the data and what was derived from it, so the reference survives when open drops its
// source. The path and file name are not copied.
bool FlightSet::keep_reference() {
  const SetFlight* source = primary_file();
  if (!source || source->data.empty()) return false;
  auto copy = make();
  copy->kind = FlightKind::kReference;
  copy->data = source->data;
  copy->markers = source->markers;
  copy->log_events = source->log_events;
  copy->events = source->events;
  std::vector<std::string> taken;
  for (const auto& f : flights_) taken.push_back(f->name);
  copy->name = reference_name(source->name, taken);
  flights_.push_back(std::move(copy));
  return true;
}

// References are appended and open keeps their order, so the last one found is the newest.
const SetFlight* FlightSet::newest_reference() const {
  const SetFlight* kept = nullptr;
  for (const auto& f : flights_)
    if (f->kind == FlightKind::kReference) kept = f.get();
  return kept;
}

const SetFlight* FlightSet::primary_file() const {
  for (const auto& f : flights_)
    if (f->kind != FlightKind::kReference) return f.get();
  return nullptr;
}

// Names of logs and references are collected first, so a simulation gives way to them wherever it
// stands in the set. Among simulations the earlier one keeps the plain name. Their old names are
// not collected, so running this again does not make a flight collide with itself.
void FlightSet::name_flights() {
  std::vector<std::string> taken;
  for (const auto& f : flights_)
    if (f->kind != FlightKind::kSimulation) taken.push_back(f->name);
  for (auto& f : flights_) {
    if (f->kind != FlightKind::kSimulation) continue;
    f->name = distinct_name(simulation_name_(f->data.title, f->file_name), taken, f->file_name);
    taken.push_back(f->name);
  }
}

// Flights without data get a row too, marked by the last field, so rows and flights share the same
// indices.
std::vector<ComparisonFigures> FlightSet::comparison() const {
  std::vector<ComparisonFigures> rows;
  for (const auto& f : flights_)
    rows.push_back({f->name, flight_stats(f->data, f->log_events), !f->data.empty()});
  return rows;
}

}  // namespace orvplot
