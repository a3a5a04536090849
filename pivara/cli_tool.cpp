// SPDX-License-Identifier: GPL-3.0-or-later
#include "pivara/cli_tool.h"

#include <map>
#include <optional>
#include <sstream>
#include <utility>

#include "common/dispatch.h"
#include "common/files.h"
#include "common/json.h"
#include "common/scripted_platform.h"
#include "pivara/program.h"
#include "pivara/stability.h"

namespace pivara {

namespace {

using common::json_escape;

// Runs the real window logic without a display and prints its state as JSON. run_cli parses the
// words into Options, throwing UsageError on bad ones, and then one of three run functions builds
// a Window. Its constructor starts the form on a ScriptedPlatform and applies the options through
// the same dispatch calls that stand for menu picks, focus and typing. The run function then
// presses Calc, opens or saves, and writes captions, messages and focus. File dialogs are answered
// from a queue, which must be filled before the action that asks.
struct UsageError {
  std::string message;
};

// An empty optional means the option was not given, which leaves the window's start-up setting
// alone; an option given with an empty text still counts as given.
struct Options {
  std::string command;
  std::string file;
  std::optional<std::string> nose, conic, fins;
  bool boat_tail = false;
  bool include_last = false;
  std::optional<std::string> last_cp, last_force;
  std::optional<std::string> cg;
  std::vector<std::pair<std::string, std::string>> fields;
};

// The value comes back unchanged and later forms part of a key in the menu table of prepare(), so
// the allowed words and that table must be kept in step.
std::string choice_of(const std::string& option, const std::string& value,
                      std::initializer_list<const char*> allowed) {
  for (const char* a : allowed)
    if (value == a) return value;
  throw UsageError{option + ": unknown value '" + value + "'"};
}

// Digits with at most one decimal point, and at least one digit: "12", "12.5", ".5".
bool plain_decimal(const std::string& text) {
  int points = 0, digits = 0;
  for (const char c : text) {
    if (c == '.')
      ++points;
    else if (c >= '0' && c <= '9')
      ++digits;
    else
      return false;
  }
  // "." fails for want of a digit and "1.2.3" for its second point; a sign or a blank has already
  // returned false in the loop.
  return points <= 1 && digits > 0;
}

// Checks the whole command line before any window exists, so a usage error has no side effects.
// The first word is the command, and FILE must directly follow open or save.
Options parse(const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError{"missing command (calc, open or save)"};
  Options o;
  o.command = args[0];
  if (o.command != "calc" && o.command != "open" && o.command != "save")
    throw UsageError{"unknown command '" + o.command + "'"};
  std::size_t i = 1;
  if (o.command != "calc") {
    // An option in the place of FILE is refused, so "save --cg 12" reports a missing file instead
    // of saving under the name "--cg".
    if (args.size() < 2 || args[1].rfind("--", 0) == 0 || args[1].empty())
      throw UsageError{o.command + ": missing FILE"};
    o.file = args[1];
    i = 2;
  }
  // What a command does not take falls through to the unknown-option or unexpected-argument error
  // below: open gets its configuration and fields from the design, and save takes no Last column.
  const bool config_allowed = o.command != "open";
  const bool fields_allowed = o.command != "open";
  const bool last_allowed = o.command != "save";
  for (; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool has_inline = false;
    if (arg.rfind("--", 0) == 0) {
      // Splits at the first equals sign, so "--cg=12.5" becomes "--cg" and "12.5". has_inline is
      // needed because "--last-cp=" gives an empty text that is still a value.
      if (const auto eq = arg.find('='); eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
        has_inline = true;
      }
      // Without an inline value this advances i past the next word, which is taken as it stands
      // even if it begins with "--". Call it once per option.
      auto take_value = [&]() {
        if (has_inline) return value;
        if (i + 1 >= args.size()) throw UsageError{arg + ": missing value"};
        return args[++i];
      };
      auto flag = [&]() {
        if (has_inline) throw UsageError{arg + ": takes no value"};
      };
      if (config_allowed && arg == "--nose") {
        o.nose = choice_of(arg, take_value(), {"none", "cone", "ogive", "parabola"});
      } else if (config_allowed && arg == "--conic") {
        o.conic = choice_of(arg, take_value(), {"none", "expanding", "reducing"});
      } else if (config_allowed && arg == "--fins") {
        o.fins = choice_of(arg, take_value(), {"straight", "rounded"});
      } else if (config_allowed && arg == "--boat-tail") {
        flag();
        o.boat_tail = true;
      } else if (last_allowed && arg == "--include-last") {
        flag();
        o.include_last = true;
      } else if (last_allowed && arg == "--last-cp") {
        o.last_cp = take_value();
      } else if (last_allowed && arg == "--last-force") {
        o.last_force = take_value();
      } else if (arg == "--cg") {
        o.cg = take_value();
        // Typed into the CG box, whose key filter keeps digits and one point only: a
        // value it would change is refused here instead of being used changed.
        if (!plain_decimal(*o.cg)) throw UsageError{arg + ": not a distance '" + *o.cg + "'"};
      } else {
        throw UsageError{o.command + ": unknown option '" + arg + "'"};
      }
      continue;
    }
    // Also split at the first equals sign, so the text may contain more of them, and "tip=" is a
    // valid way to ask for an empty field.
    const auto eq = arg.find('=');
    if (!fields_allowed || eq == std::string::npos)
      throw UsageError{o.command + ": unexpected argument '" + arg + "'"};
    const std::string name = arg.substr(0, eq);
    bool known = false;
    for (const char* n : MainForm::field_names()) known = known || name == n;
    if (!known) throw UsageError{"unknown field '" + name + "'"};
    // Order and duplicates are kept. Since prepare() clears a box before typing into it, the last
    // text given for a field wins.
    o.fields.emplace_back(name, arg.substr(eq + 1));
  }
  return o;
}

// Goes through focus and typing so that the box's own key handling runs as it would for a user.
// The old text is cleared first, as otherwise the new digits would join it.
void type_cg(MainForm& f, const std::string& text) {
  common::dispatch::focus(f, f.cg);
  f.cg.text.clear();
  common::dispatch::type_text(f, f.cg, text);
}

// The window after start-up, with the user's configuration, typing and Last column.
void prepare(Program& program, const Options& o) {
  MainForm& f = program.mainform;
  // The start-up handlers run first, so that the settings below are applied to a started window.
  f.on_load();
  f.on_activate();
  // Keys are the option's name and its word, joined by a colon. at() throws on a key that is
  // absent, so every word parse() accepts needs an entry here.
  const std::map<std::string, common::MenuItem*> menu_for = {
      {"nose:none", &f.menu_nonose},        {"nose:cone", &f.menu_cone},
      {"nose:ogive", &f.menu_ogive},        {"nose:parabola", &f.menu_parabola},
      {"conic:none", &f.menu_noconic},      {"conic:expanding", &f.menu_expanding},
      {"conic:reducing", &f.menu_reducing}, {"fins:straight", &f.menu_straight},
      {"fins:rounded", &f.menu_rounded}};
  if (o.nose) common::dispatch::choose_menu(*menu_for.at("nose:" + *o.nose));
  if (o.conic) common::dispatch::choose_menu(*menu_for.at("conic:" + *o.conic));
  if (o.fins) common::dispatch::choose_menu(*menu_for.at("fins:" + *o.fins));
  if (o.boat_tail) common::dispatch::choose_menu(f.menu_boattail);
  for (const auto& [name, text] : o.fields) {
    // The pointer is used without a test because parse() has let through only names from
    // field_names().
    common::TextBox& box = *f.field(name);
    common::dispatch::focus(f, box);
    box.text.clear();  // the new text replaces the old, as typing over a selection
    common::dispatch::type_text(f, box, text);
  }
  // Open clears the window, so open types the CG after opening instead.
  if (o.cg && o.command != "open") type_cg(f, *o.cg);
  // The Last column is made of labels, which take no typing, so their captions are set directly.
  if (o.include_last) f.last.value = 1;
  if (o.last_cp) f.cp_last.caption = *o.last_cp;
  if (o.last_force) f.force_last.caption = *o.last_force;
}

std::string quoted(const std::string& s) { return "\"" + json_escape(s) + "\""; }

// Writes one member with no comma before or after it; the callers supply the separators. With no
// messages the array is empty.
void write_messages(std::ostream& out, const common::ScriptedPlatform& platform) {
  out << "\"messages\": [";
  for (std::size_t i = 0; i < platform.messages.size(); ++i) {
    const auto& m = platform.messages[i];
    out << (i ? ", " : "") << "{\"title\": " << quoted(m.title) << ", \"text\": " << quoted(m.text)
        << "}";
  }
  out << "]";
}

// Leaves the JSON object open, so the caller can add members and must write the closing brace. The
// captions are read from the labels after the run, so a label the run did not write prints what it
// held before.
void write_calc_json(std::ostream& out, Program& program,
                     const common::ScriptedPlatform& platform) {
  MainForm& f = program.mainform;
  const std::pair<const char*, const common::Label*> captions[] = {
      {"cp_nose", &f.cp_nose},       {"force_nose", &f.force_nose},
      {"cp_conic", &f.cp_conic},     {"force_conic", &f.force_conic},
      {"length", &f.length},         {"cp_fins", &f.cp_fins},
      {"force_fins", &f.force_fins}, {"cp_tail", &f.cp_tail},
      {"force_tail", &f.force_tail}, {"cp_model", &f.cp_model},
      {"cp_last", &f.cp_last},       {"force_last", &f.force_last}};
  out << "{\"captions\": {";
  bool first = true;
  for (const auto& [name, label] : captions) {
    out << (first ? "" : ", ") << "\"" << name << "\": " << quoted(label->caption);
    first = false;
  }
  out << "},\n \"comments\": " << quoted(f.comments.caption) << ",\n ";
  write_messages(out, platform);
  out << ",\n \"beeps\": " << platform.beeps << ",\n \"focus\": ";
  // The focus shows which field a stopped calculation points to; it is null when no control has
  // it.
  if (const common::Control* c = f.focused())
    out << quoted(c->name);
  else
    out << "null";
  // Only with a CG given (typed, or kept beside an opened design): without one the
  // output is what it always was.
  if (const std::optional<double> cg = program.cg_value()) {
    // The margin is null when a CG is known but the program holds no margin for it.
    out << ",\n \"cg\": " << common::json_real(*cg) << ",\n \"margin_calibers\": "
        << (program.margin_calibres ? common::json_real(*program.margin_calibres) : "null")
        << ",\n \"stability\": " << quoted(f.stability.caption);
  }
}

common::FileChoice choice_for(const std::string& path) {
  return common::FileChoice{path, common::directory_of(path), common::base_name(path)};
}

// A started window with the user's settings and typing, on a platform that records
// what the window would have shown.
struct Window {
  // The order of these three members matters: the program is built on the platform and the form
  // refers into the program, so each must exist before the next and outlive it.
  common::ScriptedPlatform platform;
  Program program{platform};
  MainForm& form = program.mainform;

