// SPDX-License-Identifier: GPL-3.0-or-later
// The figures a curve implies, as zeniloft's curve display computes them: burn time,
// peak thrust, total impulse, average thrust, and the motor class letter of the total
// impulse; besides them the time to peak, how far through its class the impulse lies
// and the specific impulse.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quillan/record_form.h"

namespace quillan {

// "1/8A" up to 0.3125 Ns, "1/4A" up to 0.625, "1/2A" up to 1.25, "A" up to 2.5, and
// each further letter doubling the upper limit (an upper limit belongs to its class);
// "" for no impulse, "beyond Z" past the alphabet.
std::string impulse_class(double total_impulse_ns);

// Where a total impulse lies in its class: the letter and the share of the way from
// the class's lower bound to its upper one, 0 to 100 ("D" and 50 for 15 Ns, halfway
// between 10 and 20 Ns). The share is absent for no impulse and past the alphabet.
struct ClassPlace {
  std::string letter;
  std::optional<double> percent;
};
ClassPlace class_place(double total_impulse_ns);
// "D 50 %" (the share rounded down to a whole percent, so 100 % is the class's top
// exactly); the letter alone when there is no share.
std::string class_place_text(double total_impulse_ns);

// The standard acceleration of gravity that turns impulse per mass into seconds.
constexpr double kStandardGravity = 9.80665;

// Specific impulse in seconds: total impulse / (propellant mass x standard gravity).
// Absent when the mass is not a positive finite number or the result is not finite.
std::optional<double> specific_impulse(double total_impulse_ns, double prop_mass_kg);

struct Figures {
  float burn_time_s = 0.0f;
  float peak_thrust_n = 0.0f;
  float total_impulse_ns = 0.0f;
  float average_thrust_n = 0.0f;
  std::string klass;
  float time_to_peak_s = 0.0f;  // the first sample of the peak thrust
  std::string class_place;      // "D 50 %"
  std::optional<double> isp_s;  // absent without a usable propellant mass
};

// The figures of the curve in the table, when it is one the simulator can fly;
// otherwise nothing, and `why` says what is wrong first. The specific impulse takes
// the form's propellant mass (kg) when it reads as a number.
std::optional<Figures> form_figures(const RecordForm& form, std::string* why = nullptr);

// The points the table's rows give, in row order, starting at the implicit (0 s, 0 N):
// rows whose time or thrust is not a number are left out. For the plot, which follows
// the table while it is being typed. `rows`, when given, receives the table row of
// each point (-1 for the start).
std::vector<CurveSample> plot_points(const RecordForm& form, std::vector<int>* rows = nullptr);

}  // namespace quillan
