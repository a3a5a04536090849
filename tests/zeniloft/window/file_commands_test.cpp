#include "zeniloft/window/file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/record.h"
#include "common/scripted_platform.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

using testing::TempDir;

class OpenTest : public ::testing::Test {
 protected:
  OpenTest() : program(platform) {
    apply_start_up_defaults(program, dir.str());
    testing::write_motor_file(dir.file("MASTER.MOT"), testing::small_catalogue());
  }

  // The user picks `name` in `directory` (the start-up directory by default).
  bool open(const std::string& name, const std::string& directory = "") {
    const std::string d = directory.empty() ? dir.str() : directory;
    platform.file_answers.push_back(common::FileChoice{d + "/" + name, d, name});
    return menuopen_click(program);
  }
  void write_sim(const std::string& name, const SimRecord& sim) {
    testing::write_bytes(dir.file(name), encode_sim_record(sim));
  }

  TempDir dir;
  common::ScriptedPlatform platform;
  Program program;
};

TEST_F(OpenTest, ShowsTheFileInTheWindowMenusAndDialog) {
  SimRecord s = testing::single_c6();
  s.units = 0;
  s.stage_dia[0] = 0.976376f;
  s.stage_weight[0] = 1.763696f;
  s.resolution = 0.0f;  // read as 0.01
  s.lrod_length = 1.8f;
  s.burn_mode = 2;
  s.check_mach = 0;
  s.elevation = 100.0f;
  s.comments = "  test flight  ";
  write_sim("rocket.znl", s);
  program.main.max_alt.caption = "12.0 meters";
  program.state.max_vel_unit = 3;
  program.state.modified = 1;

  ASSERT_TRUE(open("rocket.znl"));
  const MainForm& f = program.main;
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(f.caption, "Zeniloft Lite - rocket");
  EXPECT_TRUE(f.button_calc.enabled);
  EXPECT_TRUE(f.menusave.enabled);
  EXPECT_TRUE(f.menucdmode.enabled && f.menumotormode.enabled && f.menuweightmode.enabled);
  EXPECT_EQ(program.state.sim_path, "rocket.znl");
  EXPECT_EQ(program.state.units, 0);
  EXPECT_TRUE(f.menumes_n[0].checked);
  EXPECT_FALSE(f.menumes_n[3].checked);
  EXPECT_EQ(f.wgt_label[0].caption, "oz");
  EXPECT_EQ(f.wgt_label[3].caption, "oz");
  EXPECT_EQ(f.in_label[2].caption, "in");
  EXPECT_EQ(program.state.resolution, 0.01f);
  EXPECT_TRUE(f.menures_n[1].checked);
  EXPECT_EQ(f.res.caption, "0.01");
  EXPECT_EQ(program.state.lrod_length, 1.8f);
  EXPECT_TRUE(f.menulr_n[2].checked);
  EXPECT_EQ(f.motor[0].caption, "C6-5");
  EXPECT_EQ(f.num_motor[0].text, "1");
  EXPECT_EQ(f.stage_delay[0].text, "0");
  EXPECT_EQ(f.stage_cd[0].text, "0.75");
  EXPECT_EQ(f.stage_dia[0].text, "0.98");
  EXPECT_EQ(f.stage_weight[0].text, "1.76");
  EXPECT_EQ(f.stage_cd[1].text, "");
  EXPECT_EQ(f.stage_delay[1].text, "");  // no motor, no delay
  EXPECT_EQ(f.total_weight.caption, "1.8");
  EXPECT_EQ(f.comments.text, "test flight");
  EXPECT_EQ(f.motorfile.caption, "MASTER");
  EXPECT_EQ(f.recnum.caption, "1");
  EXPECT_EQ(f.motordes.list_count(), 3);
  EXPECT_EQ(f.motordes.list_index, 0);
  EXPECT_EQ(program.props.elevation.text, "328");
  EXPECT_EQ(program.props.base_drag.text, "0.92");
  EXPECT_TRUE(program.props.radio_b2.value);
  EXPECT_FALSE(program.props.radio_b1.value);
  EXPECT_TRUE(f.Shape1.visible);
  EXPECT_FALSE(f.Shape2.visible);
  EXPECT_EQ(program.props.check_mach.value, 0);
  EXPECT_EQ(program.props.check_dens.value, 1);
  EXPECT_EQ(f.max_alt.caption, "");
  EXPECT_EQ(program.state.max_vel_unit, 0);
  EXPECT_EQ(program.state.modified, 0);
}

TEST_F(OpenTest, FindsAMovedMotorByItsDesignation) {
  SimRecord s = testing::single_c6();
  s.motor_name[0] = "B6-4";
  s.recnum[0] = 3;  // now A8-3; B6-4 is record 2
  write_sim("moved.znl", s);
  ASSERT_TRUE(open("moved.znl"));
  EXPECT_EQ(program.state.sim.recnum[0], 2);
  EXPECT_EQ(program.main.recnum.caption, "2");
  EXPECT_EQ(program.main.motordes.list_index, 1);
  EXPECT_EQ(common::trim(program.state.motor_rec.name), "B6-4");
}

TEST(MotorBaseName, KeepsOnlyTheNameWithoutExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"MASTER.MOT", "MASTER"},
      {"MYMOTORS", "MYMOTORS"},
      {"  MASTER  ", "MASTER"},
      {"C:\\MOTORS\\MASTER.MOT", "MASTER"},
      {"../../elsewhere/MASTER.MOT", "MASTER"},
      {"/etc/passwd", "passwd"},
      {"..", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(motor_base_name(c.first), c.second) << c.first;
}

