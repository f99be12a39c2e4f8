// element_list_plot: pixels of the fake gauge at known places after
// updating and drawing, and the fonts the string elements use.
#include <cmath>

#include "fakes.h"
#include "host/text_faces.h"
#include "platform/font_faces.h"
#include "tests/support/gauge_fixture.h"
#include "tests/support/case_printing.h"

namespace {

using gauge_test::PrintTo;

constexpr std::uint32_t grey = 0xFF808080;
constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t green = 0xFF00FF00;
constexpr std::uint32_t blue = 0xFF0000FF;
constexpr std::uint32_t yellow = 0xFFFFFF00;
constexpr std::uint32_t magenta = 0xFFFF00FF;

class Plot : public gauge_test::GaugeTest {
protected:
    void SetUp() override {
        load_path(fake_path("fake_all_kinds"));
        start();
    }
    void update_and_draw() {
        update();
        gauge->draw();
    }
    std::uint32_t pixel(int x, int y) const { return gauge->pixel(x, y); }
};

TEST_F(Plot, BackgroundFillsTheGaugePicture) {
    update_and_draw();
    EXPECT_EQ(pixel(62, 20), grey);
    EXPECT_EQ(pixel(0, 47), grey);
}

TEST_F(Plot, NeedleTurnsAboutItsPivotAndBlackIsTransparent) {
    set(tok_eng1_rpm, 0);  // east
    update_and_draw();
    EXPECT_EQ(pixel(45, 24), white);
    EXPECT_EQ(pixel(45, 22), grey);  // the needle's black edge row
    set(tok_eng1_rpm, 100);  // south
    update_and_draw();
    EXPECT_EQ(pixel(45, 24), grey);
    EXPECT_EQ(pixel(32, 37), white);
}

TEST_F(Plot, HiddenElementIsLeftOutButItsChildIsDrawn) {
    set(tok_gear_handle, 2);
    update_and_draw();
    EXPECT_EQ(pixel(5, 39), grey);      // the hidden red overlay
    EXPECT_EQ(pixel(15, 39), magenta);  // its icon child, picture 2
    gauge->element(fake::overlay).image_flags &= ~IMAGE_HIDDEN;
    gauge->draw();
    EXPECT_EQ(pixel(5, 39), red);
}

TEST_F(Plot, SliderIsDrawnAtItsShiftedPlace) {
    set(tok_eng1_throttle, 5000);  // 5 pixels right
    update_and_draw();
    EXPECT_EQ(pixel(48, 33), green);
    EXPECT_EQ(pixel(45, 30), grey);  // black border, transparent
    EXPECT_EQ(pixel(42, 33), grey);  // where it stood unshifted
}

TEST_F(Plot, MovingImageShowsItsWindowOnly) {
    set(tok_flaps, 20);  // window at the top band
    update_and_draw();
    EXPECT_EQ(pixel(6, 6), red);
    EXPECT_EQ(pixel(6, 13), grey);  // below the 10-pixel window
    set(tok_flaps, 0);  // window at the bottom band
    update_and_draw();
    EXPECT_EQ(pixel(6, 6), blue);
}

TEST_F(Plot, SpriteShiftsAlongItsTurnedAxes) {
    update_and_draw();
    EXPECT_EQ(pixel(56, 40), blue);
    // 4 pixels up in the sprite's own frame, within its unshifted 8 x 8 place
    // (52..59, 36..43): the rows it leaves take its bottom edge, the
    // transparent border, and nothing shows above the place.
    set(tok_pitch, 2);
    update_and_draw();
    EXPECT_EQ(pixel(56, 37), blue);
    EXPECT_EQ(pixel(56, 41), grey);
    EXPECT_EQ(pixel(56, 34), grey);
    set(tok_bank, 90);  // rotation -90: turned a quarter clockwise, up becomes right
    update_and_draw();
    EXPECT_EQ(pixel(58, 40), blue);
    EXPECT_EQ(pixel(54, 40), grey);
    EXPECT_EQ(pixel(61, 40), grey);
}

TEST_F(Plot, UndrawableValuesLeaveTheOtherElementsDrawn) {
    set(tok_eng1_throttle, 1e300);  // the slider far away
    set(tok_pitch, NAN);            // the sprite unshifted
    set(tok_bank, INFINITY);        // needle and sprite unturned
    set(tok_flaps, 20);
    update_and_draw();
    EXPECT_EQ(pixel(6, 6), red);     // the strip, drawn after the slider
    EXPECT_EQ(pixel(56, 40), blue);  // the sprite in its place
    EXPECT_EQ(pixel(48, 33), grey);  // no slider there
}

// Whether any pixel of the box is mostly the colour given (text is antialiased).
bool box_shows(const host::Gauge& gauge, int x0, int y0, int w, int h, std::uint32_t colour) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (gauge.pixel(x, y) == colour) return true;
    return false;
}

