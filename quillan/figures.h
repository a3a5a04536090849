// The figures a curve implies, as zeniloft's curve display computes them: burn time,
// peak thrust, total impulse, average thrust, and the motor class letter of the total
// impulse.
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

struct Figures {
  float burn_time_s = 0.0f;
  float peak_thrust_n = 0.0f;
  float total_impulse_ns = 0.0f;
  float average_thrust_n = 0.0f;
  std::string klass;
};

// The figures of the curve in the table, when it is one the simulator can fly;
// otherwise nothing, and `why` says what is wrong first.
std::optional<Figures> form_figures(const RecordForm& form, std::string* why = nullptr);

// The points the table's rows give, in row order, starting at the implicit (0 s, 0 N):
// rows whose time or thrust is not a number are left out. For the plot, which follows
// the table while it is being typed. `rows`, when given, receives the table row of
// each point (-1 for the start).
std::vector<CurveSample> plot_points(const RecordForm& form, std::vector<int>* rows = nullptr);

}  // namespace quillan
