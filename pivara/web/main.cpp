// SPDX-License-Identifier: GPL-3.0-or-later
// pivara in a web page (pivara.html): the calculator's window on the browser binder.
#include "common/webview/form_page.h"
#include "common/webview/web_platform.h"
#include "pivara/program.h"

int main() {
  // The page lives as long as the browser shows it: main returns, the runtime stays.
  static common::webview::WebPlatform platform;
  static pivara::Program program(platform);
  static common::webview::FormPage page(program.mainform, "form");
  return 0;
}
