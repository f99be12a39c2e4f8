// The glass displays' drawing surface: its depth by the host's image
// format, the copy into the canvas at either depth and any row layout, the
// deletion rule, the icon-canvas configuration, and the surface's sound
// course where the host's image, the heap or GDI fail it.
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "flight_displays/draw_surface.h"
#include "platform/gdi_testing.h"
#include "platform/local_memory_testing.h"
#include "tests/flight_displays/hsi_fixture.h"
#include "tests/support/case_printing.h"

namespace glass_test {
namespace {

using gauge_test::description_of;
using gauge_test::PrintTo;

// --- Depth ------------------------------------------------------------------------

struct FormatCase {
    // Used as the test-name suffix through description_of, so each value must be a distinct valid
    // identifier.
    std::string description;
    std::int32_t format;
    // Matched as a substring of live_objects(); the last factor is the bits per pixel, so an 8
    // means an 8-bit surface and a 16 a 16-bit one.
    const char* dib;  // the DIB section as the log names it
};

class SurfaceDepth : public HsiTest, public ::testing::WithParamInterface<FormatCase> {};

// Format 1 is the only value that gives 8 bits; zero, two and seven all give 16, so any value
// other than 1 takes the 16-bit branch.
TEST_P(SurfaceDepth, FormatOneIsEightBitsEveryOtherSixteen) {
    // No display sizes, so the canvas keeps the fixture's 152 by 152 and the DIB's size shows only
    // the depth.
    start_hsi({.format = GetParam().format, .row_padding = 0, .display_sizes = {}});
    EXPECT_NE(live_objects().find(GetParam().dib), std::string::npos) << live_objects();
}

INSTANTIATE_TEST_SUITE_P(Formats, SurfaceDepth,
                         ::testing::Values(FormatCase{"One", 1, "bitmap(152x152x8)"},
                                           FormatCase{"Zero", 0, "bitmap(152x152x16)"},
                                           FormatCase{"Two", 2, "bitmap(152x152x16)"},
                                           FormatCase{"Seven", 7, "bitmap(152x152x16)"}),
                         description_of<FormatCase>);

// The 16-bit copy sets bit 15 on every pixel it writes; the full scan proves no pixel, not even
// black, is left with it clear.
TEST_F(HsiTest, SixteenBitPresentSetsBit15OnEveryPixel) {
    start_hsi({.format = host::host_image_16bpp, .row_padding = 0, .display_sizes = {}});
    full_rose();
    redraw();
    EXPECT_EQ(pixel16_at(0, 0), 0x8000) << "black 0x0000 arrives as 0x8000";
    // Green 66, 255, 66 in 5-5-5 is 0x03E8 | 0x1F << 5.
    EXPECT_EQ(pixel16_at(71, 76), 0x8000 | 8 << 10 | 31 << 5 | 8);
    for (int y = 0; y < 152; ++y)
        for (int x = 0; x < 152; ++x) ASSERT_NE(pixel16_at(x, y) & 0x8000, 0) << x << "," << y;
}

// A 151-pixel width with 5 bytes of row padding makes the canvas's pitch differ from the surface's
// width, so the copy must step each row by the canvas's pitch and not by the width.
TEST_F(HsiTest, OddWidthWithRowPaddingLandsEachRowAtTheImagesPitch) {
    start_hsi({.format = HOST_IMAGE_8BPP, .row_padding = 5, .display_sizes = {{0x2000, {151, 152}}}});
    // 152 + 5 = 157 bytes per row; this is the pitch the copy must honour.
    ASSERT_EQ(canvas_image().row_pitch, 152 + 5);
    full_rose();
    redraw();
    // cx = 75: the wings span x 69..81 at row 76, the fin x 75 from row 70 to 88.
    for (int x = 69; x < 81; ++x) EXPECT_EQ(index_at(x, 76), 107) << x;
    for (int y = 70; y < 88; ++y) EXPECT_EQ(index_at(75, y), 107) << y;
    EXPECT_EQ(index_at(82, 76), 0);
    // Row 0 on top: the green heading readout sits in the top rows.
    bool green_on_top = false;
    // Green in rows 0 to 29 shows the surface is top-down; a bottom-up copy would put the readout
    // in the last rows.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) green_on_top |= index_at(x, y) == 107;
    EXPECT_TRUE(green_on_top);
    // Bytes 151 to 156 lie past the 151 drawn pixels, up to the 157-byte pitch; all must stay 0 in
    // every row.
    for (int y = 0; y < 152; ++y)
        for (int pad = 151; pad < 157; ++pad) ASSERT_EQ(index_at(pad, y), 0) << "padding at row " << y;
}

// The height's sign only gives the row order, so the byte count uses its magnitude; a zero width
// or height, or a product above the int32 range, returns false.
TEST(DibByteSize, CountsRowsOfEitherOrderAndRefusesWhatInt32CannotHold) {
    std::int32_t bytes = -1;
    EXPECT_TRUE(dib_byte_size(152, -152, bytes));
    EXPECT_EQ(bytes, 152 * 152);
    EXPECT_TRUE(dib_byte_size(304, 152, bytes));
    EXPECT_EQ(bytes, 304 * 152);
    // 46340 × 46340 = 2147395600 still fits below 2147483647; 46341 × 46341 = 2147488281 does not.
    EXPECT_TRUE(dib_byte_size(46340, -46340, bytes));
    EXPECT_FALSE(dib_byte_size(46341, -46341, bytes)) << "2147488281 bytes";
    EXPECT_FALSE(dib_byte_size(std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(), bytes));
    EXPECT_FALSE(dib_byte_size(0, 152, bytes));
    EXPECT_FALSE(dib_byte_size(152, 0, bytes));
}

// --- Faults the surface mends ---------------------------------------------------------

TEST_F(HsiTest, GrownCanvasReceivesOnlyWhatTheSurfaceHolds) {
    // The canvas grows to 200 by 180 after the 152-pixel surface was made, so only the surface's
    // own area is copied and the rest keeps the host's fill of 11.
    start_hsi();
    full_rose();
    gauge->resize_image(canvas(), 0, 200, 180);
    redraw();
    EXPECT_EQ(index_at(71, 76), 107);
    EXPECT_EQ(index_at(160, 10), 11) << "beyond the surface the host's picture stays";
    EXPECT_EQ(index_at(10, 170), 11);
    EXPECT_TRUE(gdi_testing::faults().empty());
}

TEST_F(HsiTest, ShrunkCanvasReceivesItsOwnSize) {
    start_hsi();
    full_rose();
    // A 100 by 80 canvas takes a clipped copy; the surface's 152-pixel extent must not write past
    // the smaller image.
    gauge->resize_image(canvas(), 0, 100, 80);
    redraw();
    EXPECT_EQ(index_at(71, 76), 107);
    EXPECT_EQ(index_at(0, 0), 0);
}

TEST_F(HsiTest, CanvasOfAnotherDepthSinceInitializeIsLeftAsItIs) {
    start_hsi();
    // The surface was made 8-bit at initialize; once the canvas turns 16-bit, the copy is skipped
    // rather than writing 8-bit rows into it.
    gauge->reformat_image(canvas(), 0, host::host_image_16bpp);
    redraw();
    EXPECT_EQ(pixel16_at(76, 76), 1 << 10 | 1 << 5 | 1) << "the artwork's 8, 8, 8 in 5-5-5, untouched";
    EXPECT_TRUE(redrew()) << "the gauge goes on drawing";
}

TEST_F(HsiTest, NoHeapBlockMeansNoDibAndNothingPresented) {
    // With the heap block refused, no DIB section is made, yet redraws and kill still run without
    // GDI faults or leaked objects.
    platform_testing::fail_next_local_alloc();
    start_hsi();
    EXPECT_TRUE(calls_of("CreateDIBSection").empty());
    redraw();
    EXPECT_TRUE(redrew()) << "the gauge goes on";
    EXPECT_EQ(index_at(76, 76), 11) << "nothing presented";
    gauge->kill();
    EXPECT_TRUE(gdi_testing::live_objects().empty()) << live_objects();
    EXPECT_TRUE(gdi_testing::faults().empty());
}

TEST_F(HsiTest, NoDibSectionMeansNoPixelsAndNothingPresented) {
    gdi_testing::fail_next_dib_section();
    start_hsi();
    redraw();
    EXPECT_EQ(index_at(76, 76), 11);
    gauge->kill();
    EXPECT_TRUE(gdi_testing::live_objects().empty()) << live_objects();
}

TEST_F(HsiTest, CanvasWithoutPixelsAtInitializeMakesNoSurface) {
    // A 0 by 0 canvas at initialize means no surface and no GDI calls at all, whether at
    // initialize, redraw or kill.
    start_hsi({.format = HOST_IMAGE_8BPP, .row_padding = 0, .display_sizes = {{0x2000, {0, 0}}}});
    EXPECT_TRUE(calls().empty()) << calls().front();
    redraw();
    EXPECT_TRUE(calls().empty()) << "redraws draw nothing";
    gauge->kill();
    EXPECT_TRUE(calls().empty());
}

TEST_F(HsiTest, KillTwiceFreesOnce) {
    start_hsi();
    redraw();
    gauge->kill();
    // Logging restarts after the first kill, so an empty log proves the second kill deletes
    // nothing a second time.
    start_logging();
    gauge->kill();
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(gdi_testing::faults().empty());
}

// Two panel lines of the HSI: each appearance installs and initializes, both
// plot the one canvas, and only the last kill frees the surface.
TEST_F(HsiTest, TwoAppearancesShareOneSurfaceUntilTheLastKill) {
    // start() runs again for the second appearance, and that appearance reuses the first one's
    // device context and DIB instead of making new ones.
    start_hsi();
    gauge->start();
    ASSERT_EQ(gauge->appearances(), 2);
    EXPECT_EQ(calls_of("CreateCompatibleDC").size(), 1u) << "the second appearance uses the first one's surface";
    redraw();
    gauge->draw();
    const std::uint32_t face = gauge->pixel(76, 76);
    start_logging();
    // The first kill leaves one appearance, so the log must stay empty: nothing is deleted while
    // the surface is still in use.
    gauge->kill();
    EXPECT_TRUE(calls().empty()) << "one appearance still shows the face: " << calls().front();
    // After that kill the remaining appearance still plots the same face pixel and still issues
    // Rectangle calls.
    update_at(3);
    gauge->draw();
    EXPECT_EQ(gauge->pixel(76, 76), face) << "the remaining appearance plots the same face";
    EXPECT_FALSE(calls_of("Rectangle").empty()) << "the remaining appearance still redraws";
    // The last kill deletes the DC exactly once and leaves no GDI object alive.
    gauge->kill();
    EXPECT_EQ(calls_of("DeleteDC").size(), 1u);
    EXPECT_TRUE(gdi_testing::live_objects().empty()) << live_objects();
    EXPECT_TRUE(gdi_testing::faults().empty());
}

// --- The icon-canvas configuration -------------------------------------------------------

class IconCanvas : public HsiTest {
protected:
    // Row padding 3 makes each picture's pitch wider than its 152 pixels, so the comparisons below
    // have to step by row_pitch.
    void start_icon_canvas(std::int32_t format) {
        host.set_image_options({.format = format, .row_padding = 3, .display_sizes = {}});
        start_logging();
        load_path(ICON_CANVAS_GAUGE);
        start();
    }
    // Element 1 is the canvas; k picks one of its two pictures.
    const HostImage& picture(int k) const { return *gauge->image(gauge->element(1), k); }
};

TEST_F(IconCanvas, BothPicturesReceiveEveryDrawingAtEitherDepth) {
    // Each pass loads, kills and unloads its own instance, so the 16-bit pass starts fresh and
    // does not reuse the 8-bit surface.
    for (std::int32_t format : {HOST_IMAGE_8BPP, host::host_image_16bpp}) {
        start_icon_canvas(format);
        gauge->update();
        // 152 pixels × bytes per pixel is the drawn part of a row; the padding bytes are left out
        // of the comparison.
        const int bytes = format == HOST_IMAGE_8BPP ? 1 : 2;
        for (int y = 0; y < 152; ++y)
            ASSERT_EQ(std::memcmp(picture(0).pixels + y * picture(0).row_pitch,
                                  picture(1).pixels + y * picture(1).row_pitch, 152 * bytes), 0)
                << "row " << y;
        gauge->kill();
        host.unload(*gauge);
    }
}

TEST_F(IconCanvas, ClearsToByteTenAndWhiteReachesSixteenBitsWhole) {
    start_icon_canvas(host::host_image_16bpp);
    gauge->update();
    const std::uint8_t* row = picture(0).pixels + 120 * picture(0).row_pitch;
    // The bytes are read low first; white 0x7FFF with bit 15 set gives 0xFFFF.
    EXPECT_EQ(row[0] | row[1] << 8, 0xFFFF) << "white 0x7FFF with bit 15 set";
    // Byte 0x0A in both bytes gives 0x0A0A, and bit 15 makes it 0x8A0A, so the clear byte goes
    // through the 16-bit copy unchanged apart from that bit.
    EXPECT_EQ(row[2 * 150] | row[2 * 150 + 1] << 8, 0x8A0A) << "the clear byte 0x0A in both bytes";
}

TEST_F(IconCanvas, FixedPitchFontAndDeletionToStockNullObjects) {
    start_icon_canvas(HOST_IMAGE_8BPP);
    // Arguments follow CreateFontA's order: height 12, weight 400, charset 1, quality 2, and 33
    // for pitch and family, which is FIXED_PITCH (1) ORed with FF_SWISS (32).
    EXPECT_TRUE(logged("CreateFontA 12 0 0 0 400 0 0 0 1 0 0 2 33 \"Arial\""));
    gauge->update();
    start_logging();
    gauge->kill();
    const std::vector<std::string> lines = calls();
    // The stock NULL_PEN must be selected before the pen is deleted, so that the pen is not
    // selected into the DC when it goes.
    const std::size_t null_pen = find_call(lines, "SelectObject dc NULL_PEN");
    ASSERT_NE(null_pen, std::string::npos);
    EXPECT_LT(null_pen, find_call(lines, "DeleteObject pen"));
    EXPECT_TRUE(logged("SelectObject dc NULL_BRUSH"));
    EXPECT_TRUE(gdi_testing::live_objects().empty()) << live_objects();
    EXPECT_TRUE(gdi_testing::faults().empty());
}

}  // namespace
}  // namespace glass_test
