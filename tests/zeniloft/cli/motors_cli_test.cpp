// SPDX-License-Identifier: GPL-3.0-or-later
// The two motor commands of zeniloft-cli, called as the dispatcher calls them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "common/files.h"
#include "common/text.h"
#include "tests/zeniloft/core/motors/motor_test_support.h"
#include "zeniloft/core/motors/motor_list.h"

namespace zeniloft {
// Runs the motor listing and the import of .eng text against small files built in a scratch
// directory, and checks exit status, JSON on standard output and messages on standard error. Both
// commands are plain functions here, so the run helper calls either one in-process through a
// pointer and hands back its status with both streams. The import tests also look at the motor
// file on disk afterwards, since what was left untouched matters as much as what was reported.
// Status 0 stands for success, 1 for a result with something refused or failed in it, and 2 for
// arguments or a motor file the command cannot work with.
int motors_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int import_eng_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

namespace {

using test::ScratchDir;

struct CommandRun {
  int status;
  std::string out, err;
};

// Takes the command as a function pointer, which works because the listing and the import share
// one signature. Separate string streams keep the JSON apart from the diagnostics, so a test can
// match the whole of one without the other.
CommandRun run(int (*command)(const std::vector<std::string>&, std::ostream&, std::ostream&),
               const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = command(args, out, err);
  return {status, out.str(), err.str()};
}

void write_text(const std::string& path, const std::string& text) {
  common::write_file_atomic(path, std::vector<unsigned char>(text.begin(), text.end()));
}

TEST(MotorsCli, ImportThenListRoundTrip) {
  ScratchDir dir;
  write_text(dir.file("a.eng"),
             "; two motors\nC6 18 70 3-5-7 0.0108 0.0240 Estes\n0.1 12\n0.5 6\n1.0 0\n"
             "H-117 29 124 P 0.09 0.18 AT\n0 0\n0.05 120\n1.5 110\n1.6 0\n");
  // Six fields where seven are needed: the manufacturer is absent, so this entry is refused.
  write_text(dir.file("b.eng"),
             "G40 29 124 4-7 0.06 0.12\n0.1 40\n1 0\n");  // header short of a field
  const CommandRun imp =
      run(import_eng_command, {dir.file("OUT.MOT"), dir.file("a.eng"), dir.file("b.eng")});
  // One refused entry is enough for status 1, although the two good motors of a.eng are still
  // written.
  EXPECT_EQ(imp.status, 1);
  EXPECT_EQ(imp.out, "{\"imported\": 2, \"refused\": 1, \"records\": 2}\n");
  EXPECT_NE(imp.err.find(dir.file("b.eng") + ":1: header needs 7 fields"), std::string::npos)
      << imp.err;
  EXPECT_NE(imp.err.find(dir.file("a.eng") + ":7: repaired: dropped the zero sample at time 0"),
            std::string::npos)
      << imp.err;

  const CommandRun list = run(motors_command, {dir.file("OUT.MOT"), "--units", "2"});
  EXPECT_EQ(list.status, 0) << list.out;
  // The impulse is the area under straight lines from 0 N at time 0: 0.6 + 3.6 + 1.5 = 5.7 Ns for
  // the samples 12 N at 0.1 s, 6 N at 0.5 s and 0 N at 1 s. Over a burn of 1 s the average is the
  // same number. 5.69999981 is 5.7 held in single precision and printed to nine digits.
  EXPECT_NE(list.out.find(
                "{\"record\": 1, \"line\": \"EST  C6        \", \"designation\": \"C6\", "
                "\"curve_count\": 3, "
                "\"burn_time_s\": 1, \"max_thrust_n\": 12, \"impulse_total_ns\": 5.69999981, "
                "\"impulse_average_n\": 5.69999981, \"description\": \"18x70mm, 3-5-7 delays\"}"),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("\"line\": \"AT   H-117     \", \"designation\": \"H-117\""),
            std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("plugged, 0 delays"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("\"messages\": []"), std::string::npos) << list.out;

  // A second import appends after the records already there.
  const CommandRun again = run(import_eng_command, {dir.file("OUT.MOT"), dir.file("a.eng")});
  EXPECT_EQ(again.status, 0) << again.err;
  // The same two motors go in again, so 2 + 2 gives 4: duplicates are neither merged nor refused.
  // Without b.eng nothing is refused, and the repair alone leaves the status at 0.
  EXPECT_EQ(again.out, "{\"imported\": 2, \"refused\": 0, \"records\": 4}\n");
}

TEST(MotorsCli, RecordThatDoesNotDrawIsListedWithNulls) {
  ScratchDir dir;
  MotorRecord endless = test::make_motor("Z9", "Xylo");
  // Thrust stays at 5 through entries 1 to 20, so no zero among them marks the end of the curve.
  for (int j = 1; j <= 20; ++j) endless.curve_thrust[static_cast<std::size_t>(j)] = 5.0f;
  common::write_file_atomic(dir.file("ODD.MOT"),
                            test::motor_file_bytes({test::make_motor("A8-3", "Estes"), endless}));
  const CommandRun list = run(motors_command, {dir.file("ODD.MOT")});
  EXPECT_EQ(list.status, 1);
  // The name is still listed; only the figures worked out from the curve become null, and the
  // error goes into the messages.
  EXPECT_NE(list.out.find("\"designation\": \"Z9\", \"curve_count\": null, \"burn_time_s\": null"),
            std::string::npos)
      << list.out;
  EXPECT_NE(
      list.out.find(
          "\"messages\": [{\"title\": \"Draw\", \"text\": \"# 9 - Subscript out of range\"}]"),
      std::string::npos)
      << list.out;
}

// Whatever bytes a motor file holds, the listing is valid UTF-8: an overlong sequence
// makes its text read as the windows read it, in Windows-1252.
TEST(MotorsCli, TheListingIsValidUtf8WhateverTheBytes) {
  ScratchDir dir;
  common::write_file_atomic(dir.file("ODD.MOT"),
                            test::motor_file_bytes({test::make_motor("C6\xE0\x80\x80", "Estes")}));
  const CommandRun list = run(motors_command, {dir.file("ODD.MOT")});
  EXPECT_TRUE(common::is_utf8(list.out)) << list.out;
  // E0 must be followed by a byte from A0 to BF in UTF-8, so E0 80 80 is invalid. Read singly, E0
  // is U+00E0 and each 80 is the euro sign, U+20AC, which the JSON carries as escapes.
  EXPECT_NE(list.out.find("\"designation\": \"C6\\u00e0\\u20ac\\u20ac\""), std::string::npos)
      << list.out;
}

TEST(MotorsCli, UsageAndUnreadableFiles) {
  ScratchDir dir;
  // 700 bytes is not a whole number of motor records, which the import insists on before it
  // appends.
  write_text(dir.file("TORN.MOT"), std::string(700, ' '));
  const struct {
    int (*command)(const std::vector<std::string>&, std::ostream&, std::ostream&);
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {motors_command, {}, 2},
      {motors_command, {dir.file("NONE.MOT")}, 2},
      {motors_command, {dir.file("TORN.MOT"), "--units", "7"}, 2},
      {motors_command, {dir.file("TORN.MOT"), "--units"}, 2},
      {motors_command, {dir.file("notes.txt")}, 2},
      {import_eng_command, {dir.file("OUT.MOT")}, 2},
      {import_eng_command, {dir.file("TORN.MOT"), dir.file("x.eng")}, 2},  // not whole records
      {import_eng_command, {dir.file("NEW.MOT"), dir.file("missing.eng")}, 1},
  };
  // An unreadable .eng file gives 1, as a refused input, while a bad motor file or bad arguments
  // give 2. Every case must also explain itself on standard error.
  for (const auto& c : cases) {
    const CommandRun r = run(c.command, c.args);
    EXPECT_EQ(r.status, c.status) << (c.args.empty() ? "" : c.args[0]) << "\n" << r.err;
    EXPECT_FALSE(r.err.empty());
  }
  // A torn file holds one whole record's worth of blanks: listed, nothing appended.
  EXPECT_EQ(common::read_file(dir.file("TORN.MOT")).size(), 700u);
}

// When no entry is imported nothing is written: no empty new motor file, and an existing
// one is not rewritten (its second name, a hard link, still names the same file).
TEST(MotorsCli, ImportWritesNothingWhenNothingIsImported) {
  ScratchDir dir;
  write_text(dir.file("bad.eng"), "C6 18 70\n0.1 12\n");  // header short of fields
  write_text(dir.file("notes.eng"), "; only a comment\n");
  const std::vector<unsigned char> motors =
      test::motor_file_bytes({test::make_motor("A8-3", "Estes")});
  common::write_file_atomic(dir.file("OUT.MOT"), motors);
  // Replacing the file by renaming a new one over it would drop the link count from 2 to 1, even
  // if the bytes were identical.
  std::filesystem::create_hard_link(dir.file("OUT.MOT"), dir.file("SAME.MOT"));
  // Set a day back so that a rewrite in place shows up whatever the resolution of the file clock.
  const auto stamp = std::filesystem::last_write_time(dir.file("OUT.MOT")) - std::chrono::hours(24);
  std::filesystem::last_write_time(dir.file("OUT.MOT"), stamp);
  const struct {
    std::vector<std::string> eng;
    int status;
    const char* out;
  } cases[] = {
      {{"bad.eng"}, 1, "{\"imported\": 0, \"refused\": 1, \"records\": "},
      {{"bad.eng", "missing.eng"}, 1, "{\"imported\": 0, \"refused\": 2, \"records\": "},
      {{"notes.eng"}, 0, "{\"imported\": 0, \"refused\": 0, \"records\": "},
  };
  for (const auto& c : cases) {
    for (const char* name : {"NEW.MOT", "OUT.MOT"}) {
      SCOPED_TRACE(std::string(name) + " " + c.eng[0]);
      std::vector<std::string> args = {dir.file(name)};
      for (const std::string& e : c.eng) args.push_back(dir.file(e));
      const CommandRun r = run(import_eng_command, args);
      EXPECT_EQ(r.status, c.status);
      // Searching backwards from position 0 makes this a prefix test. The expected text stops
      // before the record count, which is left unchecked because one table serves both the new and
      // the existing motor file.
      EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << r.out;
      const bool existing = std::string(name) == "OUT.MOT";
      EXPECT_NE(r.err.find(dir.file(name) + ": nothing imported; " +
                           (existing ? "left as it was" : "not created")),
                std::string::npos)
          << r.err;
      // Checked after every pass, whichever name was imported into, so the cases can share one
      // directory.
      EXPECT_FALSE(std::filesystem::exists(dir.file("NEW.MOT")));
      EXPECT_EQ(common::read_file(dir.file("OUT.MOT")), motors);
      EXPECT_EQ(std::filesystem::hard_link_count(dir.file("OUT.MOT")), 2u);
      EXPECT_EQ(std::filesystem::last_write_time(dir.file("OUT.MOT")), stamp);
    }
  }
}

// A file far larger than any real one is refused by name after reading just past the
// limit (a sparse file: its size costs no disk), and the other files are still imported.
TEST(MotorsCli, ImportRefusesHugeFiles) {
  ScratchDir dir;
  write_text(dir.file("a.eng"), "C6 18 70 3-5-7 0.0108 0.0240 Estes\n0.1 12\n0.5 6\n1.0 0\n");
  write_text(dir.file("huge.eng"), "; grows past a megabyte\n");
  // The braces make the shift happen in the wide type; 3 << 30 does not fit a 32-bit int. The huge
  // file is named first below, so importing a.eng shows that the refusal does not end the run.
  std::filesystem::resize_file(dir.file("huge.eng"), std::uintmax_t{3} << 30);
  const CommandRun imp =
      run(import_eng_command, {dir.file("OUT.MOT"), dir.file("huge.eng"), dir.file("a.eng")});
  EXPECT_EQ(imp.status, 1);
  EXPECT_EQ(imp.out, "{\"imported\": 1, \"refused\": 1, \"records\": 1}\n");
  EXPECT_NE(imp.err.find(dir.file("huge.eng") +
                         ": larger than 1 MB, far larger than any motor file; not imported"),
            std::string::npos)
      << imp.err;

  // A motor file past what a motor list can hold is not read whole to be rewritten.
  write_text(dir.file("BIG.MOT"), "");
  // Exactly one record past the limit and a whole number of records, so the count is the reason
  // for the refusal and not a torn end.
  std::filesystem::resize_file(dir.file("BIG.MOT"),
                               std::uintmax_t{kMaxMotorLines + 1} * kMotorRecordSize);
  const CommandRun big = run(import_eng_command, {dir.file("BIG.MOT"), dir.file("a.eng")});
  EXPECT_EQ(big.status, 2);
  EXPECT_NE(big.err.find(dir.file("BIG.MOT") + ": more than 32767 motor records"),
            std::string::npos)
      << big.err;
  // The size is unchanged, so a.eng was not appended and the file was not cut down to the limit.
  EXPECT_EQ(std::filesystem::file_size(dir.file("BIG.MOT")),
            std::uintmax_t{kMaxMotorLines + 1} * kMotorRecordSize);
}

}  // namespace
}  // namespace zeniloft
