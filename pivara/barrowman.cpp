// SPDX-License-Identifier: GPL-3.0-or-later
#include "pivara/barrowman.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/errors.h"
#include "common/format.h"
#include "common/record.h"

namespace pivara {

using common::checked;
using common::checked_div;
using common::checked_sqrt;

// Computes the centre of pressure of a rocket from field texts. barrowman_calc runs one
// Calculation, which reads and checks the texts part by part, calls the free functions for each
// part's force and position, and records captions in a CalcOutcome as it goes. The parts are then
// combined by moments about the nose tip. A stopped run keeps the captions written before the
// stop, and a repeated label is resolved by caption() to its latest text. Arithmetic runs through
// the checked helpers, so a failure surfaces as a RuntimeError.
const std::string* CalcOutcome::caption(const std::string& label) const {
  const std::string* found = nullptr;
  for (const auto& [name, text] : captions)
    if (name == label) found = &text;
  return found;
}

// The result is a distance from the nose tip, a fixed share of the length for each shape: an ogive
// 10 long gives 4.66, a parabola 5.
double nose_cp(int nose_type, double len_nose) {
  switch (nose_type) {
    case 1:
      return checked(len_nose * static_cast<double>(2.0f / 3.0f));  // 2/3 kept in single precision
    case 2:
      return checked(0.466 * len_nose);
    case 3:
      return checked(0.5 * len_nose);
    default:
      return 0;
  }
}

// Works for widening and narrowing parts alike; narrowing makes cn negative. With reference 1, top
// 1, bottom 2, length 3 and distance 10, cn is 2 * (4 - 1) = 6, r is 0.5 and x is 10 + 1 * (1 +
// 0.5 / 0.75), about 11.67.
PartForce transition_part(double ref_dia, double top, double bot, double len, double dist) {
  PartForce p;
  const double rear = checked_div(bot, ref_dia);
  const double front = checked_div(top, ref_dia);
  p.cn = checked(2.0 * (rear * rear - front * front));
  const double r = checked_div(top, bot);
  p.x = checked(dist + (len / 3.0) * (1.0 + checked_div(1.0 - r, checked(1.0 - r * r))));
  return p;
}

// The run is how far the middle of the tip lies behind the middle of the root. Root 3, tip 1, span
// 2 and sweep 2 give 2 + 0.5 - 1.5 = 1, so the length is the root of 5, about 2.236.
double mid_chord_length(double root, double tip, double span, double sweep) {
  const double run = checked(sweep + tip / 2.0 - root / 2.0);
  return checked_sqrt(checked(span * span + run * run));
}

// mid_chord must come from mid_chord_length for the same fin. For four fins with reference 1,
// distance 10, root 3, tip 1, span 2 and sweep 2, the slope is 4.472 / 4 = 1.118, cn is 64 / (1 +
// 1.5) = 25.6 and x is 10 + 0.833 + 0.542 = 11.375.
PartForce straight_fins(double n, double ref_dia, double dist, double root, double tip, double span,
                        double sweep, double mid_chord) {
  PartForce p;
  const double s_over_d = checked_div(span, ref_dia);
  const double chords = checked(root + tip);
  const double slope = checked_div(2.0 * mid_chord, chords);
  p.cn = checked_div(checked(4.0 * n * s_over_d * s_over_d),
                     1.0 + checked_sqrt(checked(1.0 + slope * slope)));
  const double sixth = static_cast<double>(1.0f / 6.0f);  // 1/6 kept in single precision
  p.x = checked(dist + checked_div(checked(sweep * (root + 2.0 * tip)), checked(3.0 * chords)) +
                sixth * (chords - checked_div(checked(root * tip), chords)));
  return p;
}

// Needs neither tip nor sweep, since root and span describe the shape. Four fins with reference 1,
// root 2 and span 2 give 64 / (1 + sqrt(2.623)), about 24.4.
PartForce rounded_fins(double n, double ref_dia, double dist, double root, double span) {
  PartForce p;
  const double s_over_d = checked_div(span, ref_dia);
  const double s_over_c = checked_div(span, root);
  p.cn = checked_div(checked(4.0 * n * s_over_d * s_over_d),
                     1.0 + checked_sqrt(checked(1.0 + 1.623 * s_over_c * s_over_c)));
  p.x = checked(dist + 0.288 * root);
  return p;
}

// With radius 0.5 and span 2 the share is 0.5 / 2.5 = 0.2, so the factor is 1.2, or 1.1 for six
// fins.
float interference_factor(bool six_fins, double body_radius, double span) {
  const double share = checked_div(body_radius, checked(span + body_radius));
  return common::to_single(six_fins ? 1.0 + 0.5 * share : 1.0 + share);
}

namespace {

// The fin count converted as a whole text: a number with nothing after it, else the
// runtime's "Type mismatch".
double whole_number(const std::string& text) {
  const std::string t = common::trim(text);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool digits = false;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
    ++i;
    digits = true;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
      ++i;
      digits = true;
    }
  }
  // An exponent counts only when digits follow it. "6e0" is consumed whole, while "6e" leaves i at
  // the letter and fails the end-of-text test below.
  if (digits && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    bool exp_digits = false;
    while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) {
      ++j;
      exp_digits = true;
    }
    if (exp_digits) i = j;
  }
  if (!digits || i != t.size()) common::raise(common::kTypeMismatch);
  return checked(common::text_to_number(t));
}