  explicit Window(const Options& o) {
    // Set before prepare(), so that nothing done during start-up records a canvas, which the JSON
    // output has no use for.
    platform.record_canvases = false;
    prepare(program, o);
  }
};

// Returns 0 even when the calculation stops, because the reason is part of the printed result: the
// comment line, messages, beeps and focus.
int run_calc(const Options& o, std::ostream& out) {
  Window w(o);
  common::dispatch::click(w.form, w.form.calc);
  write_calc_json(out, w.program, w.platform);
  out << "}\n";
  return 0;
}

int run_open(const Options& o, std::ostream& out) {
  Window w(o);
  MainForm& f = w.form;
  // Queued before the menu is chosen, since the open dialog takes its answer while the menu
  // handler runs.
  w.platform.file_answers.push_back(choice_for(o.file));
  common::dispatch::choose_menu(f.menu_open);
  if (o.cg) type_cg(f, *o.cg);  // in place of the CG kept beside the design, if any

  // The fields are copied before Calc is pressed, so the output shows them as the design left
  // them.
  std::ostringstream fields;
  // Names and boxes are paired by index, so field_names() and fields() must list the same fields
  // in the same order.
  const auto names = MainForm::field_names();
  const auto boxes = f.fields();
  for (std::size_t i = 0; i < boxes.size(); ++i)
    fields << (i ? ", " : "") << "\"" << names[i] << "\": " << quoted(boxes[i]->text);
  // Taken before the click because a calculation with straight fins writes a new mid-chord length
  // into this label.
  const std::string length_caption = f.length.caption;

  common::dispatch::click(f, f.calc);
  write_calc_json(out, w.program, w.platform);
  const DesignRecord& d = w.program.design;
  out << ",\n \"fields\": {" << fields.str()
      << "},\n \"length_caption\": " << quoted(length_caption)
      << ",\n \"caption\": " << quoted(f.caption)
      << ",\n \"config\": {\"nose_type\": " << d.nose_type << ", \"conic_type\": " << d.conic_type
      << ", \"fin_type\": " << d.fin_type << ", \"boat_tail\": " << d.boat_tail << "}}\n";
  return 0;
}

// Prints the JSON whether or not the save worked, so the messages can explain a failure; the exit
// status is 1 in that case. No calculation is run.
int run_save(const Options& o, std::ostream& out) {
  Window w(o);
  w.platform.file_answers.push_back(choice_for(o.file));
  // File > Save As, answered with FILE.
  const bool saved = w.program.save_as();
  out << "{\"saved\": " << (saved ? "true" : "false")
      << ", \"path\": " << quoted(w.program.design_path)
      << ", \"caption\": " << quoted(w.form.caption) << ", ";
  write_messages(out, w.platform);
  out << "}\n";
  return saved ? 0 : 1;
}

}  // namespace

namespace {

// "dia_nose, len_nose, ...": every field FIELD=TEXT may name.
std::string field_list() {
  // Joins the names from the form's own list, the one parse() checks against, so the help text
  // follows when a field is added.
  std::string names;
  for (const char* n : MainForm::field_names())
    names += (names.empty() ? "" : ", ") + std::string(n);
  return names;
}

}  // namespace

// Builds the help afresh on each call. The option texts are written by hand, so a change to the
// words or permissions in parse() must be repeated here.
common::ProgramHelp cli_help() {
  common::ProgramHelp h;
  h.name = "pivara-cli";
  h.summary = "Model rocket center-of-pressure calculator for the command line.";
  h.usages = {
      "calc [CONFIG] [--cg VALUE] [--include-last] [--last-cp TEXT] [--last-force TEXT] "
      "[FIELD=TEXT ...]",
      "open FILE [--cg VALUE] [--include-last] [--last-cp TEXT] [--last-force TEXT]",
      "save FILE [CONFIG] [--cg VALUE] [FIELD=TEXT ...]"};
  h.description =
      "Drives pivara's window without showing it and prints what the window shows as one\n"
      "JSON object: calc types each FIELD (one of the input fields, e.g. dia_nose=1) and\n"
      "presses Calc; open opens a design file as File > Open does and presses Calc; save\n"
      "types the fields and saves a .PV2 design (and the CG beside it, NAME.cg).\n"
      "\n"
      "CONFIG is any of --nose, --conic, --fins and --boat-tail. FIELD is one of the\n"
      "window's input fields: " +
      field_list() +
      ".\n"
      "\n"
      "Exit status: 0 when the command ran (whatever the computation said), 1 when save\n"
      "could not write the file or the output could not be written, 2 for a usage\n"
      "error.\n";
  h.options =
      "      --nose none|cone|ogive|parabola    calc, save: the nose cone\n"
      "      --conic none|expanding|reducing    calc, save: the conic transition\n"
      "      --fins straight|rounded            calc, save: the fins' shape\n"
      "      --boat-tail                        calc, save: a boat tail\n"
      "      --cg VALUE                         calc, open, save: the centre of gravity from\n"
      "                                         the nose tip (open: in place of the one\n"
      "                                         kept beside the design); adds \"cg\",\n"
      "                                         \"margin_calibers\" and \"stability\"\n"
      "      --include-last                     calc, open: check Include Last\n"
      "      --last-cp TEXT                     calc, open: the Last column's center of\n"
      "                                         pressure\n"
      "      --last-force TEXT                  calc, open: the Last column's normal force\n";
  h.manual = "pivara.html";
  h.more =
      "Examples:\n"
      "  rocketry-start pivara-cli open SPORT3.PV2\n"
      "      opens the sample design in ~/rocketry and prints its center of pressure.\n";
  return h;
}

// Help is recognised here as well when it is the sole argument, for callers that do not come
// through main. A usage error goes to err with status 2 and leaves out untouched.
int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << common::help_text(cli_help());
    return 0;
  }
  Options o;
  // UsageError is a plain struct outside the std::exception family, so it has to be caught by its
  // own type. Just the parsing is covered; what the commands throw passes on to the caller.
  try {
    o = parse(args);
  } catch (const UsageError& e) {
    err << "pivara-cli: " << e.message << "\n";
    return 2;
  }
  if (o.command == "open") return run_open(o, out);
  if (o.command == "save") return run_save(o, out);
  // parse() accepts three commands, so calc is what remains here.
  return run_calc(o, out);
}

}  // namespace pivara
