#include "zeniloft/core/simfile/units.h"

namespace zeniloft {

namespace {

bool valid(int units) { return units >= 0 && units <= 3; }

// Rows: from; columns: to. The values are the historical ones, used exactly as they
// stand (0.3937 rather than 1/2.54), so converted values match earlier files.
constexpr UnitFactors kFactors[4][4] = {
    {{1, 1}, {0.0625, 1}, {0.028349523, 2.54}, {28.349523, 25.4}},
    {{16, 1}, {1, 1}, {0.453592388, 2.54}, {453.592388, 25.4}},
    {{35.27396211, 0.3937}, {2.204622534, 0.3937}, {1, 1}, {1000, 10}},
    {{0.0352739211, 0.03937}, {0.00220462, 0.03937}, {0.001, 0.1}, {1, 1}},
};

}  // namespace

std::string weight_unit_label(int units) {
  static const char* const kLabels[] = {"oz", "lb", "kg", "gm"};
  return valid(units) ? kLabels[units] : "";
}

std::string length_unit_label(int units) {
  static const char* const kLabels[] = {"in", "in", "cm", "mm"};
  return valid(units) ? kLabels[units] : "";
}

std::string elevation_unit_label(int units) { return is_english(units) ? "feet" : "meters"; }

UnitFactors conversion_factors(int from, int to) {
  if (!valid(from) || !valid(to) || from == to) return {};
  return kFactors[from][to];
}

}  // namespace zeniloft
