// SPDX-License-Identifier: GPL-3.0-or-later
// The Barrowman computation of the centre of pressure, over the texts of the input
// fields and the captions of the result labels, so it runs without a window.
//
// Pipeline: field texts -> leading-digit values -> validation (first missing value
// stops) -> per part (nose, conic section, fins with body interference, boat tail)
// normal force CN and CP position X from the nose tip -> combination with the last
// result -> captions in the order the window writes them.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pivara {

// The four configuration fields the computation reads.
struct Configuration {
  int nose_type = 2;   // 0 none, 1 cone, 2 ogive, 3 parabola
  int conic_type = 0;  // 0 none, 1 expanding, 2 reducing (same computation)
  int fin_type = 0;    // 0 straight, 1 rounded
  int boat_tail = 0;   // 1 present, anything else absent
};

// The texts the computation reads, by the names of their fields and labels.
struct CalcInput {
  std::string dia_nose, len_nose;
  std::string top_conic, bot_conic, len_conic, dist_conic;
  std::string num_fins, dist_fins, root, span, dia_fins, tip, sweep;
  std::string top_tail, bot_tail, len_tail, dist_tail;
  bool include_last = false;        // the "Include Last" check box
  std::string cp_last, force_last;  // the Last column's captions
};

// What one run did: captions written (in order), then how it stopped.
struct CalcOutcome {
  enum class Stop {
    none,           // completed
    missing_value,  // `comment` goes to the comments line, beep, focus to `focus`
    fin_count,      // beep, the fin-count message box, focus to `focus`
    fault,          // the arithmetic failed: error report with `error_number`
  };
  std::vector<std::pair<std::string, std::string>> captions;
  Stop stop = Stop::none;
  std::string comment;
  std::string focus;
  int error_number = 0;
  // On completion: the model's CP from the nose tip, and the largest body diameter
  // among the parts read (nose, conic section, body at the fins, boat tail), the
  // figures the static margin is measured with.
  std::optional<double> cp_model;
  double largest_diameter = 0;

  // The caption last written to a label, or nullptr when the run did not write it.
  const std::string* caption(const std::string& label) const;
};

constexpr const char* kFinCountMessage = "The Barrowman equations support 3, 4, or 6 fins.";

// A part's normal-force coefficient and the position of its CP from the nose tip.
struct PartForce {
  double cn = 0;
  double x = 0;
};

// X_N of a nose of length len by shape (0 for an unknown shape).
double nose_cp(int nose_type, double len_nose);
// A conic section or boat tail: CN = 2[(d_R/D)^2 - (d_F/D)^2],
// X = X_P + (L/3)[1 + (1 - r)/(1 - r^2)], r = d_F/d_R. Raises on equal diameters.
PartForce transition_part(double ref_dia, double top, double bot, double len, double dist);
// Mid-chord line length of a straight fin: sqrt(S^2 + (X_R + C_T/2 - C_R/2)^2).
double mid_chord_length(double root, double tip, double span, double sweep);
// Fin set without body interference (straight fins need the mid-chord length).
PartForce straight_fins(double n, double ref_dia, double dist, double root, double tip, double span,
                        double sweep, double mid_chord);
PartForce rounded_fins(double n, double ref_dia, double dist, double root, double span);
// Body interference factor K (single precision), six fins use the halved term.
float interference_factor(bool six_fins, double body_radius, double span);

// calc_Click over texts: every validation, the part results and the combination.
// Faults of the arithmetic are caught here and returned as Stop::fault.
CalcOutcome barrowman_calc(const CalcInput& in, const Configuration& config);

}  // namespace pivara
