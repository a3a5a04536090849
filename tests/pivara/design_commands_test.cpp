// SPDX-License-Identifier: GPL-3.0-or-later
// File > Open, Save and Save As on the window: dialogs, captions, the Save entry, the
// failure rules and the round trip through a .PV2 file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../support/ordinary_user.h"
#include "common/dispatch.h"
#include "common/files.h"
#include "pivara/design_files.h"
#include "session.h"

namespace pivara {
namespace {

namespace fs = std::filesystem;
using testing::Session;

// Gives each test its own directory for real files, and helpers that write a file there and open
// it through the menu as a user would.
class DesignFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number in the name keeps test runs that share the temporary directory apart.
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("pivara_design_" + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // One test takes the write permission away from the directory, and its files could not be
    // removed without it. The error_code forms keep a failed clean-up from throwing.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // Binary mode keeps the byte count exact, which the record-length tests need. The temporary
  // stream closes at the end of its statement, so the file is complete before its path is handed
  // to the caller.
  std::string write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
    return path(name);
  }
  // Goes through a string built from the byte range, so zero bytes inside a record are kept and do
  // not end it.
  std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    return write(name, std::string(bytes.begin(), bytes.end()));
  }
  static common::FileChoice choice(const std::string& full) {
    return common::FileChoice{full, common::directory_of(full), common::base_name(full)};
  }
  // The answer has to be queued before the menu command, which asks for it while it runs. If the
  // window has unsaved typing, the answer to the save question must be queued beforehand too.
  static void open(Session& s, const std::string& full) {
    s.platform.file_answers.push_back(choice(full));
    common::dispatch::choose_menu(s.form.menu_open);
  }

  fs::path dir_;
};

// Has a conic section and a boat tail, so that opening it has to switch on parts that are off at
// start-up. Where parts meet the diameters agree, such as 1.64 for bot_conic, dia_fins and
// top_tail.
DesignRecord parabola_expanding_boat_tail() {
  DesignRecord d;
  d.nose_type = 3;
  d.conic_type = 1;
  d.fin_type = 0;
  d.boat_tail = 1;
  d.len_nose = 4.5f;
  d.dia_nose = 1.25f;
  d.top_conic = 1.25f;
  d.bot_conic = 1.64f;
  d.len_conic = 1.5f;
  d.dist_conic = 6;
  d.top_tail = 1.64f;
  d.bot_tail = 1.2f;
  d.len_tail = 1;
  d.dist_tail = 20;
  d.num_fins = 4;
  d.dist_fins = 16;
  d.dia_fins = 1.64f;
  d.root = 3;
  d.tip = 1.5f;
  d.span = 2.25f;
  d.sweep = 1.75f;
  d.length = 2.3f;
  return d;
}

TEST_F(DesignFiles, OpenDialogSettingsAndCancel) {
  Session s;
  // No file answer is queued, which the scripted platform treats as Cancel; the request is still
  // recorded and can be examined.
  common::dispatch::choose_menu(s.form.menu_open);
  ASSERT_EQ(s.platform.file_requests.size(), 1u);
  const auto& r = s.platform.file_requests[0];
  EXPECT_EQ(r.file_name, "*.pv2");
  EXPECT_EQ(r.title, "Open Pivara File");
  EXPECT_EQ(r.filter, "Data files (*.PV2)|*.pv2|Old type files (*.PVO)|*.pvo");
  EXPECT_EQ(r.default_ext, "PV2");
  EXPECT_FALSE(r.save);
  EXPECT_TRUE(s.platform.messages.empty());
  EXPECT_EQ(s.form.caption, "Pivara 4.00 Lite");
  EXPECT_FALSE(s.form.menu_save.enabled);
}

