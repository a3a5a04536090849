// SPDX-License-Identifier: GPL-3.0-or-later
// The static margin: the figure and its verdict against hand calculations, the margin
// in the window after Calc, and the CG kept beside the design in its own file.
#include "pivara/stability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/dispatch.h"
#include "common/files.h"
#include "pivara/barrowman.h"
#include "pivara/design_files.h"
#include "session.h"

namespace pivara {
namespace {

namespace fs = std::filesystem;
using testing::Session;

TEST(StaticMargin, FigureAndVerdictByHand) {
  struct Row {
    double cp, cg, diameter;
    double margin;
    const char* verdict;
    const char* caption;
  };
  const Row rows[] = {
      {30, 24, 4, 1.5, "stable", "1.50 cal"},      // (30 - 24) / 4
      {30, 27, 4, 0.75, "marginal", "0.75 cal"},   // under one calibre
      {30, 16, 4, 3.5, "overstable", "3.50 cal"},  // far behind: turns into the wind
      {30, 32, 4, -0.5, "unstable", "-0.50 cal"},  // CG behind the CP
      {30, 26, 4, 1.0, "stable", "1.00 cal"},      // one calibre is stable
      {30, 30, 4, 0.0, "marginal", "0.00 cal"},    // CG on the CP: not unstable yet
      {30, 18, 4, 3.0, "stable", "3.00 cal"},      // three calibres is still stable
      {12.5, 10, 1.6, 1.5625, "stable", "1.56 cal"},
  };
  for (const Row& r : rows) {
    const std::optional<double> m = static_margin(r.cp, r.cg, r.diameter);
    ASSERT_TRUE(m) << r.cg;
    EXPECT_NEAR(*m, r.margin, 1e-12) << r.cg;
    EXPECT_STREQ(stability_verdict(*m), r.verdict) << r.cg;
    EXPECT_EQ(margin_caption(*m), r.caption) << r.cg;
  }
  // No diameter to measure by, or a figure that is not a number: no margin at all.
  EXPECT_FALSE(static_margin(30, 24, 0));
  EXPECT_FALSE(static_margin(30, 24, -4));
  EXPECT_FALSE(static_margin(NAN, 24, 4));
  EXPECT_FALSE(static_margin(30, INFINITY, 4));
  EXPECT_FALSE(static_margin(1e308, -1e308, 1e-308));
}

// The reference rocket's CP by hand (see barrowman_test): ogive nose CN 2 at 0.466 x 3,
// four straight fins with the body's interference factor 1.25.
double reference_cp() {
  const double l_f = std::sqrt(1.5 * 1.5 + 0.5 * 0.5);
  const double cn_f = 1.25 * 4 * 4 * 2.25 / (1 + std::sqrt(1 + std::pow(2 * l_f / 3, 2)));
  const double x_f = 10 + 1 * (2 + 2) / 9.0 + (3 - 2.0 / 3.0) / 6;
  return (2 * 0.466 * 3 + cn_f * x_f) / (2 + cn_f);
}

TEST(StaticMargin, WindowShowsItAfterCalcWithACg) {
  ASSERT_NEAR(reference_cp(), 9.9058, 1e-4);
  struct Row {
    const char* cg;
    const char* caption;
    const char* verdict;
  };
  // The body is 1 across, so the margin is CP - CG.
  const Row rows[] = {{"8.5", "1.41 cal", "stable"},
                      {"9.3", "0.61 cal", "marginal"},
                      {"6.4", "3.51 cal", "overstable"},
                      {"10.4", "-0.49 cal", "unstable"}};
  for (const Row& r : rows) {
    Session s;
    s.type_reference_rocket();
    s.type(s.form.cg, r.cg);
    s.calc();
    EXPECT_EQ(s.form.margin.caption, r.caption) << r.cg;
    EXPECT_EQ(s.form.stability.caption, r.verdict) << r.cg;
    ASSERT_TRUE(s.program.margin_calibres) << r.cg;
    EXPECT_NEAR(*s.program.margin_calibres, reference_cp() - std::stod(r.cg), 1e-5) << r.cg;
  }
}

TEST(StaticMargin, MeasuredByTheLargestBodyDiameter) {
  // A reducing conic section widens the body from 1 to 1.5 at 5 to 7 from the tip;
  // the fins sit on the 1.5 tube (interference factor 1 + 0.75 / 2.25).
  Session s;
  common::dispatch::choose_menu(s.form.menu_reducing);
  s.type_reference_rocket();
  s.type(s.form.top_conic, "1");
  s.type(s.form.bot_conic, "1.5");
  s.type(s.form.len_conic, "2");
  s.type(s.form.dist_conic, "5");
  s.type(s.form.dia_fins, "1.5");
  s.type(s.form.cg, "7");
  s.calc();
  const double l_f = std::sqrt(1.5 * 1.5 + 0.5 * 0.5);
  const double k = 1 + 0.75 / (1.5 + 0.75);
  const double cn_f = k * 4 * 4 * 2.25 / (1 + std::sqrt(1 + std::pow(2 * l_f / 3, 2)));
  const double x_f = 10 + 1 * (2 + 2) / 9.0 + (3 - 2.0 / 3.0) / 6;
  // Conic: CN = 2 (1.5^2 - 1^2) = 2.5 at 5 + (2/3)(1 + 0.5 / 0.6) from the tip.
  const double x_c = 5 + 2.0 / 3.0 * (1 + (1 - 1 / 1.5) / (1 - 1 / 2.25));
  const double cp = (2 * 1.398 + 2.5 * x_c + cn_f * x_f) / (2 + 2.5 + cn_f);
  ASSERT_TRUE(s.program.margin_calibres);
  EXPECT_NEAR(*s.program.margin_calibres, (cp - 7) / 1.5, 1e-5);
}

TEST(StaticMargin, BlankWithoutACgOrACompletedCalc) {
  Session s;
  s.type_reference_rocket();
  s.calc();  // no CG: nothing new shows
  EXPECT_EQ(s.form.cp_model.caption, "9.91");
  EXPECT_EQ(s.form.margin.caption, "");
  EXPECT_EQ(s.form.stability.caption, "");
  EXPECT_FALSE(s.program.margin_calibres);

  s.type(s.form.cg, "8.5");
  s.calc();
  EXPECT_EQ(s.form.margin.caption, "1.41 cal");
  // A Calc that stops on a missing value leaves no margin of the rocket before it.
  s.type(s.form.span, "");
  s.calc();
  EXPECT_EQ(s.form.comments.caption, "Fin span size required!");
  EXPECT_EQ(s.form.margin.caption, "");
  EXPECT_EQ(s.form.stability.caption, "");
  EXPECT_FALSE(s.program.margin_calibres);

  // The CG box takes a number as the other fields do; Clear empties it.
  s.type(s.form.cg, "-8a.5");
  EXPECT_EQ(s.form.cg.text, "8.5");
  EXPECT_EQ(s.program.modified, 1);
  s.platform.message_answers.push_back(common::kAnswerNo);  // do not save the changes
  common::dispatch::choose_menu(s.form.menu_clear);
  EXPECT_EQ(s.form.cg.text, "");
}

TEST(StaticMargin, EnterInTheCgBoxMovesOnToCalc) {
  Session s;
  s.type(s.form.cg, "8");
  s.press_enter(s.form.cg);
  EXPECT_EQ(s.focus_name(), "calc");
}

class CgFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("pivara_cg_" + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void save_as(Session& s, const std::string& file) {
    s.platform.file_answers.push_back(
        common::FileChoice{file, common::directory_of(file), common::base_name(file)});
    common::dispatch::choose_menu(s.form.menu_saveas);
  }
  static void open(Session& s, const std::string& file) {
    s.platform.file_answers.push_back(
        common::FileChoice{file, common::directory_of(file), common::base_name(file)});
    common::dispatch::choose_menu(s.form.menu_open);
  }

  fs::path dir_;
};

TEST_F(CgFile, NamedAfterTheDesign) {
  EXPECT_EQ(cg_file_path("/a/b/ROCKET.PV2"), "/a/b/ROCKET.cg");
  EXPECT_EQ(cg_file_path("/a/b/old.pvo"), "/a/b/old.cg");
  EXPECT_EQ(cg_file_path("/a.d/ROCKET"), "/a.d/ROCKET.cg");  // a point in a folder is no extension
  EXPECT_EQ(cg_file_path("X.Y.PV2"), "X.Y.cg");
}

TEST_F(CgFile, SavedBesideTheDesignAndOpenedWithIt) {
  const std::string plain = path("PLAIN.PV2"), with_cg = path("WITHCG.PV2");
  {
    Session s;
    s.type_reference_rocket();
    save_as(s, plain);
    s.type(s.form.cg, "8.25");
    save_as(s, with_cg);
    EXPECT_EQ(s.program.modified, 0);
    EXPECT_TRUE(s.platform.messages.empty());
  }
  // The design file itself is the same with or without a CG; only the small file is new.
  EXPECT_EQ(contents(with_cg), contents(plain));
  EXPECT_FALSE(fs::exists(path("PLAIN.cg")));
  EXPECT_EQ(contents(path("WITHCG.cg")), "8.25\n");

  Session s;
  open(s, with_cg);
  EXPECT_EQ(s.form.cg.text, "8.25");
  s.calc();
  EXPECT_EQ(s.form.margin.caption, "1.66 cal");
  // Opening a design without one clears the CG shown.
  open(s, plain);
  EXPECT_EQ(s.form.cg.text, "");

  // The CG taken away and the design saved again: the old CG does not come back.
  open(s, with_cg);
  s.type(s.form.cg, "");
  common::dispatch::choose_menu(s.form.menu_save);
  EXPECT_FALSE(fs::exists(path("WITHCG.cg")));
  Session again;
  open(again, with_cg);
  EXPECT_EQ(again.form.cg.text, "");
}

TEST_F(CgFile, ReadLeniently) {
  struct Row {
    const char* text;
    std::optional<double> cg;
  };
  const Row rows[] = {{"8.25\n", 8.25},
                      {"  8.25  \r\n", 8.25},
                      {"12 in\n", 12},
                      {"8.25", 8.25},
                      {"0\n", 0},
                      {"", std::nullopt},
                      {"\n\n", std::nullopt},
                      {"abc\n", std::nullopt},
                      {"8,25\n", std::nullopt},
                      {"-3\n", std::nullopt},
                      {"nan\n", std::nullopt},
                      {"inf\n", std::nullopt},
                      {"1e999\n", std::nullopt}};
  for (const Row& r : rows) EXPECT_EQ(parse_cg_text(r.text), r.cg) << r.text;

  const std::string design = path("R.PV2");
  {
    Session s;
    s.type_reference_rocket();
    save_as(s, design);
  }
  EXPECT_FALSE(read_cg_file(path("R.cg")));  // none written, none read
  std::ofstream(path("R.cg"), std::ios::binary) << "garbage\x01\xff";
  Session s;
  open(s, design);
  EXPECT_TRUE(s.platform.messages.empty());  // a bad CG file is no fault of the design
  EXPECT_EQ(s.form.cg.text, "");
  EXPECT_EQ(s.form.root.text, "2");
  fs::remove(path("R.cg"));
  fs::create_directory(path("R.cg"));  // not a file at all
  open(s, design);
  EXPECT_EQ(s.form.cg.text, "");
}

TEST_F(CgFile, AFailedCgSaveIsReportedAndLeavesTheDesignChanged) {
  fs::create_directory(path("R.cg"));  // in the way of the CG file
  Session s;
  s.type_reference_rocket();
  s.type(s.form.cg, "8");
  save_as(s, path("R.PV2"));
  EXPECT_TRUE(fs::exists(path("R.PV2")));
  ASSERT_EQ(s.platform.messages.size(), 1u);
  EXPECT_EQ(s.platform.messages[0].title, "Save");
  EXPECT_EQ(s.program.modified, 1);
}

}  // namespace
}  // namespace pivara
