// The engine dial family driven through the stand-in host as the real host
// drives it: load a fresh library, install, initialize, set the aircraft's
// values, update, then read what the needles show and where they point.
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"
#include "tools/artwork/dial_geometry.h"
#include "tools/artwork/engine_dial_faces.h"

namespace {

using gauge_test::GaugeTest;
using gauge_test::description_of;
using gauge_test::PrintTo;
using host::Service;

// A quiet NaN fed to source tokens. The lag and reading tables expect the clamp to turn it into
// the needle's low bound, which is 0 for the vacuum and CHT cases.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Angles in degrees clockwise from +x, compared round the circle.
double degrees_apart(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

// Gives the angle, in degrees clockwise from +x, at which the artwork painted value on the given
// needle's scale. It takes that scale's rows from the face the file is painted with, hands them to
// dial_geometry::value_angle and converts the radians it returns. Tests compare this with the
// host's needle angle to 1e-9 degrees, so the needle's nonlinearity table and the painted rows
// have to hold the same numbers.
double painted_angle(const char* file_name, std::size_t needle, double value) {
    const auto& rows = artwork::engine_dial_face(file_name).scales.at(needle).rows;
    return dial_geometry::value_angle(dial_geometry::engine_dial, rows, value) * 180.0 / std::numbers::pi;
}

// --- The delay line of the lagged needles -----------------------------------

struct LagCase {
    std::string description;
    const char* file_name;
    // The token the test sets before each update; every other token stays at 0.
    GAUGE_TOKEN source;
    std::vector<double> fed;    // the source token's value before each update
    std::vector<double> shown;  // needle 1's value after it
};

// With a lag of N, each of the first N updates shows the value fed in that same update, and each
// later update shows the value fed N updates earlier. In FiveCallsLate the sixth update shows the
// 1 fed first; in TwoCallsLate the third shows the 10. RingKeepsUnclampedValues therefore shows
// 1200 on both update one and update six.
std::vector<LagCase> lag_cases() {
    return {
        // The fuel flow dials show their token as read.
        {"FiveCallsLate", "QZV_Brimat.ff.1", tok_eng1_fuel_flow, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 1, 2}},
        {"TwoCallsLate", "QZV_Brimat.ff.2", tok_eng2_fuel_flow, {10, 20, 30, 40}, {10, 20, 10, 20}},
        // 21000 converts to 1652 degrees F and 10500 to 842: the ring keeps
        // 1652 and it is clamped again when it comes out.
        {"RingKeepsUnclampedValues", "QZV_Brimat.temp.1", tok_eng1_tit,
         {21000, 10500, 10500, 10500, 10500, 10500}, {1200, 842, 842, 842, 842, 1200}},
        // 20480 converts to 20 inches; the NaN leaves as the low bound.
        {"NanLeavesAsLowBound", "QZV_Varnel.map.1", tok_eng1_manifold_pressure,
         {nan, 20480, 20480, 20480, 20480, 20480}, {10, 20, 20, 20, 20, 10}},
        {"NanOnEngineTwo", "QZV_Varnel.map.2", tok_eng2_manifold_pressure, {20480, nan, 20480, 20480}, {20, 10, 20, 10}},
    };
}

class EngineDialLag : public GaugeTest, public ::testing::WithParamInterface<LagCase> {};

// Each step sets the source, runs one update and records needle 1's value. Index 0 is the first
// needle after the background.
TEST_P(EngineDialLag, ShowsTheValueOfNCallsAgo) {
    const LagCase& c = GetParam();
    load_and_start(c.file_name);
    std::vector<double> shown;
    for (double t : c.fed) {
        set(c.source, t);
        update();
        shown.push_back(needle_value(0));
    }
    EXPECT_EQ(shown, c.shown);
}

// The strings the name generator returns become test names, so every description must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dials, EngineDialLag, ::testing::ValuesIn(lag_cases()), description_of<LagCase>);

// The ring is the library's static data: kill and a new install leave it.
class EngineDial : public GaugeTest {};

// Three values go in before kill and the new start, then four after. With the five-update lag, the
// 4 and 5 show at once, and the sixth and seventh updates overall show the 1 and 2 fed before the
// kill. Kill and the new install therefore neither empty nor rewind the ring.
TEST_F(EngineDial, DelayLineSurvivesKillAndInstall) {
    load_and_start("QZV_Brimat.ff.1");
    // The comma operator sets the source and then updates, once for each value.
    for (double t : {1.0, 2.0, 3.0}) set(tok_eng1_fuel_flow, t), update();
    gauge->kill();
    start();
    std::vector<double> shown;
    for (double t : {4.0, 5.0, 6.0, 7.0}) {
        set(tok_eng1_fuel_flow, t);
        update();
        shown.push_back(needle_value(0));
    }
    EXPECT_EQ(shown, (std::vector<double>{4, 5, 1, 2}));
}

// --- The RPM scaler -----------------------------------------------------------

struct ScalerCase {
    std::string description;
    const char* file_name;
    double shown;                        // 16384 RPM units with this engine's scaler
    std::vector<GAUGE_TOKEN> looked_up;  // per update: source, then scaler
};

// In these cases and in the reading table, the needle shows RPM x scaler / 65536: 16384 x 4000 /
// 65536 = 1000 and 16384 x 10000 / 65536 = 2500. Each engine gets a different scaler, so a dial
// reading the other engine's scaler would show the other number.
std::vector<ScalerCase> scaler_cases() {
    return {
        {"EngineOneReadsTheRegisteredScaler", "QZV_Varnel.rpm.1", 1000, {tok_eng1_rpm, tok_eng1_rpm_scaler}},
        {"EngineTwoReadsItsOwnScalerOnly", "QZV_Varnel.rpm.2", 2500, {tok_eng2_rpm, tok_eng2_rpm_scaler}},
    };
}

class EngineDialScaler : public GaugeTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(EngineDialScaler, ReadsItsEnginesScalerAfterTheSource) {
    const ScalerCase& c = GetParam();
    load_and_start(c.file_name);
    set(tok_eng1_rpm, 16384);
    set(tok_eng2_rpm, 16384);
    set(tok_eng1_rpm_scaler, 4000);
    set(tok_eng2_rpm_scaler, 10000);
    // Calls made while loading and starting are dropped. The record then holds only the three
    // updates' lookups, each exactly the source followed by the scaler.
    host.clear_service_calls();
    // The inputs stay steady over all three updates, so the lagged needle shows the converted
    // value throughout and the check does not depend on the lag length.
    update(3);
    EXPECT_EQ(needle_value(0), c.shown);
    std::vector<GAUGE_TOKEN> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), c.looked_up.begin(), c.looked_up.end());
    EXPECT_EQ(host.tokens_of(Service::lookup_var), expected);
}