TEST_F(DesignFiles, OpenPv2ShowsTheDesign) {
  Session s;
  // Put in place before opening, since the point is that loading a design leaves this column alone
  // while it replaces the fields.
  s.form.cp_last.caption = "9.91";
  s.form.force_last.caption = "20.35";
  s.type(s.form.root, "7");  // unsaved typing: Open asks first
  s.platform.message_answers = {common::kAnswerNo};
  open(s, write("ROCKET.PV2", write_pv2(parabola_expanding_boat_tail())));
  // Exactly one message means that the question was asked and that no error report followed it.
  ASSERT_EQ(s.platform.messages.size(), 1u);
  EXPECT_EQ(s.platform.messages[0].text, "Save changes?");
  MainForm& f = s.form;
  EXPECT_EQ(f.caption, "Pivara - ROCKET");
  EXPECT_TRUE(f.menu_save.enabled);
  EXPECT_EQ(s.program.modified, 0);
  EXPECT_TRUE(f.menu_parabola.checked);
  EXPECT_FALSE(f.menu_ogive.checked);
  EXPECT_TRUE(f.menu_expanding.checked);
  EXPECT_TRUE(f.menu_straight.checked);
  EXPECT_TRUE(f.menu_boattail.checked);
  EXPECT_TRUE(f.parab[0].visible && f.parab[8].visible);  // tall rounded outline
  EXPECT_FALSE(f.ogiv[0].visible);
  EXPECT_EQ(f.len_nose.text, "4.5");
  // 1.64 has no exact binary form, so the text must be rounded to the precision of a float;
  // written out with more digits the value would read 1.63999998.
  EXPECT_EQ(f.bot_conic.text, "1.64");
  EXPECT_EQ(f.dist_tail.text, "20");
  EXPECT_EQ(f.num_fins.text, "4");
  EXPECT_EQ(f.span.text, "2.25");
  EXPECT_EQ(f.length.caption, "2.3");
  EXPECT_EQ(f.cp_last.caption, "9.91");  // the Last column survives
  EXPECT_EQ(f.force_last.caption, "20.35");
  EXPECT_TRUE(f.top_tail.visible);
  EXPECT_EQ(s.program.design_path, path("ROCKET.PV2"));
}

TEST_F(DesignFiles, OpenOldPvoFiles) {
  struct Row {
    const char* name;
    const char* text;
    int nose, conic;
  };
  // Eighteen values that follow the seven flags of each row, 25 in all. The first is the nose
  // length 3, the eleventh the fin count 4 and the last the median fin length 1.58, the three that
  // are checked below.
  const std::string dims = "3,1,0,0,0,0,0,0,0,0,4,10,1,2,1,1.5,1,1.58\n";
  const Row rows[] = {
      {"A.PVO", "1,1,0,0,0,0,1,", 3, 2},
      {"B.pvo", "0,0,0,0,0,0,0,", 0, 0},
      {"C.Pvo", "1,0,0,0,1,0,0,", 1, 0},
  };
  // The flags name the parts one by one and must become type numbers: row A sets flags 1, 2 and 7
  // and gives nose 3, conic 2; row C sets flags 1 and 5 and gives nose 1. The extensions differ in
  // case, which must not matter.
  for (const Row& r : rows) {
    Session s;
    open(s, write(r.name, std::string(r.text) + dims));
    EXPECT_TRUE(s.platform.messages.empty()) << r.name;
    EXPECT_EQ(s.program.design.nose_type, r.nose) << r.name;
    EXPECT_EQ(s.program.design.conic_type, r.conic) << r.name;
    EXPECT_EQ(s.form.len_nose.visible, r.nose != 0) << r.name;
    EXPECT_EQ(s.form.menu_reducing.checked, r.conic == 2) << r.name;
    EXPECT_EQ(s.form.len_nose.text, "3") << r.name;
    EXPECT_EQ(s.form.num_fins.text, "4") << r.name;
    EXPECT_EQ(s.form.length.caption, "1.58") << r.name;
  }
}

