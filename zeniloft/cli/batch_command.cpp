// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft-cli batch: opens a simulation file, chooses a batch mode, the burn and the
// range as a user would in the batch panel, flies the batch as Go flies it, as a loop
// of flights of the flight core (load_gathered_flight, fly), and prints the report, the
// result table, the chart's maximum and the messages as one JSON object.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/dispatch.h"
#include "common/errors.h"
#include "common/fault_report.h"
#include "common/format.h"
#include "common/forms.h"
#include "common/record.h"
#include "common/text.h"
#include "zeniloft/batch/batch_chart.h"
#include "zeniloft/batch/batch_entries.h"
#include "zeniloft/batch/batch_modes.h"
#include "zeniloft/batch/batch_report.h"
#include "zeniloft/batch/batch_run.h"
#include "zeniloft/cli/json_out.h"
#include "zeniloft/cli/session.h"
#include "zeniloft/core/flight/load_flight.h"
#include "zeniloft/core/flight/maincalc.h"
#include "zeniloft/core/flight/result_captions.h"
#include "zeniloft/window/batch_list.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {

namespace {

constexpr const char* kBatchUsage =
    "usage: zeniloft-cli batch FILE.ZNL --mode cd|weight|motor [--burn 1|2|3] [--vary "
    "25|50|LOW,HIGH] "
    "[--list FILE]\n";
constexpr int kReportHeadLines = 7;

struct BatchOptions {
  std::string file;
  BatchMode mode = BatchMode::normal;
  int burn = 1;
  std::string vary;       // "25", "50" or empty
  std::string low, high;  // typed into the range boxes when given
  std::optional<std::string> list;
};

std::optional<std::string> parse(const std::vector<std::string>& args, BatchOptions& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool takes_value = a == "--mode" || a == "--burn" || a == "--vary" || a == "--list";
    if (takes_value && i + 1 >= args.size()) return a + " needs a value";
    if (a == "--mode") {
      const std::string& v = args[++i];
      if (v == "cd")
        o.mode = BatchMode::cd;
      else if (v == "weight")
        o.mode = BatchMode::weight;
      else if (v == "motor")
        o.mode = BatchMode::motor;
      else
        return "--mode takes cd, weight or motor, not \"" + v + "\"";
    } else if (a == "--burn") {
      const std::string& v = args[++i];
      if (v != "1" && v != "2" && v != "3") return "--burn takes 1, 2 or 3, not \"" + v + "\"";
      o.burn = v[0] - '0';
    } else if (a == "--vary") {
      const std::string& v = args[++i];
      const std::size_t comma = v.find(',');
      if (v == "25" || v == "50") {
        o.vary = v;
      } else if (comma != std::string::npos && cli::is_box_number(v.substr(0, comma)) &&
                 cli::is_box_number(v.substr(comma + 1))) {
        o.low = v.substr(0, comma);
        o.high = v.substr(comma + 1);
      } else {
        return "--vary takes 25, 50 or LOW,HIGH with plain numbers, not \"" + v + "\"";
      }
    } else if (a == "--list") {
      o.list = args[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      return "unknown option " + a;
    } else if (!o.file.empty()) {
      return "only one simulation file can be run";
    } else {
      o.file = a;
    }
  }
  if (o.file.empty()) return std::string("no simulation file given");
  if (o.mode == BatchMode::normal) return std::string("--mode is needed");
  if (o.mode == BatchMode::motor && (!o.vary.empty() || !o.low.empty()))
    return std::string("--vary belongs to the cd and weight modes");
  return std::nullopt;
}

// The user's choices in the batch panel. False when Go cannot be pressed.
bool choose(Program& program, const BatchOptions& o) {
  MainForm& f = program.main;
  BatchPanel& p = f.batch;
  common::MenuItem& command = o.mode == BatchMode::cd       ? f.menucdmode
                              : o.mode == BatchMode::weight ? f.menuweightmode
                                                            : f.menumotormode;
  common::dispatch::choose_menu(command);
  if (current_mode(program) != o.mode) return false;

  // A burn the mode leaves disabled cannot be chosen: Burn 1 stays selected.
  common::OptionButton* burns[3] = {&p.Opt_burn1, &p.Opt_burn2, &p.Opt_burn3};
  common::dispatch::click(f, *burns[o.burn - 1]);
  if (o.vary == "25") common::dispatch::click(f, p.opt_vary1);
  if (o.vary == "50") common::dispatch::click(f, p.Opt_vary2);
  if (!o.low.empty()) {
    common::dispatch::focus(f, p.owgt_low);
    common::dispatch::type_text(f, p.owgt_low, o.low);
    common::dispatch::focus(f, p.owgt_high);
    common::dispatch::type_text(f, p.owgt_high, o.high);
  }
  return p.button_go.enabled && p.button_go.visible;
}

// What a batch leaves behind: the report, the table, the range it flew.
struct Batch {
  std::vector<std::string> report;
  BatchRows rows{};
  std::string low, high;
};

// Go as the window goes: the inputs gathered once, then per simulation the varied input
// put into a copy of the record, the flight set up from it and the motor files of the
// start-up directory and flown, and a report row from the panels it shows; the table
// in the units the chart shows. Faults of its own are reported as "Batch Sim".
BatchOutcome go(Program& program, BatchMode mode, Batch& batch) {
  constexpr int kRangeSteps = 10;  // eleven simulations from low to high
  State& st = program.state;
  MainForm& f = program.main;
  BatchPanel& p = f.batch;
  if (mode == BatchMode::motor && p.testlist.list_count() > kMaxBatchMotors) {
    show_batch_list_full(program);
    return BatchOutcome::refused;
  }
  const int burn = p.Opt_burn2.value ? 1 : p.Opt_burn3.value ? 2 : 0;
  try {
    gather_inputs(program);
    const SimRecord gathered = st.sim;
    // The list as it stood at Go, and the motor file its record numbers refer to.
    const std::vector<std::string>& entries = p.testlist.items;
    const std::string batch_motor_file = f.motorfile.caption;
    int n = kRangeSteps;
    std::vector<float> vary(kRangeSteps + 1, 0.0f);
    if (mode == BatchMode::motor) {
      n = static_cast<int>(entries.size()) - 1;
    } else {
      const double w =
          (mode == BatchMode::weight ? gathered.stage_weight : gathered.stage_cd)[burn];
      double low = 0.0, high = 0.0;
      if (!batch_range(p, w, low, high)) return BatchOutcome::empty_range;
      const double step = common::checked_div(high - low, kRangeSteps);
      for (int k = 0; k <= kRangeSteps; ++k) vary[k] = common::to_single(low + k * step);
      batch.low = common::format_number(low, "0.00");
      batch.high = common::format_number(high, "0.00");
    }
    batch.report = report_head(st.version_number, mode, st.sim_path, today(),
                               desc_line(mode, burn, f), f.comments.text);

    cli::MessageReport report(program.platform);
    const FlightConstants constants = cli::flight_constants(st);
    // The panels keep their text when a flight shows none: Open left them empty.
    ResultCaptions shown;
    for (const PanelCaption& panel : kResultPanels) shown.*panel.caption = "";
    for (int k = 0; k <= n; ++k) {
      SimRecord sim = gathered;
      std::string label;
      if (mode == BatchMode::motor) {
        const std::string& entry = entries[static_cast<std::size_t>(k)];
        sim.motor_name[burn] = entry_designation(entry);
        sim.motor_file[burn] = batch_motor_file;
        sim.recnum[burn] = static_cast<int16_t>(entry_record_number(entry));
        label = entry_row_label(entry);
      } else {
        (mode == BatchMode::weight ? sim.stage_weight : sim.stage_cd)[burn] = vary[k];
        label = vary_row_label(mode, vary[k], f.wgt_label[4].caption);
      }
      const std::optional<FlightSetup> setup =
          load_gathered_flight(sim, st.start_dir, program.report, constants);
      if (!setup) return BatchOutcome::stopped;
      const FlightResults r = fly(*setup, report);
      if (!r.coarse.completed) return BatchOutcome::stopped;
      // A display pass that fails keeps the first pass's figures and the panels' texts.
      const PassResults& kept = r.display.completed ? r.display : r.coarse;
      if (r.display.completed) {
        const ResultCaptions c = result_captions(r.display, st.units, constants.mach, constants.g);
        for (const PanelCaption& panel : kResultPanels)
          if (c.*panel.caption) shown.*panel.caption = c.*panel.caption;
      }
      batch.report.push_back(
          report_row(label, *shown.max_vel, *shown.max_acc, *shown.max_alt, *shown.rec_delay));
      if (mode == BatchMode::cd) label = "Cd " + common::trim(label);
      BatchResult& row = batch.rows[static_cast<std::size_t>(k)];
      row.value =
          common::to_single(common::text_to_number(common::format_number(kept.max_alt_m, "#.#")));
      row.label = common::trim(label).substr(0, 10);
    }
    chart_rows_in_shown_units(batch.rows, st.units);
    return BatchOutcome::completed;
  } catch (const common::RuntimeError& e) {
    common::report_fault(program.platform, e.number(), "Batch Sim");
    return BatchOutcome::stopped;
  }
}

}  // namespace

