// The GDI stand-in's drawing: pixel probes per primitive in 8-bit and
// 16-bit DIB sections of either row order, the colour match, text
// placement and font heights, clipping, and coordinates at the int32
// extremes.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi_testing.h"
#include "platform/win32_subset.h"
#include "tests/support/case_printing.h"

namespace {

using gauge_test::PrintTo;

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);

struct Layout {
    std::string description;
    // bits is 8 or 16 per pixel; top_down selects a negative biHeight.
    int bits;
    bool top_down;
};

// A DIB section selected into a memory DC, with a small colour table at 8
// bits; the probes read its memory by Windows' row order.
class GdiDraw : public ::testing::TestWithParam<Layout> {
protected:
    static constexpr int width = 64, height = 48;

    void SetUp() override {
        gdi_testing::clear_faults();
        // The block holds the header followed directly by the colour table, as BITMAPINFO lays
        // them out, so table entries past the first declared one still fall inside the block.
        std::vector<unsigned char> block(sizeof(BITMAPINFOHEADER) + table.size() * sizeof(RGBQUAD));
        auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
        // A negative height asks for top-down rows; biClrUsed stays 0 at 16 bits, where no table
        // is used.
        info->bmiHeader = {.biSize = 40,
                           .biWidth = width,
                           .biHeight = GetParam().top_down ? -height : height,
                           .biPlanes = 1,
                           .biBitCount = static_cast<WORD>(GetParam().bits),
                           .biCompression = BI_RGB,
                           .biClrUsed = GetParam().bits == 8 ? static_cast<DWORD>(table.size()) : 0};
        for (std::size_t i = 0; i < table.size(); ++i)
            info->bmiColors[i] = {.rgbBlue = GetBValue(table[i]), .rgbGreen = GetGValue(table[i]), .rgbRed = GetRValue(table[i])};
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bitmap, nullptr);
        DIBSECTION section;
        // Given the size of a DIBSECTION, GetObjectA fills it and returns that size.
        ASSERT_EQ(GetObjectA(bitmap, sizeof section, &section), int{sizeof section});
        // Rows are read with the section's own stride: 64 bytes at 8 bits and 128 at 16 for this
        // width.
        stride = section.dsBm.bmWidthBytes;
        previous_bitmap = SelectObject(dc, bitmap);
    }

    void TearDown() override {
        // Selecting stock objects back frees every created pen, brush and font from the DC before
        // DeleteObject, and the fault list must stay empty.
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        SelectObject(dc, previous_bitmap);
        for (HGDIOBJ object : made) EXPECT_TRUE(DeleteObject(object));
        EXPECT_TRUE(DeleteObject(bitmap));
        EXPECT_TRUE(DeleteDC(dc));
        EXPECT_EQ(gdi_testing::faults(), std::vector<std::string>{});
    }

    // What a colour of the table is at this depth: its index, or 5-5-5.
    std::uint16_t value(COLORREF colour) const {
        // At 8 bits a pixel holds the colour's table index; a colour missing from the table would
        // give table.size().
        if (GetParam().bits == 8)
            return static_cast<std::uint16_t>(std::find(table.begin(), table.end(), colour) - table.begin());
        // The top 5 bits of each channel: red in bits 10 to 14, green in 5 to 9, blue in 0 to 4;
        // white gives 0x7FFF and red 0x7C00.
        return static_cast<std::uint16_t>((GetRValue(colour) >> 3) << 10 | (GetGValue(colour) >> 3) << 5 |
                                          GetBValue(colour) >> 3);
    }

    std::uint16_t at(int x, int y) const {
        // A bottom-up section stores the last row first, so row y of the image sits at height - 1
        // - y in memory.
        const int row = GetParam().top_down ? y : height - 1 - y;
        const auto* p = static_cast<const unsigned char*>(bits) + row * stride;
        if (GetParam().bits == 8) return p[x];
        std::uint16_t v;
        // memcpy reads the two bytes in native order without an unaligned access.
        std::memcpy(&v, p + 2 * x, 2);
        return v;
    }

    bool is(int x, int y, COLORREF colour) const { return at(x, y) == value(colour); }

    void pen(COLORREF colour, int pen_width = 1) { SelectObject(dc, keep(CreatePen(PS_SOLID, pen_width, colour))); }
    void brush(COLORREF colour) { SelectObject(dc, keep(CreateSolidBrush(colour))); }
    void font(int font_height) {
        SelectObject(dc, keep(CreateFontA(font_height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                          CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial")));
    }
    // Records each created object so that TearDown deletes it.
    HGDIOBJ keep(HGDIOBJ object) {
        made.push_back(object);
        return object;
    }

    // The box of pixels that hold a colour: {left, top, right, bottom}, inclusive.
    std::vector<int> extent(COLORREF colour) const {
        // Starts from an impossible box, so a colour that never appears leaves {64, 48, -1, -1}.
        std::vector<int> box{width, height, -1, -1};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (is(x, y, colour)) box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
        return box;
    }

    void text(int x, int y, UINT align, const char* s) {
        SetTextAlign(dc, align);
        ExtTextOutA(dc, x, y, 0, nullptr, s, static_cast<UINT>(std::strlen(s)), nullptr);
    }

    const std::vector<COLORREF> table{black, white, red, green, RGB(0, 0, 255)};
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous_bitmap = nullptr;
    void* bits = nullptr;
    int stride = 0;
    std::vector<HGDIOBJ> made;
};

INSTANTIATE_TEST_SUITE_P(Layouts, GdiDraw,
                         ::testing::Values(Layout{"Bits8TopDown", 8, true}, Layout{"Bits8BottomUp", 8, false},
                                           Layout{"Bits16TopDown", 16, true}, Layout{"Bits16BottomUp", 16, false}),
                         [](const auto& info) { return info.param.description; });

TEST_P(GdiDraw, NewSectionIsZeroAndWhiteHasBit15Clear) {
    EXPECT_EQ(at(0, 0), 0);
    brush(white);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 0, 0, 2, 2);
    // White is index 1 at 8 bits and 0x7FFF at 16, with bit 15 left clear.
    EXPECT_EQ(at(0, 0), GetParam().bits == 8 ? 1 : 0x7FFF);
}

TEST_P(GdiDraw, LinesLeaveOutTheirEndPixel) {
    pen(white);
    // last_drawn is the final pixel before to, which the line leaves undrawn.
    const struct {
        POINT from, to, last_drawn;
    } lines[] = {
        {{2, 5}, {10, 5}, {9, 5}},      // right
        {{10, 7}, {2, 7}, {3, 7}},      // left
        {{20, 2}, {20, 9}, {20, 8}},    // down
        {{22, 9}, {22, 2}, {22, 3}},    // up
        {{30, 2}, {36, 8}, {35, 7}},    // diagonal
        {{40, 2}, {48, 6}, {46, 5}},    // shallow: one pixel a column
    };
    for (const auto& line : lines) {
        MoveToEx(dc, line.from.x, line.from.y, nullptr);
        LineTo(dc, line.to.x, line.to.y);
        EXPECT_TRUE(is(line.from.x, line.from.y, white)) << line.from.x << "," << line.from.y;
        EXPECT_TRUE(is(line.last_drawn.x, line.last_drawn.y, white)) << line.last_drawn.x << "," << line.last_drawn.y;
        EXPECT_TRUE(is(line.to.x, line.to.y, black)) << line.to.x << "," << line.to.y;
    }
    // The shallow line from (40,2) to (48,6) spans 8 columns with one pixel each and its end left
    // out, so 8 pixels.
    int shallow_pixels = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 40; x < 49; ++x) shallow_pixels += is(x, y, white);
    EXPECT_EQ(shallow_pixels, 8);
}