TEST_F(DesignFiles, OpenFailuresKeepTheClearedWindow) {
  struct Row {
    const char* name;
    std::string content;
    bool create;
    const char* report;
    bool save_enabled;
  };
  // SHORT.PVO holds 24 of its 25 values and SHORT.PV2 40 bytes of a 78-byte record. The file
  // called PV2 has enough bytes, but its name has no dot; it is the one row that ends with Save
  // enabled.
  const Row rows[] = {
      {"SHORT.PVO", "1,1,0,0,0,0,1,3,1,0,0,0,0,0,0,0,0,4,10,1,2,1,1.5,1", true,
       "# 62 - Input past end of file", false},
      {"SHORT.PV2", std::string(40, '\1'), true, "# 62 - Input past end of file", false},
      {"MISSING.PV2", "", false, "# 53 - File not found", false},
      {"PV2", std::string(78, '\0'), true, "# 5 - Invalid procedure call or argument", true},
      // No nose, a conic section, rounded fins and a boat tail, then the file ends.
      {"HALF.PVO", "0,1,1,1,0,0,0,3,1", true, "# 62 - Input past end of file", false},
  };
  for (const Row& r : rows) {
    Session s;
    s.type(s.form.root, "7");
    s.platform.message_answers = {common::kAnswerNo};
    // For the missing file only the path is formed and nothing is written, so that opening it
    // really fails.
    const std::string full = r.create ? write(r.name, r.content) : path(r.name);
    open(s, full);
    // Message 0 is the save question, answered No, and message 1 the failure report. The assertion
    // stops the test before index 1 is read if the report did not come.
    ASSERT_EQ(s.platform.messages.size(), 2u) << r.name;
    EXPECT_EQ(s.platform.messages[1].title, "Open") << r.name;
    EXPECT_EQ(s.platform.messages[1].text, r.report) << r.name;
    EXPECT_EQ(s.platform.messages[1].icon, common::MsgIcon::critical) << r.name;
    EXPECT_EQ(s.form.root.text, "") << r.name;
    EXPECT_EQ(s.form.caption, "Pivara 4.00 Lite") << r.name;
    EXPECT_EQ(s.form.menu_save.enabled, r.save_enabled) << r.name;
    EXPECT_EQ(s.program.design_path, full) << r.name;
    // The record is the cleared design the window shows, so Calc agrees with it.
    const DesignRecord& d = s.program.design;
    // Nose type 2 with everything else 0 is the start-up design. HALF.PVO has already supplied
    // other types when it ends, so values read before the failure must not remain in the record.
    EXPECT_EQ(d.nose_type, 2) << r.name;
    EXPECT_EQ(d.conic_type, 0) << r.name;
    EXPECT_EQ(d.fin_type, 0) << r.name;
    EXPECT_EQ(d.boat_tail, 0) << r.name;
    EXPECT_EQ(d.len_nose, 0.0f) << r.name;
  }
}

TEST_F(DesignFiles, OpenOtherKindLoadsNothingButNamesTheWindow) {
  Session s;
  open(s, write("notes.txt", "1,2,3"));
  EXPECT_TRUE(s.platform.messages.empty());
  EXPECT_EQ(s.form.caption, "Pivara - notes");
  EXPECT_TRUE(s.form.menu_save.enabled);
  // The fields show "0" here, not the empty text that a failed open leaves: the record of zeros is
  // displayed as a design although nothing was read from the file.
  for (common::TextBox* box : s.form.fields()) EXPECT_EQ(box->text, "0") << box->name;
  EXPECT_TRUE(s.form.menu_ogive.checked);
}

