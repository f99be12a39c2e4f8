// The attitude indicator driven through the stand-in host: its install
// order, the DH lamp and the deviation bar its update shows and hides, and
// what the horizon and the bank pointer are given.
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

using gauge_test::GaugeTest;
using gauge_test::PrintTo;
using host::Service;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The elements in drawing order.
constexpr std::size_t horizon = 1;
constexpr std::size_t deviation_bar = 2;
constexpr std::size_t height_lamp = 4;

class AttitudeIndicator : public GaugeTest {
protected:
    const host::ElementState& state_of(std::size_t k) const { return gauge->state(gauge->element(k)); }
};

TEST_F(AttitudeIndicator, InstallRegistersThirteenRecordsThenInstallsTheLists) {
    load("QZV_Varnel.Adi");
    host.clear_service_calls();
    gauge->install();
    std::vector<std::string> expected(13, "initialize_var");
    expected.insert(expected.end(), {"element_list_install", "mouse_list_install", "mouse_list_register"});
    EXPECT_EQ(service_names(), expected);
    EXPECT_EQ(host.tokens_of(Service::initialize_var),
              (std::vector<GAUGE_TOKEN>{44, 43, 2, 40, 45, 349, 78, 80, 73, 109, 103, 1, 335}));
    host.clear_service_calls();
    gauge->initialize();
    EXPECT_EQ(service_names(), std::vector<std::string>{"element_list_initialize"});
}

TEST_F(AttitudeIndicator, LampHiddenAndBarShownUntilTheFirstUpdate) {
    load_and_start("QZV_Varnel.Adi");
    EXPECT_TRUE(hidden(height_lamp));
    EXPECT_FALSE(hidden(deviation_bar));
}

TEST_F(AttitudeIndicator, UpdateLooksUpGroundAltitudeAndToFromBeforeTheElements) {
    load_and_start("QZV_Varnel.Adi");
    host.clear_service_calls();
    update();
    EXPECT_EQ(host.tokens_of(Service::lookup_var),
              (std::vector<GAUGE_TOKEN>{tok_ground_elevation, tok_altitude, tok_nav1_to_from}));
    EXPECT_EQ(service_names().back(), "element_list_update");
}

// --- The DH lamp: lit below 220 feet above the ground --------------------------

struct HeightCase {
    std::string description;
    double altitude_m;
    double ground_elevation;  // metres x 256
    bool lit;
};

std::vector<HeightCase> height_cases() {
    return {
        {"JustBelow220Feet", 69.05, 0, true},   // 219.98 ft
        {"JustAbove220Feet", 69.06, 0, false},  // 220.01 ft
        {"OnTheGround", 300, 300 * 256, true},  // -6.56 ft
        {"HighOverHighGround", 1500.0, 1000.0 * 256, false},
        {"LowOverHighGround", 1050.0, 1000.0 * 256, true},
        {"AltitudeNotANumber", nan, 0, false},
        {"GroundNotANumber", 50, nan, false},
        {"InfinitelyHigh", std::numeric_limits<double>::infinity(), 0, false},
    };
}

class AttitudeLamp : public AttitudeIndicator, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(AttitudeLamp, LitBelowDecisionHeight) {
    const HeightCase& c = GetParam();
    load_and_start("QZV_Varnel.Adi");
    set(tok_altitude, c.altitude_m);
    set(tok_ground_elevation, c.ground_elevation);
    update();
    EXPECT_EQ(!hidden(height_lamp), c.lit);
    // It follows the next update the other way.
    set(tok_altitude, c.lit ? 5000.0 : -5000.0);
    set(tok_ground_elevation, 0);
    update();
    EXPECT_EQ(hidden(height_lamp), c.lit);
}

INSTANTIATE_TEST_SUITE_P(Heights, AttitudeLamp, ::testing::ValuesIn(height_cases()),
                         [](const auto& info) { return info.param.description; });

// --- The deviation bar: shown while the whole TO/FROM value is not 0.0 -------

struct ToFromCase {
    std::string description;
    std::int32_t low;
    std::uint32_t high;
    bool shown;
};

std::vector<ToFromCase> to_from_cases() {
    return {
        {"ToIsATinyNonzeroDouble", 1, 0, true},
        {"FromIsATinyNonzeroDouble", 2, 0, true},
        {"EightZeroBytes", 0, 0, false},
        {"HighHalfOnly", 0, 0x3FF00000, true},
        {"NegativeZero", 0, 0x80000000, false},
        {"AllOnesBytes", -1, 0xFFFFFFFF, true},
    };
}

