// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft-cli run: opens a simulation file as the window opens it (with the boxes and
// constants given typed in), flies it as Calc flies it with the flight core (load_flight,
// fly), and prints the results, the panels and the messages as one JSON object.
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/dispatch.h"
#include "common/errors.h"
#include "common/fault_report.h"
#include "common/files.h"
#include "common/forms.h"
#include "common/scripted_platform.h"
#include "common/text.h"
#include "zeniloft/cli/json_out.h"
#include "zeniloft/cli/recovery_options.h"
#include "zeniloft/cli/session.h"
#include "zeniloft/core/flight/data_point_file.h"
#include "zeniloft/core/flight/data_point_report.h"
#include "zeniloft/core/flight/descent.h"
#include "zeniloft/core/flight/load_flight.h"
#include "zeniloft/core/flight/maincalc.h"
#include "zeniloft/core/flight/result_captions.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/graph_area.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/properties_form.h"
#include "zeniloft/window/refresh_inputs.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {

namespace {

struct RunOptions {
  std::string file;
  bool data_points = false;
  std::optional<std::string> const_gas, const_mach, const_g;
  std::vector<std::pair<std::string, std::string>> sets;  // control name, text; in order
  std::optional<std::string> save_as;
  cli::RecoveryOptions recovery;
};

constexpr const char* kUsage =
    "usage: zeniloft-cli run FILE.ZNL [--data-points] [--const-gas X] [--const-mach X] [--const-g "
    "X]\n"
    "                        [--set CONTROL=TEXT ...] [--save-as OUT.ZNL]\n"
    "                        (recovery options: see --help)\n";

// Parses the arguments; returns an error text for a usage error.
std::optional<std::string> parse(const std::vector<std::string>& args, RunOptions& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::optional<std::string>* constant = nullptr;
    if (std::string bad; cli::take_recovery_option(args, i, o.recovery, bad)) {
      if (!bad.empty()) return bad;
      continue;
    }
    if (a == "--data-points") {
      o.data_points = true;
      continue;
    }
    if (a == "--const-gas") constant = &o.const_gas;
    if (a == "--const-mach") constant = &o.const_mach;
    if (a == "--const-g") constant = &o.const_g;
    if (constant != nullptr) {
      if (i + 1 >= args.size()) return a + " needs a value";
      const std::string& v = args[++i];
      if (!cli::is_box_number(v))
        return a + " takes a plain number such as 1.225, not \"" + v + "\"";
      *constant = v;
      continue;
    }
    if (a == "--set" || a == "--save-as") {
      if (i + 1 >= args.size()) return a + " needs a value";
      const std::string& v = args[++i];
      if (a == "--save-as") {
        if (v.empty()) return std::string("--save-as needs a file name");
        o.save_as = v;
        continue;
      }
      const std::size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) return "--set takes CONTROL=TEXT, not \"" + v + "\"";
      o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
      continue;
    }
    if (a.size() > 1 && a[0] == '-') return "unknown option " + a;
    if (!o.file.empty()) return "only one simulation file can be run";
    o.file = a;
  }
  if (o.file.empty()) return std::string("no simulation file given");
  if (o.save_as) return cli::save_as_problem(*o.save_as, o.file);
  return std::nullopt;
}

// The user opens the properties dialog, types the constants and closes it.
void type_constants(Program& program, const RunOptions& o) {
  if (!o.const_gas && !o.const_mach && !o.const_g) return;
  State& st = program.state;
  PropertiesForm& d = program.props;
  try {
    clear_graph(program);
    gather_inputs(program);
    propform_activate(d, st);
    if (o.const_gas) d.const_gas.text = *o.const_gas;
    if (o.const_mach) d.const_mach.text = *o.const_mach;
    if (o.const_g) d.const_g.text = *o.const_g;
    st.modified = 1;  // keys were pressed in the dialog
    if (int error = propform_close(d, st)) common::raise(error);
    show_burn_arrangement(program);
    refresh_inputs(program);
  } catch (const common::RuntimeError& e) {
    common::report_fault(program.platform, e.number(), "Properties Error");
  }
}

// The panels' texts as a JSON object, in the order of kResultPanels.
std::string panels_json(const ResultCaptions& captions) {
  std::string json = "{";
  for (const PanelCaption& p : kResultPanels) {
    if (json.size() > 1) json += ", ";
    json +=
        std::string("\"") + p.name + "\": " + cli::json_string((captions.*p.caption).value_or(""));
  }
  return json + "}";
}

// What Calc leaves behind: the figures the state keeps, the panels, how it ended.
struct Calc {
  bool completed = false;
  int error = 0;
  PassResults kept;     // the last completed pass's 32-bit figures
  PassResults display;  // burnout altitude and rod velocity, reached even by a failed pass
  ResultCaptions panels;
  DescentResults descent;  // flown when the program has a recovery device
};

