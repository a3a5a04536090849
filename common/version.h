// SPDX-License-Identifier: GPL-3.0-or-later
// A program's version and the number its captions show: major + minor/10 +
// revision/100, written with "#.00" (4.0.0 shows as 4.00).
#pragma once

namespace common {

struct Version {
  int major = 4, minor = 0, revision = 0;
};

inline float version_number(const Version& v) {
  return static_cast<float>(v.major) + static_cast<float>(v.minor) * 0.1f +
         static_cast<float>(v.revision) * 0.01f;
}

}  // namespace common
