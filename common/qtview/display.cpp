// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qtview/display.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>

#ifdef HAVE_XCB
#include <xcb/xcb.h>
#endif
#ifdef HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace common::qtview {

namespace {

// How long a display that refuses connections is tried again.
constexpr auto kPatience = std::chrono::seconds(3);
constexpr auto kRetryInterval = std::chrono::milliseconds(20);

// The platform Qt will choose: "-platform NAME" among the arguments, else the first
// name of QT_QPA_PLATFORM (without its options), else "" for the default.
std::string chosen_platform(int argc, char** argv) {
  std::string name;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
      name = argv[i + 1];
  }
  if (name.empty()) {
    if (const char* env = std::getenv("QT_QPA_PLATFORM")) name = env;
  }
  name = name.substr(0, name.find(';'));
  return name.substr(0, name.find(':'));
}

#ifdef HAVE_XCB
xcb_connection_t* held = nullptr;
#endif

#ifdef HAVE_FONTCONFIG
// Reads the system's font configuration while the application connects to the display,
// then, once the application exists, fills its font database, while the program builds
// its window: the first text the window measures finds both done (or waits for them on
// the font database's lock). Joined when the application ends, or at exit.
class FontReader {
 public:
  ~FontReader() { join(); }
  void start() {
    thread_ = std::thread([this] {
      FcInit();
      if (application_.get_future().get()) QFontDatabase::families();
    });
  }
  // The application exists (or, with false, never will).
  void application_made(bool made) {
    if (!thread_.joinable() || told_) return;
    told_ = true;
    application_.set_value(made);
  }
  void join() {
    application_made(false);
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
  std::promise<bool> application_;
  bool told_ = false;
};
FontReader font_reader;
#endif

// Runs once the application has made its own connection, before it shows anything.
void application_made() {
#ifdef HAVE_XCB
  if (held != nullptr) xcb_disconnect(held);
  held = nullptr;
#endif
#ifdef HAVE_FONTCONFIG
  font_reader.application_made(true);
  qAddPostRoutine([] { font_reader.join(); });
#endif
}

}  // namespace

bool prepare_display(int argc, char** argv) {
#ifdef HAVE_XCB
  const std::string platform = chosen_platform(argc, argv);
  // Without a choice Qt takes X11, unless a Wayland session is there.
  const bool x11 =
      platform == "xcb" || (platform.empty() && std::getenv("WAYLAND_DISPLAY") == nullptr);
  if (!x11 || held != nullptr) return true;
#ifdef HAVE_FONTCONFIG
  font_reader.start();
#endif
  const auto until = std::chrono::steady_clock::now() + kPatience;
  for (;;) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) == 0) {
      held = c;
      qAddPreRoutine(application_made);
      return true;
    }
    xcb_disconnect(c);
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(kRetryInterval);
  }
#ifdef HAVE_FONTCONFIG
  font_reader.join();
#endif
  const char* display = std::getenv("DISPLAY");
  std::string program = argc > 0 && argv[0] != nullptr ? argv[0] : "";
  program = program.substr(program.find_last_of('/') + 1);
  std::fprintf(stderr, "%s: cannot open the display \"%s\", so no window can be shown.\n",
               program.c_str(), display != nullptr ? display : "");
  return false;
#else
  (void)argc;
  (void)argv;
  return true;
#endif
}

}  // namespace common::qtview
