// SPDX-License-Identifier: GPL-3.0-or-later
// Colours as Windows colour constants: 0x00BBGGRR (blue in the high byte); a value
// with the top bit set names a system colour.
#pragma once

#include <cstdint>

namespace common {

using Color = std::uint32_t;

constexpr Color rgb(int r, int g, int b) {
  return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int red_of(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int green_of(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blue_of(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr Color kSysWindowBackground = 0x80000005;  // white in the classic scheme
constexpr Color kSysWindowText = 0x80000008;        // black
constexpr Color kSysButtonFace = 0x8000000F;        // light grey (192, 192, 192)
constexpr Color kSysButtonText = 0x80000012;        // black

constexpr Color kBlack = rgb(0, 0, 0);
constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kLightGrey = rgb(192, 192, 192);
constexpr Color kYellow = rgb(255, 255, 0);
constexpr Color kRed = rgb(255, 0, 0);

// A system colour replaced by its value in the classic scheme; other colours unchanged.
constexpr Color resolve_color(Color c) {
  if ((c & 0x80000000u) == 0) return c;
  switch (c & 0xFF) {
    case 0x05:
      return kWhite;  // window background
    case 0x08:
      return kBlack;  // window text
    case 0x0F:
      return kLightGrey;  // button face
    case 0x12:
      return kBlack;  // button text
    case 0x10:
      return rgb(128, 128, 128);  // button shadow
    case 0x14:
      return kWhite;  // button highlight
    case 0x0D:
      return rgb(0, 0, 128);  // highlight
    case 0x0E:
      return kWhite;  // highlight text
    default:
      return kBlack;
  }
}

}  // namespace common