INSTANTIATE_TEST_SUITE_P(Dials, EngineDialScaler, ::testing::ValuesIn(scaler_cases()), description_of<ScalerCase>);

// --- What every needle shows, and where it points ----------------------------

struct Input {
    GAUGE_TOKEN token;
    double value;
};

struct ReadingCase {
    std::string description;
    const char* file_name;
    // Zero-based: 0 is the dial's first needle and 1 the second on two-needle faces. It also picks
    // the scale in the face's artwork.
    std::size_t needle;
    std::vector<Input> inputs;  // every other token stays 0
    double shown;
};

// The table bears out these conversions: manifold pressure divides by 1024 (32768 gives 32), and
// turboprop RPM maps 16384 to 100, so 32768 would give 200 and is held at 110. Vacuum, fuel flow,
// CHT and fuel quantity show the token unchanged within range. Zero RPM with scaler 10000 gives 0
// and is held at the low bound 500.
std::vector<ReadingCase> reading_cases() {
    return {
        // Each member's conversion; the lagged needles show a steady value at once.
        {"TurbopropTemp1", "QZV_Brimat.temp.1", 0, {{tok_eng1_tit, 10500}}, 842},
        {"TurbopropTemp2", "QZV_Brimat.temp.2", 0, {{tok_eng2_tit, 5250}}, 437},
        {"PistonTit1", "QZV_Varnel.tit.1", 0, {{tok_eng1_tit, 8192}}, 1530},
        {"PistonTit2", "QZV_Varnel.tit.2", 0, {{tok_eng2_tit, 4096}}, 1315},
        {"PistonOilTemp1", "QZV_Varnel.ot_op.1", 0, {{tok_eng1_oil_temp, 8192}}, 70},
        {"PistonOilPress1", "QZV_Varnel.ot_op.1", 1, {{tok_eng1_oil_pressure, 16384}}, 55},
        {"TurbopropOilTemp1", "QZV_Brimat.ot_op.1", 0, {{tok_eng1_oil_temp, 5000}}, 130},
        {"TurbopropOilPressEngine1", "QZV_Brimat.ot_op.1", 1, {{tok_eng1_oil_pressure, 13000}}, 70},
        {"TurbopropOilTemp2", "QZV_Brimat.ot_op.2", 0, {{tok_eng2_oil_temp, 2500}}, 65},
        {"TurbopropOilPressEngine2", "QZV_Brimat.ot_op.2", 1, {{tok_eng2_oil_pressure, 6500}}, 35},
        {"PistonFuelFlow1", "QZV_Varnel.ff_cht.1", 0, {{tok_eng1_fuel_flow, 12.5}}, 12.5},
        {"PistonChtEngine1", "QZV_Varnel.ff_cht.1", 1, {{tok_eng1_cht, 380}}, 380},
        {"PistonFuelFlow2", "QZV_Varnel.ff_cht.2", 0, {{tok_eng2_fuel_flow, 7.25}}, 7.25},
        {"PistonChtEngine2", "QZV_Varnel.ff_cht.2", 1, {{tok_eng2_cht, 250}}, 250},
        {"TurbopropFuelFlow1", "QZV_Brimat.ff.1", 0, {{tok_eng1_fuel_flow, 42}}, 42},
        {"TurbopropFuelFlow2", "QZV_Brimat.ff.2", 0, {{tok_eng2_fuel_flow, 18.5}}, 18.5},
        {"TurbopropFuelLeft", "QZV_Brimat.fuel.left", 0, {{tok_fuel_left, 123}}, 123},
        {"PistonFuelLeft", "QZV_Varnel.fuel_qty", 0, {{tok_fuel_left, 45.5}}, 45.5},
        {"PistonFuelRight", "QZV_Varnel.fuel_qty", 1, {{tok_fuel_right, 12}}, 12},
        {"TurbopropRpm1", "QZV_Brimat.rpm.1", 0, {{tok_eng1_rpm, 16384}}, 100},
        {"TurbopropRpm2", "QZV_Brimat.rpm.2", 0, {{tok_eng2_rpm, 8192}}, 50},
        {"PistonRpm1", "QZV_Varnel.rpm.1", 0, {{tok_eng1_rpm, 16384}, {tok_eng1_rpm_scaler, 8000}}, 2000},
        {"PistonRpm2", "QZV_Varnel.rpm.2", 0, {{tok_eng2_rpm, 8192}, {tok_eng2_rpm_scaler, 10000}}, 1250},
        {"PistonMap1", "QZV_Varnel.map.1", 0, {{tok_eng1_manifold_pressure, 32768}}, 32},
        {"PistonMap2", "QZV_Varnel.map.2", 0, {{tok_eng2_manifold_pressure, 16384}}, 16},
        {"PistonVacuum", "QZV_Varnel.vac", 0, {{tok_eng1_oil_pressure, 3500}}, 3500},

        // Clamps: above hi gives hi, below lo gives lo, a bound keeps itself.
        {"PistonRpmZeroShowsItsLowBound", "QZV_Varnel.rpm.1", 0, {{tok_eng1_rpm, 0}, {tok_eng1_rpm_scaler, 10000}}, 500},
        {"ManifoldPressureZeroShowsItsLowBound", "QZV_Varnel.map.2", 0, {{tok_eng2_manifold_pressure, 0}}, 10},
        {"VacuumAboveRange", "QZV_Varnel.vac", 0, {{tok_eng1_oil_pressure, 9000}}, 7000},
        {"VacuumBelowRange", "QZV_Varnel.vac", 0, {{tok_eng1_oil_pressure, -1}}, 0},
        {"VacuumOnItsHighBound", "QZV_Varnel.vac", 0, {{tok_eng1_oil_pressure, 7000}}, 7000},
        {"VacuumNan", "QZV_Varnel.vac", 0, {{tok_eng1_oil_pressure, nan}}, 0},
        {"TurbineTempAboveRange", "QZV_Brimat.temp.2", 0, {{tok_eng2_tit, 21000}}, 1200},
        {"OilPressureBeyondItsTableHeldAt1200", "QZV_Varnel.ot_op.1", 1, {{tok_eng1_oil_pressure, 491520}}, 1200},
        {"ChtNan", "QZV_Varnel.ff_cht.2", 1, {{tok_eng2_cht, nan}}, 0},
        {"RightTankAboveRange", "QZV_Varnel.fuel_qty", 1, {{tok_fuel_right, 75}}, 60},
        {"TurbopropRpmAboveRange", "QZV_Brimat.rpm.2", 0, {{tok_eng2_rpm, 32768}}, 110},
    };
}

