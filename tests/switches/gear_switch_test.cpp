// qzv_Varnel.gear through the stand-in host: its records, the handle and leg
// lamps by their thresholds, the order of its look-ups, and the handle's
// area sending the host's gear event.
#include <limits>
#include <string>
#include <vector>

#include "frame/events.h"
#include "frame/tokens.h"
#include "tests/support/record_checks.h"
#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

using gauge_test::PrintTo;
using levers_test::ElementRow;

// Handle value for the case that expects the up picture, the same as any value below 100.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Pre-order: the root, then its next list.
constexpr std::size_t left_lamp = 1, nose_lamp = 2, right_lamp = 3, handle_up = 4, handle_down = 5;

// Each test here starts with the gauge already loaded and started, so its variables are registered
// before the test body runs.
class GearSwitch : public gauge_test::GaugeTest {
protected:
    void SetUp() override { load_and_start("qzv_Varnel.gear"); }
};

TEST_F(GearSwitch, Records) {
    EXPECT_EQ(gauge->name(), "qzv_Varnel.gear");
    EXPECT_EQ(gauge->header().size_x_mm, 400);
    const auto elements = gauge->elements();
    // The root and its five pictures, in the pre-order the index constants name: left, nose and
    // right lamp, then handle up and handle down.
    ASSERT_EQ(elements.size(), 6u);
    levers_test::expect_element(*elements[0], ElementRow{ELEMENT_TYPE_STATIC_IMAGE, 0x1000, {0, 0}, 0x1});
    EXPECT_EQ(levers_test::next_list(*elements[0]),
              (std::vector<ELEMENT_HEADER*>{elements[1], elements[2], elements[3], elements[4], elements[5]}));
    // Rows in element order. The three lamps share y 32 and the same flags, while the two handle
    // pictures sit lower right with other flags.
    const ElementRow pictures[] = {
        {ELEMENT_TYPE_STATIC_IMAGE, 0x200C, {13, 32}, 0x7},  {ELEMENT_TYPE_STATIC_IMAGE, 0x2009, {72, 32}, 0x7},
        {ELEMENT_TYPE_STATIC_IMAGE, 0x2006, {131, 32}, 0x7}, {ELEMENT_TYPE_STATIC_IMAGE, 0x2000, {265, 115}, 0x3},
        {ELEMENT_TYPE_STATIC_IMAGE, 0x2003, {260, 144}, 0x3},
    };
    const int heights[] = {146, 146, 146, 95, 112};
    for (std::size_t k = 0; k < std::size(pictures); ++k) {
        SCOPED_TRACE(testing::Message() << "element " << k + 1);
        levers_test::expect_element(*elements[k + 1], pictures[k]);
        EXPECT_TRUE(elements[k + 1]->failure_systems == nullptr);
        EXPECT_TRUE(levers_test::next_list(*elements[k + 1]).empty());
        EXPECT_EQ(gauge->image(*elements[k + 1])->height, heights[k]);
    }
    // The loop covers only the pictures, so the root's null failure list is checked here.
    EXPECT_TRUE(elements[0]->failure_systems == nullptr);

    // One child area, 165 by 190 at 234,65, carries the gear event itself; the click test below
    // depends on this.
    levers_test::expect_mouse_list(
        gauge->mouse_list(),
        {levers_test::parent_row(0xA014),
         {MOUSE_RECT_CHILD, 234, 65, 165, 190, CURSOR_HAND, 0xA014, 0xA0000000, evt_gear_toggle, false},
         levers_test::end_parent_row, levers_test::end_of_list_row});
}

// A bare host rather than the fixture, so the calls made by initialize can be told apart from
// those made by install.
TEST(GearSwitchStart, RegistersHandleNoseLeftRight) {
    host::Host host;
    host::Gauge& gauge = host.load(gauge_test::gauge_path("qzv_Varnel.gear"));
    gauge.install();
    host.clear_service_calls();
    gauge.initialize();
    EXPECT_EQ(host.tokens_of(host::Service::initialize_var),
              (std::vector<GAUGE_TOKEN>{tok_gear_handle, tok_gear_nose, tok_gear_left, tok_gear_right}));
    EXPECT_EQ(host.service_names().back(), "element_list_initialize");
}

