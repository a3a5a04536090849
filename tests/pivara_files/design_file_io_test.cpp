// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/errors.h"
#include "pivara/barrowman.h"
#include "pivara/design_files.h"

namespace pivara {
namespace {

namespace fs = std::filesystem;

// Checks how a file name selects the design format, and how designs are written to and read from
// real files on disk. The fixture gives its tests a folder under the system temp directory, where
// files made by write_design_file or from raw bytes are read back through read_design_file. Whole
// records are compared by the bytes write_pv2 makes of them, so one comparison covers every stored
// field. The last test works without the fixture: it reads the sample designs in the source tree
// and is skipped when their folder is absent.
TEST(DesignFileKind, ByTheLastThreeCharactersOfTheName) {
  struct Case {
    const char* path;
    DesignFileKind kind;
  };
  // Letter case does not matter, and a bare "PV2" is enough. alpha.pv22 fails because its last
  // three characters are "v22"; the empty name and "v2" are too short to have three.
  const Case cases[] = {
      {"/home/me/ALPHA.PV2", DesignFileKind::pv2},
      {"alpha.pv2", DesignFileKind::pv2},
      {"C:\\rockets\\Old.Pvo", DesignFileKind::pvo},
      {"old.pvo", DesignFileKind::pvo},
      {"PV2", DesignFileKind::pv2},
      {"alphaPVO", DesignFileKind::pvo},  // only the characters count, not the point
      {"alpha.pv", DesignFileKind::other},
      {"alpha.pv22", DesignFileKind::other},
      {"alpha.txt", DesignFileKind::other},
      {"alpha.pv2.bak", DesignFileKind::other},
      {"a.PV2 ", DesignFileKind::other},  // the last three are "V2 "
      {"a. V2", DesignFileKind::other},
      {"", DesignFileKind::other},
      {"v2", DesignFileKind::other},
  };
  // The brackets make an empty name or a trailing space visible in a failure message.
  for (const Case& c : cases) EXPECT_EQ(design_file_kind(c.path), c.kind) << "[" << c.path << "]";
}

class DesignFileIo : public ::testing::Test {
 protected:
  // The folder name is fixed per test, so whatever an interrupted run left behind is removed
  // before the folder is made again.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pivara_files_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // Binary mode keeps line ends as given on every platform. The temporary stream closes at the end
  // of the statement, so the file is complete before a test reads it.
  void write_text(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
  }
  fs::path dir_;
};

DesignRecord sport_rocket() {
  DesignRecord d;
  d.nose_type = 1;
  d.conic_type = 2;
  d.fin_type = 1;
  d.boat_tail = 1;
  d.len_nose = 2.75f;
  d.dia_nose = 0.976f;
  d.num_fins = 3;
  d.dist_fins = 9.0f;
  d.dia_fins = 0.976f;
  d.root = 2.5f;
  d.tip = 1.25f;
  d.span = 2.0f;
  d.sweep = 1.25f;
  d.length = 11.5f;
  return d;
}

TEST_F(DesignFileIo, SaveThenOpenGivesTheSameDesign) {
  DesignRecord d = sport_rocket();
  ASSERT_EQ(write_design_file(path("SPORT.PV2"), d), 0);
  EXPECT_EQ(fs::file_size(path("SPORT.PV2")), kPv2RecordSize);
  DesignReadResult r = read_design_file(path("SPORT.PV2"));
  ASSERT_TRUE(r.ok()) << r.error_number;
  // Comparing bytes also catches a field that the checks on single members would pass over.
  EXPECT_EQ(write_pv2(r.record), write_pv2(d));

  // Saving again replaces the file rather than appending to it.
  d.length = 12.0f;
  ASSERT_EQ(write_design_file(path("SPORT.PV2"), d), 0);
  EXPECT_EQ(fs::file_size(path("SPORT.PV2")), kPv2RecordSize);
  // The size alone would not show which record was kept; length must now be 12.0, not the earlier
  // 11.5.
  EXPECT_EQ(read_design_file(path("SPORT.PV2")).record.length, 12.0f);
}

TEST_F(DesignFileIo, OpenDispatchesOnTheKindOfTheName) {
  // This text is 71 bytes long, less than the 78 of a binary record, so the binary reader would
  // run out of input. Its closing 16 must arrive as length.
  write_text("old.pvo", "1,1,0,0,0,0,1,3,0.976,0.976,1.325,1,6,0,0,0,0,4,14,1.325,2,1,1.75,1,16\n");
  DesignReadResult r = read_design_file(path("old.pvo"));
  ASSERT_TRUE(r.ok()) << r.error_number;
  EXPECT_EQ(r.record.nose_type, 3);
  EXPECT_EQ(r.record.conic_type, 2);
  EXPECT_EQ(r.record.num_fins, 4);
  EXPECT_EQ(r.record.length, 16.0f);

  // A .PVO name holding binary bytes is read as text, and fails cleanly.
  std::vector<unsigned char> binary = write_pv2(sport_rocket());
  std::ofstream(path("bin.PVO"), std::ios::binary)
      .write(reinterpret_cast<const char*>(binary.data()),
             static_cast<std::streamsize>(binary.size()));
  // The bytes are a valid PV2 record, so success here would mean that the content, not the name,
  // had chosen the reader.
  EXPECT_FALSE(read_design_file(path("bin.PVO")).ok());

  // Any other kind reads nothing, whatever the file holds and even when it is absent.
  write_text("notes.txt", "garbage");
  for (const char* name : {"notes.txt", "absent.doc"}) {
    // A true ok() therefore does not prove that a design was loaded; a caller that needs to know
    // must ask design_file_kind.
    DesignReadResult other = read_design_file(path(name));
    EXPECT_TRUE(other.ok()) << name;
    EXPECT_EQ(write_pv2(other.record), write_pv2(DesignRecord{})) << name;
  }
}

TEST_F(DesignFileIo, FileSystemFailuresGiveTheirErrorNumbers) {
  EXPECT_EQ(read_design_file(path("MISSING.PV2")).error_number, common::kFileNotFound);
  EXPECT_EQ(read_design_file(path("missing.pvo")).error_number, common::kFileNotFound);
  write_text("SHORT.PV2", "abc");
  EXPECT_EQ(read_design_file(path("SHORT.PV2")).error_number, common::kInputPastEndOfFile);

  // The name is a valid design name but belongs to a folder. Only a nonzero error is required, not
  // a particular number.
  fs::create_directories(path("folder.pv2"));
  EXPECT_NE(read_design_file(path("folder.pv2")).error_number, 0);
  EXPECT_NE(write_design_file(path("folder.pv2"), sport_rocket()), 0);
  EXPECT_NE(write_design_file(path("no/such/dir/X.PV2"), sport_rocket()), 0);
}

TEST(SampleDesigns, EachSampleOpensAsTheRocketItDescribes) {
  fs::path dir = fs::path(SOURCE_DIR) / "data" / "pivara";
  if (!fs::exists(dir)) GTEST_SKIP() << "no sample designs in " << dir;
  struct Case {
    const char* name;
    int nose_type, conic_type, fin_type, boat_tail, num_fins;
    float length;
  };
  const Case cases[] = {
      {"SPORT3.PV2", 2, 0, 0, 0, 3, 2.1f},   {"CONE4BT.PV2", 1, 0, 0, 1, 4, 2.46f},
      {"EXPAND.PV2", 3, 1, 1, 0, 3, 0.0f},   {"REDUCER.PV2", 2, 2, 0, 0, 6, 2.92f},
      {"OLDMINI.PVO", 3, 0, 0, 0, 4, 1.58f},
  };
  // The loop over the table catches a row whose file is absent; this count catches a design file
  // without a row. Files of other kinds are ignored.
  int design_files = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    if (design_file_kind(entry.path().string()) != DesignFileKind::other) ++design_files;
  EXPECT_EQ(design_files, static_cast<int>(std::size(cases)))
      << "a sample is missing from this table";
  for (const Case& c : cases) {
    DesignReadResult r = read_design_file((dir / c.name).string());
    ASSERT_TRUE(r.ok()) << c.name << ": error " << r.error_number;
    const DesignRecord& d = r.record;
    EXPECT_EQ(d.nose_type, c.nose_type) << c.name;
    EXPECT_EQ(d.conic_type, c.conic_type) << c.name;
    EXPECT_EQ(d.fin_type, c.fin_type) << c.name;
    EXPECT_EQ(d.boat_tail, c.boat_tail) << c.name;
    EXPECT_EQ(d.num_fins, c.num_fins) << c.name;
    EXPECT_EQ(d.length, c.length) << c.name;
    // `length` is the fin's mid-chord line as Calc shows it (two decimals), kept
    // only for straight fins.
    if (d.fin_type == 0) {
      // Rounding to two decimals moves a value by at most 0.005: a stored 2.1 stands for a line
      // between 2.095 and 2.105.
      EXPECT_NEAR(d.length, mid_chord_length(d.root, d.tip, d.span, d.sweep), 0.005) << c.name;
    }
    EXPECT_GT(d.dia_fins, 0.0f) << c.name;
  }
}

}  // namespace
}  // namespace pivara
