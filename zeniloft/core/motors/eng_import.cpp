// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeniloft/core/motors/eng_import.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>

#include "common/errors.h"
#include "common/files.h"
#include "common/number_text.h"
#include "zeniloft/core/motors/curve_reduction.h"
#include "zeniloft/core/motors/motor_curve.h"
#include "zeniloft/core/motors/motor_delays.h"

namespace zeniloft {

namespace {

// A moved or added sample goes this far (seconds) past its neighbour: far below any
// integration step, far above the resolution of a 32-bit time.
constexpr double kNudge = 1e-4;
// Thrust given to a zero sample inside the burn, which would otherwise end the curve.
constexpr double kTinyThrust = 0.001;
// Share of the file's impulse the reduction may spend, leaving room for the repairs.
constexpr double kReductionBudget = 0.001;
// 100 meters; a header with a diameter or length beyond it has both stored as unknown.
constexpr double kMaxDimensionMm = 100000.0;

// Codes are compared for equality with a key stripped to upper-case letters and digits, so an
// entry holding a blank, a dash or a lower-case letter would not be found.
struct NameEntry {
  const char* code;  // upper-case letters and digits only
  const char* name;  // at most 15 characters
};

// Full names chosen so that the list's three-letter abbreviation is the usual one.
constexpr NameEntry kManufacturers[] = {
    {"A", "AeroTech"},
    {"AT", "AeroTech"},
    {"AERO", "AeroTech"},
    {"AEROTECH", "AeroTech"},
    {"ATRCS", "AeroTech"},
    {"RCSAEROTECH", "AeroTech"},
    {"AEROTECHRCS", "AeroTech"},
    {"ATRMS", "AT-RMS"},
    {"ATHY", "AT-Hybrid"},
    {"ATHYBRID", "AT-Hybrid"},
    {"CTI", "Cesaroni"},
    {"CES", "Cesaroni"},
    {"CSR", "Cesaroni"},
    {"CESARONI", "Cesaroni"},
    {"CESARONITECHNOLOGY", "Cesaroni"},
    {"CESARONITECHNOLOGYINC", "Cesaroni"},
    {"PRO38", "Cesaroni"},
    {"E", "Estes"},
    {"ES", "Estes"},
    {"ESTES", "Estes"},
    {"ESTESINDUSTRIES", "Estes"},
    {"HT", "Hypertek"},
    {"HYPERTEK", "Hypertek"},
    {"KOSDON", "Kosdon"},
    {"KOSDONTRM", "Kosdon"},
    {"KBA", "Kosdon-AeroTech"},
    {"KOSDONBYAEROTECH", "Kosdon-AeroTech"},
    {"Q", "Quest"},
    {"QU", "Quest"},
    {"QUEST", "Quest"},
    {"QUESTAEROSPACE", "Quest"},
    {"APOGEE", "Apogee"},
    {"APOGEECOMPONENTS", "Apogee"},
    {"AMW", "Animal Motor Wk"},
    {"AW", "Animal Motor Wk"},
    {"ANIMAL", "Animal Motor Wk"},
    {"ANIMALMOTORWORKS", "Animal Motor Wk"},
    {"AMWPROX", "Animal Motor Wk"},
    {"CONTRAIL", "Contrail"},
    {"CONTRAILROCKETS", "Contrail"},
    {"LOKI", "Loki Research"},
    {"LOKIRESEARCH", "Loki Research"},
    {"GORILLA", "Gorilla Motors"},
    {"GORILLAMOTORS", "Gorilla Motors"},
    {"GORILLAROCKETMOTORS", "Gorilla Motors"},
    {"SRS", "Sky Ripper"},
    {"SKYRIPPER", "Sky Ripper"},
    {"SKYRIPPERSYSTEMS", "Sky Ripper"},
    {"EM", "Ellis Mountain"},
    {"ELLISMOUNTAIN", "Ellis Mountain"},
    {"KLIMA", "Klima"},
    {"PML", "Public Missiles"},
    {"PUBLICMISSILES", "Public Missiles"},
    {"RATT", "RATT Works"},
    {"RTW", "RATT Works"},
    {"RATTWORKS", "RATT Works"},
    {"RR", "Roadrunner"},
    {"ROADRUNNER", "Roadrunner"},
    {"ROADRUNNERROCKETRY", "Roadrunner"},
    // "Rocketvision" would read as the other "ROCKE..." maker.
    {"RV", "RV Rocketvision"},
    {"ROCKETVISION", "RV Rocketvision"},
    {"PP", "Propulsion Poly"},
    {"PROPULSIONPOLYMERS", "Propulsion Poly"},
    {"WCH", "West Coast Hybr"},
    {"WESTCOASTHYBRIDS", "West Coast Hybr"},
    {"AHR", "Alpha Hybrids"},
    {"ALPHAHYBRIDS", "Alpha Hybrids"},
    {"TSP", "Tendera"},
    {"USR", "US Rockets"},
    {"USROCKETS", "US Rockets"},
    {"VULCAN", "Vulcan"},
    {"ENERJET", "Enerjet"},
    {"EJT", "Enerjet"},
    {"SYNERJET", "Synerjet"},
    {"CENTURI", "Centuri"},
    {"RFT", "Rocket Flight T"},
};

std::string number_text(double v) { return common::significant_text(v, 6); }

// Checks the upper range only: a value too small for a 32-bit real passes and turns into zero, so
// the curve samples are compared again after their conversion.
bool fits_single(double v) {
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

// The header's delays into the record; notes on what was dropped.
void take_delays(const std::string& text, int line, MotorRecord& rec, std::vector<EngNote>& notes) {
  const DelayList d = parse_delays(text);
  std::vector<int> values = d.seconds;
  for (const std::string& t : d.bad) notes.push_back({line, "ignored the delay \"" + t + "\""});
  if (values.size() > rec.delays.size()) {
    // Keep the shortest, the longest and three evenly between them, in the file's order.
    std::vector<int> kept;
    const std::size_t n = values.size();
    // Adding 2 before dividing by 4 rounds to the nearest index: 7 delays keep indices 0, 2, 3, 5
    // and 6. The divisor is the number of slots less one, so it and the note's "5" must follow any
    // change in the size of the record's delay list.
    for (std::size_t k = 0; k < rec.delays.size(); ++k)
      kept.push_back(values[(k * (n - 1) + 2) / 4]);
    notes.push_back({line, "kept 5 of the " + std::to_string(n) + " delays"});
    values = kept;
  }
  for (std::size_t k = 0; k < values.size(); ++k) rec.delays[k] = static_cast<int16_t>(values[k]);
  rec.plugged = d.plugged ? "plugged" : "";
}

// A curve point that remembers its line in the file, so that notes about moved or changed samples
// can point to it.
struct Sample {
  double time, thrust;
  int line;
};

// Mends the curve as far as that is sound; false with `refusal` set otherwise.
bool repair_curve(const EngEntry& e, std::vector<CurvePoint>& out, std::vector<EngNote>& notes,
                  EngNote& refusal) {
  const std::vector<EngPoint>& pts = e.points;
  if (pts.empty()) {
    refusal = {e.line, "no thrust samples"};
    return false;
  }
  // Times are checked before any mending because the later steps rely on them never falling. Equal
  // times pass here and are pulled apart further down.
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (pts[i].time < 0.0) {
      refusal = {pts[i].line, "negative time " + number_text(pts[i].time)};
      return false;
    }
    if (i > 0 && pts[i].time < pts[i - 1].time) {
      refusal = {pts[i].line, "time goes back from " + number_text(pts[i - 1].time) + " to " +
                                  number_text(pts[i].time)};
      return false;
    }
  }

  std::vector<Sample> s;
  s.push_back({0.0, 0.0, e.line});  // the implicit start of every curve
  int negatives = 0, first_negative = 0;
  for (const EngPoint& p : pts) {
    double f = p.thrust;
    if (f < 0.0) {
      if (negatives++ == 0) first_negative = p.line;
      f = 0.0;
    }
    s.push_back({p.time, f, p.line});
  }
  if (negatives > 0)
    notes.push_back(
        {first_negative, "set " + std::to_string(negatives) + " negative thrust value(s) to 0"});

  // Burnout: the first zero after the last sample with thrust; later zeros are dropped.
  std::size_t last = 0;
  // Index 0 is the implicit start, so last still being 0 after the loop means that no sample has
  // thrust.
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i].thrust > 0.0) last = i;
  }
  if (last == 0) {
    refusal = {e.line, "the curve has no thrust"};
    return false;
  }
  if (last + 1 < s.size()) {
    // Keeps everything up to the last thrust and the one zero after it: thrusts 0, 10, 5, 0, 0
    // give last = 2 and a size of 4.
    s.resize(last + 2);
  } else {
    // The curve stops while still under thrust, so it is closed almost vertically. The area this
    // adds is tiny: from 100 N it is 0.5 * 100 * 0.0001 = 0.005 Ns.
    s.push_back({s[last].time + kNudge, 0.0, s[last].line});
    notes.push_back(
        {s[last].line, "added a zero-thrust end sample at " + number_text(s.back().time) + " s"});
  }

  // Equal times: samples strictly inside a run lie on one vertical line and carry no
  // area; the run's last sample moves a little later so that no step has zero width.
  std::vector<Sample> d;
  // Each turn handles one run of equal times, i to j. Thrusts 10, 30 and 20 at 0.1 s become 10 at
  // 0.1 s and 20 at 0.1001 s; the 30 is dropped.
  for (std::size_t i = 0; i < s.size();) {
    std::size_t j = i;
    while (j + 1 < s.size() && s[j + 1].time == s[i].time) ++j;
    d.push_back(s[i]);
    if (j > i) {
      Sample moved = s[j];
      // A run at index 0 begins with the implicit start, so a final zero there repeats that start
      // and need not be kept.
      if (i == 0 && moved.thrust == 0.0) {
        notes.push_back(
            {moved.line, "dropped the zero sample at time 0 (every curve starts there)"});
      } else {
        // Taking at most half the gap keeps the moved sample before the next one: with 0.00006 s
        // between them it moves 0.00003 s. The last sample has no successor, and the gap given to
        // it allows the full nudge.
        const double gap = j + 1 < s.size() ? s[j + 1].time - moved.time : 2.0 * kNudge;
        moved.time += std::min(kNudge, 0.5 * gap);
        notes.push_back(
            {moved.line,
             (i == 0 ? std::string("thrust sample at time 0, where every curve starts")
                     : "sample at time " + number_text(s[j].time) + " repeats that time") +
                 ": moved to " + number_text(moved.time) + " s"});
        d.push_back(moved);
      }
    }
    i = j + 1;
  }

  // A zero before burnout would end the record's curve early.
  int raised = 0, first_raised = 0;
  // The first and last entries are skipped: the implicit start and the burnout sample are meant to
  // be zero.
  for (std::size_t i = 1; i + 1 < d.size(); ++i) {
    if (d[i].thrust == 0.0) {
      if (raised++ == 0) first_raised = d[i].line;
      d[i].thrust = kTinyThrust;
    }
  }
  if (raised > 0) {
    notes.push_back({first_raised, "raised " + std::to_string(raised) +
                                       " zero-thrust sample(s) before burnout to " +
                                       number_text(kTinyThrust) + " N"});
  }

  out.clear();
  // Leaves out the implicit start, since the reduction and the area sum both supply the origin
  // themselves.
  for (std::size_t i = 1; i < d.size(); ++i) out.push_back({d[i].time, d[i].thrust});
  return true;
}