// Each update reads all four variables, handle first, before the element list is updated.
TEST_F(GearSwitch, LooksUpHandleThenNoseLeftRightBeforeTheElementUpdate) {
    host.clear_service_calls();
    update();
    EXPECT_EQ(host.tokens_of(host::Service::lookup_var),
              (std::vector<GAUGE_TOKEN>{tok_gear_handle, tok_gear_nose, tok_gear_left, tok_gear_right}));
    EXPECT_EQ(service_names().back(), "element_list_update");
}

struct GearCase {
    const char* description;
    double handle, nose, left, right;
    std::vector<std::size_t> shown;  // of the five pictures
};

// Expected pictures per value set. The handle shows down from 100 up. In the transit case the
// handle is 16384, so the handle is down. The nose at 15000 is lit, while left at 15000 and right
// at 16000 sit on their dark values, which leaves only the nose lamp.
std::vector<GearCase> gear_cases() {
    return {
        {"Handle99Point9IsUp", 99.9, 0, 0, 0, {handle_up}},
        {"HandleNaNIsUp", nan, 0, 0, 0, {handle_up}},
        {"Handle100IsDown", 100.0, 0, 0, 0, {handle_down}},
        // Each leg has its own threshold, all strict.
        {"Nose15000Lit", 0, 15000, 0, 0, {nose_lamp, handle_up}},
        {"Nose14000Dark", 0, 14000, 0, 0, {handle_up}},
        {"Left15000Dark", 0, 0, 15000, 0, {handle_up}},
        {"Left15000Point5Lit", 0, 0, 15000.5, 0, {left_lamp, handle_up}},
        {"Right16000Dark", 0, 0, 0, 16000, {handle_up}},
        {"Right16000Point5Lit", 0, 0, 0, 16000.5, {right_lamp, handle_up}},
        {"InTransitNoseOnly", 16384, 15000, 15000, 16000, {nose_lamp, handle_down}},
        {"DownAndLocked", 16384, 16384, 16384, 16384, {left_lamp, nose_lamp, right_lamp, handle_down}},
    };
}

class GearPictures : public GearSwitch, public testing::WithParamInterface<GearCase> {};

// All four variables are set in every case, so values left by an earlier case never decide the
// pictures.
TEST_P(GearPictures, ShownByTheGearValues) {
    const GearCase& c = GetParam();
    set(tok_gear_handle, c.handle);
    set(tok_gear_nose, c.nose);
    set(tok_gear_left, c.left);
    set(tok_gear_right, c.right);
    update();
    std::vector<std::size_t> shown;
    // Walks the five pictures in index order, skipping the root, so each expected list must be
    // ascending.
    for (std::size_t k = left_lamp; k <= handle_down; ++k)
        if (!hidden(k)) shown.push_back(k);
    EXPECT_EQ(shown, c.shown);
}

// Test names come from the descriptions, which therefore hold only letters and digits, as the
// framework's test names require.
INSTANTIATE_TEST_SUITE_P(Gear, GearPictures, testing::ValuesIn(gear_cases()),
                         [](const auto& info) { return std::string(info.param.description); });

// The host sends the area's event itself; the aircraft model moves the gear,
// and the next update shows it.
TEST_F(GearSwitch, BothButtonsSendTheGearToggle) {
    update();
    // 300,100 lies inside the area at 234,65; the host sends the area's event and calls no
    // callback.
    const host::ClickResult left = click(300, 100, MOUSE_LEFTSINGLE);
    EXPECT_TRUE(left.sent_event);
    EXPECT_FALSE(left.called);
    // The model lowered the gear on that event, so after an update the down handle and the left
    // lamp show.
    update();
    EXPECT_FALSE(hidden(handle_down));
    EXPECT_FALSE(hidden(left_lamp));
    // A right click in the same area raises the gear again: the up handle shows and the nose lamp
    // goes dark.
    click(250, 250, MOUSE_RIGHTSINGLE);
    update();
    EXPECT_FALSE(hidden(handle_up));
    EXPECT_TRUE(hidden(nose_lamp));
    EXPECT_EQ(key_events(), (std::vector<host::SentEvent>{{0x10022, 0}, {0x10022, 0}}));
    // 233 is one pixel left of the area's x of 234, so the click lands in no area.
    EXPECT_FALSE(click(233, 100));
}

}  // namespace
