// zeniloft-cli: the simulator's procedures without a window. Each subcommand lives in
// its own file as `int xxx_command(args, out, err)`; add one row to the table below.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "common/process_setup.h"

namespace zeniloft {
int motors_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int import_eng_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int batch_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
}  // namespace zeniloft

namespace {

struct Subcommand {
  const char* name;
  const char* usage;
  int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

const Subcommand kSubcommands[] = {
    {"motors", "motors FILE.MOT [--units N]", zeniloft::motors_command},
    {"import-eng", "import-eng OUT.MOT FILE.eng ...", zeniloft::import_eng_command},
    {"run",
     "run FILE.ZNL [--data-points] [--const-gas X] [--const-mach X] [--const-g X]\n"
     "                   [--set CONTROL=TEXT ...] [--save-as OUT.ZNL]",
     zeniloft::run_command},
    {"batch", "batch FILE.ZNL --mode cd|weight|motor [--burn 1|2|3] [--vary 25|50|LOW,HIGH] [--list FILE]",
     zeniloft::batch_command},
};

int usage(std::ostream& err) {
  err << "usage:\n";
  for (const Subcommand& c : kSubcommands) err << "  zeniloft-cli " << c.usage << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  common::setup_process();
  if (argc < 2) return usage(std::cerr);
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    usage(std::cout);
    return 0;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  for (const Subcommand& c : kSubcommands) {
    if (name == c.name) return c.run(args, std::cout, std::cerr);
  }
  std::cerr << "zeniloft-cli: unknown command \"" << name << "\"\n";
  return usage(std::cerr);
}
