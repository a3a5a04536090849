#include <gtest/gtest.h>

#include "common/files.h"
#include "tests/zeniloft/core/motors/motor_test_support.h"
#include "zeniloft/core/motors/motor_list.h"

namespace zeniloft {
namespace {

using test::make_motor;
using test::MotorBench;
using test::ScratchDir;

TEST(MotorList, ManufacturerAbbreviations) {
  const struct {
    const char* mfg;
    const char* abbreviation;
  } cases[] = {
      {"Estes          ", "EST"}, {"aerotech", "AT "},  {"AT-RMS", "RMS"}, {"AT-Hybrid", "ATH"},
      {"Rocketflight", "RFT"},    {"FSI", "FSI"},       {"FSI Inc", "FSI"}, {"Ace Aero", "ACE"},
      {"US Rockets", "USR"},      {"Xylo", "XYL"},      {"X", "X  "},      {"", "   "},
      {"quest", "QST"},           {"Cesaroni", "CES"},  {"Kosdon-AeroTech", "KOS"},
      {"Vulcan", "VUL"},          {"Energon", "ENG"},   {"Enerjet", "EJT"}, {"Hypertek", "HYP"},
      {"Synerjet", "SYN"},        {"Apogee", "APO"},    {"MRC", "MRC"},    {"APS", "APS"},
      {"Plasmatron", "PLA"},      {"Centuri", "CEN"},   {"NCR", "NCR"},    {"ncr  x", "NCR"},
      {"AEROTECH", "AT "},        {"At-rms", "RMS"},    {"Aerospace", "AER"},
  };
  for (const auto& c : cases) EXPECT_EQ(manufacturer_abbreviation(c.mfg), c.abbreviation) << c.mfg;
}

TEST(MotorList, LineAndDesignationRule) {
  const std::string line = motor_line(make_motor("G40-10W", "AeroTech"));
  EXPECT_EQ(line, "AT   G40-10W   ");
  EXPECT_EQ(line.size(), 15u);
  EXPECT_EQ(line_designation(line), "G40-10W");
  // Ten characters come back whole; a name stored with leading blanks keeps them in
  // the line but not in its designation.
  EXPECT_EQ(line_designation(motor_line(make_motor("K1100T-LWX", "AeroTech"))), "K1100T-LWX");
  EXPECT_EQ(motor_line(make_motor(" C6-5", "Estes")), "EST   C6-5     ");
  EXPECT_EQ(line_designation("EST  C6-5     "), "C6-5");
  EXPECT_EQ(line_designation("EST"), "");
}

class LoadCombo : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::vector<MotorRecord>& records) {
    common::write_file_atomic(dir.file(name), test::motor_file_bytes(records));
  }
  ScratchDir dir;
};

TEST_F(LoadCombo, FillsOneLinePerRecordAndShowsTheFirst) {
  write("MASTER.MOT", {make_motor("A8-3", "Estes", {{0.1f, 8.0f}, {0.7f, 0.0f}}),
                       make_motor("D12-5", "Xylo", {{0.2f, 20.0f}, {1.6f, 0.0f}}),
                       make_motor("G40-10W", "AeroTech", {{0.3f, 50.0f}, {2.0f, 0.0f}})});
  MotorBench b(dir.path());
  load_combo(b.ctx);
  EXPECT_EQ(b.panel.motordes.items,
            (std::vector<std::string>{"EST  A8-3      ", "XYL  D12-5     ", "AT   G40-10W   "}));
  EXPECT_EQ(b.panel.motordes.list_index, 0);
  EXPECT_EQ(b.panel.motordes.text, "EST  A8-3      ");
  EXPECT_EQ(b.panel.recnum.caption, "1");
  // The selection read record 1 again after the list had passed every record through.
  EXPECT_EQ(common::trim(b.st.motor_rec.name), "A8-3");
  EXPECT_FLOAT_EQ(b.st.burn_time_s, 0.7f);
  EXPECT_EQ(b.panel.Picture1.tooltip, "A8-3");
  EXPECT_TRUE(b.platform.messages.empty());
}

TEST_F(LoadCombo, EmptyMotorFileChangesNothing) {
  MotorBench b(dir.path(), "");
  b.panel.motordes.add_item("old");
  load_combo(b.ctx);
  EXPECT_EQ(b.panel.motordes.items, std::vector<std::string>{"old"});
  EXPECT_TRUE(b.platform.messages.empty());
}

