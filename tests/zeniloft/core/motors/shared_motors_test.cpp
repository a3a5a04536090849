// SPDX-License-Identifier: GPL-3.0-or-later
// Every published curve of the shared collection goes through the importer: no
// accepted record may fail to draw, and each keeps its file's impulse within 0.5 %.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/files.h"
#include "zeniloft/core/motors/eng_import.h"
#include "zeniloft/core/motors/motor_curve.h"

namespace zeniloft {
namespace {

// Runs the .eng files found directly in the collection's folder through import_eng_text and feeds
// each accepted motor's curve to curve_figures. Refused motors don't fail the test; they are
// tallied by reason and printed at the end. With no collection folder the test is skipped, and
// with one, at least one motor must import.
TEST(SharedMotors, EveryFileImportsAndDraws) {
  const std::filesystem::path dir = SHARED_MOTORS_DIR;
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no motor collection at " << dir;
  int files = 0, imported = 0, refused = 0;
  std::map<std::string, int> reasons;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".eng") continue;
    ++files;
    const auto bytes = common::read_file(entry.path().string());
    const EngImport r = import_eng_text(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    EXPECT_FALSE(r.motors.empty()) << entry.path();
    for (const ImportedMotor& m : r.motors) {
      if (!m.ok) {
        ++refused;
        // The refusal text is cut at its first digit or quote, so refusals that differ only in a
        // number or a quoted word share one count. A text with neither is kept whole.
        ++reasons[m.refusal.text.substr(0, m.refusal.text.find_first_of("0123456789\""))];
        continue;
      }
      ++imported;
      CurveFigures f;
      // A throw ends the whole test here, so the later files are not read and no summary is
      // printed.
      ASSERT_NO_THROW(f = curve_figures(m.rec.curve_time, m.rec.curve_thrust)) << entry.path();
      EXPECT_LE(f.curve_count, 20) << entry.path();
      EXPECT_NEAR(f.impulse_total_ns, m.file_impulse, 0.005 * m.file_impulse) << entry.path();
    }
  }
  std::string summary;
  for (const auto& [reason, n] : reasons)
    summary += "  " + std::to_string(n) + " x " + reason + "\n";
  std::printf("%d files: %d imported, %d refused\n%s", files, imported, refused, summary.c_str());
  EXPECT_GT(imported, 0);
}

}  // namespace
}  // namespace zeniloft
