// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh directory per test and small file helpers for orvplot's tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace orvplot::test {

inline std::string fresh_dir() {
  std::string unique = "orvplot";
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
    unique += std::string("_") + info->test_suite_name() + "_" + info->name();
  for (char& c : unique)
    if (c == '/') c = '_';
  auto dir = std::filesystem::temp_directory_path() / unique;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

inline void write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

}  // namespace orvplot::test
