// Hit-testing the fake gauge's mouse list: children within their parents in
// list order, the first hit winning; event ids sent by the host, callbacks
// called with the point and the click's flag.
#include "fakes.h"
#include "frame/events.h"
#include "tests/support/gauge_fixture.h"
#include "tests/support/case_printing.h"

namespace {

using gauge_test::PrintTo;

using Events = std::vector<host::SentEvent>;

struct ClickCase {
    const char* description;
    int x, y;
    FLAGS32 flags;
    Events events;
};

std::vector<ClickCase> click_cases() {
    return {
        // A child with an event id: the host sends it, value 0.
        {"EventChild", 5, 5, MOUSE_LEFTSINGLE, {{evt_gear_toggle, 0}}},
        {"EventChildLastPixel", 9, 9, MOUSE_LEFTSINGLE, {{evt_gear_toggle, 0}}},
        {"EventChildWrongButton", 5, 5, MOUSE_RIGHTSINGLE, {}},
        // The nested parent's callback child comes first in the list and wins
        // over the later child that overlaps it.
        {"NestedCallbackLeft", 22, 3, MOUSE_LEFTSINGLE, {{evt_com_set, 22003}, {evt_nav1_set, MOUSE_LEFTSINGLE}}},
        {"NestedCallbackRight", 29, 9, MOUSE_RIGHTSINGLE, {{evt_com_set, 29009}, {evt_nav1_set, MOUSE_RIGHTSINGLE}}},
        // Inside the nested parent but outside its children: the later child.
        {"LaterOverlappingChild", 35, 5, MOUSE_LEFTSINGLE, {{evt_pitot_heat_toggle, 0}}},
        // A child outside its own parent's box is never reached.
        {"ChildOutsideItsParent", 55, 35, MOUSE_LEFTSINGLE, {}},
        // A right-button strip.
        {"RightOnlyStrip", 3, 44, MOUSE_RIGHTSINGLE, {{evt_nav2_set, 3044}, {evt_adf_set, MOUSE_RIGHTSINGLE}}},
        {"RightOnlyStripLeftClick", 3, 44, MOUSE_LEFTSINGLE, {}},
        // Nothing there.
        {"NoChild", 15, 25, MOUSE_LEFTSINGLE, {}},
        {"OutsideTheGauge", 70, 5, MOUSE_LEFTSINGLE, {}},
    };
}

class Clicks : public gauge_test::GaugeTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(Clicks, SendTheRightEvents) {
    load_path(fake_path("fake_all_kinds"));
    start();
    const host::ClickResult result = click(GetParam().x, GetParam().y, GetParam().flags);
    EXPECT_EQ(key_events(), GetParam().events);
    EXPECT_EQ(static_cast<bool>(result), !GetParam().events.empty());
}

INSTANTIATE_TEST_SUITE_P(Host, Clicks, testing::ValuesIn(click_cases()),
                         [](const auto& info) { return std::string(info.param.description); });

class Mouse : public gauge_test::GaugeTest {};

TEST_F(Mouse, ClickReportsWhatHappened) {
    load_path(fake_path("fake_all_kinds"));
    start();
    const host::ClickResult event = click(5, 5);
    EXPECT_TRUE(event.sent_event);
    EXPECT_FALSE(event.called);
    EXPECT_EQ(event.rect, &gauge->mouse_list()[1]);
    const host::ClickResult callback = click(22, 3);
    EXPECT_TRUE(callback.called);
    EXPECT_EQ(callback.callback_result, 1);
}

TEST_F(Mouse, HostSentEventsAreNotServiceCalls) {
    load_path(fake_path("fake_all_kinds"));
    start();
    host.clear_service_calls();
    click(5, 5);
    EXPECT_TRUE(service_calls().empty());
    click(22, 3);
    EXPECT_EQ(service_names(), (std::vector<std::string>{"trigger_key_event", "trigger_key_event"}));
}

TEST_F(Mouse, ListAnswersOnlyWhileRegistered) {
    load_path(fake_path("fake_all_kinds"));
    EXPECT_FALSE(click(5, 5));  // before install
    start();
    EXPECT_TRUE(gauge->mouse_registered());
    gauge->kill();
    EXPECT_FALSE(click(5, 5));
    EXPECT_EQ(key_events(), Events{});
}

}  // namespace
