// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft-cli run: opens a simulation file and presses Calc, exactly as the window
// would, and prints the results, the panels and the messages as one JSON object.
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
#include "zeniloft/cli/json_out.h"
#include "zeniloft/cli/recovery_options.h"
#include "zeniloft/cli/session.h"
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

std::string panel(const char* name, const common::Label& label) {
  return std::string("\"") + name + "\": " + cli::json_string(label.caption);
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
  State& st = program.state;
  MainForm& f = program.main;
  if (o.data_points) f.menuoutput.checked = true;

  const bool opened = session.open(o.file);
  bool completed = false;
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
    if (f.button_calc.enabled) completed = setup_calc(program) == RunOutcome::completed;
    if (o.save_as) {
      saved = session.save_as(*o.save_as);
    }
  }

  std::ostringstream json;
  json << "{\"completed\": " << (completed ? "true" : "false")
       << ", \"calc_error\": " << st.calc_error
       << ", \"max_alt_m\": " << cli::json_real(st.max_alt_m)
       << ", \"max_vel_mps\": " << cli::json_real(st.max_vel_mps)
       << ", \"max_acc_mps2\": " << cli::json_real(st.max_acc_mps2)
       << ", \"min_acc_mps2\": " << cli::json_real(st.min_acc_mps2)
       << ", \"flight_time\": " << cli::json_real(st.flight_time)
       << ", \"max_drag_n\": " << cli::json_real(st.max_drag_n)
       << ", \"lrod_vel_mps\": " << cli::json_real(st.lrod_vel_mps)
       << ", \"burnout_alt\": " << cli::json_real(st.burnout_alt) << ", \"panels\": {"
       << panel("max_alt", f.max_alt) << ", " << panel("max_vel", f.max_vel) << ", "
       << panel("max_acc", f.max_acc) << ", " << panel("time_peak", f.time_peak) << ", "
       << panel("burnout", f.burnout) << ", " << panel("lrod_vel", f.lrod_vel) << ", "
       << panel("rec_delay", f.rec_delay) << "}";
  if (program.recovery.active()) json << ", \"descent\": " << cli::descent_json(program.descent);
  if (o.save_as) json << ", \"saved\": " << (saved.value_or(false) ? "true" : "false");
  json << ", \"messages\": " << cli::json_messages(platform) << "}\n";
  out << json.str();
  return completed && saved.value_or(true) ? 0 : 1;
}

}  // namespace zeniloft