class AttitudeToFrom : public AttitudeIndicator, public ::testing::WithParamInterface<ToFromCase> {};

TEST_P(AttitudeToFrom, ShowsTheBarWhileThereIsAnIndication) {
    const ToFromCase& c = GetParam();
    load_and_start("QZV_Varnel.Adi");
    set_int(tok_nav1_to_from, c.low, c.high);
    update();
    EXPECT_EQ(!hidden(deviation_bar), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Indications, AttitudeToFrom, ::testing::ValuesIn(to_from_cases()),
                         [](const auto& info) { return info.param.description; });

// --- Horizon, bar and pointer -------------------------------------------------

struct PitchCase {
    std::string description;
    double pitch;
    double shown;
};

std::vector<PitchCase> pitch_cases() {
    return {
        {"Level", 0, 0},
        {"NoseDown", 12.5, 12.5},
        {"BeyondStraightDown", 120, 90},
        {"BeyondStraightUp", -95, -90},
        {"OnTheBound", -90, -90},
        {"NotANumber", nan, -90},
        {"Huge", 1e300, 90},
    };
}

class AttitudePitch : public AttitudeIndicator, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AttitudePitch, HorizonMovesByPitchHeldToNinetyDegrees) {
    const PitchCase& c = GetParam();
    load_and_start("QZV_Varnel.Adi");
    set(tok_pitch, c.pitch);
    update();
    const host::ElementState& s = state_of(horizon);
    EXPECT_EQ(s.values[0], 0.0);
    EXPECT_EQ(s.values[1], c.shown);
    EXPECT_DOUBLE_EQ(s.y, c.shown * 1.757);
}

INSTANTIATE_TEST_SUITE_P(Pitches, AttitudePitch, ::testing::ValuesIn(pitch_cases()),
                         [](const auto& info) { return info.param.description; });

TEST_F(AttitudeIndicator, BankTurnsTheHorizonAgainstItAndThePointerWithIt) {
    load_and_start("QZV_Varnel.Adi");
    set(tok_bank, 30);
    update();
    EXPECT_EQ(state_of(horizon).values[2], 30.0);
    EXPECT_EQ(state_of(horizon).angle, -30.0);
    EXPECT_EQ(needle_value(0), 30.0);
    // Straight up at 0, so 30 degrees clockwise from up.
    EXPECT_DOUBLE_EQ(needle_angle(0), 300.0);
}

TEST_F(AttitudeIndicator, PointerShowsAnyBankBitForBit) {
    load_and_start("QZV_Varnel.Adi");
    set(tok_bank, nan);
    update();
    EXPECT_TRUE(std::isnan(needle_value(0)));
    set(tok_bank, -1e300);
    update();
    EXPECT_EQ(needle_value(0), -1e300);
}

TEST_F(AttitudeIndicator, DeviationBarMovesByBothDeviations) {
    load_and_start("QZV_Varnel.Adi");
    set(tok_nav1_cdi, 64);
    set(tok_nav1_glideslope, -40);
    update();
    const host::ElementState& s = state_of(deviation_bar);
    EXPECT_DOUBLE_EQ(s.x, 15.0);
    EXPECT_DOUBLE_EQ(s.y, -11.0);
}

// --- The picture: horizon and bank pointer agree, as on the electronic ADI ---

// The first row from `top` down in column x where `is_ground` holds.
template <typename IsGround>
int ground_row(int x, int top, int bottom, IsGround is_ground) {
    for (int y = top; y < bottom; ++y)
        if (is_ground(x, y)) return y;
    return bottom;
}

// The mechanical indicator's ground colour in its drawn picture.
auto adi_ground(const host::Gauge& adi) {
    return [&adi](int x, int y) { return adi.pixel(x, y) == 0xFF805228u; };
}

// The electronic ADI's ground in its canvas: palette index 110.
auto eadi_ground(host::Gauge& eadi) {
    const HostImage& canvas = *eadi.image(eadi.element(1));
    return [&canvas](int x, int y) {
        return canvas.pixels[static_cast<std::ptrdiff_t>(y) * canvas.row_pitch + x] == 110;
    };
}

class AttitudePicture : public AttitudeIndicator, public ::testing::WithParamInterface<double> {};