TEST_F(DesignFiles, SaveAsThenOpenRestoresTheDesign) {
  Session s;
  // These four choices all differ from the start-up state, so a type that was not saved would show
  // up as the default after reopening.
  common::dispatch::choose_menu(s.form.menu_cone);
  common::dispatch::choose_menu(s.form.menu_reducing);
  common::dispatch::choose_menu(s.form.menu_rounded);
  common::dispatch::choose_menu(s.form.menu_boattail);
  // Every field its own value, so a field saved or shown in another's place shows.
  const char* texts[] = {"3",  "1.25", "1.1", "1.5", "2",   "5",    "1.4",  "1.2", "1.3",
                         "20", "4",    "10",  "1.6", "2.2", "1.05", "1.75", "0.9"};
  // The texts are matched to the fields by position, so their order must follow fields(). There
  // are 17 of them, one for each typed dimension; the median length is a caption and not among
  // them.
  auto boxes = s.form.fields();
  for (std::size_t i = 0; i < boxes.size(); ++i) s.type(*boxes[i], texts[i]);
  const std::string target = path("MINE.PV2");
  s.platform.file_answers.push_back(choice(target));
  common::dispatch::choose_menu(s.form.menu_saveas);
  ASSERT_TRUE(s.platform.messages.empty());
  const auto& req = s.platform.file_requests.back();
  EXPECT_TRUE(req.save);
  EXPECT_EQ(req.filter, "Data files (*.PV2)|*.pv2");
  EXPECT_EQ(req.default_ext, "PV2");
  EXPECT_EQ(s.form.caption, "Pivara - MINE");
  EXPECT_EQ(s.program.modified, 0);
  EXPECT_TRUE(s.form.menu_save.enabled);
  EXPECT_EQ(fs::file_size(target), kPv2RecordSize);

  // A second session starts with an empty window, so whatever it shows can only have come from the
  // file.
  Session again;
  open(again, target);
  ASSERT_TRUE(again.platform.messages.empty());
  auto reopened = again.form.fields();
  // The same positions serve for the names, so a failure says which field was lost or swapped. The
  // texts must return unchanged, for instance "1.05" after being stored as a real.
  for (std::size_t i = 0; i < reopened.size(); ++i)
    EXPECT_EQ(reopened[i]->text, texts[i]) << MainForm::field_names()[i];
  EXPECT_TRUE(again.form.menu_cone.checked);
  EXPECT_TRUE(again.form.menu_reducing.checked);
  EXPECT_TRUE(again.form.menu_rounded.checked);
  EXPECT_TRUE(again.form.menu_boattail.checked);

  // Save writes in place without a dialog.
  const std::size_t dialogs = again.platform.file_requests.size();
  again.type(again.form.root, "2.5");
  common::dispatch::choose_menu(again.form.menu_save);
  EXPECT_EQ(again.platform.file_requests.size(), dialogs);
  EXPECT_EQ(again.program.modified, 0);
  // The file is read back in a new window, because the cleared modified flag alone would not prove
  // that the new value was written.
  Session third;
  open(third, target);
  EXPECT_EQ(third.form.root.text, "2.5");
}

TEST_F(DesignFiles, OldPvoIsNeverOverwritten) {
  const std::string old_text = "1,0,0,0,0,1,0,3,1,0,0,0,0,0,0,0,0,4,10,1,2,1,1.5,1,1.58\n";
  const std::string pvo = write("OLD.PVO", old_text);
  Session s;
  open(s, pvo);
  s.type(s.form.root, "3");
  // Save acts as Save As; the chosen .PVO name becomes a .PV2 file.
  s.platform.file_answers.push_back(choice(pvo));
  common::dispatch::choose_menu(s.form.menu_save);
  // Request 0 came from opening the file, so the one made by Save is request 1.
  ASSERT_EQ(s.platform.file_requests.size(), 2u);
  EXPECT_TRUE(s.platform.file_requests[1].save);
  // Compared byte for byte, since a rewritten file with the same values could still differ from
  // the old one.
  std::ifstream in(pvo, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old_text);
  EXPECT_TRUE(fs::exists(path("OLD.PV2")));
  EXPECT_EQ(s.program.design_path, path("OLD.PV2"));
  EXPECT_EQ(s.form.caption, "Pivara - OLD");
}