TEST_F(LoadCombo, MissingFileIsReportedAndKeepsTheList) {
  MotorBench b(dir.path(), "GONE");
  b.panel.motordes.add_item("old");
  load_combo(b.ctx);
  EXPECT_EQ(b.panel.motordes.items, std::vector<std::string>{"old"});
  ASSERT_EQ(b.platform.messages.size(), 1u);
  EXPECT_EQ(b.platform.messages[0].title, "Load Combo");
  EXPECT_EQ(b.platform.messages[0].text, "# 53 - File not found");
  EXPECT_EQ(b.platform.messages[0].icon, common::MsgIcon::critical);
}

TEST_F(LoadCombo, FileWithoutAWholeRecordGivesAnEmptyList) {
  common::write_file_atomic(dir.file("TINY.MOT"), std::vector<unsigned char>(616, ' '));
  MotorBench b(dir.path(), "TINY");
  b.panel.motordes.add_item("old");
  load_combo(b.ctx);
  EXPECT_TRUE(b.panel.motordes.items.empty());
  EXPECT_EQ(b.panel.motordes.list_index, -1);
  EXPECT_TRUE(b.platform.messages.empty());
}

TEST_F(LoadCombo, TwelveRecordsGiveTwelveLines) {
  std::vector<MotorRecord> records;
  for (int i = 1; i <= 12; ++i) records.push_back(make_motor("M" + std::to_string(i), "Quest"));
  write("MASTER.MOT", records);
  MotorBench b(dir.path());
  load_combo(b.ctx);
  EXPECT_EQ(b.panel.motordes.list_count(), 12);
  EXPECT_EQ(b.panel.motordes.items[11], "QST  M12       ");
  EXPECT_EQ(b.panel.recnum.caption, "1");
}

class FindCombo : public ::testing::Test {
 protected:
  void SetUp() override {
    common::write_file_atomic(
        dir.file("MASTER.MOT"),
        test::motor_file_bytes({make_motor("A8-3", "Estes"), make_motor("C6-5", "Estes"), make_motor("B6-4", "Estes"),
                                make_motor("D12-5", "Estes"), make_motor("C6-5", "Quest")}));
    load_combo(b.ctx);
  }
  ScratchDir dir;
  MotorBench b{dir.path()};
};

TEST_F(FindCombo, SelectsTheFirstMatchingLine) {
  b.st.motor_name = "  C6-5 ";
  int16_t pos = -1;
  find_combo(b.ctx, pos);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(b.st.motor_found, 1);
  EXPECT_EQ(b.panel.motordes.list_index, 1);
  EXPECT_EQ(b.panel.recnum.caption, "2");  // the selection handler ran
  EXPECT_EQ(common::trim(b.st.motor_rec.mfg), "Estes");
}

TEST_F(FindCombo, IsCaseSensitive) {
  b.st.motor_name = "c6-5";
  int16_t pos = 0;
  find_combo(b.ctx, pos);
  EXPECT_EQ(b.st.motor_found, 0);
}

TEST_F(FindCombo, MissingDesignationBeepsAndReports) {
  b.panel.motordes.list_index = 3;
  b.st.motor_found = 1;
  b.st.motor_name = "Z99-1";
  int16_t pos = 0;
  find_combo(b.ctx, pos);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(b.st.motor_found, 0);
  EXPECT_EQ(b.panel.motordes.list_index, 3);
  EXPECT_EQ(b.platform.beeps, 1);
  ASSERT_EQ(b.platform.messages.size(), 1u);
  EXPECT_EQ(b.platform.messages[0].title, "Find Combo");
  EXPECT_EQ(b.platform.messages[0].text, "Z99-1 not found in MASTER.MOT");
  EXPECT_EQ(b.platform.messages[0].icon, common::MsgIcon::exclamation);
}

TEST_F(FindCombo, SelectionHandlerShowsNothingSelectedAsZero) {
  b.panel.motordes.list_index = -1;
  motordes_click(b.ctx);
  EXPECT_EQ(b.panel.recnum.caption, "0");
}

}  // namespace
}  // namespace zeniloft