class EngineDialReading : public GaugeTest, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(EngineDialReading, ShowsTheConvertedValueAtItsPaintedMark) {
    const ReadingCase& c = GetParam();
    load_and_start(c.file_name);
    for (const Input& input : c.inputs) set(input.token, input.value);
    update();
    // Compared exactly, so each expected value must be the conversion's exact double; 12.5 and
    // 7.25 are exactly representable.
    EXPECT_EQ(needle_value(c.needle), c.shown);
    // The needle must point at the painted angle for the same value. degrees_apart compares round
    // the circle, so 359.9 and -0.1 count as equal.
    EXPECT_LT(degrees_apart(needle_angle(c.needle), painted_angle(c.file_name, c.needle, c.shown)), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Dials, EngineDialReading, ::testing::ValuesIn(reading_cases()), description_of<ReadingCase>);

// Every lagged member's length of delay: one steady reading, then the
// source at 0 until the first reading comes out of the ring again. The
// steady reading is the member's first in the reading table above.
struct LagLength {
    std::string description;
    const char* file_name;
    int lag;
};

// Engine-one dials and the left tank lag 5 updates and engine-two dials lag 2, as FiveCallsLate
// and TwoCallsLate trace. fuel_qty and vac have no entry because the records table gives their
// needles their own tokens, not tok_tick_counter.
std::vector<LagLength> lag_lengths() {
    return {
        {"TurbopropTemp1", "QZV_Brimat.temp.1", 5},
        {"TurbopropTemp2", "QZV_Brimat.temp.2", 2},
        {"PistonTit1", "QZV_Varnel.tit.1", 5},
        {"PistonTit2", "QZV_Varnel.tit.2", 2},
        {"PistonOilTemp1", "QZV_Varnel.ot_op.1", 5},
        {"TurbopropOilTemp1", "QZV_Brimat.ot_op.1", 5},
        {"TurbopropOilTemp2", "QZV_Brimat.ot_op.2", 2},
        {"PistonFuelFlow1", "QZV_Varnel.ff_cht.1", 5},
        {"PistonFuelFlow2", "QZV_Varnel.ff_cht.2", 2},
        {"TurbopropFuelFlow1", "QZV_Brimat.ff.1", 5},
        {"TurbopropFuelFlow2", "QZV_Brimat.ff.2", 2},
        {"TurbopropFuelLeft", "QZV_Brimat.fuel.left", 5},
        {"TurbopropRpm1", "QZV_Brimat.rpm.1", 5},
        {"TurbopropRpm2", "QZV_Brimat.rpm.2", 2},
        {"PistonRpm1", "QZV_Varnel.rpm.1", 5},
        {"PistonRpm2", "QZV_Varnel.rpm.2", 2},
        {"PistonMap1", "QZV_Varnel.map.1", 5},
        {"PistonMap2", "QZV_Varnel.map.2", 2},
    };
}

// Returns the first needle-0 case for the file in the reading table. A lag entry without such a
// case throws logic_error, which gtest reports as a failure of that test.
ReadingCase first_reading_of(const char* file_name) {
    for (const ReadingCase& c : reading_cases())
        if (c.needle == 0 && std::string(c.file_name) == file_name) return c;
    throw std::logic_error(std::string("no reading of ") + file_name);
}

class EngineDialLagLength : public GaugeTest, public ::testing::WithParamInterface<LagLength> {};

TEST_P(EngineDialLagLength, ShowsItsFirstReadingAgainAfterItsLag) {
    const LagLength& c = GetParam();
    const ReadingCase steady = first_reading_of(c.file_name);
    load_and_start(c.file_name);
    for (const Input& input : steady.inputs) set(input.token, input.value);
    update();
    ASSERT_EQ(needle_value(0), steady.shown);
    set(steady.inputs.front().token, 0);
    // Bounds the loop: a needle that never shows the steady reading again ends at lag 20 and fails
    // the check instead of looping forever.
    constexpr int longest_lag_looked_for = 20;
    int lag = 0;
    do {
        // With a lag of 5, the steady value went in at update one, updates two to five show the
        // zeroed value, and update six shows the steady value again, which counts as lag 5.
        update();
        ++lag;
    } while (needle_value(0) != steady.shown && lag < longest_lag_looked_for);
    EXPECT_EQ(lag, c.lag);
}

INSTANTIATE_TEST_SUITE_P(Dials, EngineDialLagLength, ::testing::ValuesIn(lag_lengths()), description_of<LagLength>);

// --- Records ------------------------------------------------------------------

struct NeedleShape {
    GAUGE_TOKEN var;  // tok_tick_counter for a lagged needle
    // Expected in the needle's first failure record: 2 for lagged needles and 10 for the fuel
    // quantity needles. Each has action 2 and is followed by a record with key 0.
    std::int32_t failure_key;
};

struct DialShape {
    std::string description;
    const char* file_name;
    // The name the library reports, which can differ from the file name: QZV_Brimat.rpm.1 reports
    // QZV_Brimat.rpm.1.1.
    const char* gauge_name;
    std::vector<NeedleShape> needles;
    std::vector<std::int32_t> help_ids;  // the whole dial's, then the left and right halves'
};

std::vector<DialShape> dial_shapes() {
    const NeedleShape lagged{tok_tick_counter, 2};
    return {
        {"BrimatTemp1", "QZV_Brimat.temp.1", "QZV_Brimat.temp.1", {lagged}, {0xA608}},
        {"BrimatTemp2", "QZV_Brimat.temp.2", "QZV_Brimat.temp.2", {lagged}, {0xA608}},
        {"VarnelTit1", "QZV_Varnel.tit.1", "QZV_Varnel.tit.1", {lagged}, {0}},
        {"VarnelTit2", "QZV_Varnel.tit.2", "QZV_Varnel.tit.2", {lagged}, {0}},
        {"VarnelOtOp1", "QZV_Varnel.ot_op.1", "QZV_Varnel.ot_op.1", {lagged, {tok_eng1_oil_pressure, 2}}, {0xA020, 0xA022, 0xA023}},
        {"BrimatOtOp1", "QZV_Brimat.ot_op.1", "QZV_Brimat.ot_op.1", {lagged, {tok_eng1_oil_pressure, 2}}, {0xA020, 0xA022, 0xA023}},
        {"BrimatOtOp2", "QZV_Brimat.ot_op.2", "QZV_Brimat.ot_op.2", {lagged, {tok_eng2_oil_pressure, 2}}, {0xA020, 0xA022, 0xA023}},
        {"VarnelFfCht1", "QZV_Varnel.ff_cht.1", "QZV_Varnel.ff_cht.1", {lagged, {tok_eng1_cht, 2}}, {0xA020, 0xA031, 0xA032}},
        {"VarnelFfCht2", "QZV_Varnel.ff_cht.2", "QZV_Varnel.ff_cht.2", {lagged, {tok_eng2_cht, 2}}, {0xA020, 0xA031, 0xA032}},
        {"BrimatFf1", "QZV_Brimat.ff.1", "QZV_Brimat.ff.1", {lagged}, {0xA031}},
        {"BrimatFf2", "QZV_Brimat.ff.2", "QZV_Brimat.ff.2", {lagged}, {0xA031}},
        {"BrimatFuelLeft", "QZV_Brimat.fuel.left", "QZV_Brimat.fuel.left", {lagged}, {0xA608}},
        {"VarnelFuelQty", "QZV_Varnel.fuel_qty", "QZV_Varnel.fuel_qty", {{tok_fuel_left, 10}, {tok_fuel_right, 10}}, {0xA020, 0xA029, 0xA02A}},
        {"BrimatRpm1", "QZV_Brimat.rpm.1", "QZV_Brimat.rpm.1.1", {lagged}, {0xA020}},
        {"BrimatRpm2", "QZV_Brimat.rpm.2", "QZV_Brimat.rpm.2", {lagged}, {0xA020}},
        {"VarnelRpm1", "QZV_Varnel.rpm.1", "QZV_Varnel.rpm.1", {lagged}, {0xA020}},
        {"VarnelRpm2", "QZV_Varnel.rpm.2", "QZV_Varnel.rpm.2", {lagged}, {0xA020}},
        {"VarnelMap1", "QZV_Varnel.map.1", "QZV_Varnel.map.1", {lagged}, {0xA021}},
        {"VarnelMap2", "QZV_Varnel.map.2", "QZV_Varnel.map.2", {lagged}, {0xA021}},
        {"VarnelVac", "QZV_Varnel.vac", "QZV_Varnel.vac", {{tok_eng1_oil_pressure, 2}}, {0}},
    };
}

class EngineDialRecords : public GaugeTest, public ::testing::WithParamInterface<DialShape> {};

// Walks the tree from the background through next_element. Every list holds exactly one element
// followed by a null, and the last needle's list pointer is itself null.
TEST_P(EngineDialRecords, ElementTree) {
    const DialShape& d = GetParam();
    host::Gauge& g = load(d.file_name);
    EXPECT_EQ(g.name(), d.gauge_name);
    EXPECT_EQ(g.header().size_x_mm, 283);

    const ELEMENT_HEADER& background = g.root();
    EXPECT_EQ(background.element_type, ELEMENT_TYPE_STATIC_IMAGE);
    EXPECT_EQ(background.resource_id, 0x1000);
    EXPECT_EQ(background.image_flags, 0x4001u);
    EXPECT_EQ(background.failure_systems, nullptr);

    // Needle 1 alone after the background; needle 2 alone after needle 1.
    ELEMENT_HEADER* const* next = background.next_element;
    const auto& face = artwork::engine_dial_face(d.file_name);
    // One background plus one needle for each expected needle shape.
    ASSERT_EQ(g.elements().size(), 1 + d.needles.size());
    for (std::size_t k = 0; k < d.needles.size(); ++k) {
        SCOPED_TRACE("needle " + std::to_string(k + 1));
        const ELEMENT_NEEDLE& needle = g.needle(k);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next[0], &needle.header);
        EXPECT_EQ(next[1], nullptr);
        EXPECT_EQ(needle.header.resource_id, 0x2000);
        EXPECT_EQ(needle.header.position.x, 142);
        EXPECT_EQ(needle.header.position.y, 141);
        EXPECT_EQ(needle.header.ofs.x, 0);
        EXPECT_EQ(needle.header.ofs.y, 6);
        EXPECT_EQ(needle.header.image_flags, 0x4003u);
        EXPECT_EQ(needle.header.failure_systems[0].failure_key, d.needles[k].failure_key);
        EXPECT_EQ(needle.header.failure_systems[0].failure_action, 2);
        EXPECT_EQ(needle.header.failure_systems[1].failure_key, 0);
        EXPECT_EQ(needle.var.id, d.needles[k].var);
        const VarCallback callback = needle.var_cb;  // a packed field: read it out first
        EXPECT_NE(callback, nullptr);
        EXPECT_EQ(needle.reference.x, 192);
        EXPECT_EQ(needle.reference.y, 75);
        EXPECT_EQ(needle.max_degrees_per_tick, 0);
        // The needle turns through the table its face is painted from.
        const auto& rows = face.scales.at(k).rows;
        // The needle's nonlinearity table must equal the face's rows in count and in every point
        // and value. painted_angle turns values through these same rows.
        ASSERT_EQ(needle.nonlinearity_rows, static_cast<std::int32_t>(rows.size()));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(needle.nonlinearity[r].point.x, rows[r].point.x) << "row " << r;
            EXPECT_EQ(needle.nonlinearity[r].point.y, rows[r].point.y) << "row " << r;
            EXPECT_EQ(needle.nonlinearity[r].value, rows[r].value) << "row " << r;
        }
        next = needle.header.next_element;
    }
    EXPECT_EQ(next, nullptr);
}