TEST_F(OpenTest, MotorFileWithADirectoryIsReadFromTheStartUpDirectory) {
  // A MASTER.MOT one level up holds other motors; the stored path must not reach it.
  const std::string outside = (std::filesystem::path(dir.str()) / "sub").string();
  std::filesystem::create_directories(outside);
  SimRecord s = testing::single_c6();
  s.motor_file = {"../sub/MASTER.MOT", "C:\\MOTORS\\MASTER.MOT", "x/y.MOT", ""};
  write_sim("paths.znl", s);
  ASSERT_TRUE(open("paths.znl"));
  EXPECT_EQ(program.state.motor_file, "MASTER");
  EXPECT_EQ(program.state.sim.motor_file[0], "MASTER");
  EXPECT_EQ(program.state.sim.motor_file[1], "MASTER");
  EXPECT_EQ(program.state.sim.motor_file[2], "y");
  EXPECT_EQ(program.main.motordes.list_count(), 3);
}

TEST_F(OpenTest, FailureRules) {
  const std::string elsewhere = (std::filesystem::path(dir.str()) / "other").string();
  std::filesystem::create_directories(elsewhere);
  testing::write_bytes(elsewhere + "/away.znl", encode_sim_record(testing::single_c6()));
  SimRecord unknown = testing::single_c6();
  unknown.motor_name[0] = "Z99-1";
  write_sim("unknown.znl", unknown);
  SimRecord nofile = testing::single_c6();
  nofile.motor_file[0] = "NOPE";
  write_sim("nofile.znl", nofile);
  testing::write_bytes(dir.file("short.znl"), std::vector<unsigned char>(100, ' '));

  struct Case {
    const char* label;
    bool cancel;
    const char* name;
    std::string directory;
    std::vector<std::pair<std::string, std::string>> messages;  // title, text
    const char* sim_path_after;
  };
  const Case cases[] = {
      {"cancelled", true, "", "", {}, ""},
      {"empty name", false, "  ", "", {}, ""},
      {"missing file", false, "none.znl", "", {{"Open", "File not found"}}, ""},
      {"other directory", false, "away.znl", elsewhere, {{"Open", "Sim files must be in the\nstartup directory."}}, ""},
      {"motor not in list", false, "unknown.znl", "", {{"Find Combo", "Z99-1 not found in MASTER.MOT"}},
       "unknown.znl"},
      {"motor file missing", false, "nofile.znl", "",
       {{"Load Combo", "# 53 - File not found"}, {"Find Combo", "C6-5 not found in NOPE.MOT"}}, "nofile.znl"},
      // A short file of blanks names no motor file: nothing to look up, nothing read.
      {"short file", false, "short.znl", "", {}, "short.znl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    common::ScriptedPlatform p;
    Program prog(p);
    apply_start_up_defaults(prog, dir.str());
    const std::string caption = prog.main.caption;
    if (c.cancel) {
      p.file_answers.push_back(std::nullopt);
    } else {
      const std::string d = c.directory.empty() ? dir.str() : c.directory;
      p.file_answers.push_back(common::FileChoice{d + "/" + c.name, d, c.name});
    }
    EXPECT_FALSE(menuopen_click(prog));
    ASSERT_EQ(p.messages.size(), c.messages.size());
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(p.messages[i].title, c.messages[i].first);
      EXPECT_EQ(p.messages[i].text, c.messages[i].second);
    }
    if (!p.messages.empty() && p.messages.back().title == "Open") {
      EXPECT_EQ(p.messages.back().icon, common::MsgIcon::critical);
    }
    EXPECT_EQ(prog.state.sim_path, c.sim_path_after);
    EXPECT_FALSE(prog.main.button_calc.enabled);
    EXPECT_EQ(prog.main.caption, caption);
    EXPECT_EQ(prog.state.start_dir, dir.str());
  }
}

TEST_F(OpenTest, StartUpFillsTheListFromMasterWhenItIsThere) {
  ASSERT_TRUE(load_start_up_motor_file(program));
  const MainForm& f = program.main;
  EXPECT_EQ(f.motordes.list_count(), 3);
  EXPECT_EQ(f.motordes.list_index, 0);
  EXPECT_EQ(f.recnum.caption, "1");
  EXPECT_TRUE(f.button_next.enabled);
  EXPECT_TRUE(f.button_prev.enabled);
  EXPECT_EQ(f.motormfg.caption, "Estes");

  std::filesystem::remove(dir.file("MASTER.MOT"));
  common::ScriptedPlatform p;
  Program bare(p);
  apply_start_up_defaults(bare, dir.str());
  EXPECT_FALSE(load_start_up_motor_file(bare));
  EXPECT_EQ(bare.main.motordes.list_count(), 0);
  EXPECT_FALSE(bare.main.button_next.enabled);
  EXPECT_TRUE(p.messages.empty());
}

TEST_F(OpenTest, DialogIsAskedForSimulationFiles) {
  platform.file_answers.push_back(std::nullopt);
  menuopen_click(program);
  ASSERT_EQ(platform.file_requests.size(), 1u);
  const common::FileDialogRequest& r = platform.file_requests[0];
  EXPECT_EQ(r.file_name, "*.znl");
  EXPECT_EQ(r.title, "Open Zeniloft File");
  EXPECT_EQ(r.default_ext, "ZNL");
  EXPECT_EQ(r.filter, "Data files (*.ZNL)|*.znl");
  EXPECT_FALSE(r.save);
}

}  // namespace
}  // namespace zeniloft
