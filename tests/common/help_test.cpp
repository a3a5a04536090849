// SPDX-License-Identifier: GPL-3.0-or-later
// The Help command: the viewer's command line first, the HTML manual when no viewer can
// be found, and where the manual is looked for.
#include "common/help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/scripted_platform.h"

namespace fs = std::filesystem;

namespace common {
namespace {

// An install tree of its own: <root>/bin and <root>/share/doc/model_rocket_tools.
class InstallTree {
 public:
  InstallTree() {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("help_install_" + std::to_string(rd()));
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "share" / "doc" / "model_rocket_tools");
  }
  ~InstallTree() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string bin() const { return (root_ / "bin").string(); }
  std::string add_manual(const std::string& name) const {
    const fs::path path = root_ / "share" / "doc" / "model_rocket_tools" / name;
    std::ofstream(path) << "<html></html>\n";
    return path.string();
  }

 private:
  fs::path root_;
};

bool same_file(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(fs::u8path(a), fs::u8path(b), ec);
}

TEST(FindManual, TheInstalledManualComesBeforeTheSourceDocs) {
  InstallTree tree;
  const std::vector<std::string> candidates = manual_candidates(tree.bin(), "zeniloft.html");
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[1], std::string(SOURCE_DIR) + "/docs/zeniloft.html");

  // Nothing installed: the sources' manual serves a build tree.
  EXPECT_TRUE(same_file(find_manual(tree.bin(), "zeniloft.html"), candidates[1]));
  const std::string installed = tree.add_manual("zeniloft.html");
  EXPECT_TRUE(same_file(find_manual(tree.bin(), "zeniloft.html"), installed));
}

TEST(FindManual, NoManualAnywhereGivesNothing) {
  InstallTree tree;
  EXPECT_EQ(find_manual(tree.bin(), "nosuchmanual.html"), "");
  // Without a known executable folder only the sources are looked at.
  EXPECT_EQ(manual_candidates("", "pivara.html"),
            (std::vector<std::string>{std::string(SOURCE_DIR) + "/docs/pivara.html"}));
}

TEST(OpenHelp, AViewerThatStartsIsAllThatHappens) {
  ScriptedPlatform platform;
  open_help(platform, {"winhelp.exe", "pivara.hlp"}, "pivara.html");
  ASSERT_EQ(platform.programs_started.size(), 1u);
  EXPECT_EQ(platform.programs_started[0], (std::vector<std::string>{"winhelp.exe", "pivara.hlp"}));
  EXPECT_TRUE(platform.documents_opened.empty());
}

TEST(OpenHelp, WithoutAViewerTheManualOpensInTheDesktopViewer) {
  ScriptedPlatform platform;
  platform.missing_programs = {"winhelp.exe"};
  open_help(platform, {"winhelp.exe", "pivara.hlp"}, "pivara.html");
  EXPECT_EQ(platform.programs_started.size(), 1u);
  ASSERT_EQ(platform.documents_opened.size(), 1u);
  EXPECT_EQ(base_name(platform.documents_opened[0]), "pivara.html");
  EXPECT_TRUE(file_exists(platform.documents_opened[0]));
  EXPECT_TRUE(platform.messages.empty());
}

TEST(OpenHelp, NoManualToOpenIsSaid) {
  ScriptedPlatform platform;
  platform.missing_programs = {"winhelp.exe"};
  open_help(platform, {"winhelp.exe", "nothing.hlp"}, "nosuchmanual.html");
  EXPECT_TRUE(platform.documents_opened.empty());
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Help");
  EXPECT_EQ(platform.messages[0].text, "The manual nosuchmanual.html is not installed.");
}

// No desktop opener, or an opener that finds no viewer for HTML: the user is told
// where the manual is, so it can be opened by hand.
TEST(OpenHelp, NoViewerForTheManualSaysWhereItIs) {
  for (const bool opener_missing : {true, false}) {
    ScriptedPlatform platform;
    platform.missing_programs = {"winhelp.exe"};
    platform.document_opener_missing = opener_missing;
    platform.document_viewer_missing = !opener_missing;
    open_help(platform, {"winhelp.exe", "pivara.hlp"}, "pivara.html");
    ASSERT_EQ(platform.messages.size(), 1u) << opener_missing;
    EXPECT_EQ(platform.messages[0].title, "Help");
    const std::string& text = platform.messages[0].text;
    const std::string lead =
        "No program to show the manual could be started. The manual is the file\n";
    ASSERT_EQ(text.rfind(lead, 0), 0u) << text;
    const std::string path = text.substr(lead.size());
    EXPECT_EQ(base_name(path), "pivara.html");
    EXPECT_TRUE(file_exists(path)) << path;
    EXPECT_EQ(path.find("/../"), std::string::npos) << path;
  }
}

}  // namespace
}  // namespace common
