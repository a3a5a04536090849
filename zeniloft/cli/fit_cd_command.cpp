// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft-cli fit-cd: opens a simulation file, finds the drag coefficient with which
// the flight reaches an apogee measured in flight, types it into the burn's Cd box and
// presses Calc as a user would, saves the result as a new file when asked, and prints
// the Cd, the apogee and the messages as one JSON object.
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "common/report.h"
#include "common/text.h"
#include "zeniloft/cli/json_out.h"
#include "zeniloft/cli/session.h"
#include "zeniloft/core/flight/cd_fit.h"
#include "zeniloft/core/flight/load_flight.h"
#include "zeniloft/core/units/units.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/run_driver.h"

namespace zeniloft {

namespace {

constexpr const char* kFitUsage =
    "usage: zeniloft-cli fit-cd FILE.ZNL --apogee VALUE --unit m|ft [--burn 1|2|3] [--save-as "
    "OUT.ZNL]\n";
constexpr const char* kFitTitle = "Fit Cd";
// The Cd printed and typed into the box: five decimals move no apogee measurably.
constexpr int kCdDecimals = 5;

struct FitOptions {
  std::string file;
  std::string apogee;  // as given
  double measured_m = 0.0;
  bool feet = false;
  bool unit_given = false;
  int burn = -1;  // 0-based; -1 the default
  std::optional<std::string> save_as;
};

std::optional<std::string> parse(const std::vector<std::string>& args, FitOptions& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool takes_value = a == "--apogee" || a == "--unit" || a == "--burn" || a == "--save-as";
    if (takes_value && i + 1 >= args.size()) return a + " needs a value";
    if (a == "--apogee") {
      o.apogee = args[++i];
      if (!cli::is_box_number(o.apogee))
        return "--apogee takes a plain number such as 152.4, not \"" + o.apogee + "\"";
    } else if (a == "--unit") {
      const std::string& v = args[++i];
      if (v != "m" && v != "ft") return "--unit takes m or ft, not \"" + v + "\"";
      o.feet = v == "ft";
      o.unit_given = true;
    } else if (a == "--burn") {
      const std::string& v = args[++i];
      if (v != "1" && v != "2" && v != "3") return "--burn takes 1, 2 or 3, not \"" + v + "\"";
      o.burn = v[0] - '1';
    } else if (a == "--save-as") {
      o.save_as = args[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      return "unknown option " + a;
    } else if (!o.file.empty()) {
      return "only one simulation file can be fitted";
    } else {
      o.file = a;
    }
  }
  if (o.file.empty()) return std::string("no simulation file given");
  if (o.apogee.empty()) return std::string("--apogee is needed");
  // Metres or feet are never guessed: a wrong guess is a Cd that is badly wrong.
  if (!o.unit_given) return std::string("--unit is needed");
  // A plain number (checked above) beyond a double's range is not above 0 either.
  o.measured_m = common::parse_double(o.apogee).value_or(0.0) * (o.feet ? kMetersPerFoot : 1.0);
  if (!(o.measured_m > 0.0) || !std::isfinite(o.measured_m))
    return std::string("--apogee must be above 0");
  if (o.measured_m > kHighestMeasuredApogeeM)
    return "--apogee " + o.apogee + (o.feet ? " ft" : " m") +
           " is beyond any model rocket's reach: the highest apogee taken is 1000 km "
           "(3280840 ft)";
  if (o.save_as) return cli::save_as_problem(*o.save_as, o.file);
  return std::nullopt;
}

std::string meters(double m) { return common::fixed_text(m, 1) + " m"; }

std::string burn_name(int burn) { return "burn " + std::to_string(burn + 1); }

// What the fit found, in words, for the messages.
std::vector<std::string> notes(const CdFit& fit, double measured_m) {
  std::vector<std::string> n;
  if (fit.cd_burn != fit.burn)
    n.push_back("Burn " + std::to_string(fit.burn + 1) + " flies in burn 1's airframe: " +
                burn_name(fit.cd_burn) + "'s Cd is the one fitted.");
  switch (fit.outcome) {
    case CdFitOutcome::too_high:
      n.push_back("Even Cd " + cli::json_real(kSmallestFitCd) +
                  " stays below the measured apogee of " + meters(measured_m) +
                  ": the nearest reachable apogee is " + meters(fit.apogee_m) +
                  ". Check the weights, the motors and the measured apogee's unit.");
      break;
    case CdFitOutcome::too_low:
      n.push_back("Even Cd " + cli::json_real(kLargestFitCd) +
                  " stays above the measured apogee of " + meters(measured_m) +
                  ": the nearest reachable apogee is " + meters(fit.apogee_m) + ".");
      break;
    case CdFitOutcome::cannot_run:
      n.push_back(fit.flew ? "The flight cannot run with every Cd: the nearest apogee flown is " +
                                 meters(fit.apogee_m) + " with Cd " +
                                 cli::json_real(static_cast<float>(fit.cd)) + "."
                           : std::string("The flight cannot run, so no Cd can be fitted."));
      break;
    case CdFitOutcome::fitted:
    case CdFitOutcome::no_motor:
      break;
  }
  if (fit.outcome == CdFitOutcome::fitted && fit.lower_stage) {
    const double drop = std::fabs(fit.apogee_drop_per_hundredth_m);
    n.push_back("The fit is ill-conditioned: " + burn_name(fit.cd_burn) +
                "'s stage drops off before apogee, and 0.01 of its Cd moves the apogee by only " +
                common::fixed_text(drop, 2) + " m (" +
                common::fixed_text(100.0 * drop / measured_m, 3) +
                " %). A small error in the measured apogee moves this Cd a lot.");
  }
  return n;
}

// The fit on the flight the opened file describes, set up by the core from its record
// and the motor files of its folder as Calc would fly it, with the window's constants.
CdFit fit_opened_file(Program& program, int burn, double measured_m) {
  const State& st = program.state;
  CdFit fit;
  int last_burn = 0;
  for (int b = 0; b < 3; ++b)
    if (!common::trim(st.sim.motor_name[b]).empty()) last_burn = b;
  const BurnMode mode =
      burn_mode_of(st.sim.burn_mode >= 1 && st.sim.burn_mode <= 3 ? st.sim.burn_mode : 1);
  fit.burn = burn < 0 ? apogee_burn_of(mode, last_burn) : burn;
  if (fit.burn < 0 || fit.burn > last_burn || common::trim(st.sim.motor_name[fit.burn]).empty()) {
    fit.outcome = CdFitOutcome::no_motor;
    return fit;
  }
  const std::optional<FlightSetup> setup =
      load_flight(st.sim, st.start_dir, program.report, cli::flight_constants(st));
  if (!setup) return fit;
  return fit_cd(*setup, fit.burn, measured_m, program.report);
}

}  // namespace

int fit_cd_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  FitOptions o;
  if (std::optional<std::string> problem = parse(args, o)) {
    err << "zeniloft-cli fit-cd: " << *problem << "\n" << kFitUsage;
    return 2;
  }
  if (std::optional<std::string> problem = cli::unreadable(o.file)) {
    err << "zeniloft-cli fit-cd: cannot read " << o.file << ": " << *problem << "\n";
    return 2;
  }

