// SPDX-License-Identifier: GPL-3.0-or-later
// The properties dialog as a user meets it: Options > Properties, typing into its
// boxes, Enter, the option buttons and the close box.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/dispatch.h"
#include "common/forms.h"
#include "common/scripted_platform.h"
#include "zeniloft/window/program.h"
#include "zeniloft/window/properties_form.h"
#include "zeniloft/window/run_driver.h"
#include "zeniloft/window/start_up.h"

namespace zeniloft {
namespace {

namespace dispatch = common::dispatch;

// Drives a whole Program on a scripted platform and compares the text in the dialog's boxes, the
// values in State and the messages shown. A value is filled from State into the boxes when the
// dialog is shown. It goes back either by Enter in the elevation or base drag box, which applies
// limits, or by closing, which does not. Scripts handed to open run while the dialog is up,
// whereas tests that use d directly work on the same form while it is hidden.
class PropertiesDialog : public ::testing::Test {
 protected:
  PropertiesDialog() : program(platform), d(program.props), st(program.state) {
    apply_start_up_defaults(program, ".");
  }

  // Options > Properties, with what the user does while the dialog is shown.
  void open(std::function<void(PropertiesForm&)> script) {
    // The script is queued before the menu is chosen, because that choice is what shows the dialog
    // and runs it. The lambda holds its own copy of the script. The cast relies on the properties
    // dialog being the next modal form shown.
    platform.modal_scripts.push_back(
        [script](common::Form& f) { script(static_cast<PropertiesForm&>(f)); });
    dispatch::choose_menu(program.main.menuprops);
  }
  // Types a value into a box that the user first empties.
  void retype(common::TextBox& box, const std::string& text) {
    // The old text is cleared directly, not by key strokes, so only the characters of text pass
    // through the box's key handling.
    dispatch::focus(d, box);
    box.text.clear();
    dispatch::type_text(d, box, text);
  }
  // 13 is the character code of the Enter key.
  void enter(common::TextBox& box) { dispatch::type_key(d, box, 13); }