// Where the horizon meets the ground, half_span pixels left and right of
// the centre, gives its slope; the bank pointer's tip (81 pixels from the
// pivot in its bitmap) must lie on the horizon's perpendicular through the
// pivot, on the sky side.
TEST_P(AttitudePicture, PointerOnTheHorizonsPerpendicularAndSlopedAsTheElectronicAdi) {
    const double bank = GetParam();
    host::Gauge& adi = load_and_start("QZV_Varnel.Adi");
    host::Gauge& eadi = load_and_start("QZV_brimat.eadi");
    set(tok_bank, bank);
    update();
    adi.draw();

    constexpr int pivot_x = 148, half_span = 45;  // the pivot at (148, 140)
    constexpr double tip_radius = 81;
    const int left = ground_row(pivot_x - half_span, 60, 220, adi_ground(adi));
    const int right = ground_row(pivot_x + half_span, 60, 220, adi_ground(adi));
    ASSERT_LT(left, 220);
    ASSERT_LT(right, 220);
    const double length = std::hypot(2.0 * half_span, right - left);
    const double along_x = 2.0 * half_span / length, along_y = (right - left) / length;
    EXPECT_NEAR(std::atan2(right - left, 2.0 * half_span) * 180 / std::numbers::pi, bank, 2.0)
        << "a left bank turns the horizon clockwise on screen, its right end down";
    const double pointer = adi.needle_angle(0) * std::numbers::pi / 180;  // clockwise from +x, y down
    const double tip_x = tip_radius * std::cos(pointer), tip_y = tip_radius * std::sin(pointer);
    EXPECT_NEAR(tip_x * along_x + tip_y * along_y, 0.0, 2.0) << "pixels off the perpendicular";
    EXPECT_GT(tip_x * along_y - tip_y * along_x, 0.0) << "on the sky side";

    // The electronic ADI's centre is (76, 76).
    const int eadi_left = ground_row(76 - 30, 20, 140, eadi_ground(eadi));
    const int eadi_right = ground_row(76 + 30, 20, 140, eadi_ground(eadi));
    EXPECT_NE(right - left, 0);
    EXPECT_EQ(right > left, eadi_right > eadi_left) << "both horizons slope the same way";
}

INSTANTIATE_TEST_SUITE_P(Banks, AttitudePicture, ::testing::Values(20.0, -20.0),
                         [](const auto& info) { return info.param > 0 ? "LeftBank20" : "RightBank20"; });

// A positive pitch is nose down: both indicators draw the horizon above the
// centre, the electronic one 30 degrees of pitch to 76 pixels (38 pixels at
// 15), the mechanical one 1.757 pixels a degree.
class AttitudeHorizonHeight : public AttitudeIndicator, public ::testing::WithParamInterface<double> {};

TEST_P(AttitudeHorizonHeight, BothIndicatorsPutTheHorizonOnTheSameSideOfTheCentre) {
    const double pitch = GetParam();
    host::Gauge& adi = load_and_start("QZV_Varnel.Adi");
    host::Gauge& eadi = load_and_start("QZV_brimat.eadi");
    set(tok_pitch, pitch);
    update();
    adi.draw();

    // The first ground row under the horizon, left of the centre dot.
    constexpr int adi_centre_y = 140;
    const int adi_row = ground_row(148 - 45, 60, 220, adi_ground(adi));
    EXPECT_NEAR(adi_row, adi_centre_y - pitch * 1.757, 3.0) << "mechanical horizon, rows from the top";

    constexpr int eadi_centre_y = 76;
    // Down the middle: the speed and altitude boxes stand either side.
    const int eadi_row = ground_row(76, 10, 145, eadi_ground(eadi));
    EXPECT_NEAR(eadi_row, eadi_centre_y - pitch * 76 / 30, 3.0) << "electronic horizon, rows from the top";
}

INSTANTIATE_TEST_SUITE_P(Pitches, AttitudeHorizonHeight, ::testing::Values(10.0, -10.0),
                         [](const auto& info) { return info.param > 0 ? "NoseDown10" : "NoseUp10"; });

// However far the horizon moves and turns, the ball shows sky or ground: no
// pixel inside the bezel's window is left empty.
struct BallCase {
    std::string description;
    double pitch;
    double bank;
};

std::vector<BallCase> ball_cases() {
    return {
        {"StraightDown", 90, 0},
        {"StraightUp", -90, 0},
        {"StraightDownBanked45", 90, 45},
        {"StraightUpBanked45", -90, 45},
        {"NoseDown45BankedRight45", 45, -45},
    };
}

