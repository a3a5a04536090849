// pivara-cli: see pivara/cli_tool.h for the commands.
#include <iostream>
#include <string>
#include <vector>

#include "pivara/cli_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return pivara::run_cli(args, std::cout, std::cerr);
}
