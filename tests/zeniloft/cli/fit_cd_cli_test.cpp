// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft-cli fit-cd: the Cd a run was made with is found again from its apogee, on
// the sample rockets; apogees no Cd reaches; feet; the saved file; usage errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/files.h"
#include "tests/zeniloft/cli/sample_files.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/cli/session.h"
#include "zeniloft/core/simfile/sim_file.h"
#include "zeniloft/core/units/units.h"
#include "zeniloft/window/run_driver.h"

namespace zeniloft {

// Checks fit-cd by flying a sample with a known Cd through run_command, handing the resulting
// apogee to fit_cd_command and expecting that Cd back. The fixture writes the motor catalogue
// first, and each test copies the samples it needs into the same temporary folder. One test
// repeats the fit through a Session and fit_cd to show that both routes agree. The others cover
// apogees out of reach, flights that cannot run, saving, lower stages and refused command lines,
// with status 0 for a fit, 1 for none or a failed save, and 2 for usage.
int run_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int fit_cd_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

namespace {

namespace fs = std::filesystem;
using testing::TempDir;

struct Result {
  int status;
  std::string out, err;
};

// Both commands have the same signature, so a function pointer selects one. Output and errors are
// kept apart because usage errors must leave the JSON stream empty.
Result call(int (*command)(const std::vector<std::string>&, std::ostream&, std::ostream&),
            const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = command(args, out, err);
  return {status, out.str(), err.str()};
}

// A number member of the JSON; NaN when absent or null.
double number(const std::string& json, const std::string& key) {
  // The quotes and colon are part of the search, so a longer key that merely contains this one
  // does not match. The first occurrence wins.
  const std::string k = "\"" + key + "\": ";
  const std::size_t at = json.find(k);
  // NaN fails every equality, nearness and greater-than check, so an absent or null member cannot
  // pass for a value.
  if (at == std::string::npos || json.compare(at + k.size(), 4, "null") == 0) return std::nan("");
  return std::atof(json.c_str() + at + k.size());
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The tolerance the fit promises: 0.05 % of the apogee, or 0.1 m for low flights.
double tolerance(double apogee_m) { return std::max(0.1, 0.0005 * apogee_m); }

class FitCd : public ::testing::Test {
 protected:
  FitCd() { testing::write_motor_file(dir.file("MASTER.MOT"), testing::catalogue()); }

  // A sample copied next to the catalogue.
  std::string sample(const std::string& name) {
    // A test may ask for the same sample several times in one folder, as the comparison with the
    // window does with SINGLE.ZNL. Without the overwrite option the second copy would throw.
    fs::copy_file(fs::path(testing::samples_dir()) / name, dir.file(name),
                  fs::copy_options::overwrite_existing);
    return dir.file(name);
  }
  // The apogee `run` flies with `cd` typed into burn `burn`'s Cd box (0-based).
  double apogee_with(const std::string& file, int burn, const std::string& cd) {
    // Burn 1 with "0.62" becomes stage_cd(1)=0.62. This index counts from 0, while --burn and the
    // "burn" member of the JSON count from 1.
    const Result r =
        call(run_command, {file, "--set", "stage_cd(" + std::to_string(burn) + ")=" + cd});
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed flight is only
    // recorded here and the caller goes on.
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    return number(r.out, "max_alt_m");
  }

  TempDir dir;
};

TEST_F(FitCd, RecoversTheCdARunWasMadeWith) {
  struct Case {
    const char* file;
    int burn;  // 0-based: the stage that carries the altimeter to apogee, fitted by default
  };
  // The default is the last stage to fly: burn index 1 of two stages, 2 of three. The cluster
  // stays at 0 because its second burn flies in burn 1's airframe.
  const Case cases[] = {
      {"SINGLE.ZNL", 0}, {"CLUSTER.ZNL", 0}, {"TWOSTAGE.ZNL", 1}, {"THREESTG.ZNL", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = sample(c.file);
    const double measured = apogee_with(file, c.burn, "0.62");
    // The sample's own Cd flies elsewhere: the fit has something to find.
    EXPECT_GT(std::fabs(apogee_with(file, c.burn, "0.75") - measured), 10 * tolerance(measured));
    std::ostringstream apogee;
    // A stream prints six significant digits by default, which would turn 1234.5678 into 1234.57
    // and blur the apogee to be fitted. Nine digits keep it.
    apogee.precision(9);
    apogee << measured;
    const Result r = call(fit_cd_command, {file, "--apogee", apogee.str(), "--unit", "m"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NEAR(number(r.out, "cd"), 0.62, 0.002) << r.out;
    EXPECT_NEAR(number(r.out, "apogee_m"), measured, tolerance(measured)) << r.out;
    EXPECT_EQ(number(r.out, "burn"), c.burn + 1);
    // More than two flights show that a search took place.
    EXPECT_GT(number(r.out, "runs"), 2);
    EXPECT_TRUE(has(r.out, "\"messages\": []")) << r.out;
    // The many flights of a fit must not leave this file beside the rocket.
    EXPECT_FALSE(common::file_exists(dir.file("ZLOUTPUT.PRN")));
  }
}

// The tool fits the flight the core sets up from the file; the window's fit, reached
// as a user reaches it (the file opened, the window's inputs gathered and its motors
// loaded), finds the same Cd in the same flights.
TEST_F(FitCd, GivesWhatTheWindowsFitGives) {
  struct Case {
    const char* file;
    int burn;           // -1: the default
    const char* cd;     // the Cd the measured apogee is flown with, in the default burn
    double measured_m;  // instead, when not 0
  };
  // Rows with a burn of 0 or 1 fit a lower stage, though the apogee is still flown with the Cd in
  // the default burn's box. The 5000 m and 1 m rows lie above and below what SINGLE.ZNL can reach,
  // so they compare the nearest-apogee outcomes too.
  const Case cases[] = {{"SINGLE.ZNL", -1, "0.62", 0},  {"CLUSTER.ZNL", -1, "0.5", 0},
                        {"TWOSTAGE.ZNL", 0, "0.7", 0},  {"THREESTG.ZNL", -1, "0.9", 0},
                        {"THREESTG.ZNL", 1, "0.62", 0}, {"SINGLE.ZNL", -1, "", 5000.0},
                        {"SINGLE.ZNL", -1, "", 1.0}};
  const int default_burn[] = {0, 0, 1, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " burn " + std::to_string(c.burn) + " " + c.cd);
    const std::string file = sample(c.file);
    const std::string name(c.file);
    const int flown_burn = name == "SINGLE.ZNL"     ? default_burn[0]
                           : name == "CLUSTER.ZNL"  ? default_burn[1]
                           : name == "TWOSTAGE.ZNL" ? default_burn[2]
                                                    : default_burn[3];
    // A measured apogee given in the table is used as it stands, and its empty Cd text is then
    // never typed into a box.
    const double measured = c.measured_m != 0 ? c.measured_m : apogee_with(file, flown_burn, c.cd);
    std::ostringstream apogee;
    apogee.precision(9);
    apogee << measured;
    std::vector<std::string> args{file, "--apogee", apogee.str(), "--unit", "m"};
    // With -1 the option is left out, so the tool has to pick the burn itself, as fit_cd does when
    // passed -1.
    if (c.burn >= 0) args.insert(args.end(), {"--burn", std::to_string(c.burn + 1)});
    const Result tool = call(fit_cd_command, args);

    cli::Session session;
    session.start(file);
    ASSERT_TRUE(session.open(file));
    // The apogee is read back from the text the tool was given, so both fits start from the same
    // rounded number and may be compared digit for digit.
    const CdFit window = fit_cd(session.program, c.burn, std::stod(apogee.str()));
    char cd[32];
    // The Cd is compared as text, so the two fits must agree in all five decimals and not merely
    // within a tolerance.
    std::snprintf(cd, sizeof cd, "%.5f", window.cd);
    EXPECT_TRUE(has(tool.out, std::string("\"cd\": ") + cd)) << tool.out;
    EXPECT_EQ(number(tool.out, "burn"), window.cd_burn + 1) << tool.out;
    // A fit the tool checks with Calc flies once more.
    const int calc = window.outcome == CdFitOutcome::fitted ? 1 : 0;
    EXPECT_EQ(number(tool.out, "runs"), window.runs + calc) << tool.out;
    EXPECT_TRUE(session.platform.messages.empty());
  }
}

TEST_F(FitCd, FeetAreConvertedBeforeTheFit) {
  const std::string file = sample("SINGLE.ZNL");
  const double measured = apogee_with(file, 0, "0.62");
  // Only the input is in feet: the apogee is divided by metres per foot here, and the answer is
  // still read in metres from apogee_m.
  const Result r =
      call(fit_cd_command,
           {file, "--apogee", std::to_string(measured / kMetersPerFoot), "--unit", "ft"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NEAR(number(r.out, "cd"), 0.62, 0.002) << r.out;
  EXPECT_NEAR(number(r.out, "apogee_m"), measured, tolerance(measured));
}

TEST_F(FitCd, ApogeesNoCdReachesGiveTheNearestOne) {
  const std::string file = sample("SINGLE.ZNL");
  // The fit goes no lower than Cd 0.001, and the least drag flies highest, so this flight is the
  // ceiling that a 5000 m request falls back to.
  const double highest = apogee_with(file, 0, "0.001");
  const Result above = call(fit_cd_command, {file, "--apogee", "5000", "--unit", "m"});
  EXPECT_EQ(above.status, 1) << above.out;
  EXPECT_EQ(above.err, "");
  EXPECT_NEAR(number(above.out, "apogee_m"), highest, 0.01) << above.out;
  EXPECT_NEAR(number(above.out, "cd"), 0.001, 1e-9);
  char nearest[64];
  std::snprintf(nearest, sizeof nearest, "nearest reachable apogee is %.1f m", highest);
  EXPECT_TRUE(has(above.out, nearest)) << above.out;

  // Even the most drag the fit tries flies higher than 1 m. As no Cd fits, the file asked for with
  // --save-as must not be written.
  const Result below =
      call(fit_cd_command, {file, "--apogee", "1", "--unit", "m", "--save-as", dir.file("NO.ZNL")});
  EXPECT_EQ(below.status, 1) << below.out;
  EXPECT_GT(number(below.out, "apogee_m"), 1.0);
  EXPECT_TRUE(has(below.out, "nearest reachable apogee")) << below.out;
  EXPECT_TRUE(has(below.out, "\"saved\": false"));
  EXPECT_FALSE(common::file_exists(dir.file("NO.ZNL")));
}

TEST_F(FitCd, AFlightThatCannotRunExitsWith1) {
  // A display step finer than any the window offers is refused by the flight itself.
  SimRecord sim = decode_sim_record(common::read_file(sample("SINGLE.ZNL")));
  // Only this field of the decoded sample changes before it is encoded again, so the refusal can
  // be put down to the step.
  sim.resolution = 0.0001f;
  testing::write_bytes(dir.file("FINE.ZNL"), encode_sim_record(sim));
  const Result r = call(fit_cd_command, {dir.file("FINE.ZNL"), "--apogee", "300", "--unit", "m"});
  // The arguments are in order and the flight is what fails, hence status 1 with a JSON document
  // whose results are null, not status 2.
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_TRUE(has(r.out, "\"apogee_m\": null")) << r.out;
  EXPECT_TRUE(has(r.out, "\"cd\": null")) << r.out;
  EXPECT_TRUE(has(r.out, "\"title\": \"Maincalc\"")) << r.out;
  EXPECT_TRUE(has(r.out, "cannot run")) << r.out;
}

TEST_F(FitCd, SaveAsWritesAFileThatFliesTheMeasuredApogee) {
  const std::string file = sample("TWOSTAGE.ZNL");
  // Kept to show that --save-as leaves the file it was given exactly as it was.
  const std::string before = testing::read_text(file);
  const double measured = 200.0;
  const Result r = call(fit_cd_command, {file, "--apogee", "200", "--unit", "m", "--save-as",
                                         dir.file("FITTED.ZNL")});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "\"saved\": true"));
  EXPECT_EQ(testing::read_text(file), before);

  const SimRecord saved = decode_sim_record(common::read_file(dir.file("FITTED.ZNL")));
  // The margin is small enough that the file must hold the Cd that was reported, with little more
  // than float rounding between them.
  EXPECT_NEAR(saved.stage_cd[1], number(r.out, "cd"), 1e-6);
  EXPECT_EQ(saved.stage_cd[0], 0.75f);  // the booster keeps its own
  // Flying the saved file closes the circle: with no --set at all it must reach the 200 m asked
  // for.
  const Result flown = call(run_command, {dir.file("FITTED.ZNL")});
  EXPECT_EQ(flown.status, 0) << flown.out;
  EXPECT_NEAR(number(flown.out, "max_alt_m"), measured, tolerance(measured)) << flown.out;
}

// --save-as at a link to nothing is refused (75), by run and by fit-cd alike: the link's
// target outside the folder is never created.
TEST_F(FitCd, SaveAsAtALinkToNothingCreatesNothing) {
  const std::string file = sample("SINGLE.ZNL");
  fs::create_directories(dir.file("outside"));
  // The target is relative to the link's own folder. The directory "outside" does exist, so a
  // write through the link could succeed, and the absence of the file afterwards means something.
  fs::create_symlink("outside/D.ZNL", dir.file("D.ZNL"));
  const Result runs[] = {
      call(run_command, {file, "--save-as", dir.file("D.ZNL")}),
      call(fit_cd_command, {file, "--apogee", std::to_string(apogee_with(file, 0, "0.7")), "--unit",
                            "m", "--save-as", dir.file("D.ZNL")}),
  };
  for (const Result& r : runs) {
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "\"saved\": false")) << r.out;
    EXPECT_TRUE(has(r.out, "{\"title\": \"Save\", \"text\": \"# 75 - Path/File access error\"}"))
        << r.out;
    // The first check follows a path to its file and the second looks at the link itself, so
    // together they show that the target was not created and the link was not replaced by a file.
    EXPECT_FALSE(fs::exists(dir.file("outside/D.ZNL")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.file("D.ZNL"))));
  }
}

TEST_F(FitCd, ALowerStageIsFittedWithAWarning) {
  const std::string file = sample("TWOSTAGE.ZNL");
  // The Cd goes into the booster's box and --burn 1 names the same stage. The fitted Cd is not
  // compared, because many values give nearly the same apogee; only the apogee has to match.
  const double measured = apogee_with(file, 0, "0.7");
  const Result r = call(fit_cd_command,
                        {file, "--apogee", std::to_string(measured), "--unit", "m", "--burn", "1"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(number(r.out, "burn"), 1);
  EXPECT_NEAR(number(r.out, "apogee_m"), measured, tolerance(measured));
  EXPECT_TRUE(has(r.out, "ill-conditioned")) << r.out;
  EXPECT_TRUE(has(r.out, "per 0.01") || has(r.out, "0.01 of its Cd")) << r.out;
}

TEST_F(FitCd, ABurnInBurnOnesAirframeFitsBurnOnesCd) {
  const std::string file = sample("CLUSTER.ZNL");
  const double measured = apogee_with(file, 0, "0.62");
  const Result r = call(fit_cd_command,
                        {file, "--apogee", std::to_string(measured), "--unit", "m", "--burn", "2"});
  EXPECT_EQ(r.status, 0) << r.out;
  // Burn 2 was asked for but burn 1 is reported, with a message naming the airframe. This is no
  // lower stage, so the ill-conditioned warning must be absent.
  EXPECT_EQ(number(r.out, "burn"), 1);
  EXPECT_NEAR(number(r.out, "cd"), 0.62, 0.002);
  EXPECT_TRUE(has(r.out, "airframe")) << r.out;
  EXPECT_FALSE(has(r.out, "ill-conditioned")) << r.out;
}

// An apogee no rocket reaches is refused with the whole reason, not fitted to nothing.
TEST_F(FitCd, AnApogeeBeyondReachIsRefusedInWords) {
  const std::string file = sample("SINGLE.ZNL");
  const Result r = call(fit_cd_command, {file, "--apogee", "10000000000000000000", "--unit", "m"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  // The refusal repeats the number as typed and gives the limit in both units: 1000000 m / 0.3048
  // rounds to 3280840 ft.
  EXPECT_TRUE(has(r.err,
                  "--apogee 10000000000000000000 m is beyond any model rocket's reach: "
                  "the highest apogee taken is 1000 km (3280840 ft)\n"))
      << r.err;
}

TEST_F(FitCd, UsageErrorsExitWith2) {
  const std::string file = sample("SINGLE.ZNL");
  // The folder exists, so the case that saves into it is refused for lying outside the rocket's
  // folder and not for a missing directory.
  fs::create_directories(dir.file("other"));
  // Some cases sit just past the limit: 1000000.1 m, and 3280841 ft, which is about 1000000.3 m.
  // Four hundred nines are more than a double can hold. An exponent such as 1e3 is refused
  // although it is a number, and so are zero and negative apogees.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {file},
      {file, "--apogee", "300"},
      {file, "--unit", "m"},
      {file, "--apogee", "300", "--unit", "km"},
      {file, "--apogee", "300", "--unit"},
      {file, "--apogee", "abc", "--unit", "m"},
      {file, "--apogee", "-5", "--unit", "m"},
      {file, "--apogee", "0", "--unit", "m"},
      {file, "--apogee", "1e3", "--unit", "m"},
      {file, "--apogee", "10000000000000000000", "--unit", "m"},
      {file, "--apogee", "1000000.1", "--unit", "m"},
      {file, "--apogee", "3280841", "--unit", "ft"},
      {file, "--apogee", std::string(400, '9'), "--unit", "m"},
      {file, "--apogee", "300", "--unit", "m", "--burn", "4"},
      {file, "--apogee", "300", "--unit", "m", "--burn"},
      {file, "--apogee", "300", "--unit", "m", "--bogus"},
      {file, file, "--apogee", "300", "--unit", "m"},
      {file, "--apogee", "300", "--unit", "m", "--save-as", dir.file("other/OUT.ZNL")},
      {file, "--apogee", "300", "--unit", "m", "--save-as", ""},
      {dir.file("missing.znl"), "--apogee", "300", "--unit", "m"},
      {file, "--apogee", "300", "--unit", "m", "--burn", "2"},  // no motor in burn 2
  };
  for (const auto& args : cases) {
    // The arguments are joined into one string so that a failure names the case it came from.
    std::string shown;
    for (const std::string& a : args) shown += a + " ";
    const Result r = call(fit_cd_command, args);
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_TRUE(has(r.err, "zeniloft-cli fit-cd: ")) << shown << r.err;
  }
}

}  // namespace
}  // namespace zeniloft
