// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/batch/batch_run.h"

#include <array>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/fault_report.h"
#include "common/format.h"
#include "common/record.h"
#include "zeniloft/batch/batch_chart.h"
#include "zeniloft/batch/batch_entries.h"
#include "zeniloft/batch/batch_modes.h"
#include "zeniloft/batch/batch_report.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/run_driver.h"

namespace zeniloft {

namespace {

// Ten steps have eleven end points, so the loops run from 0 to kRangeSteps inclusive. The progress
// caption spells out "of 11" and has to be changed together with this.
constexpr int kRangeSteps = 10;  // eleven simulations from low to high
constexpr const char* kBatchTitle = "Batch Sim";

// The varied input of the simulation under way, kept so that it can be put back after
// the simulation, and also when the batch ends in the middle of one.
class SavedInput {
 public:
  SavedInput(SimRecord& sim, BatchMode mode, int burn) : sim_(sim), mode_(mode), burn_(burn) {}

  // All five values are copied whatever the mode; restore writes back only those the mode varies.
  void save() {
    weight_ = sim_.stage_weight[burn_];
    cd_ = sim_.stage_cd[burn_];
    name_ = sim_.motor_name[burn_];
    file_ = sim_.motor_file[burn_];
    recnum_ = sim_.recnum[burn_];
    held_ = true;
  }
  void restore() {
    // Without this test, a fault before the first save would write zeros and empty names into the
    // record. It also makes a second restore harmless, as when a fault comes after the loop has
    // already put the value back.
    if (!held_) return;
    switch (mode_) {
      case BatchMode::weight:
        sim_.stage_weight[burn_] = weight_;
        break;
      case BatchMode::cd:
        sim_.stage_cd[burn_] = cd_;
        break;
      // Name, file and record number together identify a motor, so they go back as a set.
      case BatchMode::motor:
        sim_.motor_name[burn_] = name_;
        sim_.motor_file[burn_] = file_;
        sim_.recnum[burn_] = recnum_;
        break;
      case BatchMode::normal:
        break;
    }
    held_ = false;
  }

