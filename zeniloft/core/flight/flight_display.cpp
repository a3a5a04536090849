/*
 * Turns results held in SI units into panel text: each caption function picks a conversion by unit
 * number and hands the value to one shared helper, which formats it and appends the suffix. The
 * functions keep no state, and a unit number outside the known ones gives an empty string.
 */
#include "zeniloft/core/flight/flight_display.h"

#include "common/errors.h"
#include "common/format.h"

namespace zeniloft {
namespace {

std::string caption(double value, const char* suffix) {
  return common::format_number(value, "0.0") + suffix;
}

}  // namespace

std::string altitude_caption(double meters, int unit) {
  switch (unit) {
    case kAltFeet: return caption(meters * kFeetPerMeter, " feet");
    case kAltMeters: return caption(meters, " meters");
    // Goes through feet: 1000 m is 3280.84 feet, or about 0.62 miles, shown as 0.6.
    case kAltMiles: return caption(meters * kFeetPerMeter / kFeetPerMile, " miles");
    default: return "";
  }
}

std::string velocity_caption(double mps, int unit, float const_mach) {
  switch (unit) {
    case kVelFtSec: return caption(mps * kFeetPerMeter, " ft/sec");
    case kVelMSec: return caption(mps, " M/sec");
    case kVelMph: return caption(mps * kFeetPerMeter * kMphPerFtSec, "  MPH");
    case kVelMach: return caption(common::checked_div(mps, const_mach), " Mach");
    default: return "";
  }
}

std::string acceleration_caption(double mps2, int unit, float const_g) {
  switch (unit) {
    case kAccFps2: return caption(mps2 * kFeetPerMeter, " fps^2");
    case kAccMps2: return caption(mps2, " Mps^2");
    case kAccGravities: return caption(common::checked_div(mps2, const_g), " gravities");
    default: return "";
  }
}

std::string seconds_caption(double seconds) { return caption(seconds, " sec"); }

}  // namespace zeniloft
