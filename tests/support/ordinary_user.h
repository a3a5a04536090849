// SPDX-License-Identifier: GPL-3.0-or-later
// Lets a test that needs file permissions to bite run as root too (CI runs as root):
// while an AsOrdinaryUser lives, the process acts with the rights of "nobody".
#pragma once

#if defined(__unix__)
#include <unistd.h>
#endif

namespace test_support {

class AsOrdinaryUser {
 public:
  AsOrdinaryUser() {
#if defined(__unix__)
    if (geteuid() != 0) {
      ok_ = true;  // already an ordinary user
    } else if (setegid(kNobody) == 0 && seteuid(kNobody) == 0) {
      ok_ = switched_ = true;
    }
#endif
  }
  ~AsOrdinaryUser() {
#if defined(__unix__)
    // The saved user id is still root, so the rights come back.
    if (switched_) {
      (void)seteuid(0);
      (void)setegid(0);
    }
#endif
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

  // False when the rights could not be lowered (the caller then skips).
  bool ok() const { return ok_; }

 private:
  static constexpr unsigned kNobody = 65534;
  bool ok_ = false;
  bool switched_ = false;
};

}  // namespace test_support
