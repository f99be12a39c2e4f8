// The GDI stand-in's objects: DC defaults and stock objects, handles,
// what GetObjectA tells of a DIB section, refused sections, the faults it
// records for misuse, and its call log.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/call_log.h"
#include "platform/gdi_testing.h"
#include "platform/win32_subset.h"

namespace {

// Byte written over the whole buffer before a GetObjectA call, so any byte the call leaves
// untouched can still be told apart afterwards.
constexpr unsigned char fill = 0xAB;

// Builds a BITMAPINFO whose header size is 40, the size of BITMAPINFOHEADER, with one plane,
// uncompressed RGB and no colour table entries.
BITMAPINFO header_only(LONG width, LONG height, WORD bits) {
    return {.bmiHeader = {.biSize = 40, .biWidth = width, .biHeight = height, .biPlanes = 1, .biBitCount = bits,
                          .biCompression = BI_RGB}};
}

// Linear substring search over every line; it returns false for an empty list.
bool contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

class GdiObjects : public ::testing::Test {
protected:
    // Faults are cleared before each test so that a test's fault checks see only its own calls;
    // the DC is created after that, so a fault from creating it would still count.
    void SetUp() override {
        gdi_testing::clear_faults();
        dc = CreateCompatibleDC(nullptr);
    }
    void TearDown() override { DeleteDC(dc); }
    HDC dc = nullptr;
};

TEST_F(GdiObjects, NewDcHoldsWindowsDefaults) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, 0x22, "Arial");
    // SelectObject returns the object it replaces, so the first selection of each kind reveals the
    // DC's default: a black pen, a white brush and the system font.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    // Each setter returns the value it replaced, so a single call both changes the setting and
    // checks the default.
    EXPECT_EQ(SetTextColor(dc, 0x123456), RGB(0, 0, 0));
    EXPECT_EQ(SetBkColor(dc, 0), RGB(255, 255, 255));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetTextAlign(dc, TA_BASELINE | TA_CENTER), UINT{TA_LEFT | TA_TOP});
    EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_TEXT);

    // The bitmap a new DC holds is a 1x1 monochrome one.
    void* bits = nullptr;
    const BITMAPINFO info = header_only(8, 8, 16);
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Selecting a section is the only way to get at the bitmap the DC started with, which this
    // call returns.
    HGDIOBJ original = SelectObject(dc, section);
    BITMAP held;
    ASSERT_EQ(GetObjectA(original, sizeof held, &held), int{sizeof held});
    EXPECT_EQ(held.bmWidth, 1);
    EXPECT_EQ(held.bmBitsPixel, 1);

    // The defaults go back into the DC before the deletions below, because deleting an object
    // still selected in a DC is recorded as a fault.
    SelectObject(dc, original);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    for (HGDIOBJ object : std::initializer_list<HGDIOBJ>{pen, brush, font, section}) EXPECT_TRUE(DeleteObject(object));
    EXPECT_EQ(gdi_testing::faults(), std::vector<std::string>{});
}

TEST_F(GdiObjects, GetObjectGivesNoMoreBytesThanAsked) {
    // Room for the header plus a 4-entry colour table, matching biClrUsed = 4 below.
    std::vector<unsigned char> block(sizeof(BITMAPINFOHEADER) + 4 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader = header_only(151, -10, 8).bmiHeader;
    info->bmiHeader.biClrUsed = 4;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bits, nullptr);

    // A null buffer with size 0 asks only for the size a full DIBSECTION needs.
    EXPECT_EQ(GetObjectA(section, 0, nullptr), int{sizeof(DIBSECTION)});
    DIBSECTION whole;
    ASSERT_EQ(GetObjectA(section, sizeof whole, &whole), int{sizeof whole});
    // 151 pixels at 8 bits is 151 bytes, rounded up to the next multiple of 4 gives 152;
    // biSizeImage is then 152 * 10 = 1520.
    EXPECT_EQ(whole.dsBm.bmWidthBytes, 152) << "rows round up to 4 bytes";
    // The negative height marks a top-down section: dsBm gives its magnitude, 10, while the header
    // keeps the -10 it was given.
    EXPECT_EQ(whole.dsBm.bmHeight, 10);
    EXPECT_EQ(whole.dsBm.bmBits, bits);
    EXPECT_EQ(whole.dsBmih.biHeight, -10);
    EXPECT_EQ(whole.dsBmih.biSizeImage, 1520u);

    unsigned char buffer[sizeof(DIBSECTION)];
    std::memset(buffer, fill, sizeof buffer);
    // A BITMAP-sized request fills only the BITMAP part, so the first byte past it still holds
    // fill.
    EXPECT_EQ(GetObjectA(section, sizeof(BITMAP), buffer), int{sizeof(BITMAP)});
    EXPECT_EQ(buffer[sizeof(BITMAP)], fill);
    std::memset(buffer, fill, sizeof buffer);
    // A buffer one byte short of a BITMAP gets nothing: the call returns 0 and leaves even the
    // first byte alone.
    EXPECT_EQ(GetObjectA(section, sizeof(BITMAP) - 1, buffer), 0);
    EXPECT_EQ(buffer[0], fill);
    DeleteObject(section);
}