// Calc on the inputs the window holds: gathered as Calc gathers them, set up by the
// core from the motor files of the start-up directory and flown, the data-point file
// written when asked, then color.set and the graph program as Calc hands them over.
Calc calc(Program& program, bool data_points) {
  State& st = program.state;
  Calc c;
  try {
    gather_inputs(program);
  } catch (const common::RuntimeError& e) {
    common::report_fault(program.platform, e.number(), "Setup Calc");
    return c;
  }
  const std::optional<FlightSetup> setup =
      load_gathered_flight(st.sim, st.start_dir, program.report, cli::flight_constants(st));
  if (!setup) return c;
  // A motor found by its designation keeps the record number it was found at.
  for (int b = 0; b <= setup->last_burn; ++b)
    if (setup->burn[b].record_number > 0)
      st.sim.recnum[b] = static_cast<int16_t>(setup->burn[b].record_number);

  cli::MessageReport report(program.platform);
  const bool descends = program.recovery.active();
  FlightResults r;
  if (data_points) {
    DataPointWriter writer(report,
                           common::join_path(common::trim(st.start_dir), kDataPointFileName),
                           data_point_title_line(st.sim_title, program.main.comments.text),
                           data_point_settings_line(st.resolution, st.units));
    r = descends ? fly_with_descent(*setup, program.recovery, writer, c.descent, &writer)
                 : fly(*setup, writer);
  } else {
    r = descends ? fly_with_descent(*setup, program.recovery, report, c.descent)
                 : fly(*setup, report);
  }
  if (!r.coarse.completed) {
    c.error = r.coarse.error;
    return c;
  }
  c.kept = r.coarse;
  c.display = r.display;
  if (r.display.completed) {
    c.kept = r.display;
    c.panels = result_captions(r.display, st.units, st.const_mach, st.const_g);
  } else {
    c.error = r.display.error;
  }
  c.completed = r.display.completed;
  if (!data_points) return c;
  try {
    hand_over_to_graph(program);
  } catch (const common::RuntimeError& e) {
    common::report_fault(program.platform, e.number(), "Setup Calc");
    c.completed = false;
  }
  return c;
}

}  // namespace

int run_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  RunOptions o;
  if (std::optional<std::string> problem = parse(args, o)) {
    err << "zeniloft-cli run: " << *problem << "\n" << kUsage;
    return 2;
  }
  if (std::optional<std::string> problem = cli::unreadable(o.file)) {
    err << "zeniloft-cli run: cannot read " << o.file << ": " << *problem << "\n";
    return 2;
  }

  cli::Session session;
  common::ScriptedPlatform& platform = session.platform;
  Program& program = session.program;
  session.start(o.file);
  MainForm& f = program.main;
  if (o.data_points) f.menuoutput.checked = true;

  const bool opened = session.open(o.file);
  Calc c;
  std::optional<bool> saved;
  if (opened) {
    for (const auto& [name, text] : o.sets) {
      if (std::optional<std::string> problem = cli::type_into_box(program, platform, name, text)) {
        err << "zeniloft-cli run: --set: " << *problem << "\n";
        return 2;
      }
    }
    type_constants(program, o);
    if (std::optional<std::string> bad =
            cli::apply_recovery_options(o.recovery, program.recovery)) {
      err << "zeniloft-cli run: " << *bad << "\n";
      return 2;
    }
    // Calc is pressed only when the window would let it be pressed.
    // A fault after the flight itself ended (color.set not written, the graph program
    // not started) fails the run as well: nothing the run reported is ignored.
    if (f.button_calc.enabled) c = calc(program, o.data_points);
    if (o.save_as) {
      saved = session.save_as(*o.save_as);
    }
  }

  std::ostringstream json;
  const bool completed = c.completed;
  json << "{\"completed\": " << (completed ? "true" : "false") << ", \"calc_error\": " << c.error
       << ", \"max_alt_m\": " << cli::json_real(c.kept.max_alt_m)
       << ", \"max_vel_mps\": " << cli::json_real(c.kept.max_vel_mps)
       << ", \"max_acc_mps2\": " << cli::json_real(c.kept.max_acc_mps2)
       << ", \"min_acc_mps2\": " << cli::json_real(c.kept.min_acc_mps2)
       << ", \"flight_time\": " << cli::json_real(c.kept.flight_time)
       << ", \"max_drag_n\": " << cli::json_real(c.kept.max_drag_n)
       << ", \"lrod_vel_mps\": " << cli::json_real(c.display.rod_velocity)
       << ", \"burnout_alt\": " << cli::json_real(c.display.burnout_altitude)
       << ", \"panels\": " << panels_json(c.panels);
  if (program.recovery.active()) json << ", \"descent\": " << cli::descent_json(c.descent);
  if (o.save_as) json << ", \"saved\": " << (saved.value_or(false) ? "true" : "false");
  json << ", \"messages\": " << cli::json_messages(platform) << "}\n";
  out << json.str();
  return completed && saved.value_or(true) ? 0 : 1;
}

}  // namespace zeniloft
