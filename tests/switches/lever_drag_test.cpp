// The quadrants' lever drags through the stand-in host: the press and every
// point of the drag send the lever's SET event with the value the pointer's
// height gives, for any height the host draws the gauge at and any pointer
// height, off the gauge included.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "frame/events.h"
#include "frame/tokens.h"
#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

using gauge_test::PrintTo;

constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

// A lever: its gauge, a point inside its area, its SET event.
struct Lever {
    const char* gauge;
    int x, y;
    KeyEventId event;
};

const Lever throttle1{"QZV_Varnel.tq", 40, 200, evt_eng1_throttle_set};
const Lever throttle2{"QZV_Varnel.tq", 120, 200, evt_eng2_throttle_set};
const Lever prop1{"QZV_Varnel.tq", 170, 150, evt_eng1_prop_set};
const Lever prop2{"QZV_Varnel.tq", 210, 150, evt_eng2_prop_set};
const Lever mixture1{"QZV_Varnel.tq", 270, 150, evt_eng1_mixture_set};
const Lever mixture2{"QZV_Varnel.tq", 320, 150, evt_eng2_mixture_set};
const Lever jet1{"XJQ_throttle.twin_jet", 40, 70, evt_eng1_throttle_set};
const Lever jet2{"XJQ_throttle.twin_jet", 120, 70, evt_eng2_throttle_set};

class LeverDrag : public gauge_test::GaugeTest {
protected:
    void start_lever(const Lever& lever, int height) {
        load_and_start(lever.gauge);
        gauge->set_root_height(height);
    }

    // Pressed on the lever, then dragged to y in one step: the value sent
    // for y.
    std::uint32_t value_at(const Lever& lever, std::int32_t y) {
        host.clear_key_events();
        gauge->drag(lever.x, lever.y, lever.x, y);
        const auto& events = key_events();
        EXPECT_EQ(events.size(), 2u);
        for (const host::SentEvent& e : events) EXPECT_EQ(e.event, lever.event);
        return events.empty() ? 0xFFFFFFFF : events.back().value;
    }
};

// --- Values --------------------------------------------------------------------------
// Results that depend on the rounding of z = H x k: as doubles, z at H 500
// is exactly 419 and the quotient at H 43 exactly 15875. (With z kept in 80
// bits, H 500 y 0 would give 16343; with an 80-bit quotient of the double z,
// H 43 y 0 would give 15874.)

struct DragCase {
    const char* description;
    const Lever* lever;
    int height;
    std::int32_t y;
    std::uint32_t value;
};

std::vector<DragCase> drag_cases() {
    return {
        // Drawn at its own height, 266: z is 222.908 for the throttles.
        {"Throttle1Height266Top", &throttle1, 266, 0, 16316},
        {"Throttle1Height266Y222", &throttle1, 266, 222, 0},
        {"Throttle1Height266Y223", &throttle1, 266, 223, 0},
        {"Throttle1Height266BelowZero", &throttle1, 266, 234, 0},
        {"Throttle1Height266AboveTheTop", &throttle1, 266, -1, 16383},
        // z is 165.984 for the propeller and mixture levers.
        {"Prop1Height266Top", &prop1, 266, 0, 16285},
        {"Prop2Height266Y100", &prop2, 266, 100, 6415},
        {"Throttle2Height500Top", &throttle2, 500, 0, 16383},
        {"Throttle2Height500Y1", &throttle2, 500, 1, 16343},
        {"Mixture1Height43Top", &mixture1, 43, 0, 15875},
        {"Mixture2Height43Int32Min", &mixture2, 43, int32_min, 16383},
        {"Mixture2Height43Int32Max", &mixture2, 43, int32_max, 0},
        // The jet levers: (H - y) x 16383 / H.
        {"Jet1Height140Top", &jet1, 140, 0, 16383},
        {"Jet1Height140Y1", &jet1, 140, 1, 16265},
        {"Jet1Height140Middle", &jet1, 140, 70, 8191},
        {"Jet1Height140Bottom", &jet1, 140, 140, 0},
        {"Jet1Height140BelowTheBottom", &jet1, 140, 141, 0},
        // Drawn 0 high: 0 at and below the top, 16383 above it.
        {"Throttle2Height0Top", &throttle2, 0, 0, 0},
        {"Throttle2Height0Above", &throttle2, 0, -1, 16383},
        {"Throttle2Height0Below", &throttle2, 0, 1, 0},
        {"Jet2Height0Top", &jet2, 0, 0, 0},
        {"Jet2Height0Above", &jet2, 0, -1, 16383},
        {"Jet2Height0Below", &jet2, 0, 1, 0},
    };
}

