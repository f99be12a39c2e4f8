// QZV_Varnel.overhead through the stand-in host: its records, its nine
// switches set from engine 1 at initialize, the START pictures, and the
// magneto, start and supply rules, every click playing the sound.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "frame/events.h"
#include "frame/tokens.h"
#include "platform/direct_sound_testing.h"
#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

namespace sound = platform::direct_sound_testing;
using gauge_test::GaugeTest;
using gauge_test::PrintTo;
using host::SentEvent;
using host::Service;

// The controls left to right; each is also its picture's element index.
enum Control : int {
    // Starting at 1 makes each control's value its picture's element index, as element 0 is the
    // panel's background.
    start_1 = 1, left_mag_1, right_mag_1, fuel_1, alternator_1, battery,
    alternator_2, fuel_2, left_mag_2, right_mag_2, start_2,
};

struct ControlRecord {
    std::int32_t x;  // of the picture and of the click area
    // The picture's resource id, matched against the element's resource_id.
    std::int32_t bitmap;
    // The picture's size, which differs from the fixed 62 by 94 click area.
    std::int32_t width, height;
};

// Element k + 1 is control k.
constexpr ControlRecord control_records[] = {
    {30, 0x200F, 62, 94},  {131, 0x2009, 62, 95}, {198, 0x200C, 61, 94}, {295, 0x2006, 62, 95},
    {408, 0x2003, 64, 96}, {473, 0x2000, 66, 95}, {541, 0x3000, 69, 96}, {651, 0x3003, 71, 96},
    {748, 0x3006, 69, 95}, {817, 0x3009, 67, 95}, {914, 0x300C, 74, 94},
};

// The nine toggles, left to right, without the two start buttons.
constexpr Control switches[] = {left_mag_1, right_mag_1, fuel_1,     alternator_1, battery,
                                alternator_2, fuel_2,    left_mag_2, right_mag_2};

class Overhead : public GaugeTest {
protected:
    // The running values go in before start because initialize reads engine 1 once to set all nine
    // switches.
    void start_panel(double eng1_running = 0.0, double eng2_running = 0.0) {
        load("QZV_Varnel.overhead");
        set(tok_eng1_running, eng1_running);
        set(tok_eng2_running, eng2_running);
        start();
    }
    // Every click area is 62 wide and 94 high from its picture's x, so x + 31, 47 lies inside
    // each; battery is clicked at 504, 47.
    void press(Control c) { click(control_records[c - 1].x + 31, 47); }
    // Read after an update, since the pictures change only then.
    bool shown(Control c) const { return !hidden(c); }
    // Counts successful one-shot Plays among all calls so far, without draining them, so tests
    // compare counts before and after a press; the primary buffer's start-up Play has other
    // arguments and never counts.
    int plays() const {
        int n = 0;
        for (const sound::Call& call : sound::calls())
            if (call.call.ends_with("->Play") && call.arguments == "0, 0, 0" && call.result == "DS_OK") ++n;
        return n;
    }
};

