#include "zeniloft/window/file_commands.h"

#include <filesystem>

#include "common/errors.h"
#include "common/files.h"
#include "common/record.h"
#include "zeniloft/core/motors/motor_curve.h"
#include "zeniloft/core/motors/motor_file.h"
#include "zeniloft/core/motors/motor_list.h"
#include "zeniloft/window/refresh_inputs.h"
#include "zeniloft/core/simfile/sim_file.h"
#include "zeniloft/core/simfile/units.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/graph_area.h"

namespace zeniloft {

namespace {

std::string normal_directory(const std::string& dir) {
  std::string s = std::filesystem::path(dir.empty() ? "." : dir).lexically_normal().generic_string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s.empty() ? "." : s;
}

void open_message(Program& program, const std::string& text) {
  program.platform.message_box(text, common::MsgButtons::ok, common::MsgIcon::critical, "Open");
}

}  // namespace

bool same_directory(const std::string& a, const std::string& b) { return normal_directory(a) == normal_directory(b); }

std::string motor_base_name(const std::string& stored) {
  std::string name = common::trim(common::base_name(common::trim(stored)));
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

void change(Program&, int& decision) { decision = 0; }

bool menuopen_click(Program& program) {
  State& st = program.state;
  SimRecord& sim = st.sim;
  MainForm& f = program.main;
  try {
    clear_graph(program);
    int decision = 0;
    change(program, decision);
    if (decision == common::kAnswerCancel) return false;
    // Save and Save As carry no action, so a Yes goes on like any other answer.

    common::FileDialogRequest request;
    request.initial_dir = st.start_dir;
    request.file_name = "*.znl";
    request.title = "Open Zeniloft File";
    request.default_ext = "ZNL";
    request.filter = "Data files (*.ZNL)|*.znl";
    const std::optional<common::FileChoice> choice = program.platform.file_dialog(request);
    if (!choice) return false;

    const std::string name = common::base_name(choice->file_title.empty() ? choice->path : choice->file_title);
    st.sim_title = name;
    if (common::trim(name).empty()) return false;
    const std::string dir = choice->directory.empty() ? common::directory_of(choice->path) : choice->directory;
    if (!common::file_exists(common::join_path(dir, name))) {
      open_message(program, "File not found");
      return false;
    }
    if (!same_directory(dir, common::trim(st.start_dir))) {
      open_message(program, "Sim files must be in the\nstartup directory.");
      return false;
    }
    st.sim_path = name;
    sim = decode_sim_record(
        common::read_file(common::join_path(st.start_dir, name), kSimFileRecordSize));
    // Motor files are only ever looked up in the start-up directory.
    for (std::string& file : sim.motor_file) file = common::base_name(file);

    st.modified = 0;
    refresh_inputs(program);
    for (int b = 0; b < 3; ++b) sim.motor_file[b] = motor_base_name(sim.motor_file[b]);
    st.motor_file = common::trim(sim.motor_file[0]);
    f.motorfile.caption = st.motor_file;
    MotorContext ctx = program.motors();
    load_combo(ctx);

    int16_t rec = sim.recnum[0];
    if (rec >= 1 && rec <= f.motordes.list_count()) select_motor_line(ctx, rec - 1);
    st.motor_name = common::trim(sim.motor_name[0]);
    if (st.motor_name != selected_designation(f.motordes)) {
      find_combo(ctx, rec);
      if (st.motor_found == 0) return false;
      sim.recnum[0] = rec;
    }
    f.recnum.caption = std::to_string(rec);
    get_motor_record(ctx, rec);
    if (rec == 0) return false;
    draw(ctx);

    f.caption = "Zeniloft Lite - " + name.substr(0, name.size() > 4 ? name.size() - 4 : 0);
    f.button_calc.enabled = true;
    f.menusave.enabled = true;
    f.menumotormode.enabled = true;
    f.menuweightmode.enabled = true;
    f.menucdmode.enabled = true;
    for (common::Label* panel : {&f.max_alt, &f.max_vel, &f.max_acc, &f.time_peak, &f.burnout, &f.lrod_vel,
                                 &f.rec_delay})
      panel->caption.clear();
    for (int i = 0; i < 4; ++i) f.wgt_label[i].caption = weight_unit_label(st.units);
    for (int i = 0; i < 3; ++i) f.in_label[i].caption = length_unit_label(st.units);
    st.max_alt_unit = st.max_acc_unit = st.max_vel_unit = st.burnout_unit = st.lrod_vel_unit = 0;
    st.modified = 0;
    return true;
  } catch (const common::RuntimeError& e) {
    open_message(program, common::error_report_text(e.number()));
    return false;
  }
}

}  // namespace zeniloft