TEST_F(DesignFiles, FailedSaveReportsAndKeepsTheOldFile) {
  const std::string target = write("KEEP.PV2", write_pv2(parabola_expanding_boat_tail()));
  // Without write permission on the directory no new file can be created in it. This happens
  // before the session opens KEEP.PV2, which needs reading only.
  fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  Session s;
  open(s, target);
  s.type(s.form.root, "9");
  {
    // An administrator's rights would override the permissions. The probe tries to create a file:
    // if that works, the refused save cannot be brought about and the test is skipped.
    test_support::AsOrdinaryUser user;
    if (!user.ok() || std::ofstream(path("probe")).good()) {
      GTEST_SKIP() << "cannot run without the right to ignore permissions";
    }
    common::dispatch::choose_menu(s.form.menu_save);
  }
  ASSERT_EQ(s.platform.messages.size(), 1u);
  EXPECT_EQ(s.platform.messages[0].title, "Save");
  EXPECT_EQ(s.platform.messages[0].icon, common::MsgIcon::critical);
  // A match at position 0 means that the text begins with "# ". The error number is left open
  // here.
  EXPECT_EQ(s.platform.messages[0].text.rfind("# ", 0), 0u);
  // The typing must still count as unsaved, and the file must still hold the root of 3 and not the
  // typed 9.
  EXPECT_EQ(s.program.modified, 1);
  EXPECT_EQ(read_design_file(target).record.root, 3.0f);
}

TEST_F(DesignFiles, SaveOverADirectoryIsReported) {
  fs::create_directories(path("DIR.PV2"));
  Session s;
  s.type(s.form.root, "9");
  s.platform.file_answers.push_back(choice(path("DIR.PV2")));
  common::dispatch::choose_menu(s.form.menu_saveas);
  ASSERT_EQ(s.platform.messages.size(), 1u);
  EXPECT_EQ(s.platform.messages[0].title, "Save");
  EXPECT_EQ(s.platform.messages[0].text, "# 75 - Path/File access error");
  EXPECT_EQ(s.program.modified, 1);
  EXPECT_EQ(s.form.caption, "Pivara 4.00 Lite");
  EXPECT_TRUE(fs::is_directory(path("DIR.PV2")));
}

TEST_F(DesignFiles, AnyRecordOpensAndCalculatesWithoutHarm) {
  // All bits set: every integer -1, every real a NaN.
  Session s;
  // 78 bytes hold five two-byte integers and seventeen four-byte reals: 10 + 68.
  open(s, write("ODD.PV2", std::string(78, '\xFF')));
  EXPECT_TRUE(s.platform.messages.empty());
  EXPECT_EQ(s.form.num_fins.text, "-1");
  // The fin type is -1 and still selects rounded fins, so a value other than 0 counts as rounded.
  // The boat tail is likewise on, but its stored value is brought back to 1.
  EXPECT_TRUE(s.form.menu_rounded.checked);
  EXPECT_TRUE(s.form.menu_boattail.checked);
  EXPECT_EQ(s.program.design.boat_tail, 1);
  // The nose diameter is a NaN, and the calculation must end in the ordinary message about a
  // missing diameter.
  s.calc();
  EXPECT_EQ(s.form.comments.caption, "Nose diameter required!");
}

TEST_F(DesignFiles, AFinCountBeyondItsFieldIsASaveError) {
  Session s;
  // The count is stored as a signed two-byte integer, which ends at 32767, so 99999 cannot be
  // written. The save must fail without leaving a file behind.
  s.type(s.form.num_fins, "99999");
  s.platform.file_answers.push_back(choice(path("BIG.PV2")));
  common::dispatch::choose_menu(s.form.menu_saveas);
  ASSERT_EQ(s.platform.messages.size(), 1u);
  EXPECT_EQ(s.platform.messages[0].title, "Save");
  EXPECT_EQ(s.platform.messages[0].text, "# 6 - Overflow");
  EXPECT_FALSE(fs::exists(path("BIG.PV2")));
}

TEST_F(DesignFiles, SaveAsCancelledWritesNothing) {
  Session s;
  s.type(s.form.root, "9");
  common::dispatch::choose_menu(s.form.menu_saveas);
  EXPECT_EQ(s.program.modified, 1);
  // An empty directory also rules out a leftover temporary file, not just the target.
  EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace pivara