// Checks the gauge's static tables: header, twelve image elements and the mouse list.
TEST_F(Overhead, RecordsAreThePanelsTable) {
    start_panel();
    // Records are packed on 4 bytes: fields are copied out, never bound.
    EXPECT_EQ(gauge->name(), "QZV_Varnel.overhead");
    const std::int32_t size_x_mm = gauge->header().size_x_mm;
    EXPECT_EQ(size_x_mm, 1002);
    const auto elements = gauge->elements();
    // Twelve: the background at 0 and the eleven controls.
    ASSERT_EQ(elements.size(), 12u);
    EXPECT_EQ(elements[0]->resource_id, 0x1000);
    EXPECT_EQ(gauge->width(), 1002);
    EXPECT_EQ(gauge->height(), 96);
    // Element 0 gets only the common checks; from 1 on, each element matches control_records[k -
    // 1].
    for (std::size_t k = 0; k < elements.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(elements[k]->element_type, ELEMENT_TYPE_STATIC_IMAGE);
        EXPECT_EQ(elements[k]->image_flags, 0x4003u) << "none starts hidden";
        EXPECT_EQ(elements[k]->position.y, 0);
        // An empty failure list: the end record alone, not no list.
        const FAILURE_RECORD* const failures = elements[k]->failure_systems;
        ASSERT_NE(failures, nullptr);
        EXPECT_EQ(failures[0].failure_key, 0);
        EXPECT_EQ(failures[0].failure_action, 0);
        if (k == 0) continue;
        const ControlRecord& r = control_records[k - 1];
        EXPECT_EQ(elements[k]->resource_id, r.bitmap);
        EXPECT_EQ(elements[k]->position.x, r.x);
        // The picture sizes come from the bitmaps, so they run from 61 to 74 wide.
        EXPECT_EQ(gauge->image(*elements[k])->width, r.width);
        EXPECT_EQ(gauge->image(*elements[k])->height, r.height);
    }

    // Parent rect at 0, the eleven child rects at 1 to 11 in control order, the parent's end at 12
    // and the list end at 13.
    const MOUSERECT* list = gauge->mouse_list();
    EXPECT_EQ(list[0].rect_type, MOUSE_RECT_PARENT);
    EXPECT_EQ(list[0].cursor, CURSOR_NONE);
    EXPECT_EQ(list[0].help_id, 0);
    for (int k = 1; k <= 11; ++k) {
        SCOPED_TRACE(k);
        const MOUSERECT& r = list[k];
        EXPECT_EQ(r.rect_type, MOUSE_RECT_CHILD);
        // Every click area is 62 by 94 at its control's x and y 0, whatever the picture's size:
        // start_2's picture is 74 wide, its click area 62.
        EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}), (std::vector<int>{control_records[k - 1].x, 0, 62, 94}));
        EXPECT_EQ(r.cursor, CURSOR_HAND);
        EXPECT_EQ(r.help_id, 0);
        EXPECT_EQ(r.mouse_flags, MOUSE_LEFTSINGLE);
        // The rect sends no event itself; each click goes through its callback, which must not be
        // null.
        EXPECT_EQ(r.event_id, 0u);
        const MouseCallback callback = r.mouse_function;
        EXPECT_NE(callback, nullptr);
    }
    EXPECT_EQ(list[12].rect_type, MOUSE_RECT_END_PARENT);
    EXPECT_EQ(list[13].rect_type, MOUSE_RECT_EOL);
}

// initialize makes nine variable registrations, the element list, then a single lookup of token
// 131, and starts the sound, leaving one live buffer.
TEST_F(Overhead, InitializeStartsTheSoundRegistersNineRecordsThenReadsEngineOne) {
    load("QZV_Varnel.overhead");
    gauge->install();
    // Clears install's calls so only initialize's are compared.
    host.clear_service_calls();
    gauge->initialize();
    std::vector<std::string> expected(9, "initialize_var");
    expected.insert(expected.end(), {"element_list_initialize", "lookup_var"});
    EXPECT_EQ(service_names(), expected);
    EXPECT_EQ(host.tokens_of(Service::initialize_var),
              (std::vector<GAUGE_TOKEN>{1, 131, 166, 132, 133, 134, 167, 168, 169}));
    EXPECT_EQ(host.tokens_of(Service::lookup_var), (std::vector<GAUGE_TOKEN>{131}));
    EXPECT_EQ(sound::live_buffers().size(), 1u);
}

// Each update looks up tokens 132 and 167 once each, before the list update.
TEST_F(Overhead, UpdateReadsEachMagnetoOnceThenUpdatesTheList) {
    start_panel();
    host.clear_service_calls();
    update();
    EXPECT_EQ(service_names(), (std::vector<std::string>{"lookup_var", "lookup_var", "element_list_update"}));
    EXPECT_EQ(host.tokens_of(Service::lookup_var), (std::vector<GAUGE_TOKEN>{132, 167}));
}

struct InitialCase {
    std::string description;
    double eng1_running, eng2_running;
    // Whether all nine switches show on after start.
    bool all_on;
};

class OverheadInitial : public Overhead, public ::testing::WithParamInterface<InitialCase> {};

// Only engine 1 at exactly 1.0 turns all nine on: 0.5 and NaN do not, and engine 2 plays no part;
// the start pictures stay hidden as both magnetos are 0.
TEST_P(OverheadInitial, EngineOneAloneSetsAllNine) {
    start_panel(GetParam().eng1_running, GetParam().eng2_running);
    update();
    for (Control c : switches) EXPECT_EQ(shown(c), GetParam().all_on) << "control " << c;
    EXPECT_FALSE(shown(start_1));
    EXPECT_FALSE(shown(start_2));
}

INSTANTIATE_TEST_SUITE_P(Engines, OverheadInitial,
                         ::testing::ValuesIn(std::vector<InitialCase>{
                             {"engine 1 running", 1.0, 0.0, true},
                             {"both running", 1.0, 1.0, true},
                             {"engine 2 alone running", 0.0, 1.0, false},
                             {"engine 1 at 0.5", 0.5, 1.0, false},
                             {"engine 1 NaN", std::numeric_limits<double>::quiet_NaN(), 0.0, false},
                         }),
                         [](const auto& info) { return "case_" + std::to_string(info.index); });

