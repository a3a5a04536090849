// The result panels' display units and their captions: a result converted to the
// unit, with the unit's suffix.
#pragma once

#include <string>

namespace zeniloft {

// Display units as the panels' unit selectors number them (0 = not chosen).
enum AltitudeUnit : int { kAltFeet = 1, kAltMeters = 2, kAltMiles = 3 };
enum AccelerationUnit : int { kAccFps2 = 1, kAccMps2 = 2, kAccGravities = 3 };
enum VelocityUnit : int { kVelFtSec = 1, kVelMSec = 2, kVelMph = 3, kVelMach = 4 };

constexpr double kFeetPerMeter = 3.28084;
constexpr double kMphPerFtSec = 0.681;  // the program's own factor, not 0.6818
constexpr double kFeetPerMile = 5280.0;

// A panel caption: the value converted to the unit, formatted "0.0", then the unit's
// suffix with its leading blank(s): "1000.0 meters", "223.4  MPH". Raise 11 when
// Mach or gravities would divide by a zero constant. An unknown unit gives "".
std::string altitude_caption(double meters, int unit);
std::string velocity_caption(double mps, int unit, float const_mach);
std::string acceleration_caption(double mps2, int unit, float const_g);
std::string seconds_caption(double seconds);  // "12.3 sec"

}  // namespace zeniloft