 private:
  // The record is held by reference and must outlive this object.
  SimRecord& sim_;
  BatchMode mode_;
  int burn_;
  bool held_ = false;
  float weight_ = 0.0f, cd_ = 0.0f;
  std::string name_, file_;
  int16_t recnum_ = 0;
};

}  // namespace

bool batch_range(const BatchPanel& p, double w, double& low, double& high) {
  // The percentage options work from w: 100 gives 75 to 125 with the first and 50 to 150 with the
  // second. With neither chosen, the boxes are read and w plays no part.
  if (p.opt_vary1.value) {
    low = 0.75 * w;
    high = 1.25 * w;
  } else if (p.Opt_vary2.value) {
    low = 0.5 * w;
    high = 1.5 * w;
  } else {
    low = common::text_to_number(p.owgt_low.text);
    high = common::text_to_number(p.owgt_high.text);
  }
  // Equal ends count as empty, so a w of 0 gives no range under either percentage option.
  return high - low > 0.0;
}

namespace {

// Adds a report row and scrolls the list to it, leaving no current line.
void add_report_row(common::ListBox& list, const std::string& row) {
  list.add_item(row);
  list.list_index = list.list_count() - 1;
  list.scroll_to = list.list_index;
  list.list_index = -1;
}

void select_list_line(common::ListBox& list, int k, bool on) {
  // The batch works from a copy of the entries, so k is checked against the lines the list has
  // now.
  if (k < 0 || k >= list.list_count()) return;
  list.selected.resize(list.items.size(), false);
  list.selected[static_cast<std::size_t>(k)] = on;
  list.list_index = on ? k : list.list_index;
}

}  // namespace

BatchOutcome button_go_click(Program& program) {
  State& st = program.state;
  MainForm& f = program.main;
  BatchPanel& p = f.batch;
  const BatchMode mode = current_mode(program);
  // Calc's run and a batch share the state block: one at a time.
  if (mode == BatchMode::normal) return BatchOutcome::refused;
  if (refused_while_flying(program, "Batch")) return BatchOutcome::refused;
  // Each motor needs its own row in batch_result, so a list that is too long is turned away before
  // anything is cleared.
  if (mode == BatchMode::motor && p.testlist.list_count() > kMaxBatchMotors) {
    show_batch_list_full(program);
    return BatchOutcome::refused;
  }

  // The object lives until the function returns by whatever path. Meanwhile the mode commands and
  // button_add_click test p.running before they enable Go.
  const BusyFlag running(p.running);
  p.button_go.enabled = false;
  f.Picture5.visible = false;
  // The chart reads rows 0..10 whatever the batch's length. A batch of three motors fills rows
  // 0..2, and the rest must not show bars of an earlier batch.
  for (BatchResult& row : st.batch_result) row = BatchResult{};
  std::array<float, kRangeSteps + 1> vary_value{};

  st.last_burn = burn_has_motor(program, 2) ? 2 : burn_has_motor(program, 1) ? 1 : 0;
  const int burn_index = p.Opt_burn2.value ? 1 : p.Opt_burn3.value ? 2 : 0;
  // Declared outside the try block so that the handler can still put the input back.
  SavedInput base_value(st.sim, mode, burn_index);

  try {
    gather_inputs(program);
    int n = kRangeSteps;
    // The list as it stood at Go, and the motor file its record numbers refer to: a
    // burn loaded during the batch may switch the motor list to another file.
    const std::vector<std::string> entries = p.testlist.items;
    const std::string batch_motor_file = f.motorfile.caption;
    if (mode == BatchMode::motor) {
      // n is the last index, not the count: an empty list gives -1 and the loop below does not
      // run.
      n = static_cast<int>(entries.size()) - 1;
    } else {
      const double w =
          mode == BatchMode::weight ? st.sim.stage_weight[burn_index] : st.sim.stage_cd[burn_index];
      double low = 0.0, high = 0.0;
      // This return comes before List1 is cleared, so the previous report stays in the list.
      if (!batch_range(p, w, low, high)) {
        p.button_go.enabled = true;
        return BatchOutcome::empty_range;
      }
      const double step = common::checked_div(high - low, kRangeSteps);
      // Each value is computed from low instead of from its predecessor, so rounding errors do not
      // add up. For 75 to 125 the step is 5 and the values are 75, 80 and so on to 125.
      for (int k = 0; k <= kRangeSteps; ++k) vary_value[k] = common::to_single(low + k * step);
      // Only the boxes get the two-decimal figures; the simulations use the unrounded ones. A Cd
      // of 0.75 varied by 25 percent starts at 0.5625 and the box shows 0.56.
      p.owgt_low.text = common::format_number(low, "0.00");
      p.owgt_high.text = common::format_number(high, "0.00");
    }

    p.List1.clear();
    for (const std::string& line : report_head(st.version_number, mode, st.sim_path, today(),
                                               desc_line(mode, burn_index, f), f.comments.text))
      p.List1.add_item(line);
    program.platform.do_events();

    for (int k = 0; k <= n; ++k) {
      std::string label;
      // Saved before the input is overwritten and restored at the end of each round, so every
      // simulation starts from the gathered value and not from the one before it.
      base_value.save();
      if (mode == BatchMode::motor) {
        const std::string& entry = entries[static_cast<std::size_t>(k)];
        select_list_line(p.testlist, k, true);
        st.motor_name = entry_designation(entry);
        st.sim.motor_name[burn_index] = st.motor_name;
        st.sim.motor_file[burn_index] = batch_motor_file;
        // entry_record_number returns only 0..32767, so the cast to 16 bits loses nothing.
        st.sim.recnum[burn_index] = static_cast<int16_t>(entry_record_number(entry));
        label = entry_row_label(entry);
      } else {
        (mode == BatchMode::weight ? st.sim.stage_weight : st.sim.stage_cd)[burn_index] =
            vary_value[k];
        p.owlbl[0].caption = "Working sim" + common::num_to_text(k + 1) + " of 11...";
        label = vary_row_label(mode, vary_value[k], f.wgt_label[4].caption);
      }

      if (!load_burns(program)) {
        base_value.restore();
        p.button_go.enabled = true;
        return BatchOutcome::stopped;
      }
      st.calc_error = 0;
      const FlightSetup setup = window_flight_setup(program);
      // The first pass has to complete for the batch to go on. The result of the second is not
      // tested: the row is then built from whatever the captions and max_alt_m hold.
      if (!fly_window_pass(program, setup, 0).completed) {
        st.final_pass = 0;
        base_value.restore();
        p.button_go.enabled = true;
        return BatchOutcome::stopped;
      }
      st.write_output = 0;
      fly_window_pass(program, setup, 1);
      st.final_pass = 0;

      add_report_row(p.List1, report_row(label, f.max_vel.caption, f.max_acc.caption,
                                         f.max_alt.caption, f.rec_delay.caption));
      // Changed only after the report row is written, so the "Cd " prefix appears in the result
      // table and not in the report.
      if (mode == BatchMode::cd) label = "Cd " + common::trim(label);
      if (mode == BatchMode::motor) select_list_line(p.testlist, k, false);
      base_value.restore();

      BatchResult& row = st.batch_result[static_cast<std::size_t>(k)];
      // The altitude goes through its one-decimal text, so the table holds the rounded figure:
      // 123.46 is kept as 123.5. It is in metres until drawdat converts it.
      row.value =
          common::to_single(common::text_to_number(common::format_number(st.max_alt_m, "#.#")));
      row.label = common::trim(label).substr(0, 10);
    }
    if (mode == BatchMode::motor) p.testlist.list_index = -1;

    p.button_go.enabled = true;
    f.menuprintbatch.enabled = true;
    p.owlbl[0].caption.clear();
    // Still inside the try block: an altitude too large to turn into feet ends the batch as
    // stopped, although every simulation has run and its row is in the list.
    drawdat(program);
    return BatchOutcome::completed;
  } catch (const common::RuntimeError& e) {
    base_value.restore();
    st.final_pass = 0;
    p.button_go.enabled = true;
    common::report_fault(program.platform, e.number(), kBatchTitle);
    return BatchOutcome::stopped;
  }
}

}  // namespace zeniloft
