// SPDX-License-Identifier: GPL-3.0-or-later
// A record exported as .eng and imported again is the same motor: curve, masses,
// sizes, delays, names and description come back exactly, with nothing to repair.
#include <gtest/gtest.h>

#include <filesystem>

#include "quillan/eng_export.h"
#include "tests/quillan/quillan_test_support.h"
#include "zeniloft/core/motors/eng_import.h"

namespace quillan {
namespace {

// Numbers are compared with exact equality, not within a tolerance, so a single digit lost in the
// text shows up. Text fields are trimmed on both sides first, because blanks at the ends are
// padding and not part of the motor.
void expect_same_motor(const MotorRecord& a, const MotorRecord& b, const std::string& what) {
  EXPECT_EQ(common::trim(a.name), common::trim(b.name)) << what;
  EXPECT_EQ(common::trim(a.mfg), common::trim(b.mfg)) << what;
  EXPECT_EQ(common::trim(a.comments), common::trim(b.comments)) << what;
  EXPECT_EQ(a.dia_mm, b.dia_mm) << what;
  EXPECT_EQ(a.len_mm, b.len_mm) << what;
  EXPECT_EQ(a.delays, b.delays) << what;
  EXPECT_EQ(common::trim(a.plugged), common::trim(b.plugged)) << what;
  EXPECT_EQ(a.prop_weight, b.prop_weight) << what;
  EXPECT_EQ(a.total_weight, b.total_weight) << what;
  // Samples count from 1, so slot 0 of the curve arrays is left out of the comparison.
  for (int j = 1; j <= zeniloft::kCurveLast; ++j) {
    EXPECT_EQ(a.curve_time[j], b.curve_time[j]) << what << " time " << j;
    EXPECT_EQ(a.curve_thrust[j], b.curve_thrust[j]) << what << " thrust " << j;
    // The zero-thrust sample ends the curve, and what lies behind it is not exported. The thrust
    // at this index has just been compared in both records, so stopping here cannot hide a curve
    // that is longer on one side.
    if (a.curve_thrust[j] == 0.0f) break;
  }
}

// Takes a record through text and back, and also expects the importer to have had nothing to mend:
// a repair could make the records agree although the exported text was faulty.
MotorRecord reimported(const MotorRecord& rec, const std::string& what) {
  const zeniloft::EngImport imp = zeniloft::import_eng_text(eng_text(rec));
  EXPECT_EQ(imp.motors.size(), 1u) << what;
  EXPECT_TRUE(imp.stray.empty()) << what;
  // The checks above do not stop the function, so this return keeps the next line from indexing an
  // empty list. The blank record it hands back then fails the caller's comparison as well.
  if (imp.motors.size() != 1) return {};
  const zeniloft::ImportedMotor& m = imp.motors[0];
  EXPECT_TRUE(m.ok) << what << ": " << m.refusal.text;
  EXPECT_TRUE(m.repairs.empty()) << what << ": " << (m.repairs.empty() ? "" : m.repairs[0].text);
  return m.rec;
}

TEST(EngExport, WritesTheRecordAsARaspEntry) {
  MotorRecord c = test::three_motors()[1];
  c.comments = "Black powder";
  EXPECT_EQ(eng_text(c),
            "; Black powder\nC6-5 18 70 5 0.01 0.02 Estes\n   0.1 12\n   0.5 6\n   1 0\n;\n");
  c.plugged = "plugged";
  // With no delays left, the plugged mark alone has to fill the delay word, which becomes P.
  c.delays = {};
  c.mfg = "Rocket Flight T";
  // The line break in the searched text pins the manufacturer as the last word, with its blanks
  // turned into underscores.
  EXPECT_NE(eng_text(c).find("C6-5 18 70 P 0.01 0.02 Rocket_Flight_T\n"), std::string::npos);
  c.name = "1/4A3-3T";
  EXPECT_EQ(eng_file_name(c), "1_4A3-3T.eng");
}

TEST(EngExport, ImportingTheExportGivesTheSameMotor) {
  std::vector<MotorRecord> records = test::three_motors();
  MotorRecord odd = records[2];
  odd.plugged = "plugged";
  odd.delays = {0, 0, 0, 0, 0};
  // The blank inside this name cannot stand in a header word, and the comparison trims only the
  // ends, so the import has to bring it back.
  odd.mfg = "RV Rocketvision";
  odd.curve_time[1] = 0.1f + 1e-7f;  // a time no short decimal writes exactly
  odd.curve_thrust[1] = 1.0f / 3.0f;
  records.push_back(odd);
  for (const MotorRecord& r : records) expect_same_motor(reimported(r, r.name), r, r.name);
}

TEST(EngExport, EveryCatalogueMotorSurvivesTheRoundTrip) {
  std::vector<std::string> files;
  for (const auto& e :
       std::filesystem::directory_iterator(std::string(SOURCE_DIR) + "/data/motors")) {
    if (e.path().extension() == ".eng") files.push_back(e.path().string());
  }
  std::vector<unsigned char> bytes;
  zeniloft::append_eng_files(files, bytes);
  // Without this check an empty catalogue would run the loop zero times and pass.
  ASSERT_FALSE(bytes.empty());
  for (std::size_t i = 0; i < bytes.size() / zeniloft::kMotorRecordSize; ++i) {
    const MotorRecord rec = zeniloft::decode_motor_record(
        bytes.data() + i * zeniloft::kMotorRecordSize, zeniloft::kMotorRecordSize);
    expect_same_motor(reimported(rec, rec.name), rec, rec.name);
  }
}

TEST(EngExport, ExportWritesTheFileThroughTheEditor) {
  test::Session s;
  s.editor.open_file("TEST", 3);
  // The answer must be queued before the export asks for it. It differs from the offered
  // G40-10W.eng, which shows that the chosen name decides where the file goes.
  s.platform.file_answers.push_back(
      common::FileChoice{s.dir.file("G40.eng"), s.dir.path(), "G40.eng"});
  s.editor.export_eng();
  EXPECT_EQ(s.platform.file_requests.back().file_name, "G40-10W.eng");
  EXPECT_TRUE(s.platform.file_requests.back().save);
  const auto text = common::read_file(s.dir.file("G40.eng"));
  EXPECT_EQ(std::string(text.begin(), text.end()), eng_text(test::three_motors()[2]));
  EXPECT_EQ(s.editor.status(), "G40-10W exported to G40.eng.");

  // A form the rules refuse is not exported either.
  s.editor.form().rows[0].thrust = "-1";
  // The form is checked before anything is written, so a refusal leaves no file behind, not even
  // an empty one.
  EXPECT_FALSE(s.editor.export_eng_to(s.dir.file("bad.eng")));
  EXPECT_FALSE(common::file_exists(s.dir.file("bad.eng")));
  EXPECT_NE(s.platform.messages.back().text.find("Thrust at sample 1: must not be negative"),
            std::string::npos);
}

}  // namespace
}  // namespace quillan