class LeverDragValue : public LeverDrag, public testing::WithParamInterface<DragCase> {};

TEST_P(LeverDragValue, SentWithTheLeverEvent) {
    const DragCase& c = GetParam();
    start_lever(*c.lever, c.height);
    EXPECT_EQ(value_at(*c.lever, c.y), c.value);
}

INSTANTIATE_TEST_SUITE_P(Levers, LeverDragValue, testing::ValuesIn(drag_cases()),
                         [](const auto& info) { return std::string(info.param.description); });

// --- Sweep --------------------------------------------------------------------------
// For both families and heights from 1 to 2^20, every value is within
// 0..16383 and never rises as the pointer moves down: every y within three
// heights of the gauge (heights up to 500), and everywhere the 32-bit maths
// runs out: around every power of two either way, and the int32 limits.

std::vector<std::int32_t> sweep_points(int height) {
    std::vector<std::int32_t> ys{int32_min, int32_max};
    if (height <= 500)
        for (std::int32_t y = -3 * height; y <= 3 * height; ++y) ys.push_back(y);
    for (int k = 0; k <= 31; ++k) {
        const std::int64_t p = std::int64_t{1} << k;
        for (std::int64_t base : {p, -p})
            for (std::int64_t d = -2; d <= 2; ++d)
                if (base + d >= int32_min && base + d <= int32_max) ys.push_back(static_cast<std::int32_t>(base + d));
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    return ys;
}

TEST_F(LeverDrag, SweepStaysInTravelAndNeverRises) {
    for (const Lever* lever : {&throttle1, &mixture1, &jet1}) {
        load_and_start(lever->gauge);
        for (int height : {1, 140, 266, 500, 1 << 20}) {
            SCOPED_TRACE(testing::Message() << lever->gauge << " event " << lever->event << " height " << height);
            gauge->set_root_height(height);
            std::uint32_t previous = 16383;
            for (std::int32_t y : sweep_points(height)) {
                const std::uint32_t v = value_at(*lever, y);
                ASSERT_LE(v, 16383u) << "y " << y;
                ASSERT_LE(v, previous) << "y " << y;
                previous = v;
            }
        }
    }
}

// --- Through the host -----------------------------------------------------------------

TEST_F(LeverDrag, PressAndEveryPointSendTheirValue) {
    start_lever(throttle1, 266);
    gauge->drag(40, 200, 40, -20, 4);
    const std::vector<host::SentEvent> expected = {
        {evt_eng1_throttle_set, 1616},  {evt_eng1_throttle_set, 5659},  {evt_eng1_throttle_set, 9701},
        {evt_eng1_throttle_set, 13743}, {evt_eng1_throttle_set, 16383},
    };
    EXPECT_EQ(key_events(), expected);
    // The model has set the throttle; the lever is at the top after an update.
    update();
    EXPECT_EQ(host.state().value(tok_eng1_throttle), 16383.0);
    EXPECT_DOUBLE_EQ(gauge->state(gauge->element(6)).y, -151.0);
}

TEST_F(LeverDrag, PressOffTheBoxesSendsNothing) {
    start_lever(throttle1, 266);
    gauge->drag(2, 5, 40, 100, 3);
    gauge->drag(360, 250, 40, 100, 3);
    EXPECT_TRUE(key_events().empty());
}

}  // namespace
