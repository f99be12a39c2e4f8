// XJQ_Varnel.annunciator through the stand-in host: its records, each lamp's
// rule, the FLAPS memory and the lamp test.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/tokens.h"
#include "host/model/aircraft.h"
#include "tests/support/record_checks.h"
#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace {

using gauge_test::PrintTo;
using levers_test::picture;

// With NaN, every ordered comparison is false, so each lamp rule's treatment of NaN tells apart
// "below threshold" and "not at least threshold".
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Pre-order: the root, the overlay, the thirteen lamps, the legend print.
constexpr std::size_t overlay = 1;
// The lamps occupy indexes 2 to 14 in pre-order, so lamp i of the Records table is element l_oil_p
// + i. Indexes 4, 10 and 11 are lamps that no test names one by one.
constexpr std::size_t l_oil_p = 2, l_alt = 3, start_left = 5, flaps = 6, gear = 7, xfeed = 8, start_right = 9,
                      r_oil_p = 12, pitot = 13, deice = 14, legend_print = 15;
// Picture indexes of a two-picture lamp icon, as picture() reports them after an update.
constexpr int lit = 0, dark = 1;

// Every test of this fixture starts with the gauge loaded, installed and initialized, but not yet
// updated.
class Annunciator : public gauge_test::GaugeTest {
protected:
    void SetUp() override { load_and_start("XJQ_Varnel.annunciator"); }
    // The overlay counts as shown exactly when its element is not hidden.
    bool overlay_shown() const { return !hidden(overlay); }
};

// --- Records -------------------------------------------------------------------

TEST_F(Annunciator, Records) {
    using levers_test::ElementRow;
    // The checks cover the header, the sixteen elements in pre-order, then the three static
    // images: root, overlay and legend print. None of these three has a failure list.
    EXPECT_EQ(gauge->name(), "XJQ_Varnel.annunciator");
    EXPECT_EQ(gauge->header().size_x_mm, 411);
    const auto elements = gauge->elements();
    ASSERT_EQ(elements.size(), 16u);
    levers_test::expect_element(*elements[0], ElementRow{ELEMENT_TYPE_STATIC_IMAGE, 0x1000, {0, 0}, 0x1});
    levers_test::expect_element(*elements[overlay], ElementRow{ELEMENT_TYPE_STATIC_IMAGE, 0x2009, {0, 0}, 0x7});
    levers_test::expect_element(*elements[legend_print], ElementRow{ELEMENT_TYPE_STATIC_IMAGE, 0x2006, {0, 0}, 0x3});
    for (std::size_t k : {std::size_t{0}, overlay, legend_print}) EXPECT_TRUE(elements[k]->failure_systems == nullptr);
    // A chain: each element the only entry of the next list of the one before.
    for (std::size_t k = 0; k + 1 < elements.size(); ++k)
        EXPECT_EQ(levers_test::next_list(*elements[k]), std::vector<ELEMENT_HEADER*>{elements[k + 1]}) << k;
    EXPECT_TRUE(levers_test::next_list(*elements[legend_print]).empty());

    struct LampRow {
        std::int32_t bitmap;
        PIXPOINT position;
        GAUGE_TOKEN var;
        bool callback;
        levers_test::FailurePairs failures;
    };
    // This is one row per lamp in element order. The four lamps bound to tok_tick_counter have no
    // callback but do have one failure pair each; the others have callbacks, and only the
    // outside-temperature lamp adds a failure pair.
    const LampRow lamps[] = {
        {0x2000, {4, 5}, tok_eng1_oil_pressure, true, {}},   {0x3000, {35, 5}, tok_tick_counter, false, {{1, 2}}},
        {0x2000, {66, 5}, tok_tick_counter, false, {{4, 2}}}, {0x3000, {97, 5}, tok_eng1_magneto, true, {}},
        {0x2000, {128, 5}, tok_flaps, true, {}},              {0x3000, {159, 5}, tok_airspeed, true, {}},
        {0x2000, {255, 5}, tok_crossfeed, true, {}},          {0x3000, {286, 5}, tok_eng2_magneto, true, {}},
        {0x2000, {317, 5}, tok_tick_counter, false, {{4, 2}}}, {0x3000, {348, 5}, tok_tick_counter, false, {{1, 2}}},
        {0x2000, {379, 5}, tok_eng2_oil_pressure, true, {}},  {0x2000, {224, 18}, tok_outside_temp, true, {{3, 2}}},
        {0x3000, {255, 18}, tok_anti_ice, true, {}},
    };
    for (std::size_t i = 0; i < std::size(lamps); ++i) {
        SCOPED_TRACE(testing::Message() << "lamp " << i);
        // The element pointer is read as a whole icon record, to reach the icon fields that follow
        // its header.
        const auto& icon = *reinterpret_cast<const ELEMENT_ICON*>(elements[l_oil_p + i]);
        levers_test::expect_element(icon.header, ElementRow{ELEMENT_TYPE_ICON, lamps[i].bitmap, lamps[i].position, 0x7});
        EXPECT_EQ(icon.var.id, lamps[i].var);
        const VarCallback callback = icon.var_cb;
        EXPECT_EQ(callback != nullptr, lamps[i].callback);
        EXPECT_EQ(icon.num_icons, 2);
        EXPECT_EQ(gauge->image(icon.header, 0)->width, 28);
        EXPECT_EQ(gauge->image(icon.header, 1)->height, 9);
        // Each lamp has a failure list, even one holding only its end record, which failure_pairs
        // reads as an empty list.
        ASSERT_TRUE(icon.header.failure_systems != nullptr);
        EXPECT_EQ(levers_test::failure_pairs(icon.header), lamps[i].failures);
    }

    // One parent holds one clickable child covering x 191 to 217 and y 6 to 30. Both test clicks,
    // (200, 10) and (191, 6), fall inside it.
    levers_test::expect_mouse_list(gauge->mouse_list(),
                                   {levers_test::parent_row(0xA1E2),
                                    {MOUSE_RECT_CHILD, 191, 6, 27, 25, CURSOR_HAND, 0xA1E3, MOUSE_LEFTSINGLE, 0, true},
                                    levers_test::end_parent_row, levers_test::end_of_list_row});
}

