// The electronic ADI through the stand-in host as the real host drives it:
// a fresh library per test, each update calling the canvas icon's callback,
// read back from the GDI call log and from both canvas pictures.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/gdi_testing.h"
#include "tests/flight_displays/gdi_log.h"
#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"

namespace glass_test {
namespace {

using gauge_test::description_of;
using gauge_test::PrintTo;

// NaN and the infinities are fed in as gauge readings to drive the clamping and skip paths.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// The canvas icon is element 1 of the loaded gauge.
constexpr std::size_t canvas_element = 1;

class AdiTest : public gauge_test::GaugeTest {
protected:
    // Options are set before loading so the canvas is made with them; logging starts first so the
    // initialize calls are recorded.
    void start_adi(const host::ImageOptions& options = {}) {
        host.set_image_options(options);
        start_logging();
        load_and_start("QZV_brimat.eadi");
    }
    // One update: the host calls the canvas callback, which redraws.
    std::vector<std::string> redraw_lines() {
        start_logging();
        update();
        // Every update is checked for GDI faults, so any test that reads lines through here also
        // fails on a GDI misuse.
        EXPECT_TRUE(gdi_testing::faults().empty());
        return calls();
    }
    // Element 1 is read as an ELEMENT_ICON, giving access to the header, var and var_cb used
    // below.
    ELEMENT_ICON& canvas() const { return reinterpret_cast<ELEMENT_ICON&>(gauge->element(canvas_element)); }
    const HostImage& picture(int k) const { return *gauge->image(canvas().header, k); }
    std::uint8_t index_at(int x, int y, int k = 0) const {
        // The row offset is worked out as a ptrdiff_t before the column is added.
        return picture(k).pixels[static_cast<std::ptrdiff_t>(y) * picture(k).row_pitch + x];
    }
    // The low and high 32-bit halves are passed as they are, so the tests can set bit patterns
    // such as minus zero or a denormal for the to/from reading.
    void to_from_bytes(std::uint32_t low, std::uint32_t high) {
        set_int(tok_nav1_to_from, static_cast<std::int32_t>(low), high);
    }
};

// --- Picture pacing -----------------------------------------------------------------------

TEST_F(AdiTest, FirstAnswerIsPictureOneThenAlternating) {
    start_adi();
    std::vector<int> answered;
    // Each update asks the callback once; the recorded state shows picture 1 first, then
    // alternation.
    for (int i = 0; i < 4; ++i) {
        update();
        answered.push_back(gauge->state(canvas().header).picture);
    }
    EXPECT_EQ(answered, (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(AdiTest, CallbackDuringARedrawOnlyFlips) {
    start_adi();
    ELEMENT_ICON& icon = canvas();
    double inner = -1;
    // The callback is called again from inside the next Polygon of the redraw, to test what
    // happens when it is re-entered.
    gdi_testing::run_inside_next("Polygon", [&] { inner = icon.var_cb(&icon.var); });
    const std::vector<std::string> lines = redraw_lines();
    // The nested call only flips the picture index and draws nothing, so exactly one round-rect
    // region and one arc appear in the log.
    EXPECT_EQ(inner, 0.0) << "the outer call flipped to 1, the inner one back to 0";
    EXPECT_EQ(gauge->state(icon.header).picture, 0) << "the outer call answers the index as the inner left it";
    EXPECT_EQ(calls_of("CreateRoundRectRgn").size(), 1u) << "one redraw only";
    EXPECT_EQ(calls_of("Arc").size(), 1u);
    // The alternation resumes from where the nested call left it: the next update answers 1.
    update();
    EXPECT_EQ(gauge->state(icon.header).picture, 1);
}

TEST_F(AdiTest, BothPicturesHoldTheSameFace) {
    start_adi();
    set(tok_pitch, 7);
    set(tok_bank, 20);
    set(tok_airspeed, 140);
    update();
    // Both pictures are 152 wide, so comparing 152 bytes per row covers each full drawn row.
    ASSERT_EQ(picture(0).width, 152);
    ASSERT_EQ(picture(1).width, 152);
    for (int y = 0; y < 152; ++y)
        ASSERT_EQ(std::memcmp(picture(0).pixels + y * picture(0).row_pitch, picture(1).pixels + y * picture(1).row_pitch,
                              152),
                  0)
            << "row " << y;
}

TEST_F(AdiTest, PaletteIndicesSkyGroundDot) {
    start_adi();
    update();
    // Palette indices from the face: 108 sky, 110 ground, 107 the green dot, 0 black outside the
    // frame.
    EXPECT_EQ(index_at(140, 60), 108) << "sky, blue";
    EXPECT_EQ(index_at(140, 90), 110) << "ground, orange";
    EXPECT_EQ(index_at(76, 76), 107) << "the centre dot, green";
    EXPECT_EQ(index_at(1, 1), 0) << "outside the rounded frame, black";
    EXPECT_EQ(index_at(140, 60, 1), 108) << "picture 1 too";
}

// --- Attitude --------------------------------------------------------------------------------

struct AttitudeCase {
    std::string description;
    double pitch, bank;
    std::string sky;  // the sky polygon
    std::string roll_pointer;
    // Only the first grey rung is listed, as the MoveToEx and LineTo coordinates joined by a bar.
    std::string first_rung;   // grey, above the horizon: "MoveToEx x y|LineTo x y"
    std::string first_label;  // "10" at the first long rung, right side
};

// Level pitch puts the horizon at y 76; pitched up 15 gives 38 and pitched down 10 gives 101,
// about 2.5 pixels per degree.
std::vector<AttitudeCase> attitude_cases() {
    return {
        {"Level", 0, 0, "(304,-152),(-152,-152),(-152,76),(304,76) 4", "(76,23),(84,30),(68,30) 3",
         "91 63|61 63", "106 54"},
        // 15 degrees of pitch: the horizon 38 pixels above the centre.
        {"PitchedUp", 15, 0, "(304,-152),(-152,-152),(-152,38),(304,38) 4", "(76,23),(84,30),(68,30) 3",
         "91 25|61 25", "106 16"},
        {"PitchedDown", -10, 0, "(304,-152),(-152,-152),(-152,101),(304,101) 4", "(76,23),(84,30),(68,30) 3",
         "91 89|61 89", "106 80"},
        {"Banked30", 0, 30, "(387,-7),(-7,-235),(-121,-38),(273,190) 4", "(103,30),(105,40),(92,33) 3",
         "95 73|69 57", "115 73"},
        {"PitchedAndBanked", 10, 30, "(387,-7),(-7,-235),(-109,-60),(286,168) 4", "(103,30),(105,40),(92,33) 3",
         "108 51|82 35", "128 51"},
    };
}

class AdiAttitude : public AdiTest, public ::testing::WithParamInterface<AttitudeCase> {};

TEST_P(AdiAttitude, SkyRollPointerRungsAndLabels) {
    const AttitudeCase& c = GetParam();
    start_adi();
    set(tok_pitch, c.pitch);
    set(tok_bank, c.bank);
    const std::vector<std::string> lines = redraw_lines();
    // Polygon 0 is the sky and polygon 2 the roll pointer.
    const std::vector<std::string> polygons = drawn_from(lines, 0, "Polygon");
    ASSERT_GE(polygons.size(), 3u);
    EXPECT_EQ(polygons[0], c.sky);
    EXPECT_EQ(dc_state(lines, find_call(lines, "Polygon")).brush, "brush(0xC60000)");
    EXPECT_EQ(polygons[2], c.roll_pointer);
    // Each rung selects its pen just before drawing, so the two lines after the first grey select
    // are that rung's MoveToEx and LineTo.
    const std::size_t grey = find_call(lines, "SelectObject dc pen(0x949494)");
    ASSERT_NE(grey, std::string::npos);
    const std::string rung = c.first_rung;
    // rfind at 0 is a prefix test; the trailing space keeps a longer number from matching.
    EXPECT_EQ(lines.at(grey + 1).rfind("MoveToEx dc " + rung.substr(0, rung.find('|')) + " ", 0), 0u)
        << lines.at(grey + 1);
    EXPECT_EQ(lines.at(grey + 2).rfind("LineTo dc " + rung.substr(rung.find('|') + 1) + " ", 0), 0u)
        << lines.at(grey + 2);
    // 18 grey rungs above the horizon and 18 in the sky colour below.
    EXPECT_EQ(calls_of("SelectObject dc pen(0x949494)").size(), 18u) << "18 rungs each way";
    EXPECT_EQ(calls_of("SelectObject dc pen(0xC60000)").size(), 18u);
    const std::vector<std::string> texts = drawn_from(lines, 0, "ExtTextOutA");
    ASSERT_GE(texts.size(), 36u);
    // Labels come in pairs: texts 0 to 17 run from "10" to "90" above the horizon, and text 18
    // starts again at "10" below it.
    EXPECT_EQ(texts[0], c.first_label + " 0 null \"10\" 2 null");
    EXPECT_EQ(texts[17].substr(texts[17].find('"')), "\"90\" 2 null");
    EXPECT_EQ(texts[18].substr(texts[18].find('"')), "\"10\" 2 null") << "then the nine pairs below";
    // The text colour is the grey and the background mode is 1, TRANSPARENT, so labels draw no box
    // behind them.
    EXPECT_EQ(dc_state(lines, find_call(lines, "ExtTextOutA")).text_colour, "0x949494");
    EXPECT_EQ(dc_state(lines, find_call(lines, "ExtTextOutA")).bk_mode, "1");
}

INSTANTIATE_TEST_SUITE_P(Attitudes, AdiAttitude, ::testing::ValuesIn(attitude_cases()),
                         description_of<AttitudeCase>);

TEST_F(AdiTest, BankedThirtyTiltsTheHorizonOnTheFace) {
    start_adi();
    update();
    EXPECT_EQ(index_at(140, 90), 110);
    EXPECT_EQ(index_at(12, 70), 108);
    set(tok_bank, 30);
    update();
    // At bank 30 the ground at (140, 90) turns to sky and the sky at (12, 70) turns to ground.
    EXPECT_EQ(index_at(140, 90), 108) << "the horizon drops to the right";
    EXPECT_EQ(index_at(12, 70), 110);
}

struct HostileAttitudeCase {
    std::string description;
    double pitch, bank;
    bool sky_and_ladder, roll_pointer;
    // When it is a number, the log is compared with a redraw at this pitch, proving the extreme
    // value was clamped to it.
    double drawn_as_pitch;  // the log equals that of this pitch; NaN: not compared
};

std::vector<HostileAttitudeCase> hostile_attitude_cases() {
    return {
        {"PitchNan", nan, 0, false, true, nan},
        {"PitchInfinityHeldAt180", inf, 0, true, true, 180},
        {"PitchMinusInfinityHeldAtMinus180", -inf, 0, true, true, -180},
        {"Pitch1e30HeldAt180", 1e30, 0, true, true, 180},
        {"Pitch1e300HeldAt180", 1e300, 0, true, true, 180},
        {"BankNan", 0, nan, false, false, nan},
        {"BankInfinity", 0, inf, false, false, nan},
        {"Bank1e300IsInfiniteAsAFloat", 0, 1e300, false, false, nan},
        {"Bank1e30Drawn", 0, 1e30, true, true, nan},
    };
}

class AdiHostileAttitude : public AdiTest, public ::testing::WithParamInterface<HostileAttitudeCase> {};

// A non-finite or clamped reading skips only the sky and ladder, or also the roll pointer; the
// bank scale and the rest still draw, and both regions are deleted.
TEST_P(AdiHostileAttitude, DrawsLessRatherThanUndefined) {
    const HostileAttitudeCase& c = GetParam();
    start_adi();
    update();  // what the redraws below find selected is then the same
    set(tok_pitch, c.pitch);
    set(tok_bank, c.bank);
    const std::vector<std::string> lines = redraw_lines();
    // The sky brush, the grey rungs and the "10" labels appear together or not at all.
    EXPECT_EQ(!calls_of("SelectObject dc brush(0xC60000)").empty(), c.sky_and_ladder);
    EXPECT_EQ(calls_of("SelectObject dc pen(0x949494)").size(), c.sky_and_ladder ? 18u : 0u);
    EXPECT_EQ(logged("\"10\" 2"), c.sky_and_ladder);
    // The roll pointer's brush shows whether the pointer was drawn; bank NaN and infinity drop it.
    EXPECT_EQ(!calls_of("SelectObject dc brush(0x00FFFF)").empty(), c.roll_pointer);
    EXPECT_EQ(calls_of("Arc").size(), 1u) << "the bank scale and all after it are drawn";
    EXPECT_TRUE(logged("DeleteObject rgn")) << "the redraw ran to its end";
    if (std::isnan(c.drawn_as_pitch)) return;
    set(tok_pitch, c.drawn_as_pitch);
    // An infinite or huge pitch must produce exactly the log of pitch ±180.
    EXPECT_EQ(redraw_lines(), lines);
}

INSTANTIATE_TEST_SUITE_P(Values, AdiHostileAttitude, ::testing::ValuesIn(hostile_attitude_cases()),
                         description_of<HostileAttitudeCase>);

// --- Flight director ----------------------------------------------------------------------------

struct DirectorCase {
    std::string description;
    std::uint32_t to_from_low, to_from_high;
    double gs_flag, pitch, glideslope, course, heading, cdi, bank;
    std::string chevron;  // empty: none
};

std::vector<DirectorCase> director_cases() {
    // Zero and minus zero leave the director off; any other bit pattern in to/from, even the
    // smallest denormal, turns it on.
    return {
        {"AllBytesZero", 0, 0, 0, 0, 0, 0, 0, 0, 0, ""},
        {"MinusZero", 0, 0x80000000u, 0, 0, 0, 0, 0, 0, 0, ""},
        {"ToCentred", 1, 0, 0, 0, 0, 0, 0, 0, 0, "(76,76),(106,88),(76,85),(46,88) 4"},
        {"FromCentred", 2, 0, 0, 0, 0, 0, 0, 0, 0, "(76,76),(106,88),(76,85),(46,88) 4"},
        {"SmallestDenormal", 1, 0, 0, 0, 0, 0, 0, 0, 0, "(76,76),(106,88),(76,85),(46,88) 4"},
        {"HighHalfOnly", 0, 1, 0, 0, 0, 0, 0, 0, 0, "(76,76),(106,88),(76,85),(46,88) 4"},
        // Glideslope flag 0.0: the chevron stays at height cy whatever the pitch.
        {"NoGlideslopeKeepsHeight", 1, 0, 0, 20, 50, 0, 0, 0, 0, "(76,76),(106,88),(76,85),(46,88) 4"},
        // Pitch 10, glideslope 0: z 10, q -10, 25 pixels up.
        {"PitchCommand", 1, 0, 1, 10, 0, 0, 0, 0, 0, "(76,51),(106,63),(76,59),(46,63) 4"},
        {"PitchCommandHeldUp", 1, 0, 1, 40, 0, 0, 0, 0, 0, "(76,0),(106,12),(76,9),(46,12) 4"},
        {"PitchCommandHeldDown", 1, 0, 1, -40, 0, 0, 0, 0, 0, "(76,152),(106,164),(76,161),(46,164) 4"},
        // Course 350, heading 10: error -20 wrapped once, roll command -35.
        {"Course350Heading10", 1, 0, 0, 0, 0, 350, 10, 0, 0, "(0,76),(30,88),(0,85),(-30,88) 4"},
        {"Course10Heading350", 1, 0, 0, 0, 0, 10, 350, 0, 0, "(152,76),(182,88),(152,85),(122,88) 4"},
        // Error 4 and 127 units of CDI (30 degrees): held at 20.
        {"CourseErrorHeld", 1, 0, 0, 0, 0, 4, 0, 127, 0, "(152,76),(182,88),(152,85),(122,88) 4"},
        // Error 2 degrees: roll command 3.5, 7.6 pixels right.
        {"SmallCourseError", 1, 0, 0, 0, 0, 2, 0, 0, 0, "(84,76),(114,88),(84,85),(53,88) 4"},
        // Bank 30 and error 20: 65, held at 35, k right of the centre.
        {"RollCommandHeld", 1, 0, 0, 0, 0, 20, 0, 0, 30, "(152,76),(182,88),(152,85),(122,88) 4"},
        {"BankNanHeldLow", 1, 0, 0, 0, 0, 0, 0, 0, nan, "(0,76),(30,88),(0,85),(-30,88) 4"},
    };
}

class AdiDirector : public AdiTest, public ::testing::WithParamInterface<DirectorCase> {};

// The chevron's four points are the tip, tip + (30, 12), tip + (0, 9) and tip + (−30, 12).
TEST_P(AdiDirector, ChevronByCommands) {
    const DirectorCase& c = GetParam();
    start_adi();
    to_from_bytes(c.to_from_low, c.to_from_high);
    set(tok_nav1_gs_flag, c.gs_flag);
    set(tok_pitch, c.pitch);
    set(tok_nav1_glideslope, c.glideslope);
    set(tok_nav1_obs, c.course);
    set(tok_heading, c.heading);
    set(tok_nav1_cdi, c.cdi);
    set(tok_bank, c.bank);
    const std::vector<std::string> lines = redraw_lines();
    // The chevron is the only shape drawn with the stock BLACK_BRUSH, so that select marks where
    // it is drawn.
    const std::size_t stock = find_call(lines, "SelectObject dc BLACK_BRUSH");
    if (c.chevron.empty()) {
        // With the director off, BLACK_BRUSH is never selected at all.
        EXPECT_EQ(stock, std::string::npos);
        return;
    }
    ASSERT_NE(stock, std::string::npos);
    EXPECT_EQ(dc_state(lines, stock).pen, "pen(0x00FFFF)");
    EXPECT_EQ(lines.at(stock + 1).rfind("Polygon dc " + c.chevron, 0), 0u) << lines.at(stock + 1);
    // The chevron comes before the whole-face region is made, so it is drawn within the rounded
    // frame's clip.
    EXPECT_LT(stock, find_call(lines, "CreateRectRgn")) << "inside the rounded frame";
}

INSTANTIATE_TEST_SUITE_P(Commands, AdiDirector, ::testing::ValuesIn(director_cases()), description_of<DirectorCase>);

// --- Bank scale, boxes, symbol -----------------------------------------------------------------

TEST_F(AdiTest, BankScaleBoxesAndSymbol) {
    start_adi();
    const std::vector<std::string> lines = redraw_lines();
    // The whole-face region comes after the rounded region is deleted; the shapes searched from
    // here on are drawn over the whole face.
    const std::size_t whole = find_call(lines, "CreateRectRgn 0 0 152 152");
    ASSERT_NE(whole, std::string::npos);
    EXPECT_LT(find_call(lines, "DeleteObject rgn"), whole) << "the rounded region goes first";
    EXPECT_EQ(drawn_from(lines, whole, "Polygon").front(), "(76,23),(84,15),(68,15) 3");
    EXPECT_NE(find_call(lines, "MoveToEx dc 81 23 null", whole), std::string::npos) << "the 5-degree tick";
    // The arc's box is 23 to 129 on both axes, centred on 76, and runs between the end points
    // (122, 49) and (30, 49).
    EXPECT_EQ(drawn_from(lines, whole, "Arc"), (std::vector<std::string>{"23 23 129 129 122 49 30 49"}));
    EXPECT_EQ(drawn_from(lines, whole, "Rectangle"), (std::vector<std::string>{"5 99 49 129", "146 99 103 129"}));
    // The 4 by 4 dot around the centre (76, 76) is drawn with NULL_PEN, so only the green brush
    // shows.
    EXPECT_EQ(drawn_from(lines, whole, "Ellipse"), (std::vector<std::string>{"75 75 79 79"}));
    const std::size_t dot = find_call(lines, "Ellipse");
    EXPECT_EQ(dc_state(lines, dot).pen, "NULL_PEN");
    EXPECT_EQ(dc_state(lines, dot).brush, "brush(0x42FF42)");
    EXPECT_NE(find_call(lines, "MoveToEx dc 38 76 null", whole), std::string::npos) << "the left wing";
    EXPECT_NE(find_call(lines, "LineTo dc 57 82", whole), std::string::npos);
    // The right wing is drawn twice from (114, 76): once with the wide white pen and once with the
    // dark grey pen.
    EXPECT_EQ(calls_of("MoveToEx dc 114 76").size(), 2u) << "the right wing, wide white then dark grey";
    EXPECT_EQ(calls_of("CreateRoundRectRgn 3 3 150 150 19 19").size(), 1u);
}

struct BoxCase {
    std::string description;
    double airspeed, mach, altitude, setting;
    // Each entry is an ExtTextOutA argument line; the count after the text is how many characters
    // are drawn.
    std::vector<std::string> texts;  // the four, in drawing order
};

std::vector<BoxCase> box_cases() {
    return {
        {"Typical", 85, 9339, 123456, 29.92,
         {"9 112 0 null \"85  \" 4 null", "9 125 0 null \"M.46\" 4 null", "143 112 0 null \"12345\" 5 null",
          "143 125 0 null \"29.92\" 5 null"}},
        // Mach 1.00 formats as M.100, of which M.10 shows.
        {"MachOne", 250, 20480, 850, 100.25,
         {"9 112 0 null \"250 \" 4 null", "9 125 0 null \"M.10\" 4 null", "143 112 0 null \"  850\" 5 null",
          "143 125 0 null \"100.2\" 5 null"}},
        // A shorter text draws its own length only, never its NUL.
        {"ShortSetting", 0, 0, 0, 1.5,
         {"9 112 0 null \"0   \" 4 null", "9 125 0 null \"M.00\" 4 null", "143 112 0 null \"    0\" 5 null",
          "143 125 0 null \"1.50\" 4 null"}},
        {"Huge", 1e300, 1e300, 1e300, 1e300,
         {"9 112 0 null \"2147\" 4 null", "9 125 0 null \"M.21\" 4 null", "143 112 0 null \"21474\" 5 null",
          "143 125 0 null \"10000\" 5 null"}},
        {"NotNumbers", nan, nan, nan, nan,
         {"9 112 0 null \"0   \" 4 null", "9 125 0 null \"M.00\" 4 null", "143 112 0 null \"    0\" 5 null",
          "143 125 0 null \" nan\" 4 null"}},
        {"Infinities", -inf, -inf, -inf, inf,
         {"9 112 0 null \"-214\" 4 null", "9 125 0 null \"M.-2\" 4 null", "143 112 0 null \"-2147\" 5 null",
          "143 125 0 null \" inf\" 4 null"}},
    };
}

class AdiBoxes : public AdiTest, public ::testing::WithParamInterface<BoxCase> {};

// Pitch NaN removes the ladder labels, so the four box texts are the only ExtTextOutA calls.
TEST_P(AdiBoxes, EachTextWithinItsCount) {
    const BoxCase& c = GetParam();
    start_adi();
    set(tok_airspeed, c.airspeed);
    set(tok_mach, c.mach);
    set(tok_indicated_altitude, c.altitude);
    set(tok_altimeter_setting, c.setting);
    set(tok_pitch, nan);  // no ladder labels
    const std::vector<std::string> lines = redraw_lines();
    EXPECT_EQ(drawn_from(lines, 0, "ExtTextOutA"), c.texts);
    const std::size_t first = find_call(lines, "ExtTextOutA");
    EXPECT_EQ(dc_state(lines, first).text_colour, "0x00FFFF");
    // 24 is TA_BASELINE for the left boxes; 26 adds TA_RIGHT (2) for the right boxes that start at
    // x 143.
    EXPECT_EQ(dc_state(lines, first).text_align, "24");
    EXPECT_EQ(dc_state(lines, first).bk_mode, "1");
    EXPECT_EQ(dc_state(lines, find_call(lines, "ExtTextOutA dc 143 112")).text_align, "26");
}

INSTANTIATE_TEST_SUITE_P(Values, AdiBoxes, ::testing::ValuesIn(box_cases()), description_of<BoxCase>);

// --- Initialize and kill ------------------------------------------------------------------------

TEST_F(AdiTest, InstallRegistersTheTwelveRecords) {
    host.set_image_options({});
    load("QZV_brimat.eadi");
    gauge->install();
    // install registers all twelve readings in order, ending with the glideslope flag.
    EXPECT_EQ(host.tokens_of(host::Service::initialize_var),
              (std::vector<GAUGE_TOKEN>{tok_heading, tok_pitch, tok_indicated_altitude, tok_airspeed, tok_mach,
                                        tok_bank, tok_altimeter_setting, tok_nav1_cdi, tok_nav1_glideslope,
                                        tok_nav1_obs, tok_nav1_to_from, tok_nav1_gs_flag}));
}

TEST_F(AdiTest, LooksUpTheReadingsInOrderThenTheDirectorsOwn) {
    start_adi();
    host.clear_service_calls();
    update();
    std::vector<GAUGE_TOKEN> expected = {tok_heading, tok_pitch, tok_indicated_altitude, tok_airspeed,
                                         tok_mach, tok_bank, tok_altimeter_setting, tok_nav1_cdi,
                                         tok_nav1_glideslope, tok_nav1_obs, tok_nav1_to_from};
    // With the director off, the glideslope flag is not looked up.
    EXPECT_EQ(host.tokens_of(host::Service::lookup_var), expected) << "director off";

    to_from_bytes(1, 0);
    host.clear_service_calls();
    update();
    // With to/from set, the director looks up the glideslope flag and then reads the bank a second
    // time.
    expected.insert(expected.end(), {tok_nav1_gs_flag, tok_bank});
    EXPECT_EQ(host.tokens_of(host::Service::lookup_var), expected) << "director on: the flag, then the bank again";
}

TEST_F(AdiTest, InitializeMakesFixedPitchFontsPensBrushesThenTheSurface) {
    start_adi();
    std::vector<std::string> made;
    for (const std::string& line : calls()) {
        // Only the calls whose name starts with "Create" are kept, with the returned handle (" ->
        // ...") cut off.
        const std::string call = line.substr(0, line.find(' '));
        if (call.rfind("Create", 0) == 0) made.push_back(line.substr(0, line.find(" -> ")));
    }
    EXPECT_EQ(made, (std::vector<std::string>{
                        "CreateFontA 17 0 0 0 400 0 0 0 1 0 0 2 33 \"Arial\"",
                        "CreateFontA 13 0 0 0 400 0 0 0 1 0 0 2 33 \"Arial\"",
                        "CreatePen 0 1 0xE7E7E7", "CreatePen 0 3 0xE7E7E7", "CreatePen 0 1 0x525252",
                        "CreatePen 0 1 0x949494", "CreatePen 0 1 0x00FFFF", "CreatePen 0 1 0xC60000",
                        "CreatePen 0 1 0x000000", "CreateSolidBrush 0x525252", "CreateSolidBrush 0x00FFFF",
                        "CreateSolidBrush 0x0084FF", "CreateSolidBrush 0xC60000", "CreateSolidBrush 0xE7E7E7",
                        "CreateSolidBrush 0x42FF42", "CreateSolidBrush 0x000000", "CreateCompatibleDC null",
                        "CreateDIBSection dc 152 -152 8 0 null 0"}));
}

TEST_F(AdiTest, KillDeletesEveryObjectInOrderNoneWhileSelected) {
    start_adi();
    update(2);
    start_logging();
    gauge->kill();
    std::vector<std::string> deleted;
    // 13 is the length of "DeleteObject ", so the rest up to " -> " names the deleted object.
    for (const std::string& line : calls_of("DeleteObject")) deleted.push_back(line.substr(13, line.find(" -> ") - 13));
    EXPECT_EQ(deleted, (std::vector<std::string>{
                           "font(Arial,17)", "font(Arial,13)", "pen(0xE7E7E7)", "pen(0x525252)", "pen(0x949494)",
                           "pen(0x00FFFF)", "pen(0xC60000)", "pen(0xE7E7E7)", "pen(0x000000)", "brush(0x525252)",
                           "brush(0x00FFFF)", "brush(0x0084FF)", "brush(0xC60000)", "brush(0xE7E7E7)",
                           "brush(0x42FF42)", "brush(0x000000)", "bitmap(152x152x8)"}));
    const std::vector<std::string> lines = calls();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Every pen deletion comes right after NULL_PEN is selected, and every brush deletion
        // right after NULL_BRUSH, so no object is deleted while selected.
        if (lines[k].rfind("DeleteObject pen", 0) == 0) {
            EXPECT_EQ(lines.at(k - 1).rfind("SelectObject dc NULL_PEN", 0), 0u) << lines[k];
        }
        if (lines[k].rfind("DeleteObject brush", 0) == 0) {
            EXPECT_EQ(lines.at(k - 1).rfind("SelectObject dc NULL_BRUSH", 0), 0u) << lines[k];
        }
    }
    EXPECT_TRUE(gdi_testing::live_objects().empty()) << live_objects();
    EXPECT_TRUE(gdi_testing::faults().empty());
}

TEST_F(AdiTest, EachRedrawDeletesBothItsRegions) {
    start_adi();
    const std::vector<std::string> lines = redraw_lines();
    // Each redraw makes one rounded and one rectangular region and deletes both, leaving no region
    // alive.
    EXPECT_EQ(calls_of("CreateRoundRectRgn").size() + calls_of("CreateRectRgn").size(), 2u);
    EXPECT_EQ(calls_of("DeleteObject rgn").size(), 2u);
    EXPECT_EQ(live_objects().find("rgn"), std::string::npos) << live_objects();
    // The whole-face region is deleted last in the redraw's log.
    EXPECT_EQ(lines.back().rfind("DeleteObject rgn", 0), 0u) << "the whole-face region, last before present";
}

}  // namespace
}  // namespace glass_test
