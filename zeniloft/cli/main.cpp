// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft-cli: the simulator's procedures without a window. Each subcommand lives in
// its own file as `int xxx_command(args, out, err)`; add one row to the table below.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "common/process_setup.h"
#include "common/program_info.h"

namespace zeniloft {
// Picks a command by the first argument and hands it the remaining ones. main sets up the process,
// lets the help and version options answer first, then looks the name up in one table; usage and
// help build their usage lines from that same table. The matching row's function writes JSON to
// standard output and problems to standard error, and its return value goes through finish_output
// to become the exit status. These declarations stand in for a header, so their signatures must
// match the definitions in the command files.
int motors_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int import_eng_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int batch_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int fit_cd_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
}  // namespace zeniloft

namespace {

// One row of the command table. The usage text leaves out the program name, which usage() puts in
// front, and the function's result is an exit status: 0, 1 or 2 as the help describes.
struct Subcommand {
  const char* name;
  const char* usage;
  int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// Row order is the order in which usage and help list the commands. The continuation lines of
// run's usage carry their own indent of 19 columns: two spaces, "zeniloft-cli ", then "run ", so
// that the options line up under FILE.ZNL.
const Subcommand kSubcommands[] = {
    {"motors", "motors FILE.MOT [--units N]", zeniloft::motors_command},
    {"import-eng", "import-eng OUT.MOT FILE.eng ...", zeniloft::import_eng_command},
    {"run",
     "run FILE.ZNL [--data-points] [--const-gas X] [--const-mach X] [--const-g X]\n"
     "                   [--set CONTROL=TEXT ...] [--save-as OUT.ZNL]\n"
     "                   [--chute LEN [--chute-cd X] | --streamer LEN,LEN [--streamer-cd X]]\n"
     "                   [--main LEN [--main-cd X] --main-at LEN] [--delay S | --at-apogee]\n"
     "                   [--wind SPEED]",
     zeniloft::run_command},
    {"batch",
     "batch FILE.ZNL --mode cd|weight|motor [--burn 1|2|3] [--vary 25|50|LOW,HIGH] [--list FILE]",
     zeniloft::batch_command},
    {"fit-cd", "fit-cd FILE.ZNL --apogee VALUE --unit m|ft [--burn 1|2|3] [--save-as OUT.ZNL]",
     zeniloft::fit_cd_command},
};

// Builds the whole help afresh on each call. Only the usage lines follow the table: the
// description and options below are written by hand, so a new command or option must be added
// there as well.
common::ProgramHelp help() {
  common::ProgramHelp h;
  h.name = "zeniloft-cli";
  h.summary = "Model rocket flight simulator for the command line.";
  for (const Subcommand& c : kSubcommands) h.usages.push_back(c.usage);
  // Scripts rely on the exit statuses listed here, so a command that changes its return values
  // needs this text changed too.
  h.description =
      "Runs zeniloft's procedures without a window and prints the results as JSON:\n"
      "run flies a simulation file as File > Open and Calc would, batch runs a batch as\n"
      "the Batch menu does, fit-cd finds the drag coefficient with which a simulation\n"
      "reaches the apogee an altimeter measured, motors lists the motors of a motor file\n"
      "and import-eng adds the motors of RASP .eng files to a motor file. A simulation's\n"
      "motor files are looked up in the simulation file's directory.\n"
      "\n"
      "Commands:\n"
      "  run         open FILE.ZNL and press Calc; print the results\n"
      "  batch       run a Cd, weight or motor batch of FILE.ZNL\n"
      "  fit-cd      find the Cd with which FILE.ZNL reaches a measured apogee\n"
      "  motors      list the motors of a motor file\n"
      "  import-eng  add the motors of RASP .eng files to a motor file (OUT.MOT)\n"
      "\n"
      "Exit status: 0 when the command ran to its end; 1 when the flight or batch\n"
      "stopped early, no drag coefficient reaches the measured apogee, --save-as could\n"
      "not save, an entry of an .eng file was refused, a fault was reported or the\n"
      "output could not be written; 2 for a\n"
      "usage error, a file that could not be read, or a motor file import-eng could not\n"
      "write.\n";
  // Nothing is parsed from this text; the commands read their own options. Because one list serves
  // them all, the entries name the commands they belong to.
  h.options =
      "      --data-points        run: also write ZLOUTPUT.PRN and color.set beside FILE\n"
      "      --const-gas X        run: the gas constant of the Constants tab\n"
      "      --const-mach X       run: the speed of sound of the Constants tab\n"
      "      --const-g X          run: the gravity of the Constants tab\n"
      "      --set CONTROL=TEXT   run: type TEXT into a box of the window, e.g.\n"
      "                           stage_cd(0)=0.6 (repeatable)\n"
      "      --save-as OUT.ZNL    run, fit-cd: save the rocket as OUT (in FILE's folder)\n"
      "      --chute LEN          run: a parachute of this diameter (m, cm, in or ft)\n"
      "      --chute-cd X         run: its drag coefficient (default 1.5)\n"
      "      --streamer L,W       run: a streamer of this length and width instead\n"
      "      --streamer-cd X      run: its drag coefficient on L x W (default 0.4)\n"
      "      --main LEN           run: dual deployment: a main parachute of this diameter\n"
      "      --main-cd X          run: its drag coefficient (default 1.5)\n"
      "      --main-at LEN        run: the altitude above the pad where the main opens\n"
      "      --delay S            run: deploy S seconds after the last burnout (ejection)\n"
      "      --at-apogee          run: deploy at apogee (the default)\n"
      "      --wind SPEED         run: the wind for the drift (m/s, km/h, mph or kn)\n"
      "                           A recovery option replaces that value of the recovery\n"
      "                           kept beside FILE (NAME.ZNR), used when none is given;\n"
      "                           with a recovery the JSON has a \"descent\" object\n"
      "      --mode cd|weight|motor  batch: what the batch varies\n"
      "      --burn 1|2|3         batch, fit-cd: the burn varied or fitted\n"
      "      --vary 25|50|LOW,HIGH  batch: the range, in per cent or as its two ends\n"
      "      --list FILE          batch: the motor list (default lastbat.set)\n"
      "      --apogee VALUE       fit-cd: the measured apogee above the pad\n"
      "      --unit m|ft          fit-cd: the unit of VALUE\n"
      "      --units N            motors: the measurement system, 0 to 3 (default 3)\n";
  h.manual = "zeniloft.html";
  h.more =
      "Examples:\n"
      "  rocketry-start zeniloft-cli run SINGLE.ZNL\n"
      "      flies the sample rocket in ~/rocketry, seeding that folder on first use.\n";
  return h;
}

// Returns the usage-error status so that a caller can print and leave in one statement. The text
// goes to the error stream, keeping standard output free for JSON.
int usage(std::ostream& err) {
  err << "usage:\n";
  for (const Subcommand& c : kSubcommands) err << "  zeniloft-cli " << c.usage << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  common::setup_process();
  // A value here is the exit status of a request already answered; an empty result means the
  // arguments are for a command.
  if (const auto done = common::answer_help_or_version(argc, argv, help(), std::cout)) return *done;
  // Must come before argv[1] is read as a name.
  if (argc < 2) return usage(std::cerr);
  const std::string name = argv[1];
  // The bare word is tested ahead of the table, so a row named "help" would never run. Asked for,
  // the help ends with 0, unlike the usage printed after a mistake.
  if (name == "help") {
    std::cout << common::help_text(help());
    return 0;
  }
  // Drops the program and command names: for "import-eng OUT.MOT A.eng", args[0] is OUT.MOT. With
  // a command name alone the range is empty, and the command itself must deal with that.
  std::vector<std::string> args(argv + 2, argv + argc);
  for (const Subcommand& c : kSubcommands) {
    // Compares text exactly, so "Run" does not match "run". The command has finished before
    // finish_output is entered, because its status is an argument of that call.
    if (name == c.name)
      return common::finish_output(std::cout, std::cerr, "zeniloft-cli",
                                   c.run(args, std::cout, std::cerr));
  }
  std::cerr << "zeniloft-cli: unknown command \"" << name << "\"\n";
  return usage(std::cerr);
}