// A name for the 10-character field. Long names often lead with the total impulse
// ("24-E22-SS-13A"); the designation proper starts at the motor class letter.
std::string record_name(const std::string& name) {
  std::string r = name;
  // Names that already fit keep their leading digits. "24-E22-SS-13A" has 13 characters, loses
  // "24-" and becomes "E22-SS-13A", exactly 10. What is still too long is cut at the end.
  if (r.size() > 10) {
    std::size_t k = 0;
    while (k < r.size() && std::isdigit(static_cast<unsigned char>(r[k]))) ++k;
    if (k > 0 && k < r.size() && r[k] == '-') ++k;
    if (k > 0 && k < r.size() && std::isalpha(static_cast<unsigned char>(r[k]))) r.erase(0, k);
  }
  if (r.size() > 10) r.resize(10);
  return r;
}

}  // namespace

std::string manufacturer_full_name(const std::string& code) {
  std::string key;
  // Case, blanks and punctuation are ignored, so "Cesaroni Technology, Inc." is looked up as
  // CESARONITECHNOLOGYINC. A maker not in the table keeps its own spelling, with underscores
  // turned into blanks.
  for (char c : code) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  for (const NameEntry& m : kManufacturers) {
    if (key == m.code) return m.name;
  }
  std::string name = code;
  std::replace(name.begin(), name.end(), '_', ' ');
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Works from the header to the curve and sets ok only at the very end, so every early return means
// a refusal. Repairs noted before a refusal stay in the result and are reported with it.
ImportedMotor import_eng_entry(const EngEntry& e) {
  ImportedMotor m;
  if (!e.error.empty()) {
    m.refusal = {e.error_line, e.error};
    return m;
  }
  MotorRecord& rec = m.rec;

  rec.name = record_name(e.name);
  if (rec.name != e.name)
    m.repairs.push_back({e.line, "name \"" + e.name + "\" shortened to \"" + rec.name + "\""});
  rec.mfg = manufacturer_full_name(e.mfg);
  // Names from the table fit in 15 characters, so this cut concerns makers the table does not
  // know.
  if (rec.mfg.size() > 15) {
    rec.mfg.resize(15);
    m.repairs.push_back({e.line, "manufacturer cut to \"" + rec.mfg + "\""});
  }
  rec.comments = e.comments.substr(0, std::min<std::size_t>(e.comments.size(), 80));

  if (e.dia_mm < 0.0 || e.len_mm < 0.0 || e.dia_mm > kMaxDimensionMm ||
      e.len_mm > kMaxDimensionMm) {
    m.repairs.push_back({e.line, "dimensions " + number_text(e.dia_mm) + " x " +
                                     number_text(e.len_mm) +
                                     " mm are impossible: stored as unknown"});
  } else {
    rec.dia_mm = static_cast<float>(e.dia_mm);
    rec.len_mm = static_cast<float>(e.len_mm);
  }
  take_delays(e.delays, e.line, rec, m.repairs);

  double prop = e.prop_kg, total = e.total_kg;
  // Written as a negated comparison so that a NaN mass is refused along with zero and negative
  // ones.
  if (!(total > 0.0) || !fits_single(total)) {
    m.refusal = {e.line, "loaded mass " + number_text(total) + " kg is not a usable mass"};
    return m;
  }
  if (prop < 0.0 || !fits_single(prop)) {
    m.refusal = {e.line, "propellant mass " + number_text(prop) + " kg is not a usable mass"};
    return m;
  }
  // Both masses have passed their checks by now, so either can take the other's place. Equal
  // masses are left as they are.
  if (prop > total) {
    m.repairs.push_back({e.line, "propellant mass " + number_text(prop) +
                                     " kg above the loaded mass " + number_text(total) +
                                     " kg: the two taken as swapped"});
    std::swap(prop, total);
  }
  rec.prop_weight = static_cast<float>(prop);
  rec.total_weight = static_cast<float>(total);

  // Taken before any mending, negative thrusts and repeated times included, so that the comparison
  // at the end measures everything the repairs and the reduction did.
  std::vector<CurvePoint> raw;
  for (const EngPoint& p : e.points) raw.push_back({p.time, p.thrust});
  // The file's own curve, as a reader that assumes nothing about it would integrate it.
  m.file_impulse = curve_area(raw);

  std::vector<CurvePoint> curve;
  if (!repair_curve(e, curve, m.repairs, m.refusal)) return m;
  if (!(m.file_impulse > 0.0) || !std::isfinite(m.file_impulse)) {
    m.refusal = {e.line, "the file's curve has no positive total impulse"};
    return m;
  }
  // The extra one is the zero-thrust end sample, which the limit does not count; the figures in
  // the note leave it out too.
  if (curve.size() > kMaxThrustSamples + 1) {
    const std::size_t before = curve.size() - 1;
    // For a file of 40 Ns the budget is 0.001 * 40 = 0.04 Ns.
    curve = reduce_curve(curve, kMaxThrustSamples + 1, kReductionBudget * m.file_impulse);
    m.repairs.push_back({e.line, "reduced the curve from " + std::to_string(before) + " to " +
                                     std::to_string(curve.size() - 1) + " thrust samples"});
  }

  // The record's curve in 32-bit reals must still rise in time and keep its thrust.
  for (std::size_t k = 0; k < curve.size(); ++k) {
    if (!fits_single(curve[k].time) || !fits_single(curve[k].thrust)) {
      m.refusal = {e.line, "a sample does not fit a 32-bit real"};
      return m;
    }
    // The record's curve leaves index 0 unfilled, so sample k goes to k + 1.
    const std::size_t j = k + 1;
    rec.curve_time[j] = static_cast<float>(curve[k].time);
    rec.curve_thrust[j] = static_cast<float>(curve[k].thrust);
    const bool end = k + 1 == curve.size();
    // Two times that differ as 64-bit values can round to the same 32-bit one, and a tiny first
    // time or thrust can round to zero. Only the end sample may have zero thrust, since a zero
    // ends the curve.
    if ((j == 1 && !(rec.curve_time[j] > 0.0f)) ||
        (j > 1 && !(rec.curve_time[j] > rec.curve_time[j - 1])) ||
        (!end && !(rec.curve_thrust[j] > 0.0f))) {
      m.refusal = {e.line, "samples lie too close together to be told apart"};
      return m;
    }
  }
  try {
    // An error raised here becomes a refusal of this one motor, so the remaining entries are still
    // imported.
    const CurveFigures fig = curve_figures(rec.curve_time, rec.curve_thrust);
    m.record_impulse = curve_impulse(rec.curve_time, rec.curve_thrust, fig.curve_count);
  } catch (const common::RuntimeError& err) {
    m.refusal = {e.line, "the curve cannot be drawn: " + std::string(err.what())};
    return m;
  }
  // The impulse was found to be positive above, so the division is sound. 10.3 Ns against the
  // file's 10 Ns gives 0.03, shown as 3%.
  const double moved = std::fabs(m.record_impulse - m.file_impulse) / m.file_impulse;
  if (moved > kImpulseTolerance) {
    m.refusal = {e.line, "the mended curve's total impulse " + number_text(m.record_impulse) +
                             " Ns is " + number_text(100.0 * moved) + "% away from the file's " +
                             number_text(m.file_impulse) + " Ns"};
    return m;
  }
  m.ok = true;
  return m;
}

EngImport import_eng_text(std::string_view text) {
  EngImport result;
  const EngFile file = parse_eng(text);
  for (const auto& [line, reason] : file.stray) result.stray.push_back({line, reason});
  for (const EngEntry& e : file.entries) result.motors.push_back(import_eng_entry(e));
  return result;
}

// Takes each file on its own: one that can't be read or is too large is reported and the next is
// tried. The motors accepted are added after the bytes already in motor_bytes, in file order.
EngFilesImport append_eng_files(const std::vector<std::string>& files,
                                std::vector<unsigned char>& motor_bytes) {
  EngFilesImport result;
  for (const std::string& file : files) {
    std::vector<unsigned char> text;
    try {
      // One byte past the limit is requested so that a file of exactly the limit can be told from
      // a longer one.
      text = common::read_file(file, kMaxEngBytes + 1);
    } catch (const common::RuntimeError& e) {
      result.report.push_back(file + ": " + e.what());
      ++result.refused;
      continue;
    }
    if (text.size() > kMaxEngBytes) {
      result.report.push_back(file +
                              ": larger than 1 MB, far larger than any motor file; not imported");
      ++result.refused;
      continue;
    }
    const EngImport imported =
        import_eng_text(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    for (const EngNote& n : imported.stray) {
      result.report.push_back(file + ":" + std::to_string(n.line) + ": " + n.text);
      // The refused count mixes kinds: an unusable file, a stray line and a refused motor each add
      // one.
      ++result.refused;
    }
    for (const ImportedMotor& m : imported.motors) {
      // Repairs are listed before the verdict, so a refused motor also shows what was tried.
      for (const EngNote& n : m.repairs)
        result.report.push_back(file + ":" + std::to_string(n.line) + ": repaired: " + n.text);
      if (!m.ok) {
        result.report.push_back(file + ":" + std::to_string(m.refusal.line) + ": " +
                                m.refusal.text);
        ++result.refused;
        continue;
      }
      const std::vector<unsigned char> rec = encode_motor_record(m.rec);
      motor_bytes.insert(motor_bytes.end(), rec.begin(), rec.end());
      ++result.imported;
    }
  }
  return result;
}

}  // namespace zeniloft