  // The declaration order matters: program is built on platform, and d and st are references into
  // program, so each must come after what it uses.
  common::ScriptedPlatform platform;
  Program program;
  PropertiesForm& d;
  State& st;
};

TEST_F(PropertiesDialog, StartsCreatedWithTheDefaults) {
  EXPECT_TRUE(d.loaded);
  EXPECT_FALSE(d.visible);
  // 4890 and 4545 are the form's own width and height, so the dialog is centred on the screen.
  EXPECT_EQ(d.rect.left, (platform.screen_width_twips() - 4890) / 2);
  EXPECT_EQ(d.rect.top, (platform.screen_height_twips() - 4545) / 2);
  // This is the text before any showing. Once the dialog has been shown, the same zero elevation
  // reads "0.0".
  EXPECT_EQ(d.elevation.text, "0");
  EXPECT_EQ(d.base_drag.text, "0.92");
  EXPECT_EQ(d.elevlbl.caption, "meters");
  // A ticked box has the value 1 here, but the simulation record stores it as -1.
  EXPECT_EQ(d.check_dens.value, 1);
  EXPECT_EQ(d.check_mach.value, 1);
  EXPECT_TRUE(d.radio_b1.value && d.radio_s1.value);
  EXPECT_FALSE(d.radio_b2.value || d.radio_b3.value || d.radio_s2.value);
}

TEST_F(PropertiesDialog, MenuShowsItModallyAfterGatheringTheInputs) {
  program.main.comments.text = "windy";
  // The checks inside the script see the dialog while it is up; those after open see what closing
  // left behind.
  open([&](PropertiesForm& f) {
    EXPECT_TRUE(f.visible);
    EXPECT_EQ(st.sim.comments, "windy");  // gathered before it opened
    EXPECT_EQ(f.elevation.text, "0.0");   // filled by Activate
    EXPECT_EQ(f.const_gas.text, "1.205");
    EXPECT_EQ(f.const_mach.text, "331.46");
    EXPECT_EQ(f.const_g.text, "9.80621");
    EXPECT_FALSE(dispatch::close(f));  // hidden, the unload refused
  });
  EXPECT_EQ(platform.modal_forms_shown, std::vector<std::string>{"propform"});
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_FALSE(d.visible);
  EXPECT_TRUE(d.loaded);  // hidden, not unloaded
}

TEST_F(PropertiesDialog, DialogNeverCreatedLoadsOnFirstShow) {
  common::ScriptedPlatform other;
  Program fresh(other);
  // apply_start_up_defaults is not called for this program, so the form has not been loaded yet.
  // The 9.7 set here must reach the box through that first load and fill.
  fresh.state.const_g = 9.7f;
  dispatch::choose_menu(fresh.main.menuprops);
  EXPECT_TRUE(fresh.props.loaded);
  EXPECT_EQ(fresh.props.rect.left, (other.screen_width_twips() - 4890) / 2);
  EXPECT_EQ(fresh.props.const_g.text, "9.7");
}

TEST_F(PropertiesDialog, NumberBoxesTakeOnlyDigitsPointAndBackspace) {
  for (common::TextBox* box : d.number_boxes()) {
    SCOPED_TRACE(box->name);
    d.SSTab1.tab = box->tab_page;
    // Going through the keys one by one: '-', 'a', the space, 'e' and ',' are dropped, while 1, 2,
    // the point, 5 and 7 stay, giving "12.57". The backspace (8) below then removes the 7.
    retype(*box, "-1a2 .5e,7");
    EXPECT_EQ(box->text, "12.57");
    dispatch::type_key(d, *box, 8);
    EXPECT_EQ(box->text, "12.5");
    for (int key : {27, 9, int{'+'}, int{'E'}}) {
      // The handler takes the key by reference and sets it to 0 to refuse it. The copy leaves key
      // intact for the failure message.
      int k = key;
      box->on_key_press(k);
      EXPECT_EQ(k, 0) << key;
    }
  }
}

TEST_F(PropertiesDialog, AnyKeySetsModifiedEvenOneTheBoxRefuses) {
  open([&](PropertiesForm& f) {
    EXPECT_EQ(st.modified, 0);
    // A check box has no text to alter, so the flag can come only from the key stroke itself.
    dispatch::type_key(f, f.check_dens, 'x');
    EXPECT_EQ(st.modified, 1);
    dispatch::close(f);
  });
  st.modified = 0;
  // The minus sign is refused by the box, yet the flag is set. The text still being "9.80621"
  // shows that modified means a key was pressed, not that a value changed.
  dispatch::type_key(d, d.const_g, '-');
  EXPECT_EQ(st.modified, 1);
  EXPECT_EQ(d.const_g.text, "9.80621");
}

TEST_F(PropertiesDialog, BoxesAreYellowWhileFocused) {
  for (common::TextBox* box : d.number_boxes()) {
    SCOPED_TRACE(box->name);
    d.SSTab1.tab = box->tab_page;
    dispatch::focus(d, *box);
    // The low byte is red, so 0x00FFFF is full red plus full green, which is yellow.
    EXPECT_EQ(box->back_color, 0x00FFFFu);
    dispatch::focus(d, d.check_dens);
    // check_dens lies on page 0. For a box on the constants page the focus is therefore asked for
    // again once page 0 is back in front, so the box has lost it before its colour is checked.
    d.SSTab1.tab = 0;
    dispatch::focus(d, d.check_dens);
    EXPECT_EQ(box->back_color, common::kSysWindowBackground);
  }
}

TEST_F(PropertiesDialog, EnterInElevationStoresMetres) {
  struct Case {
    int units;
    const char* typed;
    float stored_m;
    const char* shown_again;
    const char* unit;
  };
  // 1500 feet times 0.3048 is 457.2 m. As a float that lies slightly above the exact value, so
  // cutting to whole feet gives 1500 again, unlike the 1000 feet case.
  const Case cases[] = {
      {1, "1500", 457.2f, "1500", "feet"},
      {0, "1000", 304.8f, "999", "feet"},  // 304.8 as a float is just below 1000 feet
      {3, "457.2", 457.2f, "457.2", "meters"},
      {2, "12", 12.0f, "12.0", "meters"},
      // A system outside the four (from a damaged file) is shown and read in metres
      // alike, so showing and closing the dialog never rescales the height.
      {7, "12", 12.0f, "12.0", "meters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The units are set before the dialog opens, because they decide both the unit label and how
    // the typed number is read.
    st.units = measure_system_of(c.units);
    open([&](PropertiesForm& f) {
      EXPECT_EQ(f.elevlbl.caption, c.unit);
      retype(f.elevation, c.typed);
      enter(f.elevation);
      EXPECT_FLOAT_EQ(st.sim.elevation, c.stored_m);
      EXPECT_EQ(f.elevation.text, c.typed);
      EXPECT_EQ(f.focused(), &f.base_drag);
      dispatch::close(f);
    });
    // A second showing fills the box from the stored metres, so the text may differ from what was
    // typed.
    open([&](PropertiesForm& f) {
      EXPECT_EQ(f.elevation.text, c.shown_again);
      dispatch::close(f);
    });
  }
}

TEST_F(PropertiesDialog, EnterInAnEmptyBoxKeepsTheStoredValueWithinItsLimits) {
  struct Case {
    float stored, kept;
  };
  // An empty box counts as no new value, not as 0: 100 stays 100. The lower limit is still applied
  // to the stored value, so -5 becomes 0.
  for (const Case& c : {Case{100.0f, 100.0f}, Case{-5.0f, 0.0f}}) {
    st.sim.elevation = c.stored;
    d.elevation.text.clear();
    dispatch::focus(d, d.elevation);
    enter(d.elevation);
    EXPECT_EQ(st.sim.elevation, c.kept);
    EXPECT_EQ(d.focused(), &d.base_drag);
  }
  // A base drag of 0 (stored by closing without Enter) or above 1 is limited all the same.
  for (const Case& c : {Case{0.5f, 0.5f}, Case{0.0f, 0.92f}, Case{1.5f, 1.0f}}) {
    st.sim.base_drag = c.stored;
    d.base_drag.text.clear();
    enter(d.base_drag);
    EXPECT_EQ(st.sim.base_drag, c.kept);
  }
}

TEST_F(PropertiesDialog, EnterInBaseDragKeepsItBetweenLimits) {
  struct Case {
    const char* typed;
    float stored;
  };
  // Zero is replaced by the default 0.92 and anything above 1 is lowered to 1, while 1 itself is
  // allowed. A lone point has no digits and ends up like "0".
  const Case cases[] = {{"0", 0.92f}, {"1.5", 1.0f}, {"0.75", 0.75f}, {"1", 1.0f}, {".", 0.92f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    retype(d.base_drag, c.typed);
    enter(d.base_drag);
    EXPECT_EQ(st.sim.base_drag, c.stored);
    EXPECT_EQ(d.base_drag.text, c.typed);  // shows what was typed until shown again
    EXPECT_EQ(d.focused(), &d.check_dens);
  }
}

TEST_F(PropertiesDialog, EnterInAConstantOnlySwallowsTheKey) {
  // The constants wait for the dialog to close. Enter neither stores them nor moves the focus on,
  // as it does in the elevation and base drag boxes.
  d.SSTab1.tab = PropertiesForm::kConstantsPage;
  retype(d.const_mach, "340");
  enter(d.const_mach);
  EXPECT_EQ(d.const_mach.text, "340");
  EXPECT_EQ(d.focused(), &d.const_mach);
  EXPECT_EQ(st.const_mach, 331.46f);
}

TEST_F(PropertiesDialog, CloseTakesTheOptionsAndTheBoxesWithoutLimits) {
  st.units = MeasureSystem::big_english;
  open([&](PropertiesForm& f) {
    // The box starts ticked, so this click clears it and the record ends at 0. check_dens is left
    // alone and is stored as -1.
    dispatch::click(f, f.check_mach);
    f.SSTab1.tab = PropertiesForm::kStagesPage;
    dispatch::click(f, f.radio_b2);
    dispatch::click(f, f.radio_s2);
    f.base_drag.text = "0";  // no Enter: stored as it stands
    f.elevation.text = "1500";
    dispatch::close(f);
  });
  const SimRecord& s = st.sim;
  EXPECT_EQ(s.check_mach, 0);
  EXPECT_EQ(s.check_dens, -1);
  EXPECT_EQ(s.burn_mode, 2);
  EXPECT_EQ(s.stage_sep, 2);
  EXPECT_EQ(s.base_drag, 0.0f);
  EXPECT_FLOAT_EQ(s.elevation, 457.2f);
  // After closing, the main window shows the arrangement.
  EXPECT_TRUE(program.main.Shape1.visible);
  EXPECT_FALSE(program.main.Shape2.visible);
}

TEST_F(PropertiesDialog, BurnModeHoldsForLaterRunsAndShowings) {
  open([&](PropertiesForm& f) {
    f.SSTab1.tab = PropertiesForm::kStagesPage;
    dispatch::click(f, f.radio_b3);
    dispatch::close(f);
  });
  EXPECT_EQ(st.sim.burn_mode, 3);
  EXPECT_TRUE(program.main.Shape2.visible);
  // Gathering the main window's inputs again must not put the burn mode back to 1.
  gather_inputs(program);
  EXPECT_EQ(st.sim.burn_mode, 3);
  open([&](PropertiesForm& f) {
    EXPECT_TRUE(f.radio_b3.value);
    EXPECT_FALSE(f.radio_b1.value);
    dispatch::close(f);
  });
  EXPECT_EQ(st.sim.burn_mode, 3);
}

TEST_F(PropertiesDialog, ConstantsAreTakenOnlyAfterAKey) {
  open([&](PropertiesForm& f) {
    // Setting the text directly sends no key, so closing leaves the stored 331.46 alone. Elevation
    // and base drag are taken without this condition.
    f.const_mach.text = "340";  // changed without a key stroke
    dispatch::close(f);
  });
  EXPECT_EQ(st.const_mach, 331.46f);
  open([&](PropertiesForm& f) {
    f.SSTab1.tab = PropertiesForm::kConstantsPage;
    retype(f.const_mach, "340");
    retype(f.const_gas, "1.1");
    retype(f.const_g, "9.8");
    dispatch::close(f);
  });
  EXPECT_EQ(st.const_mach, 340.0f);
  // The Mach limits follow the new speed of sound: 0.8 times 340 is 272, and 3 times 340 is 1020.
  EXPECT_EQ(st.mach_lo, 272.0f);
  EXPECT_EQ(st.mach_hi, 1020.0f);
  EXPECT_EQ(st.const_gas, 1.1f);
  EXPECT_EQ(st.const_g, 9.8f);
}

TEST_F(PropertiesDialog, NumberTooLargeIsReportedAndKeepsTheDialogOpen) {
  const std::string huge(45, '9');  // beyond a 32-bit real
  open([&](PropertiesForm& f) {
    f.SSTab1.tab = PropertiesForm::kConstantsPage;
    retype(f.const_mach, huge);
    f.SSTab1.tab = PropertiesForm::kDragPage;
    dispatch::click(f, f.check_dens);
    // close returns false on success too, since the form is hidden and not unloaded. Whether the
    // dialog is still visible tells the two outcomes apart.
    EXPECT_FALSE(dispatch::close(f));
    EXPECT_TRUE(f.visible);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Properties Error");
    EXPECT_EQ(platform.messages[0].text, "# 6 - Overflow");
    EXPECT_EQ(platform.messages[0].icon, common::MsgIcon::critical);
    // Nothing was taken.
    EXPECT_EQ(st.const_mach, 331.46f);
    // The click on check_dens has not reached the record either: one number that cannot be
    // converted holds back the other changes until a close succeeds.
    EXPECT_EQ(st.sim.check_dens, -1);
    f.const_mach.text = "343";
    EXPECT_FALSE(dispatch::close(f));
    EXPECT_FALSE(f.visible);
  });
  EXPECT_EQ(st.const_mach, 343.0f);
  EXPECT_EQ(st.sim.check_dens, 0);
}

TEST_F(PropertiesDialog, EnterWithANumberTooLargeIsReportedAndStays) {
  for (common::TextBox* box : {&d.elevation, &d.base_drag}) {
    SCOPED_TRACE(box->name);
    // The messages are cleared for each box, so that exactly one report is expected from each
    // Enter.
    platform.messages.clear();
    retype(*box, std::string(45, '9'));
    enter(*box);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Properties Error");
    EXPECT_EQ(platform.messages[0].text, "# 6 - Overflow");
    EXPECT_EQ(d.focused(), box);
  }
  EXPECT_EQ(st.sim.elevation, 0.0f);
  EXPECT_EQ(st.sim.base_drag, 0.92f);
}

TEST_F(PropertiesDialog, MenuReportsAGatherFaultAndDoesNotOpen) {
  program.main.motor[0].caption = "C6-5";
  // The count is too large to be gathered, and the overflow is reported before the dialog is
  // shown.
  program.main.num_motor[0].text = "99999";
  dispatch::choose_menu(program.main.menuprops);
  EXPECT_TRUE(platform.modal_forms_shown.empty());
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "Properties Error");
  EXPECT_EQ(platform.messages[0].text, "# 6 - Overflow");
}

TEST_F(PropertiesDialog, ClosingRefreshesAnOpenedFile) {
  st.sim_path = "rocket.znl";  // as after an Open
  st.units = MeasureSystem::big_english;
  program.main.stage_cd[0].text = "0.750";
  st.sim.stage_cd[0] = 0.75f;
  open([&](PropertiesForm& f) {
    // 100.7 feet is stored as about 30.69 m and shown again as whole feet, cut to 100.
    f.elevation.text = "100.7";
    f.base_drag.text = "0.50";
    dispatch::close(f);
  });
  // Refreshed from sim: whole feet of the stored metres, the numbers as stored, and the
  // main window's boxes too.
  EXPECT_EQ(d.elevation.text, "100");
  EXPECT_EQ(d.base_drag.text, "0.5");
  EXPECT_EQ(program.main.stage_cd[0].text, "0.75");
}

TEST_F(PropertiesDialog, MenuStoresAValueStillBeingTypedFirst) {
  st.sim_path = "rocket.znl";  // with a file open the boxes are refreshed from sim
  common::TextBox& weight = program.main.stage_weight[0];
  dispatch::focus(program.main, weight);
  // The value is not yet stored while the focus stays in the box. If the menu did not store it
  // first, the refresh from the record would overwrite the typed 60.
  dispatch::type_text(program.main, weight, "60");  // the focus stays in the box
  open([&](PropertiesForm& f) { dispatch::close(f); });
  EXPECT_EQ(st.sim.stage_weight[0], 60.0f);
  EXPECT_EQ(weight.text, "60.0");  // refreshed from the record
}

// A window system that reports no activation when the dialog is shown again.
class NoActivationPlatform : public common::ScriptedPlatform {
 public:
  // Loads the form on the first showing only, sends no activation, runs no queued script and
  // returns at once, leaving the form as it is.
  void show_modal(common::Form& form) override {
    modal_forms_shown.push_back(form.name);
    if (!form.loaded) {
      form.loaded = true;
      if (form.on_load) form.on_load();
    }
  }
};

TEST(PropertiesDialogShowing, RefillsOnEveryShowingWithoutAnActivation) {
  NoActivationPlatform platform;
  Program program(platform);
  apply_start_up_defaults(program, ".");
  PropertiesForm& d = program.props;
  dispatch::choose_menu(program.main.menuprops);
  d.base_drag.text = "0.30";  // typed and left without Enter or close
  // No key is sent, so the "9" is not taken as a constant. The second showing must replace it with
  // the 1.3 set in State.
  d.const_gas.text = "9";
  program.state.const_gas = 1.3f;
  dispatch::choose_menu(program.main.menuprops);
  EXPECT_EQ(platform.modal_forms_shown.size(), 2u);
  EXPECT_EQ(d.base_drag.text, "0.3");  // gathered, then shown as stored
  EXPECT_EQ(d.const_gas.text, "1.3");
}

}  // namespace
}  // namespace zeniloft
