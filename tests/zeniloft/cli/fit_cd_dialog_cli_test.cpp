// SPDX-License-Identifier: GPL-3.0-or-later
// The window's "Fit Cd to a flight..." and zeniloft-cli fit-cd on the same file and the
// same measured apogee find the same Cd: the dialog, driven as a user drives it, and the
// tool call the one core fit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/dispatch.h"
#include "common/number_text.h"
#include "tests/zeniloft/cli/sample_files.h"
#include "tests/zeniloft/window/test_support.h"
#include "zeniloft/cli/session.h"
#include "zeniloft/window/fit_cd_form.h"

namespace zeniloft {

int fit_cd_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

namespace {

namespace fs = std::filesystem;

TEST(FitCdDialogAndTool, FindTheSameCd) {
  testing::TempDir dir;
  testing::write_motor_file(dir.file("MASTER.MOT"), testing::catalogue());
  const struct {
    const char* file;
    const char* apogee;
    const char* unit;
    int burn;  // the line of the dialog's burn list chosen, -1 for the one it offers
  } cases[] = {
      {"TWOSTAGE.ZNL", "201.6", "m", -1},  // the practice log's apogee
      {"TWOSTAGE.ZNL", "700", "ft", -1},
      {"THREESTG.ZNL", "740", "m", 1},  // a lower stage, chosen in the list
      {"SINGLE.ZNL", "120.5", "m", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.apogee + " " + c.unit);
    const std::string file = dir.file(c.file);
    fs::copy_file(fs::path(testing::samples_dir()) / c.file, file,
                  fs::copy_options::overwrite_existing);

    cli::Session session;
    session.start(file);
    ASSERT_TRUE(session.open(file));
    std::optional<CdFit> found;
    int chosen = -1;
    session.platform.modal_scripts.push_back([&](common::Form& form) {
      auto& d = static_cast<FitCdForm&>(form);
      common::dispatch::click(d, std::string(c.unit) == "ft" ? d.unit_ft : d.unit_m);
      common::dispatch::type_text(d, d.apogee, c.apogee);
      if (c.burn >= 0) common::dispatch::select_item(d, d.burn, c.burn);
      chosen = chosen_burn(d);
      common::dispatch::click(d, d.button_fit);
      found = d.fit;
      common::dispatch::click(d, d.button_cancel);
    });
    common::dispatch::choose_menu(session.program.main.menufitcd);
    ASSERT_TRUE(found) << session.program.fitcd.result.caption;

    std::vector<std::string> args{file, "--apogee", c.apogee, "--unit", c.unit};
    if (c.burn >= 0) args.insert(args.end(), {"--burn", std::to_string(chosen + 1)});
    std::ostringstream out, err;
    EXPECT_EQ(fit_cd_command(args, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("\"cd\": " + common::fixed_text(found->cd, 5) + ","),
              std::string::npos)
        << out.str() << " against " << found->cd;
    EXPECT_NE(out.str().find("\"burn\": " + std::to_string(found->cd_burn + 1) + ","),
              std::string::npos)
        << out.str();
    // The dialog's result line shows the same Cd.
    EXPECT_EQ(session.program.fitcd.result.caption.rfind("Cd " + common::fixed_text(found->cd, 5) +
                                                             " for burn " +
                                                             std::to_string(found->cd_burn + 1),
                                                         0),
              0u)
        << session.program.fitcd.result.caption;
  }
}

}  // namespace
}  // namespace zeniloft