// A kill and restart reads engine 1 again, so switches left off by the first run show on once
// engine 1 runs.
TEST_F(Overhead, ARestartWithEngineOneRunningShowsAllNineOn) {
    start_panel();
    update();
    EXPECT_FALSE(shown(battery));
    gauge->kill();
    set(tok_eng1_running, 1.0);
    start();
    update();
    for (Control c : switches) EXPECT_TRUE(shown(c)) << "control " << c;
}

// The start pictures follow each magneto read as an integer and compared with 4.
TEST_F(Overhead, StartPicturesShowWhileTheMagnetoIntegerIsFour) {
    start_panel();
    set_int(tok_eng1_magneto, 4);
    update();
    EXPECT_TRUE(shown(start_1));
    EXPECT_FALSE(shown(start_2));
    // The third argument sets the value's high 32 bits; only the low half decides the picture.
    set_int(tok_eng2_magneto, 4, 0x40100000);
    set_int(tok_eng1_magneto, 3);
    update();
    EXPECT_FALSE(shown(start_1));
    EXPECT_TRUE(shown(start_2)) << "the high half is not read";
    set(tok_eng2_magneto, 4.0);
    update();
    EXPECT_FALSE(shown(start_2)) << "4.0 as a float has a zero low half";
}

// --- Magnetos -------------------------------------------------------------------

struct MagnetoCase {
    std::string description;
    int engine;              // 1 or 2
    double running;          // that engine's running variable
    bool fuel, alternator, battery_on;
    bool left, right;        // the magneto flags before the click
    bool click_left;         // else the right magneto
    // Empty when the click must send nothing.
    std::optional<KeyEventId> sent;
};

// A click flips the clicked magneto's flag, then sends the position the two flags make: both on
// gives BOTH, one gives LEFT or RIGHT, none OFF. The event goes only when that engine's running
// variable is exactly 1.0 and its fuel, its alternator and the battery are on; otherwise the flag
// flips silently. Example: both on, left clicked leaves right alone on, so RIGHT.
std::vector<MagnetoCase> magneto_cases() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {
        {"both on, left clicked: RIGHT", 1, 1.0, true, true, true, true, true, true, evt_eng1_magneto_right},
        {"right on, left clicked: BOTH", 1, 1.0, true, true, true, false, true, true, evt_eng1_magneto_both},
        {"left on, left clicked: OFF", 1, 1.0, true, true, true, true, false, true, evt_eng1_magneto_off},
        {"off, left clicked: LEFT", 1, 1.0, true, true, true, false, false, true, evt_eng1_magneto_left},
        {"off, right clicked: RIGHT", 1, 1.0, true, true, true, false, false, false, evt_eng1_magneto_right},
        {"both on, right clicked: LEFT", 1, 1.0, true, true, true, true, true, false, evt_eng1_magneto_left},
        {"engine not running: nothing", 1, 0.0, true, true, true, false, false, true, std::nullopt},
        {"running 0.5: nothing", 1, 0.5, true, true, true, false, false, true, std::nullopt},
        {"running NaN: nothing", 1, nan, true, true, true, false, false, true, std::nullopt},
        {"fuel off: nothing", 1, 1.0, false, true, true, false, false, true, std::nullopt},
        {"alternator off: nothing", 1, 1.0, true, false, true, false, false, true, std::nullopt},
        {"battery off: nothing", 1, 1.0, true, true, false, false, false, true, std::nullopt},
        {"engine 2, off, left clicked: LEFT", 2, 1.0, true, true, true, false, false, true, evt_eng2_magneto_left},
        {"engine 2, left on, right clicked: BOTH", 2, 1.0, true, true, true, true, false, false,
         evt_eng2_magneto_both},
        {"engine 2, right on, right clicked: OFF", 2, 1.0, true, true, true, false, true, false, evt_eng2_magneto_off},
        {"engine 2 not running, engine 1 running: nothing", 2, 0.0, true, true, true, false, false, true,
         std::nullopt},
    };
}

class OverheadMagneto : public Overhead, public ::testing::WithParamInterface<MagnetoCase> {};

