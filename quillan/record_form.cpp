// SPDX-License-Identifier: GPL-3.0-or-later
#include "quillan/record_form.h"

#include <cmath>
#include <limits>

#include "common/errors.h"
#include "common/format.h"
#include "common/record.h"
#include "zeniloft/core/motors/eng_parser.h"
#include "zeniloft/core/motors/motor_curve.h"
#include "zeniloft/core/motors/motor_delays.h"

namespace quillan {

namespace {

// Converts between a motor record and the text shown for editing, and checks the outcome. A form
// is filled from a record; going back, build_record starts from the original record and takes over
// the fields whose text differs from what was shown, so untouched values are not rounded through
// text. Parsing faults and broken record rules end up in one list of refusals. Samples count from
// 1 in the record's arrays and in messages, but from 0 in the table's rows.
constexpr std::size_t kNameSize = 10, kMfgSize = 15, kCommentsSize = 80;

std::string number_text(float v) { return common::float_to_text(v); }

// A number typed into the form: the whole text (blanks aside) is a finite number that
// fits a 32-bit real.
bool parse_single(const std::string& text, const std::string& field, float& out,
                  std::vector<Refusal>& refusals) {
  const std::string t = common::trim(text);
  double v = 0.0;
  if (t.empty()) {
    refusals.push_back({field, "is empty; type a number"});
    return false;
  }
  if (!zeniloft::parse_real(t, v)) {
    refusals.push_back({field, "\"" + t + "\" is not a number"});
    return false;
  }
  // Checked while still a double, since converting a value beyond the float range is undefined. An
  // infinity is refused here as well.
  if (std::fabs(v) > std::numeric_limits<float>::max()) {
    refusals.push_back({field, t + " is too large"});
    return false;
  }
  // Set only on success, so a refused text leaves the caller's earlier value in place.
  out = static_cast<float>(v);
  return true;
}

// "3-5-7", "5,8", "P" or "4-7-P" (plugged); empty means no delay.
void take_delays(const std::string& text, MotorRecord& rec, std::vector<Refusal>& refusals) {
  const zeniloft::DelayList d = zeniloft::parse_delays(text);
  if (!d.bad.empty()) {
    refusals.push_back(
        {"Delays", "\"" + d.bad.front() + "\" is not a delay in whole seconds (0 to 32767)"});
    return;
  }
  // Both refusals return before the record is touched, so the delays are replaced as a whole or
  // not at all.
  if (d.seconds.size() > rec.delays.size()) {
    refusals.push_back({"Delays", "at most 5 delays fit a record (" +
                                      std::to_string(d.seconds.size()) + " given)"});
    return;
  }
  // Cleared first so a shorter list leaves nothing behind: "4" typed over "3-5-7" gives 4 followed
  // by zeros.
  rec.delays = {};
  for (std::size_t k = 0; k < d.seconds.size(); ++k)
    rec.delays[k] = static_cast<int16_t>(d.seconds[k]);
  rec.plugged = d.plugged ? "plugged" : "";
}

std::string sample_field(const char* what, int j) {
  return std::string(what) + " at sample " + std::to_string(j);
}

}  // namespace

bool CurveRow::empty() const { return common::trim(time).empty() && common::trim(thrust).empty(); }

bool RecordForm::operator==(const RecordForm& o) const {
  return designation == o.designation && manufacturer == o.manufacturer && diameter == o.diameter &&
         length == o.length && delays == o.delays && prop_mass == o.prop_mass &&
         loaded_mass == o.loaded_mass && description == o.description && rows == o.rows;
}

RecordForm form_from_record(const MotorRecord& rec) {
  RecordForm f;
  f.designation = common::trim(rec.name);
  f.manufacturer = common::trim(rec.mfg);
  f.diameter = number_text(rec.dia_mm);
  f.length = number_text(rec.len_mm);
  f.delays = zeniloft::delays_text(rec, true);
  f.prop_mass = number_text(rec.prop_weight);
  f.loaded_mass = number_text(rec.total_weight);
  f.description = common::trim(rec.comments);
  // Up to the end sample; a curve without one shows every sample, so the user sees
  // what is there and can mend it.
  int last = kCurveRows;
  for (int j = 1; j <= kCurveRows; ++j) {
    if (rec.curve_thrust[j] == 0.0f) {
      last = j;
      break;
    }
  }
  // A record with no curve at all (a blank one) shows an empty table.
  const bool blank = last == 1 && rec.curve_time[1] == 0.0f;
  // The end sample is included. A first sample with zero thrust but a non-zero time is not blank,
  // and its one row is shown.
  for (int j = 1; j <= last && !blank; ++j) {
    f.rows[static_cast<std::size_t>(j - 1)] = {number_text(rec.curve_time[j]),
                                               number_text(rec.curve_thrust[j])};
  }
  return f;
}

// The result is all or nothing: the rows are all read so each fault is reported, but one refusal
// empties the samples. Blank rows after the last filled one are ignored. An empty table gives no
// samples and no refusal here; check_record then reports that no sample has thrust.
std::vector<CurveSample> curve_from_rows(const std::array<CurveRow, kCurveRows>& rows,
                                         std::vector<Refusal>& refusals) {
  std::vector<CurveSample> samples;
  int last = 0;
  for (int i = 0; i < kCurveRows; ++i) {
    if (!rows[static_cast<std::size_t>(i)].empty()) last = i + 1;
  }
  // The caller's list may already hold refusals, so only growth from here on counts as a fault of
  // the curve.
  const std::size_t before = refusals.size();
  for (int j = 1; j <= last; ++j) {
    const CurveRow& row = rows[static_cast<std::size_t>(j - 1)];
    if (row.empty()) {
      refusals.push_back(
          {"Sample " + std::to_string(j), "empty row inside the curve; fill it or delete it"});
      continue;
    }
    float t = 0.0f, f = 0.0f;
    // Both cells are parsed before either result is tested, so a row with two bad cells reports
    // both.
    const bool ok_t = parse_single(row.time, sample_field("Time", j), t, refusals);
    const bool ok_f = parse_single(row.thrust, sample_field("Thrust", j), f, refusals);
    if (!ok_t || !ok_f) continue;
    // A zero sample ends the curve: one inside it would cut the rest off.
    if (f == 0.0f && j < last) {
      refusals.push_back(
          {sample_field("Thrust", j), "0 N before the last sample would end the curve here"});
    } else if (j == last && f != 0.0f) {
      refusals.push_back(
          {sample_field("Thrust", j), "the last sample must be the zero-thrust end sample (0 N)"});
    }
    // A refused sample may be added too; the clear after the loop discards it.
    samples.push_back({t, f});
  }
  if (refusals.size() != before) samples.clear();
  return samples;
}

// `shown` has to be the form made from `original`, because a field counts as edited only when its
// text differs there. Text typed back to what was shown therefore keeps the original value
// exactly. The record comes back even when there are refusals, possibly with only some edits
// applied, so look at the refusals before using it.
BuiltRecord build_record(const MotorRecord& original, const RecordForm& shown,
                         const RecordForm& form) {
  BuiltRecord b;
  b.rec = original;
  MotorRecord& rec = b.rec;
  std::vector<Refusal>& r = b.refusals;
  if (form.designation != shown.designation) rec.name = common::trim(form.designation);
  if (form.manufacturer != shown.manufacturer) rec.mfg = common::trim(form.manufacturer);
  if (form.description != shown.description) rec.comments = common::trim(form.description);
  if (form.diameter != shown.diameter) parse_single(form.diameter, "Diameter", rec.dia_mm, r);
  if (form.length != shown.length) parse_single(form.length, "Length", rec.len_mm, r);
  if (form.delays != shown.delays) take_delays(form.delays, rec, r);
  if (form.prop_mass != shown.prop_mass)
    parse_single(form.prop_mass, "Propellant mass", rec.prop_weight, r);
  if (form.loaded_mass != shown.loaded_mass)
    parse_single(form.loaded_mass, "Loaded mass", rec.total_weight, r);
  bool curve_unread = false;
  if (form.rows != shown.rows) {
    const std::size_t before = r.size();
    const std::vector<CurveSample> samples = curve_from_rows(form.rows, r);
    curve_unread = r.size() != before;
    if (!curve_unread) {
      for (int j = 1; j <= kCurveRows; ++j) {
        // Samples past the typed ones are zeroed, so a curve cut from 9 samples to 4 keeps none of
        // the old samples 5 to 9.
        const bool filled = static_cast<std::size_t>(j) <= samples.size();
        rec.curve_time[j] = filled ? static_cast<float>(samples[j - 1].time) : 0.0f;
        rec.curve_thrust[j] = filled ? static_cast<float>(samples[j - 1].thrust) : 0.0f;
      }
    }
  }
  // A field that could not be read already has its refusal; the rest are checked on
  // the record, as the simulator will see it.
  for (const Refusal& c : check_record(rec)) {
    // The record still holds the old curve when the table could not be read.
    const bool curve_field = c.field.rfind("Time at", 0) == 0 || c.field.rfind("Thrust", 0) == 0;
    bool named = curve_unread && curve_field;
    // One refusal per field is enough. If "abc" was typed as the length, the record still holds
    // the old length, and a complaint about that value would only confuse. As the list grows in
    // this loop, a second complaint from check_record about the same field is dropped too.
    for (const Refusal& e : r) named = named || e.field == c.field;
    if (!named) r.push_back(c);
  }
  return b;
}

// Judges the record alone, so values the user never touched are checked as well. It carries on
// after a fault and returns the refusals in a fixed order, which matters to form_figures: it
// reports the first.
std::vector<Refusal> check_record(const MotorRecord& rec) {
  std::vector<Refusal> r;
  const std::string name = common::trim(rec.name);
  if (name.empty()) r.push_back({"Designation", "must not be empty"});
  // Measures the trimmed text, so blanks around it do not count towards the limit.
  auto fits = [&r](const std::string& text, std::size_t size, const char* field) {
    const std::string t = common::trim(text);
    if (t.size() > size) {
      r.push_back({field, "at most " + std::to_string(size) + " characters fit (" +
                              std::to_string(t.size()) + " given)"});
    }
  };
  fits(rec.name, kNameSize, "Designation");
  fits(rec.mfg, kMfgSize, "Manufacturer");
  fits(rec.comments, kCommentsSize, "Description");

  if (!std::isfinite(rec.dia_mm) || rec.dia_mm < 0.0f)
    r.push_back({"Diameter", "must be 0 (unknown) or more"});
  if (!std::isfinite(rec.len_mm) || rec.len_mm < 0.0f) r.push_back({"Length", "must be 0 or more"});
  for (int16_t d : rec.delays) {
    if (d < 0) {
      r.push_back({"Delays", "must not be negative"});
      // One refusal covers the whole list, however many delays are negative.
      break;
    }
  }
  const bool prop_ok = std::isfinite(rec.prop_weight) && rec.prop_weight > 0.0f;
  const bool total_ok = std::isfinite(rec.total_weight) && rec.total_weight > 0.0f;
  if (!prop_ok) r.push_back({"Propellant mass", "must be more than 0 kg"});
  if (!total_ok) r.push_back({"Loaded mass", "must be more than 0 kg"});
  // Compared only when both masses are usable, so a bad mass is not reported a second time here.
  // Equal masses pass.
  if (prop_ok && total_ok && rec.prop_weight > rec.total_weight) {
    r.push_back({"Propellant mass", number_text(rec.prop_weight) +
                                        " kg is more than the loaded mass " +
                                        number_text(rec.total_weight) + " kg"});
  }

  // The curve as the simulator reads it: samples 1.. up to the first zero thrust.
  int end = 0;
  // Finds the end sample; `end` stays 0 when no sample has zero thrust.
  for (int j = 1; j <= kCurveRows; ++j) {
    if (rec.curve_thrust[j] == 0.0f) {
      end = j;
      break;
    }
  }
  const std::size_t before = r.size();
  if (end == 0) {
    r.push_back({"Thrust curve", "needs a zero-thrust end sample within 20 samples"});
    // With no end sample the whole array is still checked, so faults in single samples show up
    // alongside this one.
    end = kCurveRows;
  } else if (end == 1) {
    r.push_back({"Thrust curve", "no sample has thrust"});
  }
  // Skipped when the first sample already ends the curve, as there is nothing to fly.
  for (int j = 1; j <= end && end > 1; ++j) {
    const float t = rec.curve_time[j], f = rec.curve_thrust[j];
    if (!std::isfinite(t)) {
      r.push_back({sample_field("Time", j), "not a number"});
    } else if (j == 1 && !(t > 0.0f)) {
      // Negated so that the test reads as the rule: the first time must lie above 0.
      r.push_back({sample_field("Time", j), "must be after ignition (more than 0 s)"});
    } else if (j > 1 && std::isfinite(rec.curve_time[j - 1]) && !(t > rec.curve_time[j - 1])) {
      // Times must rise strictly: 0.1, 0.3, 0.3 is refused at sample 3. The comparison is left out
      // when the previous time is not finite, since that sample has its own refusal.
      r.push_back({sample_field("Time", j), "must be later than sample " + std::to_string(j - 1) +
                                                " (" + number_text(rec.curve_time[j - 1]) + " s)"});
    }
    if (!std::isfinite(f)) {
      r.push_back({sample_field("Thrust", j), "not a number"});
    } else if (f < 0.0f) {
      r.push_back({sample_field("Thrust", j), "must not be negative"});
    }
  }
  // The figures are computed only for a curve that passed the rules above. An error raised there
  // becomes a refusal instead of leaving this function.
  if (r.size() == before) {
    try {
      zeniloft::curve_figures(rec.curve_time, rec.curve_thrust);
    } catch (const common::RuntimeError& e) {
      r.push_back({"Thrust curve", std::string("cannot be flown: ") + e.what()});
    }
  }
  return r;
}

std::string refusal_text(const std::vector<Refusal>& refusals) {
  std::string s;
  for (const Refusal& x : refusals) {
    // The line break goes before each entry but the first, so the text has no trailing one and an
    // empty list gives "".
    if (!s.empty()) s += "\n";
    s += x.text();
  }
  return s;
}

}  // namespace quillan
