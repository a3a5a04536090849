// SPDX-License-Identifier: GPL-3.0-or-later
// The invariant check of the fuzz targets: a broken invariant aborts with a message,
// which both libFuzzer and the replay program report as a failure.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                                \
  do {                                                                                  \
    if (!(cond)) {                                                                      \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                     \
    }                                                                                   \
  } while (0)