  cli::Session session;
  Program& program = session.program;
  session.start(o.file);
  CdFit fit;
  // The fit flies only when the window would let Calc be pressed.
  if (session.open(o.file) && program.main.button_calc.enabled)
    fit = fit_opened_file(program, o.burn, o.measured_m);
  if (fit.outcome == CdFitOutcome::no_motor) {
    err << "zeniloft-cli fit-cd: " << burn_name(fit.burn) << " has no motor in " << o.file << "\n";
    return 2;
  }

  std::vector<std::string> own = notes(fit, o.measured_m);
  std::string cd_text = fit.flew ? common::fixed_text(fit.cd, kCdDecimals) : "null";
  double apogee_m = fit.apogee_m;
  int runs = fit.runs;
  bool ok = false;
  std::optional<bool> saved;
  if (fit.outcome == CdFitOutcome::fitted) {
    // The user types the Cd found into the burn's box and presses Calc: the apogee
    // reported is the one the window shows, with the Cd a saved file keeps.
    const std::string box = "stage_cd(" + std::to_string(fit.cd_burn) + ")";
    if (std::optional<std::string> problem =
            cli::type_into_box(program, session.platform, box, cd_text)) {
      own.push_back("The Cd found cannot be typed into the window: " + *problem);
    } else {
      ++runs;
      ok = setup_calc(program) == RunOutcome::completed;
      if (ok) apogee_m = program.state.max_alt_m;
      // The apogee may jump across the measured one between two neighbouring Cd values:
      // the nearest is then reported, but it is no fit.
      const double tolerance = std::max(kFitMeters, kFitFraction * o.measured_m);
      if (ok && std::fabs(apogee_m - o.measured_m) > tolerance) {
        ok = false;
        own.push_back("No Cd flies closer to the measured apogee of " + meters(o.measured_m) +
                      " than " + meters(apogee_m) + ".");
      }
    }
  }
  if (o.save_as) {
    if (ok) {
      saved = session.save_as(*o.save_as);
    } else {
      saved = false;
      own.push_back("Nothing was saved: no Cd was fitted.");
    }
  }

  std::vector<common::Fault> messages;
  for (const auto& m : session.platform.messages)
    messages.push_back(common::Fault{0, m.text, m.title});
  for (const std::string& text : own) messages.push_back(common::Fault{0, text, kFitTitle});
  std::string json =
      "{\"cd\": " + cd_text + ", \"apogee_m\": " +
      (fit.flew ? cli::json_real(static_cast<float>(apogee_m)) : std::string("null")) +
      ", \"runs\": " + std::to_string(runs) + ", \"burn\": " + std::to_string(fit.cd_burn + 1);
  if (saved) json += std::string(", \"saved\": ") + (*saved ? "true" : "false");
  json += ", \"messages\": " + cli::json_messages(messages) + "}\n";
  out << json;
  return ok && saved.value_or(true) ? 0 : 1;
}

}  // namespace zeniloft
