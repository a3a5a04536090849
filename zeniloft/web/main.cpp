// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft in a web page (zeniloft.html): the simulator's main window on the browser
// binder, started in a folder of emscripten's in-memory file system that the page
// preloads with MASTER.MOT and the sample simulations. File > Open has no dialog in the
// browser yet, so the page lists the folder's simulations beside the window and opens
// the chosen one as a simulation named on the desktop's command line is opened.
#include <dirent.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/text.h"
#include "common/webview/form_page.h"
#include "common/webview/web_platform.h"
#include "zeniloft/window/file_commands.h"
#include "zeniloft/window/program.h"

namespace {

// Where --preload-file puts the start-up folder.
constexpr const char* kFolder = "/rocketry";

zeniloft::Program* program = nullptr;
common::webview::FormPage* page = nullptr;

bool is_simulation_name(const std::string& name) {
  return name.size() > 4 && common::upper(name.substr(name.size() - 4)) == ".ZNL";
}

// The simulation files of the start-up folder, sorted by name, for the page's list.
emscripten::val simulation_files() {
  std::vector<std::string> names;
  if (DIR* dir = opendir(kFolder)) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (is_simulation_name(name) && common::file_exists(std::string(kFolder) + "/" + name))
        names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  emscripten::val list = emscripten::val::array();
  for (const std::string& name : names) list.call<void>("push", name);
  return list;
}

// Opens a simulation of the start-up folder as File > Open opens the file chosen in its
// dialog. The page hands over a name; one that is not a plain base name of a
// simulation is refused, so nothing outside the folder is read.
bool open_simulation(const std::string& name) {
  if (program == nullptr || page == nullptr) return false;
  if (!is_simulation_name(name) || common::base_name(name) != name) return false;
  bool opened = false;
  page->run([&] { opened = zeniloft::open_sim_file(*program, name); });
  return opened;
}

}  // namespace

EMSCRIPTEN_BINDINGS(zeniloft_page) {
  emscripten::function("zeniloftFiles", &simulation_files);
  emscripten::function("zeniloftOpen", &open_simulation);
}

int main() {
  // The window's start-up reads MASTER.MOT and lastbat.set from the current directory.
  if (chdir(kFolder) != 0) return 1;
  // The page lives as long as the browser shows it: main returns, the runtime stays.
  static common::webview::WebPlatform platform;
  static zeniloft::Program zeniloft_program(platform);
  program = &zeniloft_program;
  static common::webview::FormPage form_page(zeniloft_program.main, "form");
  page = &form_page;
  return 0;
}
