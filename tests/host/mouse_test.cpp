// Hit-testing the fake gauge's mouse list: children within their parents in
// list order, the first hit winning; event ids sent by the host, callbacks
// called with the point and the click's flag.
#include <cairo.h>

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

// Drags: the press is a left click; the points go to the rectangle pressed
// with the drag flag, wherever they lie. The fake's lever (40,16 20 x 12)
// sends x, y and the flags of each call.
Events lever(int x, int y, FLAGS32 flags) {
    return {{evt_adf_set, static_cast<std::uint32_t>(x)},
            {evt_transponder_set, static_cast<std::uint32_t>(y)},
            {evt_nav2_set, flags}};
}

Events press(int x, int y) { return lever(x, y, MOUSE_LEFTSINGLE); }

Events dragged(std::initializer_list<std::pair<int, int>> points) {
    Events events;
    for (const auto& [x, y] : points) {
        const Events one = lever(x, y, MOUSE_LEFTDRAG);
        events.insert(events.end(), one.begin(), one.end());
    }
    return events;
}

Events operator+(Events a, const Events& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct DragCase {
    const char* description;
    int x0, y0, x1, y1, steps;
    Events events;
};

std::vector<DragCase> drag_cases() {
    return {
        {"OneStepToTheEnd", 45, 20, 50, 25, 1, press(45, 20) + dragged({{50, 25}})},
        {"StepsEvenlySpaced", 45, 20, 45, -20, 4, press(45, 20) + dragged({{45, 10}, {45, 0}, {45, -10}, {45, -20}})},
        {"PointsRoundedToTheNearestPixel", 45, 20, 46, 23, 3, press(45, 20) + dragged({{45, 21}, {46, 22}, {46, 23}})},
        {"HalvesRoundAwayFromZero", 45, 20, -100, 1000, 2, press(45, 20) + dragged({{-28, 510}, {-100, 1000}})},
        {"OffTheGaugeToTheInt32Ends", 45, 20, INT32_MIN, INT32_MAX, 2,
         press(45, 20) + dragged({{-1073741802, 1073741834}, {INT32_MIN, INT32_MAX}})},
        {"BackOverTheLeverItself", 59, 27, 40, 16, 1, press(59, 27) + dragged({{40, 16}})},
        {"PressOnARectangleWithoutTheDragFlag", 5, 5, 45, 20, 3, {{evt_gear_toggle, 0}}},
        {"PressOnNothing", 15, 25, 45, 20, 3, {}},
    };
}

class Drags : public gauge_test::GaugeTest, public testing::WithParamInterface<DragCase> {};

TEST_P(Drags, PressThenEachPointToThePressedRectangle) {
    load_path(fake_path("fake_all_kinds"));
    start();
    const DragCase& c = GetParam();
    gauge->drag(c.x0, c.y0, c.x1, c.y1, c.steps);
    EXPECT_EQ(key_events(), c.events);
}

INSTANTIATE_TEST_SUITE_P(Host, Drags, testing::ValuesIn(drag_cases()),
                         [](const auto& info) { return std::string(info.param.description); });

class Mouse : public gauge_test::GaugeTest {};

TEST_F(Mouse, DragTakesOneToAThousandSteps) {
    load_path(fake_path("fake_all_kinds"));
    start();
    EXPECT_EQ(gauge->drag(45, 20, 45, 40, host::Gauge::most_drag_steps).delivered, 1000);
    EXPECT_THROW(gauge->drag(45, 20, 45, 40, 0), host::GaugeError);
    EXPECT_THROW(gauge->drag(45, 20, 45, 40, 1001), host::GaugeError);
    const host::DragResult result = gauge->drag(45, 20, 45, 40, 5);
    EXPECT_TRUE(result.press.called);
    EXPECT_EQ(result.delivered, 5);
}

TEST_F(Mouse, TheRootHeightATestSetsIsWhatTheGaugeReads) {
    load_path(fake_path("fake_all_kinds"));
    start();
    gauge->set_root_height(500);
    const auto* root = reinterpret_cast<ELEMENT_STATIC_IMAGE*>(&gauge->root());
    EXPECT_EQ(root->host_image->height, 500);
    gauge->set_root_height(0);
    EXPECT_EQ(root->host_image->height, 0);
    gauge->draw();  // the background is still drawn at its own 64 x 48
    EXPECT_EQ(cairo_image_surface_get_height(gauge->surface()), 48);
}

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
