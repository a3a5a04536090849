// SPDX-License-Identifier: GPL-3.0-or-later
// --help and --version: which arguments are answered, what is printed, and the exit
// status when the text cannot be written.
#include "common/program_info.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace common {
namespace {

ProgramHelp sample_help() {
  ProgramHelp h;
  h.name = "tool";
  h.summary = "A tool.";
  h.usages = {"run FILE\n           [--fast]", "list"};
  h.description = "Does things.";
  h.more = "Files:\n  X  a file";
  return h;
}

struct ArgsCase {
  std::vector<const char*> args;  // after the program name
  bool answered;
  std::string first_line;  // of what is printed when answered
};

TEST(ProgramInfoTest, AnswersOnlyAHelpOrVersionFirstArgument) {
  const std::vector<ArgsCase> cases = {
      {{}, false, ""},
      {{"--help"}, true, "Usage: tool run FILE [--fast]"},
      {{"-h"}, true, "Usage: tool run FILE [--fast]"},
      {{"--version"}, true, std::string("tool ") + PROJECT_VERSION_TEXT},
      {{"--version", "ignored"}, true, std::string("tool ") + PROJECT_VERSION_TEXT},
      {{"FILE", "--help"}, false, ""},
      {{"--helpful"}, false, ""},
      {{"-V"}, false, ""},
      {{""}, false, ""},
  };
  for (const ArgsCase& c : cases) {
    std::vector<const char*> argv = {"tool"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.push_back(nullptr);
    std::ostringstream out;
    const auto status =
        answer_help_or_version(static_cast<int>(argv.size()) - 1, argv.data(), sample_help(), out);
    const std::string what = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(status.has_value(), c.answered) << what;
    if (c.answered) {
      EXPECT_EQ(*status, 0) << what;
      EXPECT_EQ(out.str().substr(0, out.str().find('\n')), c.first_line) << what;
    } else {
      EXPECT_EQ(out.str(), "") << what;
    }
  }
}

TEST(ProgramInfoTest, VersionIsTheProjectVersion) {
  // The build's project version and the one the captions show must be the same.
  EXPECT_EQ(version_text("x").substr(0, version_text("x").find('\n')),
            std::string("x ") + PROJECT_VERSION_TEXT);
  EXPECT_NE(version_text("x").find("GPL-3.0-or-later"), std::string::npos);
}

TEST(ProgramInfoTest, HelpListsUsagesSummaryOptionsAndSections) {
  EXPECT_EQ(help_text(sample_help()),
            "Usage: tool run FILE [--fast]\n"
            "  or:  tool list\n"
            "  or:  tool --help | --version\n"
            "A tool.\n"
            "\n"
            "Does things.\n"
            "\n"
            "Options:\n"
            "  -h, --help     show this help and exit\n"
            "      --version  show the version and exit\n"
            "\n"
            "Files:\n"
            "  X  a file\n");
}

// A program's own options come before --help and --version; the last line says where
// the full manual is installed (a man page made from the help says it too).
TEST(ProgramInfoTest, HelpListsTheProgramsOptionsAndEndsWithItsManual) {
  ProgramHelp h = sample_help();
  h.options = "      --fast     go fast\n";
  h.manual = "tool.html";
  const std::string text = help_text(h);
  EXPECT_NE(text.find("Options:\n"
                      "      --fast     go fast\n"
                      "  -h, --help     show this help and exit\n"),
            std::string::npos)
      << text;
  const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
  EXPECT_EQ(last, "  The full manual is " + std::string(INSTALLED_DOC_DIR_TEXT) + "/tool.html.\n");
  EXPECT_NE(text.find("\n\nManual:\n"), std::string::npos) << text;
}

TEST(ProgramInfoTest, AProgramWithoutArgumentsHasABareUsageLine) {
  ProgramHelp h;
  h.name = "win";
  h.usages = {""};
  const std::string text = help_text(h);
  EXPECT_EQ(text.substr(0, text.find("\n\n")),
            "Usage: win\n"
            "  or:  win --help | --version");
}

TEST(ProgramInfoTest, AnUnwritableOutputExitsWithOne) {
  std::ostream broken(nullptr);  // no buffer: every write fails
  const char* argv[] = {"tool", "--version", nullptr};
  const auto status = answer_help_or_version(2, argv, sample_help(), broken);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 1);
}

TEST(ProgramInfoTest, EveryWindowProgramHasItsOwnHelp) {
  for (const char* name : {"zeniloft", "pivara", "orvplot", "quillan"}) {
    const ProgramHelp h = window_program_help(name);
    EXPECT_EQ(h.name, name);
    EXPECT_FALSE(h.summary.empty()) << name;
    EXPECT_FALSE(h.usages.empty()) << name;
    EXPECT_FALSE(h.description.empty()) << name;
    EXPECT_EQ(h.manual, std::string(name) + ".html");
  }
  EXPECT_TRUE(window_program_help("other").summary.empty());
}

// A tool's result that never reached its reader is no success: the status becomes 1 (a
// higher one stays) and a line on the error stream names the tool.
TEST(ProgramInfoTest, OutputThatCouldNotBeWrittenFailsTheTool) {
  struct Case {
    bool written;
    int status, expected;
  };
  for (const Case c : {Case{true, 0, 0}, Case{true, 2, 2}, Case{false, 0, 1}, Case{false, 1, 1},
                       Case{false, 2, 2}}) {
    std::ostringstream out, err;
    out << "{}\n";
    if (!c.written) out.setstate(std::ios::badbit);
    EXPECT_EQ(finish_output(out, err, "tool", c.status), c.expected) << c.status;
    EXPECT_EQ(err.str(), c.written ? "" : "tool: could not write to the standard output.\n");
  }
}

}  // namespace
}  // namespace common
