// SPDX-License-Identifier: GPL-3.0-or-later
#include "orvplot/view/command_line.h"

#include "common/text.h"

namespace orvplot {

// Turns the argument words into a CommandLine in one pass, then checks the options against each
// other. An option word first picks its destination, and the shared tail of the loop takes the
// next word as its value. The first error met ends the parsing, so a caller must look at the error
// before using the rest. Export and report paths are both judged by their suffix alone; no file is
// opened here.
CommandLine parse_command_line(const std::vector<std::string>& args) {
  CommandLine c;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string* value_of = nullptr;
    bool log = false;
    if (a == "--log") {
      log = true;
    } else if (a == "--time-column") {
      value_of = &c.time_column;
    } else if (a == "--altitude-column") {
      value_of = &c.altitude_column;
    } else if (a == "--unit") {
      value_of = &c.unit;
    } else if (a == "--export") {
      value_of = &c.export_path;
    } else if (a == "--report") {
      value_of = &c.report_path;
    } else if (a.size() > 1 && a[0] == '-' && a != "--") {
      c.error = "unknown option " + a;
      return c;
    } else {
      // A lone "-" lands here too and is taken as a file name.
      if (a == "--") {
        // Everything after "--" is a file, even a name that starts with "-".
        for (++i; i < args.size(); ++i) c.inputs.push_back({args[i], false});
        break;
      }
      c.inputs.push_back({a, false});
      continue;
    }
    // An empty value is refused like a missing one: an empty string in CommandLine means the
    // option was not given, and the test for a second use below relies on that.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      c.error = a + " needs a value";
      return c;
    }
    // The next word is the value whatever it looks like: "--time-column -x" names the column "-x".
    const std::string& value = args[++i];
    if (log) {
      c.inputs.push_back({value, true});
    } else if (!value_of->empty()) {
      c.error = a + " is given twice";
      return c;
    } else {
      *value_of = value;
    }
  }
  if (!c.unit.empty()) {
    // The unit as the log reader names it, whatever case it was typed in.
    const std::string u = common::lower(c.unit);
    const char* const units[] = {"m", "ft", "Pa", "hPa", "kPa"};
    std::string found;
    for (const char* known : units)
      if (u == common::lower(known)) found = known;
    if (found.empty()) {
      c.error = "--unit takes m, ft, Pa, hPa or kPa, not " + c.unit;
      return c;
    }
    c.unit = found;
  }
  if (!c.export_path.empty()) {
    if (export_kind(c.export_path).empty()) {
      c.error = "--export writes .png, .svg, .pdf or .csv files, not " + c.export_path;
      return c;
    }
    if (c.inputs.empty()) {
      c.error = "--export needs a FILE or --log LOG to draw";
      return c;
    }
  }
  if (!c.report_path.empty()) {
    if (!c.export_path.empty()) {
      c.error = "--report and --export write one file each: give one of them";
      return c;
    }
    if (export_kind(c.report_path) != "pdf") {
      c.error = "--report writes a .pdf file, not " + c.report_path;
      return c;
    }
    if (c.inputs.empty()) {
      c.error = "--report needs a FILE or --log LOG to report on";
      return c;
    }
  }
  return c;
}

std::string export_kind(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.find_last_of("/\\");
  // A dot before the last slash belongs to a directory: "out.d/plot" has no suffix and gives "".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  const std::string suffix = common::lower(path.substr(dot + 1));
  for (const char* kind : {"png", "svg", "pdf", "csv"})
    if (suffix == kind) return kind;
  return {};
}

}  // namespace orvplot
