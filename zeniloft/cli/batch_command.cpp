// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft-cli batch: opens a simulation file, chooses a batch mode, the burn and the
// range as a user would in the batch panel, presses Go and prints the report, the
// result table, the chart's maximum and the messages as one JSON object.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/dispatch.h"
#include "common/forms.h"
#include "zeniloft/batch/batch_chart.h"
#include "zeniloft/batch/batch_modes.h"
#include "zeniloft/batch/batch_run.h"
#include "zeniloft/cli/json_out.h"
#include "zeniloft/cli/session.h"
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

// The user's choices in the batch panel, then Go. Nothing when Go cannot be pressed.
std::optional<BatchOutcome> choose_and_go(Program& program, const BatchOptions& o) {
  MainForm& f = program.main;
  BatchPanel& p = f.batch;
  common::MenuItem& command = o.mode == BatchMode::cd       ? f.menucdmode
                              : o.mode == BatchMode::weight ? f.menuweightmode
                                                            : f.menumotormode;
  common::dispatch::choose_menu(command);
  if (current_mode(program) != o.mode) return std::nullopt;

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
  if (!p.button_go.enabled || !p.button_go.visible) return std::nullopt;
  return button_go_click(program);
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
  if (session.open(o.file)) outcome = choose_and_go(program, o);
  const bool completed = outcome == BatchOutcome::completed;

  const std::vector<std::string>& report = program.main.batch.List1.items;
  // The rows written are the report's rows under its head.
  const int rows = outcome ? std::max(0, static_cast<int>(report.size()) - kReportHeadLines) : 0;
  std::string json = "{\"report\": [";
  for (std::size_t i = 0; i < report.size(); ++i)
    json += (i == 0 ? "\n  " : ",\n  ") + cli::json_string(report[i]);
  json += "],\n \"batch_result\": [";
  for (int k = 0; k < rows; ++k) {
    const BatchResult& row = program.state.batch_result[static_cast<std::size_t>(k)];
    std::string label = row.label.substr(0, 10);
    label.resize(10, ' ');  // the table's field: ten characters, blank padded
    json += (k == 0 ? "\n  " : ",\n  ") + std::string("{\"label\": ") + cli::json_string(label) +
            ", \"value\": " + cli::json_real(row.value) + "}";
  }
  const double chart_max = completed ? chart_maximum(program.state) : 0.0;
  json += "],\n \"chart_max\": " + cli::json_real(static_cast<float>(chart_max));
  json += ",\n \"tick_step\": " +
          cli::json_real(chart_max > 0.0 ? static_cast<float>(chart_scale_step(chart_max)) : 0.0f);
  const BatchPanel& p = program.main.batch;
  json += ",\n \"range\": {\"low\": " + cli::json_string(p.owgt_low.text) +
          ", \"high\": " + cli::json_string(p.owgt_high.text) + "}";
  json += ",\n \"messages\": " + cli::json_messages(session.platform) + "}\n";
  out << json;
  return completed ? 0 : 1;
}

}  // namespace zeniloft