class AttitudeBall : public AttitudeIndicator, public ::testing::WithParamInterface<BallCase> {};

TEST_P(AttitudeBall, HorizonFillsTheBall) {
    const BallCase& c = GetParam();
    host::Gauge& adi = load_and_start("QZV_Varnel.Adi");
    set(tok_pitch, c.pitch);
    set(tok_bank, c.bank);
    update();
    adi.draw();
    constexpr int pivot_x = 148, pivot_y = 140, radius = 83;  // the window's radius is 84
    int empty = 0;
    for (int y = pivot_y - radius; y <= pivot_y + radius; ++y)
        for (int x = pivot_x - radius; x <= pivot_x + radius; ++x)
            if ((x - pivot_x) * (x - pivot_x) + (y - pivot_y) * (y - pivot_y) <= radius * radius &&
                adi.pixel(x, y) >> 24 != 0xFF)
                ++empty;
    EXPECT_EQ(empty, 0) << "pixels of the ball not opaque";
}

INSTANTIATE_TEST_SUITE_P(Attitudes, AttitudeBall, ::testing::ValuesIn(ball_cases()),
                         [](const auto& info) { return info.param.description; });

TEST_F(AttitudeIndicator, Records) {
    host::Gauge& g = load_and_start("QZV_Varnel.Adi");
    EXPECT_EQ(g.name(), "QZV_Varnel.Adi");
    EXPECT_EQ(g.header().size_x_mm, 293);
    const std::vector<ELEMENT_HEADER*> tree = g.elements();
    ASSERT_EQ(tree.size(), 6u);
    const std::vector<std::int32_t> kinds = {ELEMENT_TYPE_STATIC_IMAGE, ELEMENT_TYPE_SPRITE, ELEMENT_TYPE_SLIDER,
                                             ELEMENT_TYPE_NEEDLE, ELEMENT_TYPE_STATIC_IMAGE, ELEMENT_TYPE_STATIC_IMAGE};
    const std::vector<std::int32_t> bitmaps = {0x1000, 0x2000, 0x5000, 0x3000, 0x6000, 0x1000};
    const std::vector<FLAGS32> flags = {0x1, 0x4003, 0x4003, 0x4003, 0x40000007, 0x1};
    for (std::size_t k = 0; k < tree.size(); ++k) {
        SCOPED_TRACE("element " + std::to_string(k));
        EXPECT_EQ(tree[k]->element_type, kinds[k]);
        EXPECT_EQ(tree[k]->resource_id, bitmaps[k]);
        EXPECT_EQ(tree[k]->image_flags, flags[k]);
        // Each next list holds the following element alone.
        ELEMENT_HEADER** const next = tree[k]->next_element;
        if (k + 1 < tree.size()) {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next[0], tree[k + 1]);
            EXPECT_EQ(next[1], nullptr);
        } else {
            EXPECT_EQ(next, nullptr);
        }
    }
    const auto& sprite = reinterpret_cast<const ELEMENT_SPRITE&>(*tree[horizon]);
    EXPECT_EQ(sprite.header.ofs.x, 148);
    EXPECT_EQ(sprite.header.ofs.y, 140);
    EXPECT_EQ(sprite.x_var.id, tok_none);
    EXPECT_EQ(sprite.y_var.id, tok_pitch);
    EXPECT_EQ(sprite.rot_var.id, tok_bank);
    EXPECT_EQ(sprite.texture_scale_x, 0.67f);
    EXPECT_EQ(sprite.texture_scale_y, 0.67f);
    const auto& pointer = g.needle(0);
    EXPECT_EQ(pointer.header.position.x, 148);
    EXPECT_EQ(pointer.header.ofs.x, 117);
    EXPECT_EQ(pointer.nonlinearity_rows, 0);
    EXPECT_EQ(pointer.reference.y, 14);
    const auto& bar = reinterpret_cast<const ELEMENT_SLIDER&>(*tree[deviation_bar]);
    EXPECT_EQ(bar.header.failure_systems[0].failure_key, 14);
    EXPECT_EQ(bar.header.failure_systems[1].failure_key, 8);
    EXPECT_EQ(bar.header.failure_systems[2].failure_key, 0);
    EXPECT_EQ(g.mouse_list()[0].help_id, 0xA004);
    EXPECT_EQ(g.mouse_list()[1].rect_type, MOUSE_RECT_END_PARENT);
    EXPECT_EQ(g.mouse_list()[2].rect_type, MOUSE_RECT_EOL);
}

}  // namespace