TEST_F(GdiObjects, RefusedSections) {
    const struct {
        const char* description;
        BITMAPINFO info;
    } refused[] = {
        {"24 bits", header_only(8, 8, 24)},
        {"zero height", header_only(8, 0, 8)},
        {"negative width", header_only(-8, 8, 8)},
        {"stride times height beyond memory", header_only(INT_MAX, INT_MAX, 16)},
    };
    unsigned char before = 0;
    // In the last case the width INT_MAX at 2 bytes a pixel gives a row of 4294967294 bytes,
    // rounded up to 4294967296; times INT_MAX rows that lies far beyond what can be allocated.
    for (const auto& r : refused) {
        // bits starts out pointing at a local so that the test can see a refused call set it to
        // null.
        void* bits = &before;
        EXPECT_EQ(CreateDIBSection(dc, &r.info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << r.description;
        EXPECT_EQ(bits, nullptr) << r.description;
    }
    const BITMAPINFO fine = header_only(8, 8, 16);
    void* bits = nullptr;
    // Only the next creation is made to fail; the one after it with the same header succeeds.
    gdi_testing::fail_next_dib_section();
    EXPECT_EQ(CreateDIBSection(dc, &fine, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
    HBITMAP next = CreateDIBSection(dc, &fine, DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_NE(next, nullptr) << "only the next one fails";
    EXPECT_NE(bits, nullptr);
    DeleteObject(next);
}

TEST_F(GdiObjects, HandlesAreNeverReused) {
    HPEN first = CreatePen(PS_SOLID, 1, 0);
    ASSERT_TRUE(DeleteObject(first));
    HPEN second = CreatePen(PS_SOLID, 1, 0);
    EXPECT_NE(first, second);
    // A deleted handle is refused even after a new object has been created, so it cannot stand for
    // that new object.
    EXPECT_EQ(SelectObject(dc, first), nullptr) << "the deleted handle stays deleted";
    DeleteObject(second);
}

TEST_F(GdiObjects, StockObjectsSurviveDeletion) {
    HGDIOBJ null_pen = GetStockObject(NULL_PEN);
    // Deleting a stock object reports success but leaves the object in place, still selectable and
    // still the one GetStockObject returns, with no fault recorded.
    EXPECT_TRUE(DeleteObject(null_pen));
    EXPECT_NE(SelectObject(dc, null_pen), nullptr);
    EXPECT_EQ(GetStockObject(NULL_PEN), null_pen);
    EXPECT_EQ(gdi_testing::faults(), std::vector<std::string>{});
}

TEST_F(GdiObjects, LiveObjectsListsWhatIsNotDeleted) {
    HBRUSH brush = CreateSolidBrush(RGB(0x84, 0, 0));
    // RGB puts red in the low byte, so RGB(0x84, 0, 0) is listed as 0x000084.
    EXPECT_TRUE(contains(gdi_testing::live_objects(), "(0x000084)"));
    DeleteObject(brush);
    EXPECT_FALSE(contains(gdi_testing::live_objects(), "(0x000084)"));
    EXPECT_FALSE(contains(gdi_testing::live_objects(), "NULL_PEN")) << "stock objects are not listed";
}

// ---- misuse: the call fails, draws nothing, and a fault is recorded ----

struct Misuse {
    const char* description;
    // Gets the DC under test and a freshly created white pen as the spare object.
    BOOL (*act)(HDC dc, HGDIOBJ spare);  // the call that must fail
    const char* fault;                   // part of the fault line ("" when none is due)
};

std::vector<Misuse> misuses() {
    return {
        {"DeleteSelectedPen",
         [](HDC dc, HGDIOBJ pen) {
             SelectObject(dc, pen);
             return DeleteObject(pen);
         },
         ": selected in dc"},
        {"DeleteTwice",
         [](HDC, HGDIOBJ pen) {
             DeleteObject(pen);
             return DeleteObject(pen);
         },
         ": deleted already"},
        {"SelectDeleted",
         [](HDC dc, HGDIOBJ pen) {
             DeleteObject(pen);
             // SelectObject returns a handle, so its success is turned into a BOOL for act.
             return BOOL{SelectObject(dc, pen) != nullptr};
         },
         "(deleted): deleted"},
        {"DrawOnDeletedDc",
         [](HDC, HGDIOBJ) {
             // A second DC that is already deleted, so LineTo gets a handle to a deleted DC.
             HDC other = CreateCompatibleDC(nullptr);
             DeleteDC(other);
             return LineTo(other, 5, 5);
         },
         "LineTo dc"},
        {"PenAsDc", [](HDC, HGDIOBJ pen) { return LineTo(static_cast<HDC>(pen), 5, 5); }, ": wrong kind of object"},
        {"DcAsObject",
         [](HDC dc, HGDIOBJ) { return BOOL{SelectObject(dc, dc) != nullptr}; },
         ": not selectable"},
        {"DeleteDcAsObject", [](HDC dc, HGDIOBJ) { return DeleteObject(dc); }, ": a device context"},
        {"NullDc", [](HDC, HGDIOBJ) { return Rectangle(nullptr, 0, 0, 5, 5); }, ""},
        {"NullObject", [](HDC dc, HGDIOBJ) { return BOOL{SelectObject(dc, nullptr) != nullptr}; }, ""},
    };
}

// Lets googletest print a case by its description rather than by its raw bytes.
void PrintTo(const Misuse& m, std::ostream* out) { *out << m.description; }

class GdiMisuse : public ::testing::TestWithParam<Misuse> {};

// Each case gets its own DC with an 8x8 16-bit section selected, so any drawing would show up in
// the section's bits.
TEST_P(GdiMisuse, FailsDrawingNothing) {
    const Misuse& m = GetParam();
    HDC dc = CreateCompatibleDC(nullptr);
    const BITMAPINFO info = header_only(8, 8, 16);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ original = SelectObject(dc, section);
    // A white pen, so a line drawn by mistake would leave non-zero bytes in the section.
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    // Faults from the setup above are dropped so that only act's faults are counted.
    gdi_testing::clear_faults();

    EXPECT_FALSE(m.act(dc, pen));
    const std::vector<std::string> faults = gdi_testing::faults();
    // An empty fault string means the call must fail without recording any fault.
    if (*m.fault == '\0') {
        EXPECT_EQ(faults, std::vector<std::string>{});
    } else {
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find(m.fault), std::string::npos) << faults[0];
    }
    // 8 pixels at 2 bytes make a 16-byte row; times 8 rows that is 128 bytes, all expected to be
    // zero.
    EXPECT_EQ(std::memcmp(bits, std::vector<unsigned char>(128).data(), 128), 0) << "nothing drawn";

    // The pen may still be selected, as in DeleteSelectedPen, so a stock pen replaces it before it
    // is deleted.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    SelectObject(dc, original);
    DeleteObject(section);
    DeleteDC(dc);
    // Cleanup can record faults of its own, such as deleting a pen act already deleted, and they
    // are dropped here.
    gdi_testing::clear_faults();
}

// Each case is named by its description.
INSTANTIATE_TEST_SUITE_P(Cases, GdiMisuse, ::testing::ValuesIn(misuses()),
                         [](const auto& info) { return std::string(info.param.description); });

// A gauge that misuses a handle every frame leaves the latest 1000 faults.
TEST_F(GdiObjects, FaultsKeepTheLatestThousand) {
    // A local DC that hides the fixture's; once deleted, every setter call on it records a fault.
    HDC dc = CreateCompatibleDC(nullptr);
    DeleteDC(dc);
    // 1001 calls alternate, with even i calling SetMapMode; the list keeps the latest 1000, so the
    // call at i = 0 is dropped, the oldest kept is SetBkMode at i = 1 and the newest is SetMapMode
    // at i = 1000.
    for (int i = 0; i < 1001; ++i) {
        if (i % 2 == 0) {
            SetMapMode(dc, MM_TEXT);
        } else {
            SetBkMode(dc, TRANSPARENT);
        }
    }
    const std::vector<std::string> faults = gdi_testing::faults();
    ASSERT_EQ(faults.size(), 1000u);
    EXPECT_TRUE(faults.front().starts_with("SetBkMode dc")) << "the first went: " << faults.front();
    EXPECT_TRUE(faults.back().starts_with("SetMapMode dc")) << faults.back();
}

// ---- the call log ----

TEST(GdiLog, OneLineACallWhileOn) {
    gdi_testing::set_logging(true);
    gdi_testing::clear_log();
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(231, 231, 231));
    HGDIOBJ replaced = SelectObject(dc, pen);
    ExtTextOutA(dc, 15, 21, 0, nullptr, "000", 3, nullptr);
    ExtTextOutA(dc, 0, 0, 0, nullptr, "\xB0\"", 2, nullptr);
    const POINT points[] = {{97, 18}, {101, 15}, {95, 13}};
    Polygon(dc, points, 3);
    SelectObject(dc, replaced);
    DeleteObject(pen);
    DeleteDC(dc);
    gdi_testing::set_logging(false);
    // Made after logging is off, so it is not among the 9 lines, though calling on a deleted DC
    // records a fault, cleared at the end.
    Rectangle(dc, 0, 0, 1, 1);

    const std::vector<std::string> lines = gdi_testing::calls();
    ASSERT_EQ(lines.size(), 9u);
    // Objects are numbered by kind over the whole run: take the names given.
    const std::string created_dc = "CreateCompatibleDC null -> dc";
    // The pen style PS_SOLID is logged as 0, and RGB(231, 231, 231) as 0xE7E7E7 since 231 is 0xE7.
    const std::string created_pen = "CreatePen 0 1 0xE7E7E7 -> pen";
    ASSERT_EQ(lines[0].substr(0, created_dc.size()), created_dc);
    ASSERT_EQ(lines[1].substr(0, created_pen.size()), created_pen);
    // Cuts from "dc" onward, so d is the DC's logged name with whatever number was given to it.
    const std::string d = lines[0].substr(created_dc.size() - 2);
    // Cuts from "pen" onward, so p holds the pen's name together with its colour suffix.
    const std::string p = lines[1].substr(created_pen.size() - 3);
    EXPECT_TRUE(p.ends_with("(0xE7E7E7)")) << p;
    EXPECT_EQ(lines[2], "SelectObject " + d + " " + p + " -> BLACK_PEN");
    EXPECT_EQ(lines[3], "ExtTextOutA " + d + " 15 21 0 null \"000\" 3 null -> 1");
    // The log writes this text's bytes as \x escapes, as the expected line shows.
    EXPECT_EQ(lines[4], "ExtTextOutA " + d + " 0 0 0 null \"\\xB0\\x22\" 2 null -> 1");
    EXPECT_EQ(lines[5], "Polygon " + d + " (97,18),(101,15),(95,13) 3 -> 1");
    EXPECT_EQ(lines[6], "SelectObject " + d + " BLACK_PEN -> " + p);
    EXPECT_EQ(lines[7], "DeleteObject " + p + " -> 1");
    EXPECT_EQ(lines[8], "DeleteDC " + d + " -> 1");
    EXPECT_EQ(gdi_testing::logged_calls()[0].caller, "platform_tests") << "the program that called";
    gdi_testing::clear_log();
    EXPECT_TRUE(gdi_testing::calls().empty());
    gdi_testing::clear_faults();
}

TEST(GdiLog, KeepsTheLatestCallsOnly) {
    gdi_testing::set_logging(true);
    gdi_testing::clear_log();
    // Five more calls than the log holds: the oldest five are dropped and counted, and clear_log
    // resets that count.
    for (std::size_t i = 0; i < platform::log_capacity + 5; ++i) GetStockObject(NULL_PEN);
    gdi_testing::set_logging(false);
    EXPECT_EQ(gdi_testing::calls().size(), platform::log_capacity);
    EXPECT_EQ(gdi_testing::dropped_calls(), 5u);
    gdi_testing::clear_log();
    EXPECT_EQ(gdi_testing::dropped_calls(), 0u);
}

// ---- a test's hook inside a call ----

TEST(GdiHook, RunsOnceInsideTheNamedCallAfterItsWork) {
    gdi_testing::set_logging(true);
    gdi_testing::clear_log();
    HDC dc = CreateCompatibleDC(nullptr);
    std::vector<std::string> seen;
    int runs = 0;
    // The hook runs inside the next LineTo after that call's work is logged; the LineTo it makes
    // itself does not run it again, and LineTo(7, 7) does not run it because it runs only once.
    gdi_testing::run_inside_next("LineTo", [&] {
        ++runs;
        seen = gdi_testing::calls();
        LineTo(dc, 5, 5);  // a call the hook makes does not run it again
    });
    MoveToEx(dc, 0, 0, nullptr);
    EXPECT_EQ(runs, 0) << "another call";
    LineTo(dc, 3, 4);
    LineTo(dc, 7, 7);
    DeleteDC(dc);
    gdi_testing::set_logging(false);
    EXPECT_EQ(runs, 1);
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen.back().find("LineTo"), std::string::npos) << "the call has done its work and is logged";
    EXPECT_NE(seen.back().find(" 3 4 -> 1"), std::string::npos) << seen.back();
    gdi_testing::clear_log();
}

}  // namespace