TEST_P(GdiDraw, WidePenCoversThreePixelsAcross) {
    pen(white, 3);
    MoveToEx(dc, 10, 20, nullptr);
    LineTo(dc, 40, 20);
    // A pen 3 wide centred on row 20 covers rows 19 to 21.
    EXPECT_TRUE(is(25, 19, white) && is(25, 20, white) && is(25, 21, white));
    EXPECT_TRUE(is(25, 18, black) && is(25, 22, black));
}

// Round caps reach half the pen's width past the line's ends and are drawn
// whole, whatever way the line runs.
TEST_P(GdiDraw, WidePenCapsReachHalfItsWidthPastTheEnds) {
    struct Case {
        const char* description;
        COLORREF colour;
        POINT from, to;
        std::vector<int> box;
    };
    // A pen 9 wide reaches 4 pixels past each end and side: Across from x 20 to 40 on row 6 gives
    // 16..44 by 2..10, and Slanting from (30,20) to (50,40) gives 26..54 by 16..44, each within 1.
    const Case cases[] = {
        {"Across", white, {20, 6}, {40, 6}, {16, 2, 44, 10}},
        {"Down", red, {6, 16}, {6, 40}, {2, 12, 10, 44}},
        {"Slanting", green, {30, 20}, {50, 40}, {26, 16, 54, 44}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        pen(c.colour, 9);
        MoveToEx(dc, c.from.x, c.from.y, nullptr);
        LineTo(dc, c.to.x, c.to.y);
        const std::vector<int> box = extent(c.colour);
        for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(box[k], c.box[k], 1) << "side " << k;
    }
}

TEST_P(GdiDraw, RectangleLeavesOutRightAndBottomEdges) {
    pen(white);
    brush(red);
    // The outline covers x 2 to 9 and y 20 to 27, the fill 3 to 8 and 21 to 26, and column 10 and
    // row 28 stay untouched.
    Rectangle(dc, 2, 20, 10, 28);
    EXPECT_TRUE(is(2, 20, white) && is(9, 20, white) && is(9, 27, white) && is(2, 27, white) && is(5, 27, white));
    EXPECT_TRUE(is(3, 21, red) && is(8, 26, red));
    EXPECT_TRUE(is(10, 24, black) && is(5, 28, black));
}

TEST_P(GdiDraw, WithoutPenTheFillIsOnePixelSmaller) {
    SelectObject(dc, GetStockObject(NULL_PEN));
    brush(red);
    // With no pen the fill covers 30 to 38 and 20 to 26, one pixel short of the 39 and 27 an
    // outline would reach.
    Rectangle(dc, 30, 20, 40, 28);
    EXPECT_TRUE(is(30, 20, red) && is(38, 26, red));
    EXPECT_TRUE(is(39, 26, black) && is(38, 27, black));
}

TEST_P(GdiDraw, EllipseInsideItsBox) {
    pen(white);
    brush(red);
    // The ellipse touches 10 and 19 on both axes; the box's corners stay outside it.
    Ellipse(dc, 10, 10, 20, 20);
    EXPECT_TRUE(is(15, 10, white) && is(15, 19, white) && is(10, 15, white) && is(19, 15, white));
    EXPECT_TRUE(is(15, 15, red));
    EXPECT_TRUE(is(20, 15, black) && is(15, 20, black) && is(10, 10, black) && is(19, 19, black));
}

TEST_P(GdiDraw, ArcRunsCounterClockwise) {
    pen(white);
    // From the right to the left: over the top, not under.
    Arc(dc, 4, 4, 44, 44, 44, 24, 4, 24);
    EXPECT_TRUE(is(24, 4, white));
    EXPECT_TRUE(is(24, 43, black));
    EXPECT_EQ(extent(white)[3], 24);
}

TEST_P(GdiDraw, PolygonFillsAndOutlines) {
    pen(white);
    brush(red);
    // The slanting side from (30,10) to (10,30) passes (20,20); (22,22) lies beyond it and (9,20)
    // left of the upright side.
    const POINT triangle[] = {{10, 10}, {30, 10}, {10, 30}};
    Polygon(dc, triangle, 3);
    EXPECT_TRUE(is(10, 10, white) && is(20, 10, white) && is(30, 10, white) && is(20, 20, white) && is(10, 30, white));
    EXPECT_TRUE(is(12, 12, red) && is(15, 20, red));
    EXPECT_TRUE(is(22, 22, black) && is(9, 20, black));
}

TEST_P(GdiDraw, TextAlignment) {
    // A negative height asks for an em of 20 pixels.
    font(-20);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, white);
    // With TA_BASELINE at y 30, the glyph's lowest row is 29.
    text(10, 30, TA_LEFT | TA_BASELINE, "H");
    std::vector<int> box = extent(white);
    EXPECT_GE(box[0], 10);
    EXPECT_LE(box[0], 13);
    EXPECT_EQ(box[3], 29) << "the glyph stands on the baseline";

    SetTextColor(dc, green);
    text(50, 30, TA_RIGHT | TA_BASELINE, "H");
    box = extent(green);
    // With TA_RIGHT the glyph ends left of x 50, within 4 pixels of it.
    EXPECT_LT(box[2], 50);
    EXPECT_GE(box[2], 46);

    SetTextColor(dc, red);
    // The em is 20 pixels, the ascent 18: the glyph's foot is on row 5 + 18 - 1.
    text(32, 5, TA_CENTER | TA_TOP, "H");
    box = extent(red);
    EXPECT_NEAR((box[0] + box[2]) / 2.0, 32, 1.5);
    EXPECT_EQ(box[3], 22);
}