// Runs the steps; returns normally with the outcome, or throws a RuntimeError that the
// caller turns into a fault with the captions written so far kept.
class Calculation {
 public:
  // Keeps references to all three arguments, so they must outlive the object.
  Calculation(const CalcInput& in, const Configuration& config, CalcOutcome& out)
      : in_(in), config_(config), out_(out) {}

  // Validates in a fixed order and returns at the first problem, which decides the field that gets
  // the focus. A part's captions are written after its inputs have passed, and the Last captions
  // come at the very end, so a run that stops early does not write them.
  void run() {
    const double D = value(in_.dia_nose);
    if (missing(D, "dia_nose", "Nose diameter required!")) return;
    double widest = D;

    PartForce nose, conic, fins, tail;
    if (config_.nose_type != 0) {
      const double len = value(in_.len_nose);
      if (missing(len, "len_nose", "Nose length required!")) return;
      nose.cn = 2;
      nose.x = nose_cp(config_.nose_type, len);
      write_cp("cp_nose", nose.x);
      write_force("force_nose", nose.cn);
    }

    if (config_.conic_type != 0) {
      const double top = value(in_.top_conic);
      if (missing(top, "top_conic", "CS top diameter required!")) return;
      const double bot = value(in_.bot_conic);
      if (missing(bot, "bot_conic", "CS bottom diameter required!")) return;
      const double len = value(in_.len_conic);
      if (missing(len, "len_conic", "CS length required!")) return;
      const double dist = value(in_.dist_conic);
      if (missing(dist, "dist_conic", "CS distance from nose required!")) return;
      conic = transition_part(D, top, bot, len, dist);
      widest = std::max({widest, top, bot});
      // The caption shows the position from the front of the section, while conic.x stays measured
      // from the nose tip for the combination. The fins and the boat tail do the same.
      write_cp("cp_conic", checked(conic.x - dist));
      write_force("force_conic", conic.cn);
    }

    const double n = value(in_.num_fins);
    if (missing(n, "num_fins", "Number of fins required!")) return;
    if (n < 3 || n > 6 || n == 5) {
      out_.stop = CalcOutcome::Stop::fin_count;
      out_.focus = "num_fins";
      return;
    }
    const double fin_dist = value(in_.dist_fins);
    if (missing(fin_dist, "dist_fins", "Fin distance from nose required!")) return;
    const double root = value(in_.root);
    if (missing(root, "root", "Fin root size required!")) return;
    const double span = value(in_.span);
    if (missing(span, "span", "Fin span size required!")) return;
    // The field holds a diameter but the interference factor needs the radius; the widest diameter
    // below doubles it back.
    const double radius = value(in_.dia_fins) / 2.0;
    if (missing(radius, "dia_fins", "Diameter of body at fins required!")) return;
    widest = std::max(widest, 2 * radius);

    if (config_.fin_type != 0) {
      fins = rounded_fins(n, D, fin_dist, root, span);
    } else {
      const double tip = value(in_.tip);
      if (missing(tip, "tip", "Fin tip size required!")) return;
      const double sweep = value(in_.sweep);
      if (missing(sweep, "sweep", "Fin sweep amount required")) return;
      const double mid_chord = mid_chord_length(root, tip, span, sweep);
      write_cp("length", mid_chord);
      fins = straight_fins(n, D, fin_dist, root, tip, span, sweep, mid_chord);
    }
    // value() above accepts a number with other text after it, but whole_number does not: "6 fins"
    // passes the range check as 6 and then raises here, after the mid-chord caption may have been
    // written.
    const float k = interference_factor(whole_number(in_.num_fins) == 6, radius, span);
    // The factor and the product are both rounded to single precision, and the rounded force is
    // what enters the sums below.
    fins.cn = common::to_single(static_cast<double>(k) * fins.cn);
    write_cp("cp_fins", checked(fins.x - fin_dist));
    write_force("force_fins", fins.cn);

    if (config_.boat_tail == 1) {
      const double top = value(in_.top_tail);
      if (missing(top, "top_tail", "BT top diameter required!")) return;
      const double bot = value(in_.bot_tail);
      if (missing(bot, "bot_tail", "BT bottom diameter required!")) return;
      const double len = value(in_.len_tail);
      if (missing(len, "len_tail", "BT length required!")) return;
      const double dist = value(in_.dist_tail);
      if (missing(dist, "dist_tail", "BT distance from nose required!")) return;
      tail = transition_part(D, top, bot, len, dist);
      widest = std::max({widest, top, bot});
      write_cp("cp_tail", checked(tail.x - dist));
      write_force("force_tail", tail.cn);
    }

    // The Last column is our own display, so its sign is read back with the number.
    PartForce last;
    if (in_.include_last) {
      last.x = static_cast<double>(common::to_single(common::text_to_number(in_.cp_last)));
      last.cn = checked(common::text_to_number(in_.force_last));
    }

    // CN = sum of CN_i; X_CP = sum(CN_i X_i) / CN
    const double cn = checked(last.cn + nose.cn + conic.cn + fins.cn + tail.cn);
    const double moment = checked(last.cn * last.x + nose.cn * nose.x + conic.cn * conic.x +
                                  fins.cn * fins.x + tail.cn * tail.x);
    const double x_cp = checked_div(moment, cn);
    write_cp("cp_model", x_cp);
    out_.cp_model = x_cp;
    out_.largest_diameter = widest;
    // The combined result also becomes the Last column, in its formatted form, so a later run that
    // includes it reads the rounded text and not x_cp itself.
    write_cp("cp_last", x_cp);
    write_cp("force_last", cn);
  }

 private:
  static double value(const std::string& text) {
    return checked(common::leading_digits_value(text));
  }

  // Zero stands for a missing value, so a typed 0 stops the run too. The caller must return at
  // once when this yields true.
  bool missing(double v, const char* field, const char* message) {
    if (v != 0) return false;
    out_.stop = CalcOutcome::Stop::missing_value;
    out_.focus = field;
    out_.comment = message;
    return true;
  }
  void write_cp(const char* label, double v) {
    out_.captions.emplace_back(label, common::format_number(v, "###.##"));
  }
  void write_force(const char* label, double v) {
    out_.captions.emplace_back(label, common::format_number(v, "##.##"));
  }

  const CalcInput& in_;
  const Configuration& config_;
  CalcOutcome& out_;
};

}  // namespace

// The outcome is handed in by reference, so what was recorded before a throw survives it.
// RuntimeError is the one exception type turned into a fault; others pass through to the caller.
CalcOutcome barrowman_calc(const CalcInput& in, const Configuration& config) {
  CalcOutcome out;
  try {
    Calculation(in, config, out).run();
  } catch (const common::RuntimeError& e) {
    out.stop = CalcOutcome::Stop::fault;
    out.error_number = e.number();
  }
  return out;
}

}  // namespace pivara