struct Rect {
    // The MOUSERECT fields the test compares; the defaulted == lets a whole list be checked at
    // once.
    std::int32_t type, x, y, w, h, help_id;
    bool operator==(const Rect&) const = default;
};

// Lets gtest print mismatching Rect lists with help ids in hex; std::dec restores decimal output
// afterwards.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "{type " << r.type << ", " << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ", help 0x"
               << std::hex << r.help_id << std::dec << "}";
}

TEST_P(EngineDialRecords, MouseListGivesHelpTextsOnly) {
    const DialShape& d = GetParam();
    host::Gauge& g = load_and_start(d.file_name);
    std::vector<Rect> expected;
    // One help id gives a single zero-size parent that is closed at once. Three ids give a
    // zero-size parent holding two child parents, each 143 by 282: the left at x 0 and the right
    // at x 144. Each child is closed, then the outer parent.
    if (d.help_ids.size() == 1) {
        expected = {{MOUSE_RECT_PARENT, 0, 0, 0, 0, d.help_ids[0]}, {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0}};
    } else {
        expected = {{MOUSE_RECT_PARENT, 0, 0, 0, 0, d.help_ids[0]},
                    {MOUSE_RECT_PARENT, 0, 0, 143, 282, d.help_ids[1]},
                    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0},
                    {MOUSE_RECT_PARENT, 144, 0, 143, 282, d.help_ids[2]},
                    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0},
                    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0}};
    }
    expected.push_back({MOUSE_RECT_EOL, 0, 0, 0, 0, 0});

    std::vector<Rect> listed;
    const MOUSERECT* rect = g.mouse_list();
    for (;; ++rect) {
        listed.push_back({rect->rect_type, rect->x, rect->y, rect->w, rect->h, rect->help_id});
        EXPECT_EQ(rect->cursor, CURSOR_NONE);
        EXPECT_EQ(rect->mouse_flags, 0u);
        EXPECT_EQ(rect->event_id, 0u);
        const MouseCallback callback = rect->mouse_function;  // a packed field: read it out first
        EXPECT_EQ(callback, nullptr);
        // Stops at the end marker, or once one more entry than expected has been read. A list
        // without its end marker then fails the comparison instead of being read on without limit.
        if (rect->rect_type == MOUSE_RECT_EOL || listed.size() > expected.size()) break;
    }
    EXPECT_EQ(listed, expected);
}