TEST_P(GdiDraw, OpaqueModeFillsTheTextCell) {
    font(-20);
    SetTextColor(dc, white);
    SetBkColor(dc, red);
    // The background mode is opaque until set otherwise, so the cell's corner is filled red.
    text(10, 10, TA_LEFT | TA_TOP, "0");
    EXPECT_TRUE(is(10, 10, red)) << "the cell's corner, outside the glyph";
    SetBkMode(dc, TRANSPARENT);
    text(40, 10, TA_LEFT | TA_TOP, "0");
    EXPECT_TRUE(is(40, 10, black));
}

// The opaque cell is ascent + descent high: the height asked when
// positive, the default cell of 16 for 0, more than the character height
// (the em) when negative.
TEST_P(GdiDraw, FontHeights) {
    const struct {
        int asked, cell_rows;
    } heights[] = {{20, 20}, {0, 16}, {-20, 22}};
    SetBkColor(dc, red);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    for (const auto& h : heights) {
        font(h.asked);
        // Painting the section black before each font keeps earlier cells out of the red extent.
        Rectangle(dc, -1, -1, width + 1, height + 1);
        // Spaces draw no glyph pixels, so the red extent is the cell alone.
        text(0, 0, TA_LEFT | TA_TOP, "  ");
        const std::vector<int> box = extent(red);
        EXPECT_EQ(box[3] - box[1] + 1, h.cell_rows) << "height " << h.asked;
    }
}

