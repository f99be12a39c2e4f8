// The airspeed, vertical speed and flap indicators driven through the
// stand-in host: what each needle and the airspeed readout show for the
// values the host hands them, hostile ones included, and that each needle
// points at its value's painted mark.
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"
#include "tools/artwork/dial_geometry.h"
#include "tools/artwork/instrument_faces.h"

namespace {

using gauge_test::GaugeTest;
using gauge_test::PrintTo;
using host::Service;

// Used as hostile inputs to show which bound each dial takes for a value no aircraft gives.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Angles in degrees clockwise from +x, compared round the circle.
double degrees_apart(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

// Gives the angle, in degrees, at which the artwork tool painted a value, taken from the face's
// own dial and scale table. The tests compare it with the angle the host turns the needle to.
double painted_angle(const char* file_name, double value) {
    const artwork::InstrumentFace& face = artwork::instrument_face(file_name);
    return dial_geometry::value_angle(face.dial, face.scale.rows, value) * 180.0 / std::numbers::pi;
}

// Enough updates for the slowest needle (6 degrees per update) to turn
// anywhere on its dial.
constexpr int settling_updates = 60;

// --- Readings -----------------------------------------------------------------

struct ReadingCase {
    std::string description;
    const char* file_name;
    GAUGE_TOKEN token;
    double value;
    bool all_ones = false;  // the token's 8 bytes all set instead of value
    // The needle value expected after settling; the host's angle for it must also land on its
    // painted mark.
    double shown;
};

// Each dial clamps to its scale: airspeed 0 to 320, vertical speed -1500 to 1500, flaps 0 to
// 16384. NaN and the all-ones bytes, which read as a NaN double, settle at each dial's low bound,
// and infinity settles at the high one. For vertical speed, 256 / 256 x 60 x 3.28084 = 196.8504,
// while 2000 gives about 1537.9, clamped to 1500.
std::vector<ReadingCase> reading_cases() {
    return {
        {"AirspeedCruise", "harlan.airspeed", tok_airspeed, 87.9, false, 87.9},
        {"AirspeedAboveTheDial", "harlan.airspeed", tok_airspeed, 400, false, 320},
        {"AirspeedBackwards", "harlan.airspeed", tok_airspeed, -5, false, 0},
        {"AirspeedOnItsTopBound", "harlan.airspeed", tok_airspeed, 320, false, 320},
        {"AirspeedNotANumber", "harlan.airspeed", tok_airspeed, nan, false, 0},
        {"AirspeedInfinite", "harlan.airspeed", tok_airspeed, inf, false, 320},
        {"AirspeedAllOnes", "harlan.airspeed", tok_airspeed, 0, true, 0},
        {"AirspeedFourDigits", "harlan.airspeed", tok_airspeed, 1000, false, 320},
        {"AirspeedHundredBackwards", "harlan.airspeed", tok_airspeed, -100, false, 0},
        {"AirspeedHuge", "harlan.airspeed", tok_airspeed, 1e300, false, 320},
        {"AirspeedHugeBackwards", "harlan.airspeed", tok_airspeed, -1e300, false, 0},
        // value / 256 x 60 x 3.28084 feet per minute
        {"OneMetrePerSecondClimb", "Larkspur.vsi", tok_vertical_speed, 256, false, 196.8504},
        {"OneMetrePerSecondDescent", "Larkspur.vsi", tok_vertical_speed, -256, false, -196.8504},
        {"ClimbBeyondTheDial", "Larkspur.vsi", tok_vertical_speed, 2000, false, 1500},
        {"DescentBeyondTheDial", "Larkspur.vsi", tok_vertical_speed, -2000, false, -1500},
        {"VerticalSpeedNotANumber", "Larkspur.vsi", tok_vertical_speed, nan, false, -1500},
        {"VerticalSpeedAllOnes", "Larkspur.vsi", tok_vertical_speed, 0, true, -1500},
        {"VerticalSpeedHuge", "Larkspur.vsi", tok_vertical_speed, 1e300, false, 1500},
        {"FlapsBeyondFull", "qzv_varnel.flapind", tok_flaps, 20000, false, 16384},
        {"FlapsBelowUp", "qzv_varnel.flapind", tok_flaps, -10, false, 0},
        {"FlapsTakeOff", "qzv_varnel.flapind", tok_flaps, 5461, false, 5461},
        {"FlapsNotANumber", "qzv_varnel.flapind", tok_flaps, nan, false, 0},
    };
}

// Parameterised over reading_cases; each case loads its own gauge file.
class RoundInstrumentReading : public GaugeTest, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(RoundInstrumentReading, NeedleShowsTheHeldValueAtItsPaintedMark) {
    const ReadingCase& c = GetParam();
    load_and_start(c.file_name);
    // A low half of -1 and a high half of 0xFFFFFFFF set all 64 bits of the token.
    if (c.all_ones)
        set_int(c.token, -1, 0xFFFFFFFFu);
    else
        set(c.token, c.value);
    // The value is set once and held while the needle settles; needle_value then reads what the
    // gauge handed the host, clamps included.
    update(settling_updates);
    EXPECT_DOUBLE_EQ(needle_value(0), c.shown);
    // degrees_apart takes the remainder modulo 360, so 359.5 and -0.5 count as equal. The host's
    // ray must lie on the painted mark within 1e-9 degrees.
    EXPECT_LT(degrees_apart(needle_angle(0), painted_angle(c.file_name, c.shown)), 1e-9);
}

// Each instance is named after its case's description.
INSTANTIATE_TEST_SUITE_P(Instruments, RoundInstrumentReading, ::testing::ValuesIn(reading_cases()),
                         [](const auto& info) { return info.param.description; });

// --- The airspeed readout --------------------------------------------------------

struct ReadoutCase {
    std::string description;
    double knots;
    bool all_ones;
    // The three characters expected, spaces included.
    const char* text;
};

// Knots are truncated toward zero and right-aligned in three characters: 87.9 gives " 87", -5
// gives " -5", and -0.9 gives 0 with no sign. Unlike the needle, the readout is not clamped to
// 320, so 400 shows in full. 1e300 and infinity become 2147483647, shown as "214", and -1e300
// becomes -2147483648, shown as "-21". The all-ones bytes are a NaN and show "  0".
std::vector<ReadoutCase> readout_cases() {
    return {
        {"Truncated", 87.9, false, " 87"},
        {"ThreeDigits", 400, false, "400"},
        {"Backwards", -5, false, " -5"},
        {"BackwardsFraction", -0.9, false, "  0"},
        // Longer numbers show their first three characters.
        {"FourDigitsCut", 1000, false, "100"},
        {"NegativeHundredCut", -100, false, "-10"},
        // Values with no int32 are truncated to the nearest one, or 0 for NaN.
        {"NotANumber", nan, false, "  0"},
        {"Huge", 1e300, false, "214"},
        {"HugeBackwards", -1e300, false, "-21"},
        {"Infinite", inf, false, "214"},
        {"AllOnes", 0, true, "  0"},
    };
}

// Parameterised over readout_cases, always on the airspeed gauge.
class AirspeedReadout : public GaugeTest, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(AirspeedReadout, ShowsTheTruncatedKnotsInThreeCharacters) {
    const ReadoutCase& c = GetParam();
    load_and_start("harlan.airspeed");
    if (c.all_ones)
        set_int(tok_airspeed, -1, 0xFFFFFFFFu);
    else
        set(tok_airspeed, c.knots);
    // One update is enough here: the readout is checked as text, with no rate-limited needle to
    // wait for.
    update();
    EXPECT_EQ(text(0), c.text);
    EXPECT_TRUE(text_guards_intact());
}

INSTANTIATE_TEST_SUITE_P(Knots, AirspeedReadout, ::testing::ValuesIn(readout_cases()),
                         [](const auto& info) { return info.param.description; });

// --- Turning rate ------------------------------------------------------------------

struct RateCase {
    std::string description;
    const char* file_name;
    GAUGE_TOKEN token;
    double value;
    // The exact turn the needle must make in one update toward a value farther away than that.
    double most_degrees_per_update;
};

// Each value lies too far from the needle's start for one update to reach it, so the needle turns
// by its full limit. The limits match the max_degrees_per_tick of 6 and 15 in dial_shapes.
std::vector<RateCase> rate_cases() {
    return {
        {"VerticalSpeedSixDegrees", "Larkspur.vsi", tok_vertical_speed, 2000, 6},
        {"FlapsFifteenDegrees", "qzv_varnel.flapind", tok_flaps, 16384, 15},
    };
}

class RoundInstrumentRate : public GaugeTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RoundInstrumentRate, NeedleTurnsAtMostItsLimitPerUpdate) {
    const RateCase& c = GetParam();
    load_and_start(c.file_name);
    // The first update places the needle before the token is set, giving the start angle to
    // measure from.
    update();
    const double start = needle_angle(0);
    set(c.token, c.value);
    update();
    // The turn is measured round the circle, so a turn across 0 degrees still counts its true
    // size.
    EXPECT_NEAR(degrees_apart(needle_angle(0), start), c.most_degrees_per_update, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Instruments, RoundInstrumentRate, ::testing::ValuesIn(rate_cases()),
                         [](const auto& info) { return info.param.description; });

// --- Records and painted marks --------------------------------------------------------

struct DialShape {
    std::string description;
    const char* file_name;
    std::int32_t size_x_mm;
    std::int32_t help_id;
    GAUGE_TOKEN needle_token;
    PIXPOINT pivot, ofs, reference;
    // The needle record's per-update limit: 0 for airspeed, and 6 and 15 for the two needles in
    // rate_cases.
    std::int32_t max_degrees_per_tick;
    std::vector<std::int32_t> failure_keys;  // ending with the key-0 record
    // Record count: airspeed has a face, a readout and a needle (3), the others a face and a
    // needle (2).
    std::size_t elements;
};

// Each failure key list ends at the key-0 record; the flap needle has only that one.
std::vector<DialShape> dial_shapes() {
    return {
        {"Airspeed", "harlan.airspeed", 302, 0xA003, tok_airspeed, {150, 151}, {13, 9}, {212, 43}, 0, {6, 3, 0}, 3},
        {"VerticalSpeed", "Larkspur.vsi", 311, 0xA01F, tok_vertical_speed, {155, 155}, {27, 6}, {27, 156}, 6, {19, 0}, 2},
        {"Flaps", "qzv_varnel.flapind", 311, 0xA015, tok_flaps, {110, 113}, {0, 7}, {246, 118}, 15, {0}, 2},
    };
}

class RoundInstrumentRecords : public GaugeTest, public ::testing::WithParamInterface<DialShape> {};

// Checks the face record and then the single needle against its dial's row and against the scale
// table the artwork was painted from.
TEST_P(RoundInstrumentRecords, DialThenNeedle) {
    const DialShape& d = GetParam();
    host::Gauge& g = load_and_start(d.file_name);
    EXPECT_EQ(g.name(), d.file_name);
    EXPECT_EQ(g.header().size_x_mm, d.size_x_mm);
    EXPECT_EQ(g.root().image_flags, 0x4001u);
    EXPECT_EQ(g.root().failure_systems, nullptr);
    ASSERT_EQ(g.elements().size(), d.elements);
    const ELEMENT_NEEDLE& needle = g.needle(0);
    EXPECT_EQ(needle.header.resource_id, 0x2000);
    EXPECT_EQ(needle.header.image_flags, 0x4003u);
    // The needle ends the chain: its next list is null.
    EXPECT_EQ(needle.header.next_element, nullptr);
    EXPECT_EQ(needle.var.id, d.needle_token);
    EXPECT_EQ(needle.header.position.x, d.pivot.x);
    EXPECT_EQ(needle.header.position.y, d.pivot.y);
    EXPECT_EQ(needle.header.ofs.x, d.ofs.x);
    EXPECT_EQ(needle.header.ofs.y, d.ofs.y);
    EXPECT_EQ(needle.reference.x, d.reference.x);
    EXPECT_EQ(needle.reference.y, d.reference.y);
    EXPECT_EQ(needle.max_degrees_per_tick, d.max_degrees_per_tick);
    ASSERT_NE(needle.header.failure_systems, nullptr);
    // Compares each listed key in order, the closing key-0 record included.
    for (std::size_t k = 0; k < d.failure_keys.size(); ++k)
        EXPECT_EQ(needle.header.failure_systems[k].failure_key, d.failure_keys[k]) << "failure " << k;
    // The needle turns through the table its face is painted from.
    const auto& rows = artwork::instrument_face(d.file_name).scale.rows;
    // The row count and each row's point and value must equal the painted scale, so a face and its
    // needle table change together.
    ASSERT_EQ(needle.nonlinearity_rows, static_cast<std::int32_t>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(needle.nonlinearity[r].point.x, rows[r].point.x) << "row " << r;
        EXPECT_EQ(needle.nonlinearity[r].point.y, rows[r].point.y) << "row " << r;
        EXPECT_EQ(needle.nonlinearity[r].value, rows[r].value) << "row " << r;
    }
    // Each dial has only a parent rectangle carrying its help id, then that parent's end and the
    // list's end, with no children between.
    const MOUSERECT* mouse = g.mouse_list();
    EXPECT_EQ(mouse[0].rect_type, MOUSE_RECT_PARENT);
    EXPECT_EQ(mouse[0].help_id, d.help_id);
    EXPECT_EQ(mouse[1].rect_type, MOUSE_RECT_END_PARENT);
    EXPECT_EQ(mouse[2].rect_type, MOUSE_RECT_EOL);
}

// Every value written on the face has its long mark on the ray the host
// turns the needle along for that value.
TEST_P(RoundInstrumentRecords, PaintedMarksLieWhereTheNeedlePoints) {
    // For each painted numeral, steps from the pivot along the host's needle ray to the middle of
    // the long mark. That pixel's palette colour must be the marking colour.
    host::Gauge& g = load_and_start(GetParam().file_name);
    const HostImage* face_image = g.image(g.root());
    const auto& palette = g.palette(g.root());
    const artwork::InstrumentFace& face = artwork::instrument_face(GetParam().file_name);
    const double mark_middle = dial_geometry::long_mark_middle(face.dial);
    // The marking colour packed as 0xRRGGBB so it can be compared with the palette entry.
    const std::uint32_t marking = artwork::dial_marking.r << 16 | artwork::dial_marking.g << 8 | artwork::dial_marking.b;
    for (double v : face.scale.numerals) {
        SCOPED_TRACE("at " + std::to_string(v));
        // The host's angle comes back in degrees, while cos and sin need radians.
        const double radians = host::needle_angle_for(g.needle(0), v) * std::numbers::pi / 180.0;
        // Coordinates are truncated to whole pixels, and the pixel is then indexed as one palette
        // index per byte with row_pitch bytes per row.
        const int x = static_cast<int>(face.dial.pivot_x + mark_middle * std::cos(radians));
        const int y = static_cast<int>(face.dial.pivot_y + mark_middle * std::sin(radians));
        EXPECT_EQ(palette.at(face_image->pixels[y * face_image->row_pitch + x]), marking);
    }
}

// Both RoundInstrumentRecords tests run once per dial shape.
INSTANTIATE_TEST_SUITE_P(Instruments, RoundInstrumentRecords, ::testing::ValuesIn(dial_shapes()),
                         [](const auto& info) { return info.param.description; });

// Checks that cover only the airspeed gauge's readout record.
class AirspeedIndicator : public GaugeTest {};

// The readout sits between the face and the needle in the chain and reads tok_airspeed itself,
// with no variable callback.
TEST_F(AirspeedIndicator, ReadoutIsThreeCourierNewCharactersBeforeTheNeedle) {
    host::Gauge& g = load("harlan.airspeed");
    const ELEMENT_STRING& readout = g.string_element(0);
    EXPECT_EQ(g.root().next_element[0], &readout.header);
    EXPECT_EQ(readout.header.next_element[0], &g.needle(0).header);
    EXPECT_EQ(readout.header.resource_id, -1);
    EXPECT_EQ(readout.header.position.x, 120);
    EXPECT_EQ(readout.header.position.y, 167);
    EXPECT_EQ(readout.header.image_flags, 0x4003u);
    EXPECT_EQ(readout.vars[0].id, tok_airspeed);
    const VarCallback callback = readout.var_cbs[0];  // a packed field: read it out first
    EXPECT_EQ(callback, nullptr);
    EXPECT_EQ(readout.box_w, 70);
    EXPECT_EQ(readout.box_h, 32);
    EXPECT_EQ(readout.max_chars, 3);
    EXPECT_EQ(readout.fg_color, 0xFAFAFAu);
    EXPECT_EQ(readout.bg_color, 0x0F0F0Fu);
    EXPECT_EQ(readout.highlight_color, 0xFAFAFAu);
    EXPECT_STREQ(readout.font_face, "Courier New");
    EXPECT_EQ(readout.header.failure_systems[0].failure_key, 6);
    EXPECT_EQ(readout.header.failure_systems[0].failure_action, 1);
    EXPECT_EQ(readout.header.failure_systems[1].failure_key, 3);
    EXPECT_EQ(readout.header.failure_systems[1].failure_action, 2);
}

// Checks that cover only the flap gauge's initialize step.
class FlapIndicator : public GaugeTest {};

TEST_F(FlapIndicator, InitializeRegistersThrottleThenRpm) {
    load("qzv_varnel.flapind");
    // Installed first and the log cleared, so only initialize's own calls are compared.
    gauge->install();
    host.clear_service_calls();
    gauge->initialize();
    // Initialize registers two engine tokens, throttle before RPM, neither of them the flaps token
    // the needle reads; the element list is initialized last.
    EXPECT_EQ(host.tokens_of(Service::initialize_var), (std::vector<GAUGE_TOKEN>{tok_eng1_throttle, tok_eng1_rpm}));
    EXPECT_EQ(service_names(),
              (std::vector<std::string>{"initialize_var", "initialize_var", "element_list_initialize"}));
}

}  // namespace
