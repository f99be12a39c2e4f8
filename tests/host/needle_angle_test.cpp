// Needle angles: through the nonlinearity rows (rising, falling, across 0
// degrees, a long clockwise step, held at the ends) or from the reference.
#include <cmath>

#include "fakes.h"
#include "tests/support/gauge_fixture.h"
#include "tests/support/case_printing.h"

namespace {

using gauge_test::PrintTo;

// Row points around the pivot (100, 100).
constexpr PIXPOINT east{200, 100}, south{100, 200}, west{0, 100}, north{100, 0};

struct AngleCase {
    const char* description;
    std::vector<NONLINEARITY> rows;
    double value;
    double angle;
};

std::vector<NONLINEARITY> rows(std::initializer_list<std::pair<PIXPOINT, double>> points) {
    std::vector<NONLINEARITY> out;
    for (const auto& [point, value] : points) out.push_back({.point = point, .value = value, .host_angle = 0});
    return out;
}

// Angles are degrees clockwise from east on a screen whose y grows downward: east 0, south 90,
// west 180, north 270. Rising at value 5 lies halfway between 0 and 90, giving 45. Across zero at
// 50 goes halfway from 270 to 360, giving 315. The long step from north to west turns clockwise
// 270 degrees, so at 50 it gives 270 + 135 = 405, which wraps to 45.
std::vector<AngleCase> angle_cases() {
    const auto rising = rows({{east, 0}, {south, 10}, {west, 20}});
    const auto falling = rows({{east, 20}, {south, 10}, {west, 0}});
    const auto across_zero = rows({{north, 0}, {east, 100}, {south, 200}});
    const auto long_step = rows({{north, 0}, {west, 100}});
    return {
        // Rising table
        {"RisingAtRow", rising, 10, 90},
        {"RisingBetween", rising, 5, 45},
        {"RisingSecondSegment", rising, 15, 135},
        {"RisingBelowFirst", rising, -5, 0},
        {"RisingBeyondLast", rising, 25, 180},
        // Falling table: rows still turn clockwise in list order
        {"FallingFirstRow", falling, 20, 0},
        {"FallingBetween", falling, 15, 45},
        {"FallingLastSegment", falling, 5, 135},
        {"FallingAboveFirst", falling, 30, 0},
        {"FallingBelowLast", falling, -1, 180},
        // Across 0 degrees and a step of more than half a turn
        {"AcrossZeroBefore", across_zero, 50, 315},
        {"AcrossZeroAfter", across_zero, 150, 45},
        {"LongClockwiseStep", long_step, 50, 45},
        // Not a number holds at the first row
        {"NotANumber", rising, NAN, 0},
    };
}

class TableAngles : public testing::TestWithParam<AngleCase> {};

// The needle's position is the pivot, and all four row points lie 100 pixels from it.
TEST_P(TableAngles, InterpolateBetweenNeighbouringRows) {
    std::vector<NONLINEARITY> table = GetParam().rows;
    ELEMENT_NEEDLE needle{};
    needle.header.position = {100, 100};
    needle.nonlinearity = table.data();
    needle.nonlinearity_rows = static_cast<std::int32_t>(table.size());
    EXPECT_NEAR(host::needle_angle_for(needle, GetParam().value), GetParam().angle, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Host, TableAngles, testing::ValuesIn(angle_cases()),
                         [](const auto& info) { return std::string(info.param.description); });

struct ReferenceCase {
    const char* description;
    double value;
    double angle;
};

class ReferenceAngles : public testing::TestWithParam<ReferenceCase> {};

// The angle is the reference's own direction, north or 270, plus the value clockwise, wrapped into
// 0 to 360. So 120 gives 390, which wraps to 30, and -90 gives 180. Not a number is treated as
// zero.
TEST_P(ReferenceAngles, AreDegreesClockwiseFromTheReference) {
    ELEMENT_NEEDLE needle{};
    needle.header.position = {100, 100};
    needle.reference = north;
    EXPECT_NEAR(host::needle_angle_for(needle, GetParam().value), GetParam().angle, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Host, ReferenceAngles,
                         testing::Values(ReferenceCase{"Zero", 0, 270}, ReferenceCase{"Clockwise", 30, 300},
                                         ReferenceCase{"PastEast", 120, 30},
                                         ReferenceCase{"CounterClockwise", -90, 180},
                                         ReferenceCase{"NotANumber", NAN, 270}),
                         [](const auto& info) { return std::string(info.param.description); });

class GaugeNeedles : public gauge_test::GaugeTest {
protected:
    // Every test here begins with the fake gauge loaded and started.
    void SetUp() override {
        load_path(fake_path("fake_all_kinds"));
        start();
    }
};

TEST_F(GaugeNeedles, TableNeedleShowsItsCallbacksValue) {
    set(tok_eng1_rpm, 50);
    update();
    EXPECT_EQ(needle_value(0), 50.0);
    EXPECT_NEAR(needle_angle(0), 45.0, 1e-9);
}

// The first update jumps straight to 270, the angle for bank 0. After that the needle turns at
// most 10 degrees per update. Bank 90 aims at 360: one update gives 280, and eight more give 360,
// shown as 0. Bank 60 aims at 330, so the needle turns back 10 degrees to 350 instead of going
// forward 330.
TEST_F(GaugeNeedles, MaxDegreesPerTickLimitsTheTurn) {
    update();
    EXPECT_NEAR(needle_angle(1), 270.0, 1e-9);  // the first update goes straight there
    set(tok_bank, 90);
    update();
    EXPECT_NEAR(needle_angle(1), 280.0, 1e-9);
    update(8);
    EXPECT_NEAR(needle_angle(1), 0.0, 1e-9);
    update();
    EXPECT_NEAR(needle_angle(1), 0.0, 1e-9);
    // The short way round: from 0 (bank 90) to 330 (bank 60) turns back.
    set(tok_bank, 60);
    update();
    EXPECT_NEAR(needle_angle(1), 350.0, 1e-9);
}

}  // namespace
