// The weather radar strip driven through the stand-in host: how far its
// strip scrolls per update at each airspeed, where it starts over, what a
// hostile airspeed does to it, and that its state outlives kill and install.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

using gauge_test::GaugeTest;
using host::Service;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr std::size_t strip = 1;

class WeatherRadar : public GaugeTest {
protected:
    // The strip's x and y values as the host last read them.
    double strip_x() const { return gauge->state(gauge->element(strip)).values[0]; }
    double strip_y() const { return gauge->state(gauge->element(strip)).values[1]; }

    std::vector<double> positions_at(double knots, int updates) {
        set(tok_airspeed, knots);
        std::vector<double> out;
        for (int k = 0; k < updates; ++k) {
            update();
            out.push_back(strip_y());
        }
        return out;
    }
};

TEST_F(WeatherRadar, SixHundredKnotsScrollHalfAPixelAnUpdate) {
    load_and_start("XJQ_ostrel.wxradar");
    EXPECT_EQ(positions_at(600, 4), (std::vector<double>{0.5, 1.0, 1.5, 2.0}));
    EXPECT_EQ(strip_x(), 0.0);
}

TEST_F(WeatherRadar, StandingStillHoldsThePosition) {
    load_and_start("XJQ_ostrel.wxradar");
    positions_at(600, 3);
    EXPECT_EQ(positions_at(0, 3), (std::vector<double>{1.5, 1.5, 1.5}));
}

TEST_F(WeatherRadar, TwoThousandthUpdateStartsOver) {
    load_and_start("XJQ_ostrel.wxradar");
    set(tok_airspeed, 600);
    update(1999);
    EXPECT_EQ(strip_y(), 999.5);
    update();
    EXPECT_EQ(strip_y(), 0.0);
    update();
    EXPECT_EQ(strip_y(), 0.5);
    EXPECT_EQ(strip_x(), 0.0);
}

TEST_F(WeatherRadar, FlyingBackwardsKeepsTheRemaindersSign) {
    load_and_start("XJQ_ostrel.wxradar");
    EXPECT_EQ(positions_at(-1200, 2), (std::vector<double>{-1.0, -2.0}));
}

struct HostileCase {
    std::string description;
    double knots;
    bool all_ones;
};

std::vector<HostileCase> hostile_cases() {
    return {
        {"NotANumber", nan, false},
        {"Infinite", inf, false},
        {"InfiniteBackwards", -inf, false},
        {"AllOnesBytes", 0, true},
    };
}

class WeatherRadarHostile : public WeatherRadar, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(WeatherRadarHostile, AddsNothingAndTheStripMovesOnAfterwards) {
    const HostileCase& c = GetParam();
    load_and_start("XJQ_ostrel.wxradar");
    positions_at(600, 3);
    if (c.all_ones)
        set_int(tok_airspeed, -1, 0xFFFFFFFFu);
    else
        set(tok_airspeed, c.knots);
    update(2);
    EXPECT_EQ(strip_y(), 1.5);
    EXPECT_EQ(strip_x(), 0.0);
    EXPECT_EQ(positions_at(600, 1), std::vector<double>{2.0});
}

INSTANTIATE_TEST_SUITE_P(Airspeeds, WeatherRadarHostile, ::testing::ValuesIn(hostile_cases()),
                         [](const auto& info) { return info.param.description; });

// A sum that would pass the largest double is skipped, so the strip never
// sticks at NaN; a huge finite sum is kept, and the steps after it fall
// below its precision (the strip stands still for good, as accepted).
TEST_F(WeatherRadar, SumBeyondTheDoubleRangeIsSkipped) {
    load_and_start("XJQ_ostrel.wxradar");
    set(tok_airspeed, 1.7e308);
    update(1300);  // 1300 steps of 1.4e305 would pass 1.8e308
    const double held = strip_y();
    EXPECT_TRUE(std::isfinite(held));
    update(3);
    EXPECT_EQ(strip_y(), held);
    EXPECT_EQ(positions_at(600, 1), std::vector<double>{held});
}

TEST_F(WeatherRadar, PositionOutlivesKillInstallAndInitialize) {
    load_and_start("XJQ_ostrel.wxradar");
    positions_at(600, 3);
    gauge->kill();
    start();
    EXPECT_EQ(positions_at(600, 1), std::vector<double>{2.0});
}

TEST_F(WeatherRadar, InitializeRegistersTheAirspeed) {
    load("XJQ_ostrel.wxradar");
    gauge->install();
    host.clear_service_calls();
    gauge->initialize();
    EXPECT_EQ(host.tokens_of(Service::initialize_var), std::vector<GAUGE_TOKEN>{tok_airspeed});
    EXPECT_EQ(service_names(), (std::vector<std::string>{"initialize_var", "element_list_initialize"}));
}

TEST_F(WeatherRadar, Records) {
    host::Gauge& g = load_and_start("XJQ_ostrel.wxradar");
    EXPECT_EQ(g.header().size_x_mm, 225);
    EXPECT_EQ(g.root().image_flags, 0x1u);
    ASSERT_EQ(g.elements().size(), 2u);
    const auto& image = reinterpret_cast<const ELEMENT_MOVING_IMAGE&>(g.element(strip));
    EXPECT_EQ(image.header.element_type, ELEMENT_TYPE_MOVING_IMAGE);
    EXPECT_EQ(image.header.position.x, 54);
    EXPECT_EQ(image.header.position.y, 134);
    EXPECT_EQ(image.header.image_flags, 0x7u);
    EXPECT_EQ(image.header.failure_systems[0].failure_key, 0);
    EXPECT_EQ(image.x_var.id, tok_none);
    EXPECT_EQ(image.y_var.id, tok_tick_counter);
    const double x_bounds[2] = {image.x_bounds[0], image.x_bounds[1]};
    const double y_bounds[2] = {image.y_bounds[0], image.y_bounds[1]};
    EXPECT_EQ(x_bounds[0], 0.0);
    EXPECT_EQ(x_bounds[1], 0.0);
    EXPECT_EQ(y_bounds[0], 1000.0);
    EXPECT_EQ(y_bounds[1], 0.0);
    EXPECT_EQ(g.mouse_list()[0].help_id, 0);
}

// The strip starts over every 1000 pixels: its top 259 rows (a window's
// height) repeat 1000 rows lower, so the jump back does not show.
TEST_F(WeatherRadar, StripRepeatsAfterOnePeriod) {
    host::Gauge& g = load_and_start("XJQ_ostrel.wxradar");
    const HostImage* picture = g.image(g.element(strip));
    ASSERT_EQ(picture->width, 330);
    ASSERT_EQ(picture->height, 1259);
    for (int row = 0; row < 259; ++row) {
        const std::uint8_t* top = picture->pixels + row * picture->row_pitch;
        const std::uint8_t* lower = picture->pixels + (row + 1000) * picture->row_pitch;
        ASSERT_EQ(std::memcmp(top, lower, 330), 0) << "row " << row;
    }
}

}  // namespace