// Every member, engine two included, registers only tok_eng1_rpm_scaler at initialize and then
// initializes its element list. The calls made by load and install are cleared, so only
// initialize's calls are checked.
TEST_P(EngineDialRecords, InitializeRegistersTheEngineOneScalerAlone) {
    load(GetParam().file_name);
    host.clear_service_calls();
    gauge->install();
    host.clear_service_calls();
    gauge->initialize();
    EXPECT_EQ(host.tokens_of(Service::initialize_var), std::vector<GAUGE_TOKEN>{tok_eng1_rpm_scaler});
    EXPECT_EQ(service_names(), (std::vector<std::string>{"initialize_var", "element_list_initialize"}));
}

// Every value written on the face has its long mark on the ray the host
// turns the needle along for that value.
TEST_P(EngineDialRecords, PaintedMarksLieWhereTheNeedlePoints) {
    host::Gauge& g = load_and_start(GetParam().file_name);
    const HostImage* face_image = g.image(g.root());
    const auto& palette = g.palette(g.root());
    const auto& face = artwork::engine_dial_face(GetParam().file_name);
    const dial_geometry::Dial& geometry = dial_geometry::engine_dial;
    // The distance from the pivot to the middle of a long mark; sampling there keeps the pixel on
    // the mark.
    const double mark_middle = dial_geometry::long_mark_middle(geometry);
    // Packs the marking colour as 0xRRGGBB, the form the palette entries are compared in.
    const std::uint32_t marking = artwork::dial_marking.r << 16 | artwork::dial_marking.g << 8 | artwork::dial_marking.b;
    for (std::size_t k = 0; k < face.scales.size(); ++k) {
        for (double v : face.scales[k].numerals) {
            SCOPED_TRACE("needle " + std::to_string(k + 1) + " at " + std::to_string(v));
            // The angle the host computes from the needle's records for value v; it must agree
            // with the artwork's angle before the pixel is sampled.
            const double degrees = host::needle_angle_for(g.needle(k), v);
            EXPECT_LT(degrees_apart(degrees, painted_angle(face.file_name, k, v)), 1e-9);
            const double radians = degrees * std::numbers::pi / 180.0;
            // Angles run clockwise from +x with y growing downward, so 90 degrees samples straight
            // below the pivot. The casts truncate toward zero.
            const int x = static_cast<int>(geometry.pivot_x + mark_middle * std::cos(radians));
            const int y = static_cast<int>(geometry.pivot_y + mark_middle * std::sin(radians));
            // The face image holds palette indices, rows row_pitch apart. The index at the sampled
            // point must map to the marking colour.
            EXPECT_EQ(palette.at(face_image->pixels[y * face_image->row_pitch + x]), marking);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dials, EngineDialRecords, ::testing::ValuesIn(dial_shapes()), description_of<DialShape>);

}  // namespace