// Without the fixture there is no FreshRegistry or CleanPlatform here. Clearing the log after
// install leaves only what initialize registers: two initialize_var calls, gear left first and
// then pitot heat, followed by element_list_initialize.
TEST(AnnunciatorStart, RegistersGearLeftThenPitotHeat) {
    host::Host host;
    host::Gauge& gauge = host.load(gauge_test::gauge_path("XJQ_Varnel.annunciator"));
    gauge.install();
    host.clear_service_calls();
    gauge.initialize();
    EXPECT_EQ(host.service_names(), (std::vector<std::string>{"initialize_var", "initialize_var", "element_list_initialize"}));
    EXPECT_EQ(host.tokens_of(host::Service::initialize_var), (std::vector<GAUGE_TOKEN>{tok_gear_left, tok_pitot_heat}));
}

// --- Lamp rules ---------------------------------------------------------------------

using Setup = void (*)(host::AircraftState&);

// setup writes the aircraft state before a single update; picture is the expected icon picture of
// lamp afterwards.
struct LampCase {
    const char* description;
    std::size_t lamp;
    Setup setup;
    int picture;
};

// Each rule is probed just either side of its threshold. Oil pressure at exactly 5957.0 stays dark
// because the test is strictly below. For START, (low 4, high all ones) lights the lamp, while
// (low 0, high 4) stays dark.
std::vector<LampCase> lamp_cases() {
    return {
        // Oil pressure below 5957.0.
        {"OilPressureJustBelow", l_oil_p, [](host::AircraftState& s) { s.set(tok_eng1_oil_pressure, 5956.9); }, lit},
        {"OilPressureAtThreshold", l_oil_p, [](host::AircraftState& s) { s.set(tok_eng1_oil_pressure, 5957.0); }, dark},
        {"OilPressureNaN", r_oil_p, [](host::AircraftState& s) { s.set(tok_eng2_oil_pressure, nan); }, dark},
        // START and XFEED read only the low 32 bits.
        {"StartLowHalfFourHighAllOnes", start_left, [](host::AircraftState& s) { s.set_int(tok_eng1_magneto, 4, 0xFFFFFFFF); }, lit},
        {"StartFourOnlyInHighHalf", start_right, [](host::AircraftState& s) { s.set_int(tok_eng2_magneto, 0, 4); }, dark},
        {"StartRightAtStart", start_right, [](host::AircraftState& s) { s.set_int(tok_eng2_magneto, 4); }, lit},
        {"XfeedHighHalfOnly", xfeed, [](host::AircraftState& s) { s.set_int(tok_crossfeed, 0, 1); }, dark},
        {"XfeedOn", xfeed, [](host::AircraftState& s) { s.set_int(tok_crossfeed, 1); }, lit},
        // GEAR: left gear above 10.0 and airspeed above 128.0, both strict.
        {"GearLeftAtTen", gear,
         [](host::AircraftState& s) { s.set(tok_gear_left, 10.0); s.set(tok_airspeed, 500.0); }, dark},
        {"GearAirspeedAt128", gear,
         [](host::AircraftState& s) { s.set(tok_gear_left, 10.5); s.set(tok_airspeed, 128.0); }, dark},
        {"GearAirspeed128Point1", gear,
         [](host::AircraftState& s) { s.set(tok_gear_left, 10.5); s.set(tok_airspeed, 128.1); }, lit},
        // PITOT: heat exactly 0.0 and outside temperature below 3.0.
        {"PitotHeatHalfOn", pitot,
         [](host::AircraftState& s) { s.set(tok_pitot_heat, 0.5); s.set(tok_outside_temp, -20.0); }, dark},
        {"PitotThreeDegrees", pitot,
         [](host::AircraftState& s) { s.set(tok_pitot_heat, 0.0); s.set(tok_outside_temp, 3.0); }, dark},
        {"PitotTwoPointNineDegrees", pitot,
         [](host::AircraftState& s) { s.set(tok_pitot_heat, 0.0); s.set(tok_outside_temp, 2.9); }, lit},
        // DEICE: any anti-ice value but exactly 0.0.
        {"DeiceZero", deice, [](host::AircraftState& s) { s.set(tok_anti_ice, 0.0); }, dark},
        {"DeiceNegativeZero", deice, [](host::AircraftState& s) { s.set(tok_anti_ice, -0.0); }, dark},
        {"DeiceMinusOne", deice, [](host::AircraftState& s) { s.set(tok_anti_ice, -1.0); }, lit},
        {"DeiceNaN", deice, [](host::AircraftState& s) { s.set(tok_anti_ice, nan); }, lit},
    };
}