int batch_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  BatchOptions o;
  if (std::optional<std::string> problem = parse(args, o)) {
    err << "zeniloft-cli batch: " << *problem << "\n" << kBatchUsage;
    return 2;
  }
  for (const std::string* file : {&o.file, o.list ? &*o.list : nullptr}) {
    if (file == nullptr) continue;
    if (std::optional<std::string> problem = cli::unreadable(*file)) {
      err << "zeniloft-cli batch: cannot read " << *file << ": " << *problem << "\n";
      return 2;
    }
  }

  cli::Session session;
  Program& program = session.program;
  session.start(o.file, [&] { load_start_up_batch_list(program, o.list.value_or("")); });
  std::optional<BatchOutcome> outcome;
  Batch batch;
  const bool can_go = session.open(o.file) && choose(program, o);
  // Until Go writes them, the report and the range are what the panel shows.
  const BatchPanel& p = program.main.batch;
  batch.report = p.List1.items;
  batch.low = p.owgt_low.text;
  batch.high = p.owgt_high.text;
  if (can_go) outcome = go(program, o.mode, batch);
  const bool completed = outcome == BatchOutcome::completed;

  const std::vector<std::string>& report = batch.report;
  // The rows written are the report's rows under its head.
  const int rows = outcome ? std::max(0, static_cast<int>(report.size()) - kReportHeadLines) : 0;
  std::string json = "{\"report\": [";
  for (std::size_t i = 0; i < report.size(); ++i)
    json += (i == 0 ? "\n  " : ",\n  ") + cli::json_string(report[i]);
  json += "],\n \"batch_result\": [";
  for (int k = 0; k < rows; ++k) {
    const BatchResult& row = batch.rows[static_cast<std::size_t>(k)];
    std::string label = row.label.substr(0, 10);
    label.resize(10, ' ');  // the table's field: ten characters, blank padded
    json += (k == 0 ? "\n  " : ",\n  ") + std::string("{\"label\": ") + cli::json_string(label) +
            ", \"value\": " + cli::json_real(row.value) + "}";
  }
  const double chart_max = completed ? chart_maximum(batch.rows) : 0.0;
  json += "],\n \"chart_max\": " + cli::json_real(static_cast<float>(chart_max));
  json += ",\n \"tick_step\": " +
          cli::json_real(chart_max > 0.0 ? static_cast<float>(chart_scale_step(chart_max)) : 0.0f);
  json += ",\n \"range\": {\"low\": " + cli::json_string(batch.low) +
          ", \"high\": " + cli::json_string(batch.high) + "}";
  json += ",\n \"messages\": " + cli::json_messages(session.platform) + "}\n";
  out << json;
  return completed ? 0 : 1;
}

}  // namespace zeniloft
