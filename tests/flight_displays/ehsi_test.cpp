// The electronic HSI through the stand-in host as the real host drives it,
// read back from the GDI call log and from the canvas image the host holds.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/gdi_testing.h"
#include "tests/flight_displays/hsi_fixture.h"
#include "tests/support/case_printing.h"

namespace glass_test {
namespace {

using gauge_test::description_of;
using gauge_test::PrintTo;

// Quiet NaN and infinity feed the pacing and readout cases, which check how the HSI turns
// non-finite doubles into whole numbers.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// --- Redraw pacing -----------------------------------------------------------

struct PacingCase {
    // The test's name suffix, taken by description_of.
    std::string description;
    // The value written to tok_tick_counter before the single update.
    double tick;
    bool redraws;
};

// As the cases set it out, the face redraws when the tick, truncated to a whole number, leaves 0
// modulo 3. So -3 redraws because -3 % 3 is 0, NaN counts as 0, and 4 and 5 do not redraw.
std::vector<PacingCase> pacing_cases() {
    return {
        {"Zero", 0, true},
        {"Three", 3, true},
        {"Six", 6, true},
        {"MinusThree", -3, true},
        {"NanTruncatesToZero", nan, true},
        {"One", 1, false},
        {"Two", 2, false},
        {"Four", 4, false},
        {"Five", 5, false},
        // Held at INT32_MAX, which leaves 1 modulo 3.
        {"BeyondInt32", 1e300, false},
    };
}

class HsiPacing : public HsiTest, public ::testing::WithParamInterface<PacingCase> {};

// Each case runs one update at its tick after startup and checks both effects of a redraw: the
// black clear in the log and the canvas flag.
TEST_P(HsiPacing, RedrawsOnMultiplesOfThree) {
    start_hsi();
    // The flag is raised before the update so that a redraw's clearing of it can be seen. Without
    // it the flag would read clear in the non-redrawing cases too, and their check would fail.
    canvas().image_flags |= IMAGE_ON_SCREEN;
    // Logging restarts after startup so that redrew() sees only this update's Rectangle, and not
    // one from loading and starting.
    start_logging();
    update_at(GetParam().tick);
    EXPECT_EQ(redrew(), GetParam().redraws);
    // A redraw hands the picture over by clearing bit 31; other ticks leave it.
    EXPECT_EQ((canvas().image_flags & IMAGE_ON_SCREEN) == 0, GetParam().redraws);
    // Element 1, the tick icon in the fixture's pre-order, shows picture 0 whichever tick is
    // given.
    EXPECT_EQ(gauge->state(gauge->element(1)).picture, 0);
}

// description_of names each instance after the case's description field.
INSTANTIATE_TEST_SUITE_P(Ticks, HsiPacing, ::testing::ValuesIn(pacing_cases()), description_of<PacingCase>);

// --- Display mode -------------------------------------------------------------

TEST_F(HsiTest, ClickFlipsModeAndTheModeOutlivesKillAndInstall) {
    start_hsi();
    redraw();
    // start_hsi began the log before loading, so this covers startup and the first redraw, with no
    // Polygon in either.
    EXPECT_TRUE(calls_of("Polygon").empty()) << "the library starts in Arc: the marker is an outline";
    // The click lands on the mode area at (130, 151). The host reports whether a callback ran and
    // what it returned.
    const host::ClickResult result = click(mode_click_x, mode_click_y);
    ASSERT_TRUE(result.called);
    EXPECT_EQ(result.callback_result, 0);
    // Each redraw is logged on its own, so one Polygon means this redraw alone filled the marker.
    start_logging();
    redraw();
    EXPECT_EQ(calls_of("Polygon").size(), 1u) << "FullRose fills the marker";

    // The mode is read again after a kill and a fresh start, so it must be held somewhere that
    // both calls leave alone.
    gauge->kill();
    gauge->start();
    start_logging();
    redraw();
    EXPECT_EQ(calls_of("Polygon").size(), 1u) << "still FullRose after kill and install";

    // A second click at the same point flips the mode back.
    click(mode_click_x, mode_click_y);
    start_logging();
    redraw();
    EXPECT_TRUE(calls_of("Polygon").empty()) << "two clicks restore Arc";
}

// --- Readouts -------------------------------------------------------------------

struct ReadoutCase {
    std::string description;
    double heading;
    // The three characters expected in the heading readout's ExtTextOutA call.
    std::string shown;
};

// The heading is rounded to the nearest whole degree and drawn as three characters: 359.6 gives
// 360, and -0.6 gives -1, padded to "-01". Infinity is held at 2147483647, of which the first
// three characters "214" are drawn.
std::vector<ReadoutCase> readout_cases() {
    return {
        {"RoundsUpTo360", 359.6, "360"},
        {"RoundsDownToZero", 0.4, "000"},
        {"NegativeShowsSignAndTwoDigits", -0.6, "-01"},
        {"NanShowsZero", nan, "000"},
        {"PlusInfinityHeldAtInt32Max", inf, "214"},
        {"MinusInfinityHeldAtInt32Min", -inf, "-21"},
    };
}

class HsiHeadingReadout : public HsiTest, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(HsiHeadingReadout, DrawsThreeCharacters) {
    start_hsi();
    // The heading readout is checked in FullRose mode.
    full_rose();
    set(tok_heading, GetParam().heading);
    redraw();
    // The first ExtTextOutA of the redraw is the heading readout.
    const std::vector<std::string> texts = calls_of("ExtTextOutA");
    ASSERT_FALSE(texts.empty());
    // The arguments match ExtTextOutA's order: x 15, y 21, no options, no clipping rectangle, the
    // text, a count of 3, and no spacing array.
    EXPECT_NE(texts.front().find(" 15 21 0 null \"" + GetParam().shown + "\" 3 null"), std::string::npos)
        << texts.front();
    EXPECT_TRUE(gdi_testing::faults().empty());
}

INSTANTIATE_TEST_SUITE_P(Headings, HsiHeadingReadout, ::testing::ValuesIn(readout_cases()),
                         description_of<ReadoutCase>);

TEST_F(HsiTest, CourseReadoutIsYellowAtTheRight) {
    start_hsi();
    set(tok_nav1_obs, 45.0);
    redraw();
    const std::vector<std::string> lines = calls();
    // An OBS of 45 is drawn as "045" at x 137, the right-hand readout, in the default Arc mode.
    const std::size_t course = find_call(lines, "ExtTextOutA dc 137 21 0 null \"045\" 3 null");
    ASSERT_NE(course, std::string::npos);
    // dc_state reads the state the calls before the readout left. 0x00FFFF as a COLORREF
    // (0x00BBGGRR) is full red and green, which is yellow.
    EXPECT_NE(dc_state(lines, course).text_colour.find("0x00FFFF"), std::string::npos);
}

// --- Selected-heading marker ----------------------------------------------------

struct MarkerCase {
    std::string description;
    bool full_rose;
    double selected, heading;
    // The number of entries also sets how many log lines after the red pen are compared.
    std::vector<std::string> drawn;  // log texts, in order
};

std::vector<MarkerCase> marker_cases() {
    return {
        // -340 + 360: 20 degrees right of the top.
        {"RoseWrapsNegativeDifference", true, 10, 350, {"Polygon dc (97,18),(101,15),(95,13) 3"}},
        // Tip one pixel outside the card radius.
        {"RoseAtTheTop", true, 123, 123, {"Polygon dc (76,15),(78,10),(74,10) 3"}},
        {"ArcOutlineOfThreeLines", false, 123, 123,
         {"MoveToEx dc 76 25 null", "LineTo dc 80 18", "MoveToEx dc 80 18 null", "LineTo dc 72 18",
          "MoveToEx dc 72 18 null", "LineTo dc 76 25"}},
    };
}

class HsiMarker : public HsiTest, public ::testing::WithParamInterface<MarkerCase> {};

// The marker is found by the red pen selected before it. The lines that follow are compared in
// order, up to as many as the case lists.
TEST_P(HsiMarker, PointsAtTheSelectedHeading) {
    start_hsi();
    if (GetParam().full_rose) full_rose();
    set(tok_selected_heading, GetParam().selected);
    set(tok_heading, GetParam().heading);
    redraw();
    const std::vector<std::string> lines = calls();
    // 0x0000FF as a COLORREF is pure red.
    const std::size_t red_pen = find_call(lines, "SelectObject dc pen(0x0000FF)");
    ASSERT_NE(red_pen, std::string::npos);
    std::vector<std::string> drawn;
    // Lines that start with SelectObject are passed over, and every other line is cut before " ->
    // " so its result is dropped. The loop stops once enough lines are gathered or the log runs
    // out.
    for (std::size_t k = red_pen + 1; drawn.size() < GetParam().drawn.size() && k < lines.size(); ++k)
        if (lines[k].rfind("SelectObject", 0) != 0) drawn.push_back(lines[k].substr(0, lines[k].find(" -> ")));
    EXPECT_EQ(drawn, GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Modes, HsiMarker, ::testing::ValuesIn(marker_cases()), description_of<MarkerCase>);

// --- Compass card ----------------------------------------------------------------

TEST_F(HsiTest, RoseLabelsAtHeadingZero) {
    start_hsi();
    set_int(tok_nav1_flags, 8);  // NAV1 flagged: no DME texts
    full_rose();
    redraw();
    // Each label is matched by its position, options, clip, text and count. "9" sits 45 pixels
    // right of the centre at x 76, and "27" sits 45 pixels left of it.
    for (const char* label : {"76 34 0 null \"0\" 1", "121 79 0 null \"9\" 1", "76 124 0 null \"18\" 2",
                              "31 79 0 null \"27\" 2", "98 40 0 null \"3\" 1"})
        EXPECT_TRUE(logged(std::string("ExtTextOutA dc ") + label)) << label;
    // With DME texts suppressed by the flag, only the heading and course readouts and the twelve
    // rose labels remain.
    EXPECT_EQ(calls_of("ExtTextOutA").size(), 14u) << "two readouts and twelve labels";
}

struct TickCase {
    std::string description;
    double heading;
    // Both ends, split by '|', are matched as prefixes of the two lines after the white pen.
    std::string first_tick;  // inner end, then outer end
};

std::vector<TickCase> tick_cases() {
    return {
        // f = 5: the first tick at 5 degrees is short, (5, 60) outer, (4, 58) inner.
        {"HeadingZeroFirstShortAtFive", 0, "MoveToEx dc 80 18|LineTo dc 81 16"},
        // f = 3: display angle 3 is heading 10, long: (3, 60) outer, (2, 54) inner.
        {"HeadingSevenFirstLongAtThree", 7, "MoveToEx dc 78 22|LineTo dc 79 16"},
        // f = 7: display angle 7 is heading 0, yet short: the rule for
        // negative headings does not make tens long.
        {"HeadingMinusSevenShortAtHeadingZero", -7, "MoveToEx dc 82 18|LineTo dc 83 16"},
    };
}

class HsiTicks : public HsiTest, public ::testing::WithParamInterface<TickCase> {};

// The ticks are drawn right after the white pen is selected, one MoveToEx and one LineTo each. The
// next SelectObject ends the run.
TEST_P(HsiTicks, FirstTickKindAndSeventyTwoTicks) {
    start_hsi();
    full_rose();
    set(tok_heading, GetParam().heading);
    redraw();
    const std::vector<std::string> lines = calls();
    // 0xE7E7E7 is the near-white pen that draws the ticks.
    const std::size_t white = find_call(lines, "SelectObject dc pen(0xE7E7E7)");
    ASSERT_NE(white, std::string::npos);
    const std::string expected = GetParam().first_tick;
    const std::string first_end = expected.substr(0, expected.find('|'));
    const std::string second_end = expected.substr(expected.find('|') + 1);
    // A find of 0 means the line starts with the expected call and coordinates. Whatever follows,
    // such as the result, is ignored.
    EXPECT_EQ(lines.at(white + 1).find(first_end), 0u) << lines.at(white + 1);
    EXPECT_EQ(lines.at(white + 2).find(second_end), 0u) << lines.at(white + 2);
    // The search starts past the white pen's own line, so it finds the selection that ends the
    // ticks.
    const std::size_t next = find_call(lines, "SelectObject", white + 1);
    ASSERT_NE(next, std::string::npos);
    // 144 lines between the two selections means exactly 72 ticks, one every 5 degrees.
    EXPECT_EQ(next - white - 1, 72u * 2) << "72 ticks of one MoveToEx and one LineTo, then the pointers";
}

INSTANTIATE_TEST_SUITE_P(Headings, HsiTicks, ::testing::ValuesIn(tick_cases()), description_of<TickCase>);

// --- Device-context state the pointer steps start from ------------------------------

struct StateCase {
    std::string description;
    bool full_rose;
    const char* brush;  // at draw_adf_pointer
    // Matched as substrings, so "(0x000000)" also matches a brush logged as brush(0x000000).
    const char* font;   // at draw_adf_pointer
};

class HsiStepState : public HsiTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(HsiStepState, PointerStepsFindTheStatePromised) {
    start_hsi();
    if (GetParam().full_rose) full_rose();
    // Logging restarts after the FullRose click, so the log and the indexes computed below cover
    // this redraw alone.
    start_logging();
    redraw();
    const std::vector<std::string> lines = calls();
    // draw_adf_pointer starts after the 72 ticks under the white pen.
    const std::size_t white = find_call(lines, "SelectObject dc pen(0xE7E7E7)");
    ASSERT_NE(white, std::string::npos);
    // The line just past the 72 MoveToEx/LineTo pairs is the first call of the pointer step. The
    // state checked is what everything before it left.
    const std::size_t adf_pointer = white + 1 + 72 * 2;
    const DcState at_adf = dc_state(lines, adf_pointer);
    EXPECT_NE(at_adf.pen.find("0xE7E7E7"), std::string::npos) << at_adf.pen;
    EXPECT_NE(at_adf.brush.find(GetParam().brush), std::string::npos) << at_adf.brush;
    EXPECT_NE(at_adf.font.find(GetParam().font), std::string::npos) << at_adf.font;
    EXPECT_EQ(at_adf.text_align, "30");
    EXPECT_EQ(at_adf.text_colour, "0xE7E7E7");
    EXPECT_EQ(at_adf.bk_mode, "1");

    // draw_dme_readouts starts after the course readout's state, whose last
    // call sets the background colour.
    std::size_t dme_readouts = lines.size();
    while (dme_readouts > 0 && lines[dme_readouts - 1].rfind("SetBkColor", 0) != 0) --dme_readouts;
    // Zero would mean no SetBkColor was logged at all.
    ASSERT_GT(dme_readouts, 0u);
    const DcState at_dme = dc_state(lines, dme_readouts);
    EXPECT_NE(at_dme.font.find("(Arial,17)"), std::string::npos) << at_dme.font;
    EXPECT_EQ(at_dme.text_colour, "0xE7E7E7");
    EXPECT_EQ(at_dme.bk_mode, "2");
    EXPECT_EQ(at_dme.bk_colour, "0x000000");
    EXPECT_EQ(at_dme.text_align, "30");
    EXPECT_NE(at_dme.pen.find("0x42FF42"), std::string::npos) << at_dme.pen;
}

// The two modes differ only in what the pointer step inherits: FullRose leaves the dark blue brush
// and the 12-point font, while Arc leaves a black brush and the 17-point font.
INSTANTIATE_TEST_SUITE_P(Modes, HsiStepState,
                         ::testing::Values(StateCase{"FullRose", true, "0x000084", "(Arial,12)"},
                                           StateCase{"Arc", false, "(0x000000)", "(Arial,17)"}),
                         description_of<StateCase>);

// --- Geometry from the canvas size ------------------------------------------------------

TEST_F(HsiTest, CanvasOf200By100GivesFonts11And8) {
    // A 200 by 100 display size for picture 0x2000 scales the fonts. Logging began before the
    // load, so initialize's CreateFontA calls are in the log.
    start_hsi({.format = HOST_IMAGE_8BPP, .row_padding = 0, .display_sizes = {{0x2000, {200, 100}}}});
    const std::vector<std::string> fonts = calls();
    EXPECT_TRUE(logged("CreateFontA 11 0 0 0 400 0 0 0 1 0 0 2 34 \"Arial\"")) << "truncated 11.43";
    EXPECT_TRUE(logged("CreateFontA 8 0 0 0 400 0 0 0 1 0 0 2 34 \"Arial\"")) << "rounded 8.0";
}

TEST_F(HsiTest, RoseAircraftSymbolIsGreenAtItsWingTip) {
    start_hsi();
    full_rose();
    redraw();
    // Palette indexes are read straight from the 8-bit canvas image the host holds.
    EXPECT_EQ(index_at(71, 76), 107) << "green, palette entry 107";
    EXPECT_EQ(index_at(0, 0), 0) << "cleared to black";
}

// --- Initialize and kill -------------------------------------------------------------------

TEST_F(HsiTest, InitializeMakesObjectsThenSurfaceAndKillUndoesThemInOrder) {
    // Empty image options are set by hand here, in place of start_hsi, so that install and
    // initialize can be run and logged as separate steps.
    host.set_image_options({});
    start_logging();
    load("QZV_brimat.ehsi");
    gauge->install();
    // The service calls made by load and install are dropped, so only initialize's are compared.
    host.clear_service_calls();
    gauge->initialize();
    EXPECT_EQ(service_names(), (std::vector<std::string>{"element_list_initialize"}));
    std::vector<std::string> made;
    // Only each call's name is kept, so the order of creation is compared without handles or
    // arguments.
    for (const std::string& line : calls()) made.push_back(line.substr(0, line.find(' ')));
    // The fonts, pens and brushes come first, then the memory DC with its colours, then the DIB
    // section, which is queried and selected into the DC before the mapping mode is set.
    const std::vector<std::string> expected_made = {
        "CreateFontA", "CreateFontA", "CreatePen", "CreatePen", "CreatePen", "CreatePen", "CreatePen", "CreatePen",
        "CreatePen", "CreateSolidBrush", "CreateSolidBrush", "CreateSolidBrush", "CreateCompatibleDC", "SetTextColor",
        "SetBkColor", "CreateDIBSection", "GetObjectA", "SelectObject", "SetMapMode"};
    EXPECT_EQ(made, expected_made);

    // A redraw runs before kill so that kill has to restore a DC in which the gauge's objects are
    // selected.
    redraw();
    start_logging();
    host.clear_service_calls();
    gauge->kill();
    std::vector<std::string> deleted;
    // 13 is the length of "DeleteObject " with its space. The slice keeps the object's name up to
    // " -> ", for example "pen(0x0000FF)".
    for (const std::string& line : calls_of("DeleteObject")) deleted.push_back(line.substr(13, line.find(" -> ") - 13));
    EXPECT_EQ(deleted, (std::vector<std::string>{
                           "font(Arial,17)", "font(Arial,12)", "pen(0xE7E7E7)", "pen(0x42FF42)", "pen(0x0000FF)",
                           "pen(0x949494)", "pen(0x00FFFF)", "pen(0xF7CEAD)", "pen(0x000000)", "brush(0x00FFFF)",
                           "brush(0x000084)", "brush(0x000000)", "bitmap(152x152x8)"}));
    EXPECT_TRUE(logged("SelectObject dc SYSTEM_FONT")) << "the large font was its own remembered predecessor";
    // The device context goes last, after every object it held has been deleted.
    EXPECT_EQ(calls().back().rfind("DeleteDC dc", 0), 0u);
    EXPECT_EQ(service_names(), (std::vector<std::string>{"mouse_list_unregister", "element_list_kill"}));
    // No GDI object made by the gauge outlives kill.
    EXPECT_TRUE(gdi_testing::live_objects().empty());
    EXPECT_TRUE(gdi_testing::faults().empty());
}

TEST_F(HsiTest, InstallRegistersTheFifteenRecordsInTableOrder) {
    host.set_image_options({});
    load("QZV_brimat.ehsi");
    gauge->install();
    // The order is that of the variable table, as initialize_var was called for each token.
    EXPECT_EQ(host.tokens_of(host::Service::initialize_var),
              (std::vector<GAUGE_TOKEN>{tok_heading, tok_selected_heading, tok_nav2_radial, tok_nav1_obs,
                                        tok_nav1_cdi, tok_adf_bearing, tok_nav1_glideslope, tok_adf_signal,
                                        tok_nav2_flags, tok_nav1_flags, tok_nav1_gs_flag, tok_dme1_distance,
                                        tok_dme1_speed, tok_nav1_to_from, tok_marker_beacon}));
}

// Until a redraw, the canvas shows its loaded artwork. Tick 1 does not redraw, and tick 0 clears
// to black.
TEST_F(HsiTest, CanvasShowsItsArtworkUntilTheFirstRedraw) {
    start_hsi();
    EXPECT_EQ(index_at(76, 76), 11) << "the nearly black artwork";
    update_at(1);
    EXPECT_EQ(index_at(76, 76), 11);
    redraw();
    EXPECT_EQ(index_at(76, 76), 0);
}

}  // namespace
}  // namespace glass_test

namespace glass_test {
namespace {

// The HSI in FullRose at a heading, plotted by a host of the given image
// format: the plotted picture's pixels, row by row.
std::vector<std::uint32_t> plotted_face(std::int32_t format) {
    // A host of its own, outside the fixture, so two image formats can be plotted in one test.
    host::Host host;
    host.set_image_options({.format = format, .row_padding = 0, .display_sizes = {}});
    host::Gauge& gauge = host.load(gauge_test::gauge_path("QZV_brimat.ehsi"));
    gauge.start();
    // The click puts the gauge in FullRose before the values are set.
    gauge.click(mode_click_x, mode_click_y);
    host.state().set(tok_heading, 33.0);
    host.state().set(tok_selected_heading, 80.0);
    host.state().set(tok_nav1_obs, 120.0);
    host.update(3);
    gauge.draw();
    std::vector<std::uint32_t> pixels;
    // The pixels are read through the host's pixel accessor, so both formats are compared as the
    // same 32-bit values.
    for (int y = 0; y < gauge.height(); ++y)
        for (int x = 0; x < gauge.width(); ++x) pixels.push_back(gauge.pixel(x, y));
    return pixels;
}

TEST(HsiImageDepths, EightAndSixteenBitPlotsAreIdentical) {
    const std::vector<std::uint32_t> eight = plotted_face(HOST_IMAGE_8BPP);
    const std::vector<std::uint32_t> sixteen = plotted_face(host::host_image_16bpp);
    // The face is 152 by 152 pixels.
    ASSERT_EQ(eight.size(), 152u * 152u);
    EXPECT_EQ(eight, sixteen);
}

}  // namespace
}  // namespace glass_test