class AnnunciatorLamp : public Annunciator, public testing::WithParamInterface<LampCase> {};

// One update applies the rule, after which the lamp's picture is compared with the expected value.
TEST_P(AnnunciatorLamp, LitByItsRule) {
    GetParam().setup(host.state());
    update();
    EXPECT_EQ(picture(*gauge, GetParam().lamp), GetParam().picture);
}

INSTANTIATE_TEST_SUITE_P(Lamps, AnnunciatorLamp, testing::ValuesIn(lamp_cases()),
                         [](const auto& info) { return std::string(info.param.description); });

// The kept flap position is the value truncated: a value with a fraction, a
// NaN or one beyond int32 counts as a change on every call.
TEST_F(Annunciator, FlapsLitWhileTheFlapValueChanges) {
    // Trace: 0.0 matches the starting kept value, so dark. 5461.0 is a change, so lit, and the
    // same 5461.0 again is dark. 100.5 truncates to 100, which never equals 100.5, so it is lit on
    // both calls; NaN and 1e300 behave the same way.
    struct Step {
        double flaps;
        int picture;
    };
    const Step steps[] = {{0.0, dark}, {5461.0, lit}, {5461.0, dark}, {100.5, lit}, {100.5, lit},
                          {nan, lit},  {nan, lit},    {1e300, lit},   {1e300, lit}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        set(tok_flaps, steps[i].flaps);
        update();
        EXPECT_EQ(picture(*gauge, flaps), steps[i].picture) << "step " << i;
    }
}

// --- Lamp test -----------------------------------------------------------------------

TEST_F(Annunciator, OverlayShowsBeforeTheFirstUpdateOnly) {
    // The overlay is drawn from load until the first update hides it.
    EXPECT_TRUE(overlay_shown());
    update();
    EXPECT_FALSE(overlay_shown());
    // Hiding the overlay leaves the lamps behind it drawn: L OIL P is lit at
    // zero oil pressure, and its patch shows at the window's corner.
    gauge->draw();
    EXPECT_EQ(picture(*gauge, l_oil_p), lit);
    // At zero oil pressure, L OIL P is lit, and the lit patch's pixel shows at its position (4,
    // 5).
    EXPECT_EQ(gauge->pixel(4, 5), 0xFFFFB81Cu);
    // L ALT, picture 1 once the tick counter runs: the dark window shows.
    EXPECT_EQ(picture(*gauge, l_alt), dark);
    // L ALT has the dark picture, so its dark patch's pixel shows at (35, 5).
    EXPECT_EQ(gauge->pixel(35, 5), 0xFF34322Eu);
}

// The click lands in the child rectangle: its callback runs and returns 1, and no key event is
// sent. The overlay then stays shown for updates 1 to 40 and is hidden again at the 41st.
TEST_F(Annunciator, TestLightsEveryLegendForFortyUpdates) {
    update();
    const host::ClickResult result = click(200, 10);
    EXPECT_TRUE(result.called);
    EXPECT_EQ(result.callback_result, 1);
    EXPECT_TRUE(key_events().empty());
    for (int n = 1; n <= 40; ++n) {
        update();
        ASSERT_TRUE(overlay_shown()) << "update " << n;
    }
    gauge->draw();
    // While the test runs, the overlay paints over L ALT's dark patch with the lit color.
    EXPECT_EQ(gauge->pixel(35, 5), 0xFFEC2820u);  // L ALT lit red through its dark patch
    update();
    EXPECT_FALSE(overlay_shown());
}

// The second click, after 30 updates, restarts the count: the overlay stays shown through update
// 70, forty updates after that click, and is hidden at 71.
TEST_F(Annunciator, ASecondClickStartsTheFortyAgain) {
    click(200, 10);
    update(30);
    click(191, 6);
    for (int n = 31; n <= 70; ++n) {
        update();
        ASSERT_TRUE(overlay_shown()) << "update " << n;
    }
    update();
    EXPECT_FALSE(overlay_shown());
}

}  // namespace