TEST_P(GdiDraw, RoundClipRegion) {
    // A rounded-corner region with corner ellipses 20 by 20; the DC keeps its own copy.
    HRGN region = CreateRoundRectRgn(10, 10, 50, 40, 20, 20);
    EXPECT_EQ(SelectClipRgn(dc, region), COMPLEXREGION);
    EXPECT_TRUE(DeleteObject(region)) << "the device context keeps its own copy";
    SelectObject(dc, GetStockObject(NULL_PEN));
    brush(red);
    Rectangle(dc, 0, 0, width + 1, height + 1);
    // Columns 10 and 49 are inside and 9 and 50 outside; at (12,12) the rounded corner cuts the
    // pixel out, while (14,14) is inside.
    EXPECT_TRUE(is(30, 25, red) && is(10, 25, red) && is(49, 25, red) && is(30, 39, red) && is(14, 14, red));
    EXPECT_TRUE(is(9, 25, black) && is(50, 25, black) && is(30, 40, black) && is(10, 10, black) && is(12, 12, black));
    EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
    Rectangle(dc, 0, 0, width + 1, height + 1);
    EXPECT_TRUE(is(0, 0, red));
}

TEST_P(GdiDraw, Int32ExtremesAreClippedWithoutBending) {
    pen(white);
    MoveToEx(dc, INT_MIN, 20, nullptr);
    // A line spanning the whole int range must cover row 20 across the section without wrapping.
    LineTo(dc, INT_MAX, 20);
    EXPECT_TRUE(is(0, 20, white) && is(63, 20, white));
    EXPECT_TRUE(is(30, 19, black) && is(30, 21, black));

    pen(green);
    MoveToEx(dc, INT_MIN, INT_MIN, nullptr);
    // The diagonal passes through every pixel (k,k).
    LineTo(dc, INT_MAX, INT_MAX);
    EXPECT_TRUE(is(5, 5, green) && is(40, 40, green));
    EXPECT_TRUE(is(5, 6, black) && is(40, 39, black));

    SelectObject(dc, GetStockObject(NULL_PEN));
    brush(red);
    // The triangle holds the points with y above x: (10,30) falls inside and (30,10) outside.
    const POINT below_diagonal[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
    Polygon(dc, below_diagonal, 3);
    EXPECT_TRUE(is(10, 30, red) && is(0, 47, red));
    EXPECT_TRUE(is(30, 10, black));

    // A circle of radius 2^29 whose lowest point is on row 19: flat across
    // the section.
    const int r = 1 << 29;
    Ellipse(dc, 32 - r, 20 - 2 * r, 32 + r, 20);
    // Rows 0 to 18 are filled across the section, while row 19 stays black at x 40 and 60.
    EXPECT_TRUE(is(0, 18, red) && is(63, 18, red) && is(32, 0, red));
    EXPECT_TRUE(is(40, 19, black) && is(60, 19, black));

    // Text at the extremes must still succeed.
    EXPECT_TRUE(ExtTextOutA(dc, INT_MIN, INT_MAX, 0, nullptr, "000", 3, nullptr));
    // A rectangle spanning all coordinates covers every pixel of the section.
    Rectangle(dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_TRUE(is(0, 0, red) && is(63, 47, red) && is(63, 0, red));
}

// ---- the colour match, at 8 bits ----

HBITMAP eight_bit_section(std::initializer_list<COLORREF> colours, HDC dc) {
    std::vector<unsigned char> block(sizeof(BITMAPINFOHEADER) + colours.size() * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    // A 4 by 4 top-down 8-bit section whose table is the caller's colours in order.
    info->bmiHeader = {.biSize = 40, .biWidth = 4, .biHeight = -4, .biPlanes = 1, .biBitCount = 8,
                       .biCompression = BI_RGB, .biClrUsed = static_cast<DWORD>(colours.size())};
    int i = 0;
    for (COLORREF c : colours) info->bmiColors[i++] = {.rgbBlue = GetBValue(c), .rgbGreen = GetGValue(c), .rgbRed = GetRValue(c)};
    void* bits = nullptr;
    return CreateDIBSection(dc, info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

TEST(GdiColourMatch, NearestEntryLowestIndexOnTies) {
    const struct {
        const char* description;
        COLORREF colour;
        unsigned char index;
    } cases[] = {
        {"two equal entries: the first", RGB(255, 132, 0), 1},
        {"halfway between 0 and 3: the lower", RGB(10, 0, 0), 0},
        {"nearest wins over lower", RGB(18, 1, 0), 3},
    };
    HDC dc = CreateCompatibleDC(nullptr);
    // Entries 1 and 2 are equal and entry 3 is (20,0,0): (10,0,0) lies 10 from both 0 and 3, so
    // the lower index wins; (18,1,0) lies nearer 3 than 0, so 3 wins.
    HBITMAP section = eight_bit_section({RGB(0, 0, 0), RGB(255, 132, 0), RGB(255, 132, 0), RGB(20, 0, 0)}, dc);
    HGDIOBJ previous = SelectObject(dc, section);
    DIBSECTION info;
    GetObjectA(section, sizeof info, &info);
    const auto* pixels = static_cast<const unsigned char*>(info.dsBm.bmBits);
    for (const auto& c : cases) {
        HBRUSH brush = CreateSolidBrush(c.colour);
        HGDIOBJ old_brush = SelectObject(dc, brush);
        SelectObject(dc, GetStockObject(NULL_PEN));
        // The rectangle runs past the 4-pixel section, which still leaves pixel 0 filled.
        Rectangle(dc, 0, 0, 5, 5);
        // The section is top-down, so byte 0 is the top-left pixel.
        EXPECT_EQ(pixels[0], c.index) << c.description;
        SelectObject(dc, old_brush);
        DeleteObject(brush);
    }
    SelectObject(dc, previous);
    DeleteObject(section);
    DeleteDC(dc);
}

}  // namespace