TEST_F(Plot, StringBoxHasItsBackgroundAndTextColours) {
    set_int(tok_com_freq, 1888);
    update_and_draw();
    EXPECT_EQ(pixel(20, 2), 0xFF080808u);  // box corner: background colour
    EXPECT_TRUE(box_shows(*gauge, 20, 2, 40, 12, red));  // fg 0x0000FF is red
    EXPECT_FALSE(box_shows(*gauge, 20, 2, 40, 12, yellow));
}

TEST_F(Plot, ActiveHighlightDrawsItsCharactersInTheHighlightColour) {
    set_int(tok_com_freq, 1888);
    host.set_highlight(4);  // characters 0-1
    update_and_draw();
    EXPECT_TRUE(box_shows(*gauge, 20, 2, 20, 12, yellow));
    EXPECT_FALSE(box_shows(*gauge, 42, 2, 18, 12, yellow));
}

TEST_F(Plot, BlackBoxBackgroundIsTransparentWithTransparency) {
    update_and_draw();
    EXPECT_EQ(pixel(1, 27), grey);  // string B: bg 0x000000, flags 0x7
}

// "Quartz" is fourteen-segment; the characters that face lacks are drawn
// from the fallback face, not left blank.
struct QuartzCharacter {
    const char* description;
    char character;
    const char* face;  // the face that draws it
};

const QuartzCharacter quartz_characters[] = {
    {"Digit", '7', "Quartz"},           {"Letter", 'W', "Quartz"},        {"Degree", '\xB0', "Quartz"},
    {"Slash", '/', "Quartz"},           {"Equals", '=', "Quartz"},        {"Caret", '^', "Quartz"},
    {"Bar", '|', "Quartz"},             {"Percent", '%', "Quartz"},       {"Star", '*', "Quartz"},
    {"Hash", '#', "Liberation Mono"},   {"Open", '[', "Liberation Mono"}, {"Close", ']', "Liberation Mono"},
};

class QuartzFallback : public Plot, public testing::WithParamInterface<QuartzCharacter> {};

TEST_P(QuartzFallback, DrawsEveryCharacter) {
    const QuartzCharacter& c = GetParam();
    const std::vector<host::FaceRun> runs = host::face_runs("Quartz", FONT_WEIGHT_NORMAL, std::string(1, c.character));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].face, platform::font_face_for(c.face, FONT_WEIGHT_NORMAL));
    update();
    const ELEMENT_STRING& string = gauge->string_element(0);
    string.text_buffer[0] = c.character;
    string.text_buffer[1] = '\0';
    gauge->draw();
    EXPECT_TRUE(box_shows(*gauge, 20, 2, 40, 12, red)) << "drawn, not blank";
}

INSTANTIATE_TEST_SUITE_P(Host, QuartzFallback, testing::ValuesIn(quartz_characters),
                         [](const auto& info) { return std::string(info.param.description); });

// A face without the character would draw its one placeholder glyph for
// each of them alike.
TEST_F(Plot, QuartzFallbackCharactersEachDrawTheirOwnShape) {
    std::vector<std::vector<bool>> shapes;
    for (const char c : std::string("/=^|%*#[]")) {
        update();
        const ELEMENT_STRING& string = gauge->string_element(0);
        string.text_buffer[0] = c;
        string.text_buffer[1] = '\0';
        gauge->draw();
        std::vector<bool> shape;
        for (int y = 2; y < 14; ++y)
            for (int x = 20; x < 60; ++x) shape.push_back(gauge->pixel(x, y) == red);
        for (std::size_t k = 0; k < shapes.size(); ++k) EXPECT_NE(shape, shapes[k]) << c << " drawn as character " << k;
        shapes.push_back(shape);
    }
}

TEST(QuartzRuns, SplitWhereTheFaceChanges) {
    const std::vector<host::FaceRun> runs = host::face_runs("Quartz", FONT_WEIGHT_NORMAL, "NAME: [AB/C]");
    std::vector<std::string> texts;
    for (const host::FaceRun& run : runs) texts.push_back(run.utf8);
    EXPECT_EQ(texts, (std::vector<std::string>{"NAME: ", "[", "AB/C", "]"}));
    const std::vector<host::FaceRun> arial = host::face_runs("Arial", FONT_WEIGHT_NORMAL, "[#]\xB0");
    ASSERT_EQ(arial.size(), 1u) << "other faces draw every character themselves";
    EXPECT_EQ(arial[0].utf8, "[#]\xC2\xB0");
}

struct FontCase {
    const char* description;
    const char* face;
    const char* file_part;
};

class Fonts : public testing::TestWithParam<FontCase> {};

TEST_P(Fonts, FaceNamesMapToInstalledFaces) {
    const std::string file = platform::font_file_for(GetParam().face, FONT_WEIGHT_NORMAL).filename().string();
    EXPECT_NE(file.find(GetParam().file_part), std::string::npos) << file;
}

INSTANTIATE_TEST_SUITE_P(Host, Fonts,
                         testing::Values(FontCase{"Quartz", "Quartz", "DSEG14Classic"},
                                         FontCase{"CourierNew", "Courier New", "LiberationMono"},
                                         FontCase{"Arial", "Arial", "LiberationSans"}),
                         [](const auto& info) { return std::string(info.param.description); });

}  // namespace
