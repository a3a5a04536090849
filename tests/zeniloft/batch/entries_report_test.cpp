// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "zeniloft/batch/batch_entries.h"
#include "zeniloft/batch/batch_report.h"

namespace zeniloft {
namespace {

// Checks the text forms a batch uses: list entries that carry a motor line and its record number,
// and the report's head, rows and labels. An entry is built once and then read back by separate
// functions for designation, record number and row label, so its layout is a contract between
// them. The report functions are plain text builders whose column widths must agree with the
// headings.
TEST(BatchEntries, EntryIsTheLinePaddedTo21ThenTheRecordNumber) {
  const std::string entry = batch_entry("EST  C6-5      ", 12);
  EXPECT_EQ(entry, "EST  C6-5             12");
  EXPECT_EQ(entry.size(), 24u);
  EXPECT_EQ(entry_designation(entry), "C6-5");
  EXPECT_EQ(entry_record_number(entry), 12);
  EXPECT_EQ(entry_row_label(entry), "EST C6-5");
}

TEST(BatchEntries, ReadBack) {
  struct Case {
    std::string entry, designation, label;
    int record;
  };
  // The label is the first three characters of the trimmed entry, a blank and the designation,
  // which is why AT keeps two blanks before F52-8T. An entry without a number reads as record 0,
  // which is no record, since the entries count from 1.
  const Case cases[] = {
      {"EST  C6-5              1", "C6-5", "EST C6-5", 1},
      {"  AT   F52-8T           9  ", "F52-8T", "AT  F52-8T", 9},
      // Only the first 8 characters of the designation make the label.
      {"AT   H128W-14M       1234", "H128W-14M", "AT  H128W-14", 1234},
      // A five-digit record number stays whole.
      {"EST  C6-5          12345", "C6-5", "EST C6-5", 12345},
      {"EST", "", "EST ", 0},
      {"", "", " ", 0},
  };
  for (const Case& c : cases) {
    // Names the entry in a failure, as the checks below serve all cases alike.
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(entry_designation(c.entry), c.designation);
    EXPECT_EQ(entry_record_number(c.entry), c.record);
    EXPECT_EQ(entry_row_label(c.entry), c.label);
  }
}

TEST(BatchReport, HeadLines) {
  const auto head =
      report_head(4.0f, BatchMode::weight, "", ReportDate{12, 14, 1998}, "DESC", "my rocket");
  // The head is seven lines long, so the first result row of a report has index 7. An empty file
  // name leaves its place between the dashes blank.
  const std::vector<std::string> expected = {
      "ZENILOFT v4.00 - Weight Batch Sim -  - 12-14-1998",
      "",
      "DESC",
      "Comments: my rocket",
      "",
      "Weight            Max Vel          Max Acc          Max Alt       Rec Del",
      "------            -------          -------          -------       -------",
  };
  EXPECT_EQ(head, expected);
  const auto cd =
      report_head(4.0f, BatchMode::cd, "C:\\ROCKETS\\ALPHA.ZNL", ReportDate{3, 5, 2024}, "", "");
  // The title takes the mode word without its padding, while the column heading below keeps all
  // six characters. Month and day get a leading zero.
  EXPECT_EQ(cd[0], "ZENILOFT v4.00 - Cd Batch Sim - C:\\ROCKETS\\ALPHA.ZNL - 03-05-2024");
  EXPECT_EQ(cd[5], "  Cd              Max Vel          Max Acc          Max Alt       Rec Del");
  EXPECT_EQ(report_head(4.0f, BatchMode::motor, "", {}, "", "")[5].substr(0, 7), "Motor  ");
}

TEST(BatchReport, ModeWordsAreSixCharacters) {
  EXPECT_EQ(mode_word(BatchMode::motor), "Motor ");
  EXPECT_EQ(mode_word(BatchMode::weight), "Weight");
  EXPECT_EQ(mode_word(BatchMode::cd), "  Cd  ");
}

TEST(BatchReport, RowColumns) {
  // The label is set left in 13 columns, the results right in 14, 17, 17 and 12: "30.5 M/sec" has
  // 10 characters and gets 4 blanks in front.
  EXPECT_EQ(report_row("EST C6-5", "30.5 M/sec", "150.2 Mps^2", "120.3 meters", "3.1 sec"),
            "EST C6-5     "
            "    30.5 M/sec"
            "      150.2 Mps^2"
            "     120.3 meters"
            "     3.1 sec");
  // Nine characters are padded to 13; fifteen stay whole and push the rest 2 columns.
  const std::string nine = report_row("123456789", "a", "b", "c", "d");
  const std::string fifteen = report_row("123456789012345", "a", "b", "c", "d");
  EXPECT_EQ(nine.substr(0, 13), "123456789    ");
  EXPECT_EQ(fifteen.size(), nine.size() + 2);
  EXPECT_EQ(fifteen.substr(2 + 13), nine.substr(13));
  // A result longer than its column stays whole.
  EXPECT_EQ(report_row("x", "12345678901234", "", "", ""),
            "x            12345678901234" + std::string(17 + 17 + 12, ' '));
}

TEST(BatchReport, VaryLabels) {
  EXPECT_EQ(vary_row_label(BatchMode::weight, 75.0f, "gm"), "75.00 gm");
  // A drag coefficient has no unit, so the one passed in is ignored.
  EXPECT_EQ(vary_row_label(BatchMode::cd, 0.75f, "gm"), "0.75");
  EXPECT_EQ(vary_row_label(BatchMode::cd, 0.5625f, ""), "0.56");
  EXPECT_EQ(report_date_text({1, 2, 2003}), "01-02-2003");
}

}  // namespace
}  // namespace zeniloft
