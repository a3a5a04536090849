// SPDX-License-Identifier: GPL-3.0-or-later
// The data-point file as one more listener of a display pass: it passes every call on
// to the report it wraps and writes the steps to the file, so the pass itself opens
// no file.
#pragma once

#include <limits>
#include <string>
#include <utility>

#include "zeniloft/core/flight/data_point_file.h"
#include "zeniloft/core/flight/flight_report.h"

namespace zeniloft {

class DataPointWriter : public FlightReport {
 public:
  // The file is started at `path` once the pass has its scales (a pass that cannot be
  // shown writes nothing), written step by step and closed at the end. A fault keeps
  // the whole lines written so far, then goes on to `inner`.
  DataPointWriter(FlightReport& inner, std::string path, std::string title_line,
                  std::string settings_line)
      : inner_(inner),
        path_(std::move(path)),
        title_(std::move(title_line)),
        settings_(std::move(settings_line)) {}

  void fault(const common::Fault& f) override {
    out_.abandon();
    inner_.fault(f);
  }
  void between_steps() override { inner_.between_steps(); }
  void display_begins() override { inner_.display_begins(); }
  void display_scaled(const GraphScales& scales) override {
    inner_.display_scaled(scales);
    out_.open(path_, title_, settings_);
  }
  void burn_bar(int burn, double ignition, double t) override {
    inner_.burn_bar(burn, ignition, t);
  }
  void speed_of_sound(double const_mach) override { inner_.speed_of_sound(const_mach); }
  void step(const FlightStep& p) override {
    inner_.step(p);
    if (out_.is_open() && p.t <= file_end_) out_.write_point(p.t, p.h, p.v, p.a, p.m);
  }
  // A flight that goes on past the pass (its descent): the file takes the pass's steps
  // up to `t` only, then the points given here, before the results close it.
  void end_file_at(double t) { file_end_ = t; }
  void write_file_point(const FlightStep& p) {
    if (out_.is_open()) out_.write_point(p.t, p.h, p.v, p.a, p.m);
  }
  void results(const PassResults& r) override {
    inner_.results(r);
    out_.close();
  }

 private:
  FlightReport& inner_;
  std::string path_, title_, settings_;
  DataPointFile out_;
  double file_end_ = std::numeric_limits<double>::infinity();
};

}  // namespace zeniloft
