// element_list_install and element_list_update on the fake gauge with every
// element kind, driven through the fixture as the real host would.
#include <bit>
#include <cmath>

#include "fakes.h"
#include "tests/support/gauge_fixture.h"
#include "tests/support/case_printing.h"

namespace {

using gauge_test::PrintTo;

// The fixture loads fake_all_kinds and starts it before each test, so every TEST_F begins with an
// installed and initialized gauge. The constants in fake name its elements by pre-order index.
class Elements : public gauge_test::GaugeTest {
protected:
    void SetUp() override {
        load_path(fake_path("fake_all_kinds"));
        start();
    }
    // Gives the host's per-element state for the k-th element in pre-order; update leaves each
    // element's computed values, position, angle and picture there.
    const host::ElementState& state_of(std::size_t k) { return gauge->state(gauge->element(k)); }
};

// Install gives both static images an 8-bit host image. The background's 64 x 48 size also becomes
// the gauge's own width and height.
TEST_F(Elements, InstallGivesEveryStaticImageItsHostImage) {
    for (std::size_t k : {fake::background, fake::overlay}) {
        // Packed records: copy a field out before a check takes its address.
        const HostImage* image = reinterpret_cast<ELEMENT_STATIC_IMAGE&>(gauge->element(k)).host_image;
        ASSERT_NE(image, nullptr) << k;
        EXPECT_EQ(image->format, HOST_IMAGE_8BPP);
    }
    const HostImage& background = *reinterpret_cast<ELEMENT_STATIC_IMAGE&>(gauge->root()).host_image;
    EXPECT_EQ(background.width, 64);
    EXPECT_EQ(background.height, 48);
    EXPECT_EQ(background.row_pitch, 64);
    EXPECT_EQ(gauge->width(), 64);
    EXPECT_EQ(gauge->height(), 48);
    // Pixels top-down: the overlay is red all over, the strip's first row red.
    const HostImage& overlay = *reinterpret_cast<ELEMENT_STATIC_IMAGE&>(gauge->element(fake::overlay)).host_image;
    EXPECT_EQ(gauge->palette(gauge->element(fake::overlay))[overlay.pixels[0]], 0xFF0000u);
    const HostImage& strip = *gauge->image(gauge->element(fake::strip));
    EXPECT_EQ(strip.row_pitch, 12);  // 10 pixels padded to 4 bytes
    EXPECT_EQ(gauge->palette(gauge->element(fake::strip))[strip.pixels[0]], 0xFF0000u);
    // Row 29 is the last row of the 30-row strip. It is indexed by the padded row_pitch, not by
    // the width, and reads blue while row 0 reads red.
    EXPECT_EQ(gauge->palette(gauge->element(fake::strip))[strip.pixels[29 * strip.row_pitch]], 0x0000FFu);
}

// Each of the three pictures is the same image the host returns for the icon's picture k. Each is
// 8 wide, and the palette colour of its first pixel shows which resource filled it.
TEST_F(Elements, IconPicturesAreItsIdPlusThreeK) {
    const auto& icon = reinterpret_cast<ELEMENT_ICON&>(gauge->element(fake::icon));
    const HostPicture* pictures = icon.pictures;
    ASSERT_NE(pictures, nullptr);
    const std::uint32_t colours[] = {0xFFFF00, 0x00FFFF, 0xFF00FF};  // 0x3000, 0x3003, 0x3006
    for (int k = 0; k < 3; ++k) {
        const HostImage* picture = pictures[k].image;
        EXPECT_EQ(picture, gauge->image(icon.header, k));
        EXPECT_EQ(picture->width, 8);
        EXPECT_EQ(gauge->palette(icon.header, k)[picture->pixels[0]], colours[k]) << k;
    }
}

// After an update that formats more text than max_chars allows, the guard check confirms the host
// cut the text instead of letting it run past the bound.
TEST_F(Elements, EveryStringHasATextBufferWithIntactGuards) {
    for (std::size_t k : {0u, 1u}) {
        const char* buffer = gauge->string_element(k).text_buffer;
        EXPECT_NE(buffer, nullptr) << k;
    }
    set_int(tok_com_freq, 123456);  // formats to 6 characters, cut to 4
    update();
    EXPECT_EQ(text(0), "1234");
    EXPECT_EQ(text(1), "");  // no string callback
    EXPECT_TRUE(text_guards_intact());
}

// Writing at max_chars + 1 lands in the first string's guard. Only that string's check fails, the
// second stays intact, and so the combined check fails.
TEST_F(Elements, AWriteBeyondTheBoundShowsInTheGuard) {
    ELEMENT_STRING& string = gauge->string_element(0);
    string.text_buffer[string.max_chars + 1] = 'x';
    EXPECT_FALSE(gauge->text_guard_intact(0));
    EXPECT_TRUE(gauge->text_guard_intact(1));
    EXPECT_FALSE(text_guards_intact());
}

// clear_service_calls empties the log so only this update's lookups count. Each callback looks up
// its own marker token, so the logged tokens give the order in which the callbacks ran.
TEST_F(Elements, UpdateWalksPreOrderCallingEachPartAfterRefreshingIt) {
    host.clear_service_calls();
    update();
    // Needle, the string's three variables (token 0 included) then its text
    // callback, then the last string, which sits after the hidden overlay's child.
    EXPECT_EQ(host.tokens_of(host::Service::lookup_var), (std::vector<GAUGE_TOKEN>{201, 203, 204, 205, 209}));
    EXPECT_EQ(state_of(fake::string_a).values[1], 7.0);  // token 0: value 0, callback still ran
}

// Both halves set for tok_nav1_to_from reach string_b's variable as the full bit pattern.
// tok_eng1_rpm 150 passes through the needle's callback unchanged.
TEST_F(Elements, VariablePartsGetAllEightBytes) {
    set_int(tok_nav1_to_from, 1, 0x3FF00000);
    set(tok_eng1_rpm, 150);
    update();
    EXPECT_EQ(state_of(fake::string_b).values[0], std::bit_cast<double>(0x3FF0000000000001u));
    EXPECT_EQ(needle_value(0), 150.0);
}

// The string callback receives variable 0's result, 42, and writes "42". Two characters fit within
// max_chars 4, so nothing is cut.
TEST_F(Elements, StringCallbackGetsVariableZerosResult) {
    set_int(tok_com_freq, 42);
    update();
    EXPECT_EQ(text(0), "42");
    EXPECT_EQ(state_of(fake::string_a).values[0], 42.0);
}

// The overlay is declared hidden, yet its child icon still turns gear handle 2 into picture 2, and
// the icon itself is not marked hidden.
TEST_F(Elements, ChildrenOfHiddenElementsAreStillUpdated) {
    ASSERT_TRUE(hidden(fake::overlay));
    set(tok_gear_handle, 2);
    update();
    EXPECT_EQ(state_of(fake::icon).picture, 2);
    EXPECT_FALSE(hidden(fake::icon));
}

// One picture-selection case: the gear handle value and the picture index expected for it, with
// description naming the case.
struct IconCase {
    const char* description;
    double value;
    int picture;
};

class IconPictures : public gauge_test::GaugeTest, public testing::WithParamInterface<IconCase> {};

// With three icons, the cases expect the value to be truncated toward zero and then held to 0..2:
// 1.9 gives 1, 7.0 gives 2, and both -1.5 and NaN give 0.
TEST_P(IconPictures, TruncatedAndHeldWithinThePictures) {
    load_path(fake_path("fake_all_kinds"));
    start();
    set(tok_gear_handle, GetParam().value);
    update();
    EXPECT_EQ(gauge->state(gauge->element(fake::icon)).picture, GetParam().picture);
}

// The lambda turns each case's description into its parameter name, so a failure names the case,
// such as Truncated.
INSTANTIATE_TEST_SUITE_P(Host, IconPictures,
                         testing::Values(IconCase{"First", 0.0, 0}, IconCase{"Truncated", 1.9, 1},
                                         IconCase{"Last", 2.0, 2}, IconCase{"BeyondLast", 7.0, 2},
                                         IconCase{"Negative", -1.5, 0}, IconCase{"NotANumber", NAN, 0}),
                         [](const auto& info) { return std::string(info.param.description); });

// The slider's x_scale is 0.001, so throttle 5000 moves it 5.0 on x. Its y variable is tok_none
// and stays 0.
TEST_F(Elements, SliderMovesByValueTimesScale) {
    set(tok_eng1_throttle, 5000);
    update();
    EXPECT_DOUBLE_EQ(state_of(fake::slider).x, 5.0);
    EXPECT_DOUBLE_EQ(state_of(fake::slider).y, 0.0);
}

struct StripCase {
    const char* description;
    double flaps;
    double offset;
};

class StripWindow : public gauge_test::GaugeTest, public testing::WithParamInterface<StripCase> {};

// The expected y is the first bound minus the value, held within the bounds: flaps 5 gives 20 - 5
// = 15, 25 holds at 0 and -3 holds at 20. x has no token and stays 0.
TEST_P(StripWindow, OffsetRunsFromTheFirstBound) {
    load_path(fake_path("fake_all_kinds"));
    start();
    set(tok_flaps, GetParam().flaps);
    update();
    EXPECT_DOUBLE_EQ(gauge->state(gauge->element(fake::strip)).y, GetParam().offset);
    EXPECT_DOUBLE_EQ(gauge->state(gauge->element(fake::strip)).x, 0.0);
}

// y bounds are 20 (first) .. 0 (second).
INSTANTIATE_TEST_SUITE_P(Host, StripWindow,
                         testing::Values(StripCase{"AtFirstBound", 20, 0}, StripCase{"Between", 5, 15},
                                         StripCase{"AtSecondBound", 0, 20}, StripCase{"BeyondFirst", 25, 0},
                                         StripCase{"BeyondSecond", -3, 20}),
                         [](const auto& info) { return std::string(info.param.description); });

// Pitch 3 times y_scale 2 gives y 6.0, and bank 30 times rot_scale -1 gives angle -30.0.
TEST_F(Elements, SpriteShiftsByScaleAndTurnsByRotationScale) {
    set(tok_pitch, 3);
    set(tok_bank, 30);
    update();
    EXPECT_DOUBLE_EQ(state_of(fake::sprite).y, 6.0);
    EXPECT_DOUBLE_EQ(state_of(fake::sprite).angle, -30.0);
}

// kill leaves the string buffer, the background image and the icon pictures null, each copied to a
// local first because the records are packed. start installs them again, and the text then updates
// as before.
TEST_F(Elements, KillDropsTheHostsBuffersAndInstallMakesThemAnew) {
    gauge->kill();
    const char* buffer = gauge->string_element(0).text_buffer;
    const HostImage* background = reinterpret_cast<ELEMENT_STATIC_IMAGE&>(gauge->root()).host_image;
    const HostPicture* pictures = reinterpret_cast<ELEMENT_ICON&>(gauge->element(fake::icon)).pictures;
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(background, nullptr);
    EXPECT_EQ(pictures, nullptr);
    start();
    set_int(tok_com_freq, 9);
    update();
    EXPECT_EQ(text(0), "9");
}

}  // namespace