TEST_P(OverheadMagneto, FlipsTheSwitchAndSendsThePositionOnlyWhenRunningAndSupplied) {
    const MagnetoCase& c = GetParam();
    const bool two = c.engine == 2;
    start_panel();  // all nine off, nothing running: clicks send nothing yet
    const Control left = two ? left_mag_2 : left_mag_1, right = two ? right_mag_2 : right_mag_1;
    // Supplies and magneto flags are pressed into place while nothing runs, so these presses send
    // nothing.
    if (c.fuel) press(two ? fuel_2 : fuel_1);
    if (c.alternator) press(two ? alternator_2 : alternator_1);
    if (c.battery_on) press(battery);
    if (c.left) press(left);
    if (c.right) press(right);
    ASSERT_TRUE(key_events().empty());
    set(two ? tok_eng2_running : tok_eng1_running, c.running);
    set(two ? tok_eng1_running : tok_eng2_running, 1.0);
    // Baseline, so only the click under test is counted.
    const int plays_before = plays();

    press(c.click_left ? left : right);
    if (c.sent)
        EXPECT_EQ(key_events(), (std::vector<SentEvent>{{*c.sent, 0}}));
    else
        EXPECT_TRUE(key_events().empty());
    // The click plays whether or not an event was sent.
    EXPECT_EQ(plays(), plays_before + 1);
    update();
    // The clicked flag flips even when nothing was sent, and the other flag stays.
    EXPECT_EQ(shown(left), c.click_left ? !c.left : c.left);
    EXPECT_EQ(shown(right), c.click_left ? c.right : !c.right);
}

INSTANTIATE_TEST_SUITE_P(Rules, OverheadMagneto, ::testing::ValuesIn(magneto_cases()),
                         [](const auto& info) { return "case_" + std::to_string(info.index); });

// --- Start buttons and supplies ----------------------------------------------

TEST_F(Overhead, StartNeedsAllFiveSwitchesOfItsEngineButNotTheEngineRunning) {
    // Nothing runs, yet the start button still sends once its engine's five switches are on.
    start_panel();
    // Four of engine 1's five; the battery is the fifth.
    for (Control c : {left_mag_1, right_mag_1, fuel_1, alternator_1}) press(c);
    press(start_1);
    EXPECT_TRUE(key_events().empty()) << "battery off";
    press(battery);
    press(start_1);
    press(start_2);
    EXPECT_EQ(key_events(), (std::vector<SentEvent>{{evt_eng1_magneto_start, 0}})) << "engine 2's switches are off";
    // Four switches, start_1, battery, start_1 and start_2 make eight presses.
    EXPECT_EQ(plays(), 8) << "every click plays, also when nothing is sent";
    update();
    EXPECT_TRUE(shown(start_1)) << "its picture follows the host's magneto, which the model set to START";
}

TEST_F(Overhead, EngineTwoStartsFromItsOwnSwitches) {
    start_panel(1.0);  // all nine on
    // Clears earlier events so only this press's are compared.
    host.clear_key_events();
    press(start_2);
    EXPECT_EQ(key_events(), (std::vector<SentEvent>{{evt_eng2_magneto_start, 0}}));
    update();
    EXPECT_TRUE(shown(start_2)) << "the aircraft model set the magneto to START";
}

// The battery feeds both engines: turning it off sends OFF for both, turning it on sends nothing;
// fuel and alternator each feed only their own engine.
TEST_F(Overhead, TurningASupplyOffTurnsItsEnginesMagnetosOffAndOnSendsNothing) {
    start_panel(1.0, 1.0);
    // Magnetos at 3 in the host before the battery goes off.
    set_int(tok_eng1_magneto, 3);
    set_int(tok_eng2_magneto, 3);
    press(battery);
    EXPECT_EQ(key_events(), (std::vector<SentEvent>{{evt_eng1_magneto_off, 0}, {evt_eng2_magneto_off, 0}}));
    host.clear_key_events();
    press(battery);
    EXPECT_TRUE(key_events().empty());
    EXPECT_EQ(host.state().int_value(tok_eng1_magneto), 0) << "off in the host until a magneto is clicked";
    EXPECT_EQ(host.state().int_value(tok_eng2_magneto), 0);
    // Fuel and alternator were on since start, so each press turns one off and sends its engine's
    // OFF.
    press(fuel_1);
    press(alternator_1);
    press(fuel_2);
    press(alternator_2);
    EXPECT_EQ(key_events(), (std::vector<SentEvent>{{evt_eng1_magneto_off, 0},
                                                     {evt_eng1_magneto_off, 0},
                                                     {evt_eng2_magneto_off, 0},
                                                     {evt_eng2_magneto_off, 0}}));
    // Two battery presses and four supply presses.
    EXPECT_EQ(plays(), 6);
    update();
    // The battery shows on again after its second press.
    EXPECT_TRUE(shown(battery));
    EXPECT_FALSE(shown(fuel_1));
    EXPECT_FALSE(shown(alternator_2));
}

}  // namespace
