// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/program_info.h"

#include <cctype>
#include <cstring>

#include "common/version.h"

// Set by the build: where the manuals are installed.
#ifndef INSTALLED_DOC_DIR
#define INSTALLED_DOC_DIR "/usr/share/doc/model_rocket_tools"
#endif

namespace common {

namespace {

// A usage written over several lines for a narrow terminal becomes one line: help2man
// takes each "Usage:"/"or:" line as one synopsis.
std::string one_line(const std::string& text) {
  // Runs of whitespace collapse to a single space, and those at either end vanish, so
  // "[--altitude-column C]", a line break, eleven spaces and "[--unit m|ft|Pa|hPa|kPa]" come out
  // with one space between the two brackets.
  std::string line;
  // A space that is owed but not yet written: it goes out only when another visible character
  // follows, which is why trailing whitespace leaves nothing behind.
  bool blank = false;
  for (char c : text) {
    // The cast matters because isspace is undefined for a negative value other than EOF, which a
    // byte above 127 becomes where char is signed.
    if (std::isspace(static_cast<unsigned char>(c))) {
      // Nothing is owed while the line is still empty, so leading whitespace is dropped.
      blank = !line.empty();
      continue;
    }
    if (blank) line += ' ';
    blank = false;
    line += c;
  }
  return line;
}

// Empty text stays empty rather than turning into a blank line, and text that already ends in a
// line break gets no second one.
std::string ensure_newline(const std::string& text) {
  if (text.empty() || text.back() == '\n') return text;
  return text + "\n";
}

}  // namespace

// The numbers come from a default-constructed Version, so every program linked with this code
// reports the same ones; only the name differs. With 4, 0 and 0 the first line for "pivara" is
// "pivara 4.0.0".
std::string version_text(const std::string& name) {
  const Version v;
  return name + " " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
         std::to_string(v.revision) +
         "\n"
         "Copyright (C) 2026 the Model Rocket Tools developers.\n"
         "License GPL-3.0-or-later: GNU GPL version 3 or later "
         "<https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

// Each optional section brings its own leading blank line and is skipped when its field is empty,
// so a sparse ProgramHelp leaves no gaps. The fixed usage line and the Options section are printed
// whatever the fields hold.
std::string help_text(const ProgramHelp& help) {
  std::string text;
  // Stays true until a usage line has been written, so exactly one line gets the "Usage: " prefix,
  // even when `usages` is empty and the fixed line below is the first.
  bool first = true;
  for (const std::string& usage : help.usages) {
    // Both prefixes are seven characters wide, which keeps the program names aligned in one
    // column.
    text += (first ? "Usage: " : "  or:  ") + help.name;
    const std::string args = one_line(usage);
    // An empty usage stands for a call without arguments and gives the bare name with no trailing
    // space.
    if (!args.empty()) text += " " + args;
    text += "\n";
    first = false;
  }
  text += (first ? "Usage: " : "  or:  ") + help.name + " --help | --version\n";
  // The summary follows the usage lines directly, without a blank line, unlike the sections after
  // it.
  if (!help.summary.empty()) text += ensure_newline(help.summary);
  if (!help.description.empty()) text += "\n" + ensure_newline(help.description);
  // `options` is the one text inserted without ensure_newline: it must be empty or end in a line
  // break, or the -h line would run on from its last entry.
  text += "\nOptions:\n" + help.options +
          "  -h, --help     show this help and exit\n"
          "      --version  show the version and exit\n";
  if (!help.more.empty()) text += "\n" + ensure_newline(help.more);
  if (!help.manual.empty())
    text += "\nManual:\n  The full manual is " + std::string(INSTALLED_DOC_DIR) + "/" +
            help.manual + ".\n";
  return text;
}

// Only argv[1] is looked at, so "--help" after a file name is left to the program's own argument
// handling. An empty result means carry on; a value, even 0, means exit with it.
std::optional<int> answer_help_or_version(int argc, const char* const* argv,
                                          const ProgramHelp& help, std::ostream& out) {
  // argc is tested first, so argv[1] is not read when there are no arguments.
  if (argc < 2 || argv == nullptr || argv[1] == nullptr) return std::nullopt;
  const char* arg = argv[1];
  // The match is exact: "--help=x" or "--HELP" falls through to the empty result.
  if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
    out << help_text(help);
  } else if (std::strcmp(arg, "--version") == 0) {
    out << version_text(help.name);
  } else {
    return std::nullopt;
  }
  // The stream may still hold the text in its buffer, so a write error can surface only here;
  // testing the stream before the flush could miss it.
  out.flush();
  // A full disk or a closed pipe is a failure the caller's shell should see.
  return out ? 0 : 1;
}

// Name and manual are set before the name is compared, so an unrecognised name still gets a Manual
// section from help_text, along with the fixed usage line and the two common options.
ProgramHelp window_program_help(const std::string& name) {
  ProgramHelp help;
  help.name = name;
  help.manual = name + ".html";
  if (name == "zeniloft") {
    help.summary = "Model rocket flight simulator.";
    help.usages = {"[FILE.ZNL]"};
    help.description =
        "Opens the zeniloft window, which predicts the vertical flight of a model rocket of\n"
        "up to three burns (single motor, cluster, two or three stages) from the thrust\n"
        "curves of its motors: maximum altitude, velocity and acceleration, burnout\n"
        "altitude, time to peak, the recommended ejection delay and the launch-rod\n"
        "velocity. Batches vary drag, weight or motor over several flights.\n"
        "\n"
        "zeniloft works in the directory it is started in: it reads the motor catalogue\n"
        "MASTER.MOT and the batch list lastbat.set there, opens and saves simulations\n"
        "(.ZNL) there and writes the data points of a flight to ZLOUTPUT.PRN there.\n"
        "Started from the desktop's menu it runs through rocketry-start in ~/rocketry.\n"
        "FILE.ZNL, a simulation of the start-up directory, is opened as File > Open\n"
        "opens it; a simulation opened from a file manager starts zeniloft through\n"
        "rocketry-start in the simulation's own folder.\n"
        "\n"
        "The manual opens from Help > Contents (F1). zeniloft-cli runs the same\n"
        "simulations without a window.\n";
    help.more =
        "Files:\n"
        "  MASTER.MOT     the motor catalogue\n"
        "  *.ZNL          simulations\n"
        "  lastbat.set    the motors of a motor batch, one per line\n"
        "  ZLOUTPUT.PRN   the data points of the last flight, for orvplot\n";
  } else if (name == "pivara") {
    help.summary = "Model rocket center-of-pressure calculator.";
    help.usages = {"[FILE.PV2|FILE.PVO]"};
    help.description =
        "Opens the pivara window, which computes a rocket's center of pressure with the\n"
        "Barrowman equations from its nose cone (cone, ogive, parabola or none), an\n"
        "optional conic transition, three, four or six fins (straight or rounded) and an\n"
        "optional boat tail. Any consistent length unit works.\n"
        "\n"
        "pivara opens and saves designs (.PV2) in the directory it is started in. Started\n"
        "from the desktop's menu it runs through rocketry-start in ~/rocketry. FILE, a\n"
        "design of the start-up directory, is opened as File > Open opens it; a design\n"
        "opened from a file manager starts pivara in the design's own folder.\n"
        "\n"
        "The manual opens from Help > Contents (F1). pivara-cli does the same\n"
        "calculations without a window.\n";
  } else if (name == "orvplot") {
    help.summary = "Flight graph viewer for zeniloft's data points.";
    // Each element becomes one synopsis: the first is printed after "Usage: ", the other three
    // after "  or:  ". The line breaks and indentation inside them are for reading here only, as
    // one_line removes them.
    help.usages = {
        "[FILE...] [--log LOG]... [--time-column C] [--altitude-column C]\n"
        "           [--unit m|ft|Pa|hPa|kPa]",
        "--export OUT.png|OUT.svg|OUT.pdf|OUT.csv FILE... [--log LOG]... [...]",
        "--report OUT.pdf FILE... [--log LOG]... [...]",
        "--summary FILE... [--log LOG]... [--time-column C] [--altitude-column C]\n"
        "           [--unit m|ft|Pa|hPa|kPa]"};
    // Unlike the usages, a description is printed as it stands, so its lines must be wrapped by
    // hand, and a lone line break separates paragraphs.
    help.description =
        "Shows every data point of a zeniloft flight as a graph: altitude, velocity,\n"
        "acceleration and mass against time, with markers at each burnout, the apogee\n"
        "and the maximum velocity. FILE is a data-point file that zeniloft wrote\n"
        "(ZLOUTPUT.PRN, with Display > \"Output to Orvend Graph\" checked); zeniloft starts\n"
        "orvplot on it after Calc. The colours come from color.set in the directory of\n"
        "FILE. The window reloads by itself when the file is written again. Without FILE\n"
        "the window opens empty and File > Open chooses one.\n"
        "\n"
        "Several FILEs and altimeter LOGs are drawn together, each flight in a line style\n"
        "of its own, and compared in a table under the plot (differences to the first).\n"
        "--time-column and --altitude-column (a header name or a number from 1) and\n"
        "--unit choose the columns of every log. --export draws the plot into OUT (the\n"
        "suffix chooses PNG, SVG, PDF or CSV) without a window or a display and ends:\n"
        "exit 1 when a file could not be read or OUT not written, 2 for a usage error.\n"
        "--report writes the one-page flight report (the rocket, the prediction against\n"
        "the flight, the plot, the events, the fitted Cd, the files and the date) to\n"
        "OUT.pdf on the locale's paper (Letter in the US, A4 elsewhere) in the same way.\n"
        "\n"
        "--summary prints, without a window or a display, the apogee, its time, the\n"
        "highest velocity and acceleration of each data-point FILE and altimeter LOG as\n"
        "one JSON object, with their differences to the first (exit 1 when a file could\n"
        "not be read, 2 for a usage error).\n";
    // The six-space indent puts these long options under "--help" in the common lines that
    // help_text appends.
    help.options =
        "      --log LOG              an altimeter log to draw beside the FILEs (repeatable)\n"
        "      --time-column C        the logs' time column: a header name or a number from 1\n"
        "      --altitude-column C    the logs' altitude or pressure column, likewise\n"
        "      --unit U               the unit of that column: m, ft, Pa, hPa or kPa\n"
        "      --export OUT           draw into OUT (.png, .svg, .pdf or .csv) and end\n"
        "      --report OUT.pdf       write the one-page flight report into OUT.pdf and end\n"
        "      --summary              print the flights' figures as JSON and end\n";
  } else if (name == "quillan") {
    help.summary = "Thrust-curve editor for zeniloft's motor files.";
    // The nested brackets say that RECORD can be given only after MOTORFILE.
    help.usages = {"[MOTORFILE [RECORD]]"};
    help.description =
        "Shows and edits the motors of a motor file: the record as a form, its thrust\n"
        "curve as a table beside a plot, and the figures zeniloft derives from the curve.\n"
        "Imports and exports RASP .eng files.\n"
        "\n"
        "MOTORFILE is a motor file of the directory quillan is started in, named without\n"
        "a path (MASTER or MASTER.MOT); RECORD is the record to show (from 1). Without\n"
        "arguments quillan opens MASTER.MOT at record 1 when there is one. zeniloft's\n"
        "Edit button starts it on the motor shown.\n";
  }
  return help;
}

// Meant for the very end of a tool, since a stream's error state persists: a write that failed
// much earlier is still seen here, as long as nobody cleared the state.
int finish_output(std::ostream& out, std::ostream& err, const std::string& program, int status) {
  out.flush();
  if (out) return status;
  err << program << ": could not write to the standard output.\n";
  // With a failed output, status 0 becomes 1 and 2 stays 2, so a more specific error is not
  // hidden; a negative status also becomes 1.
  return status > 0 ? status : 1;
}

}  // namespace common
