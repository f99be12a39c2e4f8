// panel-host: panel files, scenarios, the runner's snapshots and event log,
// and the program's answers to bad input.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fakes.h"
#include "frame/events.h"
#include "platform/call_log.h"
#include "host/host_folder.h"
#include "host/input_error.h"
#include "host/model/aircraft.h"
#include "host/names.h"
#include "host/panel_host/panel_file.h"
#include "host/panel_host/panel_runner.h"
#include "host/panel_host/scenario.h"
#include "platform/direct_sound_testing.h"
#include "tests/support/case_printing.h"
#include "tests/support/fresh_registry.h"
#include "tests/support/scratch_dir.h"

namespace {

using gauge_test::PrintTo;
using namespace std::string_literals;

// DATA_DIR and FAKES_DIR are build-time definitions. data_dir holds the panel and scenario files
// the tests read, and fakes_dir holds the gauge libraries that PanelRunner and --gauges load from.
const std::filesystem::path data_dir = DATA_DIR;
const std::filesystem::path fakes_dir = FAKES_DIR;

// Writes text into the scratch directory under name, replacing any earlier file of that name, and
// returns its path so the caller can both read the file and build the expected error prefix from
// it. The temporary stream closes at the end of the statement, so the file is complete on return.
// Because text is a std::string, embedded NUL bytes are written too.
std::filesystem::path write_file(const std::string& name, const std::string& text) {
    const auto path = gauge_test::scratch_dir() / name;
    std::ofstream(path) << text;
    return path;
}

// Reads the whole file by streaming its buffer into a stringstream, so newlines and any bytes come
// back unchanged.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// fake_panel.cfg as read: background is packed as red<<16 | green<<8 | blue, so 0x000040 is blue
// 64. The gauge file name loses its .gau extension, and width stays empty unless the gauge line
// gives a fourth field.
TEST(PanelFile, ReadsWindowsAndGaugeLines) {
    const host::Panel panel = host::read_panel(data_dir / "fake_panel.cfg");
    ASSERT_EQ(panel.windows.size(), 2u);
    EXPECT_EQ(panel.windows[0].title, "Fakes");
    EXPECT_EQ(panel.windows[0].width, 200);
    EXPECT_EQ(panel.windows[0].height, 60);
    EXPECT_EQ(panel.windows[0].background, 0x000040u);
    ASSERT_EQ(panel.windows[0].gauges.size(), 2u);
    EXPECT_EQ(panel.windows[0].gauges[1].file_name, "fake_all_kinds");  // .gau dropped
    EXPECT_EQ(panel.windows[0].gauges[1].x, 100);
    EXPECT_FALSE(panel.windows[0].gauges[1].width.has_value());
    EXPECT_EQ(panel.windows[1].gauges[0].width, 128);
}

// One refused input: description names the test case and its scratch file, text is the file's
// content, and message is what follows the path and colon, starting with the input line the error
// is reported at.
struct BadInput {
    const char* description;
    std::string text;
    std::string message;  // after "<file>:"
};

class BadPanelFiles : public testing::TestWithParam<BadInput> {};

// Each case gets its own file so the path in the message is unique. The test fails if read_panel
// returns. An exception other than InputError escapes the catch, and gtest reports it as a
// failure.
TEST_P(BadPanelFiles, AreRefusedAtTheirLine) {
    const auto file = write_file(std::string("bad_panel_") + GetParam().description + ".cfg", GetParam().text);
    try {
        host::read_panel(file);
        FAIL() << "accepted a bad panel file";
    } catch (const host::InputError& error) {
        EXPECT_EQ(std::string(error.what()), file.string() + ":" + GetParam().message);
    }
}

// Input lines count from 1. A missing size_mm is reported at its section header and a missing
// window at the last line. Section names match without regard to case, so [window00] repeats
// [Window00]. The whole-panel picture is bounded at 32767 pixels per axis: two stacked windows of
// 20000 reach 40000, and 32700+100 and 330+10 give 32800,340. That check is reported at the
// size_mm line. Long keys are quoted as their first 80 bytes followed by three marker bytes, and a
// NUL is shown as \x00.
INSTANTIATE_TEST_SUITE_P(
    Host, BadPanelFiles,
    testing::Values(
        BadInput{"UnknownSection", "[Window00]\nsize_mm=10,10\n[Views]\n", "3: unknown section [Views]"},
        BadInput{"NoEquals", "[Window00]\nsize_mm 10,10\n", "2: expected key=value: size_mm 10,10"},
        BadInput{"BadSize", "[Window00]\nsize_mm=10\n", "2: size_mm needs width,height"},
        BadInput{"GaugeWithoutY", "[Window00]\nsize_mm=10,10\ngauge00=a, 1\n",
                 "3: expected gauge00=<file name>, x, y[, width]"},
        BadInput{"GaugeBadNumber", "[Window00]\nsize_mm=10,10\ngauge00=a, 1, 2x\n", "3: bad y '2x'"},
        BadInput{"GaugeZeroWidth", "[Window00]\nsize_mm=10,10\ngauge00=a, 1, 2, 0\n",
                 "3: gauge width must be positive"},
        BadInput{"KeyOutsideWindow", "size_mm=10,10\n", "1: 'size_mm' outside a [WindowNN] section"},
        BadInput{"UnknownKey", "[Window00]\nsize_mm=10,10\nzoom=2\n", "3: unknown key 'zoom' in [Window00]"},
        BadInput{"PositionOfThree", "[Window00]\nsize_mm=10,10\nposition=1,2,3\n", "3: position needs x,y"},
        BadInput{"PositionBadNumber", "[Window00]\nsize_mm=10,10\nposition=1,y\n", "3: bad y 'y'"},
        BadInput{"PositionNegative", "[Window00]\nsize_mm=10,10\nposition=-1,0\n",
                 "3: position must not be negative"},
        BadInput{"CornerCodeNotANumber", "[Window00]\nsize_mm=10,10\nposition=top\n", "3: bad position 'top'"},
        BadInput{"NoSize", "[Window Titles]\n[Window00]\ngauge00=a, 1, 2\n", "2: [Window00] has no size_mm"},
        BadInput{"NoWindow", "[Window Titles]\nWindow00=x\n", "2: no [WindowNN] section"},
        BadInput{"WindowTwice", "[Window00]\nsize_mm=10,10\n[window00]\nsize_mm=10,10\n",
                 "3: [window00] again; its section is at line 1"},
        BadInput{"BackgroundBeyond255", "[Window00]\nsize_mm=10,10\nbackground_color=0,256,0\n",
                 "3: green must be 0 to 255, not 256"},
        BadInput{"BackgroundNegative", "[Window00]\nsize_mm=10,10\nbackground_color=-1,0,0\n",
                 "3: red must be 0 to 255, not -1"},
        BadInput{"WindowWiderThanASnapshot", "[Window00]\nsize_mm=32768,10\n",
                 "2: size_mm too large: the host draws at most 32767 pixels either way"},
        BadInput{"WindowsStackedTallerThanASnapshot", "[Window00]\nsize_mm=10,20000\n[Window01]\nsize_mm=10,20000\n",
                 "4: [Window01] reaches to 10,40000 in the picture of the whole panel; the host draws at most 32767 "
                 "pixels either way"},
        BadInput{"WindowPlacedPastThePicture", "[Window00]\nposition=32700,330\nsize_mm=100,10\ngauge00=a, 1, 2\n",
                 "3: [Window00] reaches to 32800,340 in the picture of the whole panel; the host draws at most 32767 "
                 "pixels either way"},
        BadInput{"PositionPastThePicture", "[Window00]\nsize_mm=10,10\nposition=0,40000\n",
                 "3: position too large: the host draws at most 32767 pixels either way"},
        BadInput{"LongKeyQuotedShort", "[Window00]\nsize_mm=10,10\n" + std::string(200, 'z') + "=2\n",
                 "3: unknown key '" + std::string(80, 'z') + "\xE2\x80\xA6' in [Window00]"},
        BadInput{"ByteOrderMark", "\xEF\xBB\xBF[Window00]\nsize_mm=10,10\n",
                 "1: starts with a UTF-8 byte order mark; save the file without one"},
        BadInput{"NulInALine", "[Window00]\nsize_mm=10,10\nzo\0om=2\n"s, "3: unknown key 'zo\\x00om' in [Window00]"}),
    [](const auto& info) { return std::string(info.param.description); });

// The arguments a command's line gave.
template <class Arguments>
const Arguments& arguments(const host::ScenarioCommand& command) {
    // std::get throws std::bad_variant_access when the command holds another kind of arguments, so
    // a test that picks the wrong index fails loudly.
    return std::get<Arguments>(command.arguments);
}

// The same token can be named with tok_, without it, or by its number. commands[9] ("events") is
// checked only by its verb name.
TEST(Scenario, ReadsEveryCommand) {
    const auto commands = host::read_scenario(data_dir / "fake_scenario.txt");
    ASSERT_EQ(commands.size(), 10u);
    EXPECT_EQ(arguments<host::scenario::Set>(commands[0]).token, tok_eng1_rpm);
    EXPECT_EQ(arguments<host::scenario::Set>(commands[1]).token, tok_eng1_throttle);  // name without tok_
    EXPECT_EQ(arguments<host::scenario::SetInt>(commands[2]).low, 0x1888);
    EXPECT_EQ(arguments<host::scenario::Set>(commands[3]).token, tok_flaps);  // by number
    EXPECT_EQ(arguments<host::scenario::Update>(commands[4]).frames, 2);
    EXPECT_EQ(arguments<host::scenario::Click>(commands[6]).flags, MOUSE_RIGHTSINGLE);
    EXPECT_EQ(arguments<host::scenario::Snapshot>(commands[8]).window, 1);
    EXPECT_EQ(commands[9].verb->name, "events");
}

// Numbers are decimal, a leading zero included; hexadecimal only after 0x.
TEST(Scenario, ReadsNumbersAsDecimalOrAfter0xAsHex) {
    // Worked: 08 gives 8 and 010 gives 10, so there is no octal. 0x10 gives 16, and 0X is accepted
    // in upper case. -07 gives -7, so a sign may precede a leading zero, and 0099 gives 99.
    const auto file = write_file("numbers.txt", "update 08\nupdate 010\nupdate 0x10\nset_int 1 0X1888 0x2\n"
                                                "click 0 -07 09 0x1\nhighlight 0099\n");
    const auto commands = host::read_scenario(file);
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(arguments<host::scenario::Update>(commands[0]).frames, 8);
    EXPECT_EQ(arguments<host::scenario::Update>(commands[1]).frames, 10);
    EXPECT_EQ(arguments<host::scenario::Update>(commands[2]).frames, 16);
    EXPECT_EQ(arguments<host::scenario::SetInt>(commands[3]).low, 0x1888);
    EXPECT_EQ(arguments<host::scenario::SetInt>(commands[3]).high, 2u);
    EXPECT_EQ(arguments<host::scenario::Click>(commands[4]).x, -7);
    EXPECT_EQ(arguments<host::scenario::Click>(commands[4]).y, 9);
    EXPECT_EQ(arguments<host::scenario::Click>(commands[4]).flags, 1u);
    EXPECT_EQ(arguments<host::scenario::Highlight>(commands[5]).id, 99);
}

// The README's scenario table: each row's first cell, the usage in
// backticks with its bars escaped.
std::vector<std::string> readme_scenario_usages() {
    // Skips lines up to the table's header row. If the header is never found, getline fails and an
    // empty list is returned, which the comparison then reports.
    std::ifstream in(README_FILE);
    std::string line;
    while (std::getline(in, line) && line != "| command | does |") {
    }
    // Drops the separator row under the header.
    std::getline(in, line);  // |---|---|
    std::vector<std::string> usages;
    // Rows are collected until the first line that does not start with "| `". The cell runs from
    // the fourth character to the closing "` |". If that closing is absent, find yields npos and
    // substr takes the rest of the line.
    while (std::getline(in, line) && line.starts_with("| `")) {
        std::string usage = line.substr(3, line.find("` |") - 3);
        // Each pass erases the backslash of one "\|" and searches again from the start, so "a \| b
        // \| c" becomes "a | b | c".
        for (std::size_t bar; (bar = usage.find("\\|")) != std::string::npos;) usage.erase(bar, 1);
        usages.push_back(usage);
    }
    return usages;
}

// The README documents every command of the vocabulary, each by the usage
// --help shows, and no other.
TEST(Scenario, ReadmeTableIsTheCommandTable) {
    // Each usage must be the bare command name or the name followed by a space. The usages are
    // compared as an ordered list, so reordering the vocabulary means reordering the README rows
    // too.
    std::vector<std::string> usages;
    for (const host::ScenarioVerb& verb : host::scenario_verbs()) {
        EXPECT_TRUE(verb.usage == verb.name || verb.usage.starts_with(std::string(verb.name) + " ")) << verb.usage;
        usages.emplace_back(verb.usage);
    }
    EXPECT_EQ(readme_scenario_usages(), usages);
}

// The README's token table: each row's name, number and whether it says
// set_int.
struct ReadmeToken {
    // One README token row: name as written between backticks, its number, and whether its third
    // cell starts with `set_int`.
    std::string name;
    std::uint32_t number;
    bool integer_coded;
    // The defaulted comparison lets EXPECT_EQ compare two vectors member by member.
    bool operator==(const ReadmeToken&) const = default;
};

// gtest finds this overload by argument-dependent lookup and uses it to print mismatched rows as
// "name number [set_int]".
void PrintTo(const ReadmeToken& token, std::ostream* out) {
    *out << token.name << ' ' << token.number << (token.integer_coded ? " set_int" : "");
}

// Same scan as readme_scenario_usages, but for the token table's header and its three-cell rows.
std::vector<ReadmeToken> readme_tokens() {
    std::ifstream in(README_FILE);
    std::string line;
    while (std::getline(in, line) && line != "| token | number | as the gauges read it |") {
    }
    std::getline(in, line);  // |---|---|---|
    std::vector<ReadmeToken> tokens;
    while (std::getline(in, line) && line.starts_with("| `")) {
        // The name ends at "` | ", and the number cell starts four characters later.
        const std::size_t name_end = line.find("` | ");
        const std::string name = line.substr(3, name_end - 3);
        // stoul skips leading spaces and stops at the first non-digit, so the " | " after the
        // number is ignored. A cell that does not start with digits throws std::invalid_argument.
        // Worked: "| `tok_x` | 12 | `set_int` …" gives {"tok_x", 12, true}.
        const std::uint32_t number = static_cast<std::uint32_t>(std::stoul(line.substr(name_end + 4)));
        // The third cell is everything after the next " | " following the number.
        const std::string unit = line.substr(line.find(" | ", name_end + 4) + 3);
        tokens.push_back({name, number, unit.starts_with("`set_int`")});
    }
    return tokens;
}

// The README lists every token the frame names that a scenario can set, in
// the header's order, with set_int on exactly the integer-coded ones.
TEST(Scenario, ReadmeTokenTableIsTheTokenTable) {
    // The expected rows follow host::token_names in array order, keeping only tokens
    // AircraftState::settable accepts and flagging those is_integer_coded reports.
    std::vector<ReadmeToken> expected;
    for (std::size_t i = 0; i < host::token_names_count; ++i) {
        const host::NamedNumber& token = host::token_names[i];
        if (!host::AircraftState::settable(static_cast<GAUGE_TOKEN>(token.number))) continue;
        expected.push_back({token.name, token.number, is_integer_coded(static_cast<GAUGE_TOKEN>(token.number))});
    }
    EXPECT_EQ(readme_tokens(), expected);
}

class BadScenarios : public testing::TestWithParam<BadInput> {};

// Same shape as the panel refusal test: a fresh file per case, and the message must equal the
// path, a colon, and the case's message.
TEST_P(BadScenarios, AreRefusedAtTheirLine) {
    const auto file = write_file(std::string("bad_scenario_") + GetParam().description + ".txt", GetParam().text);
    try {
        host::read_scenario(file);
        FAIL() << "accepted a bad scenario";
    } catch (const host::InputError& error) {
        EXPECT_EQ(std::string(error.what()), file.string() + ":" + GetParam().message);
    }
}

// Input lines include comments and blank lines, so "snapshot" on the third line is reported at 3.
// Token numbers run 1..354, and text that is neither a known name nor a number in range is
// refused, quoted to 80 bytes plus the marker. The ranges are: update counts 0 to 1000000, drag
// steps 1 to 1000, and the set_int high half 0 to 4294967295, so -2 fails. A snapshot option is a
// window 0..99 or "hotspots", its file must end in .png, and "0x" with no digits is not a number.
INSTANTIATE_TEST_SUITE_P(
    Host, BadScenarios,
    testing::Values(BadInput{"UnknownCommand", "update\nfly 3\n", "2: unknown command 'fly'"},
                    BadInput{"UnknownToken", "set tok_warp 1\n",
                             "1: unknown token 'tok_warp': the README's \"Tokens a scenario can set\" lists them"},
                    BadInput{"LongTokenQuotedShort", "set " + std::string(100000, 'x') + " 1\n",
                             "1: unknown token '" + std::string(80, 'x') +
                                 "\xE2\x80\xA6': the README's \"Tokens a scenario can set\" lists them"},
                    BadInput{"TokenZero", "set 0 1\n", "1: unknown token '0': token numbers are 1..354"},
                    BadInput{"TokenBeyondLast", "set 355 1\n", "1: unknown token '355': token numbers are 1..354"},
                    BadInput{"MissingValue", "set tok_flaps\n", "1: missing value"},
                    BadInput{"BadValue", "set tok_flaps fast\n", "1: bad value 'fast'"},
                    BadInput{"BadHighHalf", "set_int tok_com_freq 1 -2\n", "1: bad high half '-2' (0 to 4294967295)"},
                    BadInput{"ExtraWord", "update 2 3\n", "1: unexpected '3'"},
                    BadInput{"BadFlags", "click 0 1 2 middle\n", "1: bad mouse flags 'middle'"},
                    BadInput{"ClickWithoutY", "click 0 1\n", "1: missing y"},
                    BadInput{"SnapshotWithoutFile", "# comment\n\nsnapshot\n", "3: missing snapshot file"},
                    BadInput{"SnapshotBadOption", "snapshot a.png overlay\n",
                             "1: bad snapshot option 'overlay' (a window number 0 to 99, or hotspots)"},
                    BadInput{"SnapshotNotPng", "snapshot a.jpg\n",
                             "1: snapshot writes PNG: its file must end in .png, not 'a.jpg'"},
                    BadInput{"SoundsWithoutFile", "sounds\n", "1: missing sounds file"},
                    BadInput{"GdiLogWithoutFile", "gdi_log\n", "1: missing gdi_log file"},
                    BadInput{"TextsWithoutFile", "texts\n", "1: missing texts file"},
                    BadInput{"ByteOrderMark", "\xEF\xBB\xBFupdate\n",
                             "1: starts with a UTF-8 byte order mark; save the file without one"},
                    BadInput{"NulInACommand", "up\0date\n"s, "1: unknown command 'up\\x00date'"},
                    BadInput{"HexWithoutDigits", "update 0x\n", "1: bad update count '0x' (0 to 1000000)"},
                    BadInput{"DragWithoutEnd", "drag 0 1 2 3\n", "1: missing y1"},
                    BadInput{"RestartWithoutGauge", "restart\n", "1: missing gauge"},
                    BadInput{"ReloadTwoGauges", "reload 0 1\n", "1: unexpected '1'"},
                    BadInput{"DragNoSteps", "drag 0 1 2 3 4 0\n", "1: bad drag steps '0' (1 to 1000)"},
                    BadInput{"DragTooManySteps", "drag 0 1 2 3 4 1001\n", "1: bad drag steps '1001' (1 to 1000)"},
                    BadInput{"ElementsTwoFiles", "elements a.txt b.txt\n", "1: unexpected 'b.txt'"}),
    [](const auto& info) { return std::string(info.param.description); });

// Loads the PNG with cairo and copies the 4 bytes of pixel x,y, found through the row stride, into
// a uint32. Cairo keeps each pixel as one native-endian 32-bit word with alpha in the top byte, so
// the result reads as the 0xAARRGGBB constants the tests use. A failed load returns 0, which
// matches none of them.
std::uint32_t png_pixel(const std::filesystem::path& png, int x, int y) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    std::uint32_t argb = 0;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        std::memcpy(&argb, row + 4 * x, 4);
    }
    cairo_surface_destroy(surface);
    return argb;
}

// Returns width and height, for checking that a snapshot's picture is sized to the windows it
// shows.
std::pair<int, int> png_size(const std::filesystem::path& png) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    const std::pair<int, int> size{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    cairo_surface_destroy(surface);
    return size;
}

// Outside every window of a whole-panel picture.
constexpr std::uint32_t panel_grey = 0xFF505050;

TEST(PanelRunner, PlaysTheScenarioAndDrawsEveryGaugeAtItsPlace) {
    const auto out_dir = gauge_test::scratch_dir() / "panel_runner";
    std::filesystem::create_directories(out_dir);
    const host::Panel panel = host::read_panel(data_dir / "fake_panel.cfg");
    host::Host host;
    // The three gauge lines of fake_panel.cfg name one library, so the host loads it once and the
    // runner keeps three appearances of it.
    host::PanelRunner runner(host, panel, fakes_dir);
    EXPECT_EQ(host.gauges().size(), 1u);  // three appearances of one library
    // The scenario's events and snapshot commands write fake_events.txt, fake_panel.png and
    // fake_window1.png into out_dir.
    runner.run(host::read_scenario(data_dir / "fake_scenario.txt"), "fake_scenario.txt", out_dir);

    // After a heading, each line is the event number in hex, its name, and its value. 2147483648
    // shows the value printed unsigned.
    EXPECT_EQ(read_file(out_dir / "fake_events.txt"),
              "# key events in the order the host received them: number, name, value\n"
              "0x10022 evt_gear_toggle 0\n"
              "0x100AB evt_com_set 22003\n"
              "0x100AC evt_nav1_set 2147483648\n");
    const auto png = out_dir / "fake_panel.png";
    // The first gauge sits at x 0 and the second at x 100 in window 0, so the same needle pixel
    // appears 100 apart.
    EXPECT_EQ(png_pixel(png, 32, 37), 0xFFFFFFFFu);        // window 0, first gauge: needle south
    EXPECT_EQ(png_pixel(png, 132, 37), 0xFFFFFFFFu);       // the second appearance
    EXPECT_EQ(png_pixel(png, 170, 55), 0xFF000040u);       // the window's background
    // Window 1 starts at y 60, below window 0's 60 pixels. Its gauge is 128 wide against the
    // library's 64, so point 62,20 of the gauge lands at 124, 60+40.
    EXPECT_EQ(png_pixel(png, 2 * 62, 60 + 2 * 20), 0xFF808080u);  // window 1: the gauge at twice its size
    // Window 1 gives no background_color, so the runner fills it with 0x202020.
    EXPECT_EQ(png_pixel(png, 130, 60 + 20), 0xFF202020u);  // window 1: the default background
    // Drawn alone, window 1 starts at the picture's corner, so the same gauge point has no
    // 60-pixel offset.
    EXPECT_EQ(png_pixel(out_dir / "fake_window1.png", 2 * 62, 2 * 20), 0xFF808080u);
}

// Snapshots of the fake panel after one frame.
class Snapshots : public testing::Test {
protected:
    // Members are built in declaration order: runner takes references to panel and host, so both
    // must stay declared above it.
    host::Panel panel = host::read_panel(data_dir / "fake_panel.cfg");
    host::Host host;
    host::PanelRunner runner{host, panel, fakes_dir};

    // One update before each test so every appearance has drawn a frame before the first snapshot.
    void SetUp() override { host.update(); }
    // window -1 asks for the whole panel and 0 or more for that window alone. hotspots outlines
    // the click areas.
    std::filesystem::path snapshot(const std::string& name, int window, bool hotspots = false) {
        const auto png = gauge_test::scratch_dir() / name;
        runner.snapshot(png, window, hotspots);
        return png;
    }
};

TEST_F(Snapshots, HotspotsOutlineTheClickAreas) {
    const auto plain = snapshot("hotspots_plain.png", 0);
    const auto outlined = snapshot("hotspots_outlined.png", 0, true);
    // The event child's box 0,0,10,10: its left edge at x = 0 turns magenta.
    EXPECT_EQ(png_pixel(plain, 0, 5), 0xFF808080u);
    const std::uint32_t edge = png_pixel(outlined, 0, 5);
    // Bounds rather than one value: red at least 0xE0 and green at most 0x40 allow for blending at
    // the outline's edge, and blue is not checked.
    EXPECT_GE(edge >> 16 & 0xFF, 0xE0u);
    EXPECT_LE(edge >> 8 & 0xFF, 0x40u);
    EXPECT_EQ(png_pixel(outlined, 62, 20), 0xFF808080u);  // away from every box
}

// The runner draws every picture into the one it kept: a picture of the
// whole panel, then of one window, then of the panel again, each shows only
// its own draw.
TEST_F(Snapshots, EachDrawShowsNothingOfTheOneBefore) {
    // Outlined whole panel first, then window 1, then the plain whole panel, all drawn into the
    // one picture the runner keeps.
    const auto outlined = snapshot("kept_outlined.png", -1, true);
    const auto window1 = snapshot("kept_window1.png", 1);
    const auto plain = snapshot("kept_plain.png", -1);
    EXPECT_NE(png_pixel(outlined, 0, 5), 0xFF808080u);
    EXPECT_EQ(png_pixel(window1, 2 * 62, 2 * 20), 0xFF808080u);
    // The outline drawn two snapshots earlier must not survive into a plain picture.
    EXPECT_EQ(png_pixel(plain, 0, 5), 0xFF808080u);  // the outline is gone
    EXPECT_EQ(png_pixel(plain, 170, 55), 0xFF000040u);
    EXPECT_EQ(png_pixel(plain, 2 * 62, 60 + 2 * 20), 0xFF808080u);
    // 170,110 lies right of window 1 in the whole panel, so it must be panel grey again after the
    // window-1 picture was drawn there.
    EXPECT_EQ(png_pixel(plain, 170, 60 + 50), panel_grey);  // beside the narrower window
}

// Windows with a position sit there in the picture of the whole panel; the
// one without stacks below them; panel grey fills the rest. A window drawn
// alone sits at the picture's corner.
TEST(PanelRunner, PlacesWindowsAtTheirPositionsAndStacksTheOthersBelow) {
    // Window 0 at 140,0 is 200x60 and reaches x 340. Window 2 at 0,10 is 100x50 and reaches y 60.
    // Window 1 has no position, so it is stacked under them from y 60, and its 100 rows make the
    // height 160.
    const auto file = write_file("positioned_panel.cfg", "[Window00]\n"
                                                         "size_mm=200,60\n"
                                                         "position=140,0\n"
                                                         "gauge00=fake_all_kinds, 0, 0\n"
                                                         "[Window01]\n"
                                                         "size_mm=140,100\n"
                                                         "gauge00=fake_all_kinds, 0, 0, 128\n"
                                                         "[Window02]\n"
                                                         "size_mm=100,50\n"
                                                         "position=0,10\n"
                                                         "background_color=0,64,0\n");
    const host::Panel panel = host::read_panel(file);
    ASSERT_TRUE(panel.windows[0].position.has_value());
    EXPECT_EQ(*panel.windows[0].position, std::make_pair(140, 0));
    EXPECT_FALSE(panel.windows[1].position.has_value());
    host::Host host;
    host::PanelRunner runner(host, panel, fakes_dir);
    host.update();
    const auto whole = gauge_test::scratch_dir() / "positioned_whole.png";
    runner.snapshot(whole, -1);
    // 340 wide from window 0's right edge and 160 tall from window 1's bottom.
    EXPECT_EQ(png_size(whole), std::make_pair(340, 160));
    EXPECT_EQ(png_pixel(whole, 140 + 62, 20), 0xFF808080u);          // window 0's gauge at 140, 0
    // background_color=0,64,0 packs to 0x004000, here with full alpha.
    EXPECT_EQ(png_pixel(whole, 50, 30), 0xFF004000u);                // window 2 at 0, 10
    EXPECT_EQ(png_pixel(whole, 2 * 62, 60 + 2 * 20), 0xFF808080u);  // window 1 below both
    // x 120 is past window 2's 100 pixels and short of window 0's 140.
    EXPECT_EQ(png_pixel(whole, 120, 5), panel_grey);                 // beside window 2
    // y 5 is above window 2, which starts at y 10.
    EXPECT_EQ(png_pixel(whole, 50, 5), panel_grey);                  // above it
    // x 200 is right of window 1's 140 pixels and below window 0's 60 rows.
    EXPECT_EQ(png_pixel(whole, 200, 120), panel_grey);               // beside window 1
    const auto alone = gauge_test::scratch_dir() / "positioned_alone.png";
    // Drawn alone, window 0 loses its 140,0 offset and the picture takes its own 200x60.
    runner.snapshot(alone, 0);
    EXPECT_EQ(png_size(alone), std::make_pair(200, 60));
    EXPECT_EQ(png_pixel(alone, 62, 20), 0xFF808080u);
}

// Each panel line is an appearance with its own install, initialize and kill.
class Appearances : public testing::Test {
protected:
    // Same member order as Snapshots: runner needs panel and host built first.
    host::Panel panel = host::read_panel(data_dir / "fake_panel.cfg");
    host::Host host;
    host::PanelRunner runner{host, panel, fakes_dir};

    // Writes the scenario to the scratch directory and runs it there, so any output files it names
    // land beside it.
    void run(const std::string& scenario_text) {
        const auto scenario = write_file("appearances_scenario.txt", scenario_text);
        runner.run(host::read_scenario(scenario), scenario, gauge_test::scratch_dir());
    }
    // Counts how often the host recorded a call to the named service.
    long count(const std::string& service) const {
        const auto names = host.service_names();
        return std::count(names.begin(), names.end(), service);
    }
    // The one library the panel loaded, with its records.
    host::Gauge& loaded() const { return dynamic_cast<host::Gauge&>(*host.gauges().at(0)); }
};

TEST_F(Appearances, EveryPanelLineIsInstalledAndInitialized) {
    ASSERT_EQ(host.gauges().size(), 1u);
    EXPECT_EQ(host.gauges()[0]->appearances(), 3);
    // Each of the three appearances gets its own install and initialize call.
    EXPECT_EQ(count("element_list_install"), 3);
    EXPECT_EQ(count("element_list_initialize"), 3);
}

TEST_F(Appearances, RestartKillsAndStartsThatAppearanceOnly) {
    host::Gauge* gauge = &loaded();
    // Clearing image_flags unhides element 4 in the loaded library's memory, so the test can see
    // whether that state survives.
    gauge->element(4).image_flags = 0;  // the overlay's declared hidden flag: the library's state
    // Forgets the calls made while loading, so only the restart's calls are compared.
    host.clear_service_calls();
    run("restart 1\n");
    // The restart runs teardown then setup for appearance 1 alone: mouse areas off, elements
    // killed, then install, mouse areas, variables and initialize. Each call appears once, so no
    // other appearance was touched.
    EXPECT_EQ(host.service_names(),
              (std::vector<std::string>{"mouse_list_unregister", "element_list_kill", "element_list_install",
                                        "mouse_list_install", "mouse_list_register", "initialize_var",
                                        "element_list_initialize"}));
    // The same Gauge object stays in the host; only the appearance was restarted.
    EXPECT_EQ(host.gauges()[0].get(), gauge);
    EXPECT_FALSE(gauge->hidden(4)) << "the library stays loaded, its state kept";
    EXPECT_EQ(gauge->appearances(), 3);
}

TEST_F(Appearances, ReloadStartsEveryAppearanceOnAFreshLibrary) {
    // Makes a change the reload must undo.
    loaded().element(4).image_flags = 0;
    host.clear_service_calls();
    // The click after the reload proves the fresh library's click areas are live for appearance 2.
    run("reload fake_all_kinds\nupdate\nclick 2 5 5\n");
    ASSERT_EQ(host.gauges().size(), 1u);
    // loaded() is asked afresh after the reload rather than reusing a reference from before it.
    EXPECT_TRUE(loaded().hidden(4)) << "the state as at the library's load";
    EXPECT_EQ(host.gauges()[0]->appearances(), 3);
    // Three kills and three initializations: every appearance was torn down and set up again on
    // the new library.
    EXPECT_EQ(count("element_list_kill"), 3);
    EXPECT_EQ(count("element_list_initialize"), 3);
    // Only the one event from the click: nothing the old library sent remains.
    EXPECT_EQ(host.key_events(), (std::vector<host::SentEvent>{{evt_gear_toggle, 0}}));
}

TEST_F(Appearances, ALineWithoutAWidthIsDrawnAtTheHeadersSize) {
    // With the rpm at 100, the comment places the needle south of the pivot.
    host.state().set(tok_eng1_rpm, 100);  // the table needle south of its pivot (32, 24)
    host.update();
    const auto png = gauge_test::scratch_dir() / "size_x_mm.png";
    runner.snapshot(png, 0);
    // With no width on the panel line, the gauge is drawn at the header's size_x_mm of 64, its own
    // pixel size.
    EXPECT_EQ(png_pixel(png, 32, 28), 0xFFFFFFFFu) << "size_x_mm 64: the background's own size";
    // Changing the header's size_x_mm to 128 doubles the drawn size at the next snapshot, with no
    // update in between, so the pixel moves from 32,28 to 64,58.
    loaded().header().size_x_mm = 128;
    runner.snapshot(png, 0);
    EXPECT_EQ(png_pixel(png, 2 * 32, 2 * 29), 0xFFFFFFFFu) << "twice the size";
    EXPECT_NE(png_pixel(png, 32, 28), 0xFFFFFFFFu);
}

TEST(PanelRunner, UnknownGaugeInTheScenarioIsRefusedBeforeRunning) {
    const host::Panel panel = host::read_panel(data_dir / "fake_panel.cfg");
    host::Host host;
    host::PanelRunner runner(host, panel, fakes_dir);
    // The panel's gauges are numbered 0 to 2, so "click 3" names none, on the scenario's second
    // line.
    const auto scenario = write_file("unknown_gauge_scenario.txt", "update\nclick 3 1 1\n");
    try {
        runner.run(host::read_scenario(scenario), scenario, gauge_test::scratch_dir());
        FAIL() << "ran a click on a gauge the panel lacks";
    } catch (const host::InputError& error) {
        EXPECT_EQ(std::string(error.what()), scenario.string() + ":2: no gauge '3' on the panel");
    }
    // The tick counter is still 0, so the runner checked every command before the first update
    // ran.
    EXPECT_EQ(host.state().value(tok_tick_counter), 0.0);
}

TEST(PanelRunner, SoundsShowTheCallsSinceTheLastSoundsCommand) {
    // Resets the DirectSound test double so calls from other tests do not reach this log.
    platform::direct_sound_testing::reset();
    const auto out_dir = gauge_test::scratch_dir() / "panel_runner_sounds";
    std::filesystem::create_directories(out_dir);
    const auto panel_file = write_file("sound_panel.cfg", "[Window00]\nsize_mm=64,64\ngauge00=fake_sound, 0, 0\n");
    // The first sounds command comes before any update, so it shows the calls made while the gauge
    // loaded. The second shows only what the update did.
    const auto scenario = write_file("sound_scenario.txt", "sounds first.txt\nupdate\nsounds second.txt\n");
    const host::Panel panel = host::read_panel(panel_file);
    host::Host host;
    host::PanelRunner runner(host, panel, fakes_dir);
    runner.run(host::read_scenario(scenario), scenario, out_dir);
    const std::string heading =
        "# DirectSound calls since the last sounds command: gauge file, call(arguments) = result\n";
    // Loading made two calls: creating device 1, then setting its cooperative level on the host
    // window.
    EXPECT_EQ(read_file(out_dir / "first.txt"),
              heading + "fake_sound.gau DirectSoundCreate(null, out, null) = DS_OK device 1\n"
                        "fake_sound.gau device 1->SetCooperativeLevel(\"Microsoft Flight Simulator 2000\", 1) = DS_OK\n");
    // Only the heading: the update made no DirectSound calls, and the first sounds command emptied
    // the log.
    EXPECT_EQ(read_file(out_dir / "second.txt"), heading);
}

// The program itself: exit status and the first line it writes. In the
// arguments and the output, %D stands for a folder of the test's own that
// holds the panel and scenario files below.
struct ProgramCase {
    // One run of the program: a case name, the arguments with %D, the exit status expected, and
    // the text its output must begin with. An empty output matches anything.
    const char* description;
    std::string arguments;
    int status;
    std::string output;  // expected at the start of stdout + stderr
};

// Written into every case's own folder before the run. The /dev/full entries make a write fail
// with "No space left on device". snapshot_nowhere names a folder that does not exist. In
// click_nothing, the first click misses every click area and the second hits one. In layout.cfg, a
// 64-wide gauge at x 50 reaches 114 in a 100-wide window, and Window01 at 50,30 overlaps
// Window00's 0..100 by 0..40.
const std::pair<const char*, const char*> program_files[] = {
    {"broken.cfg", "[Window00]\nsize_mm=10,10\ngauge00=broken_no_linkage, 0, 0\n"},
    {"missing.cfg", "[Window00]\nsize_mm=10,10\ngauge00=nowhere, 0, 0\n"},
    {"good.txt", "update\n"},
    {"bad.txt", "update\nset tok_flaps\n"},
    {"sound.cfg", "[Window00]\nsize_mm=64,64\ngauge00=fake_sound, 0, 0\n"},
    {"sounds.txt", "sounds sounds.log\n"},
    {"full_texts.txt", "texts /dev/full\n"},
    {"full_elements.txt", "update\nelements /dev/full\n"},
    {"full_events.txt", "events /dev/full\n"},
    {"full_sounds.txt", "sounds /dev/full\n"},
    {"full_gdi_log.txt", "gdi_log /dev/full\n"},
    {"snapshot.txt", "snapshot x.png\n"},
    {"snapshot_nowhere.txt", "snapshot nowhere/x.png\n"},
    {"click_nothing.txt", "update\nclick 0 5 25\nclick 0 5 5\n"},
    {"layout.cfg", "[Window00]\nsize_mm=100,40\nposition=0,0\ngauge00=fake_all_kinds, 50, 0\n"
                   "[Window01]\nsize_mm=100,100\nposition=50,30\n"},
};

std::vector<ProgramCase> program_cases() {
    // Ends in a space so cases can append more words directly.
    const std::string gauges = "--gauges " + fakes_dir.string() + " ";
    const std::string panel = (data_dir / "fake_panel.cfg").string();
    // As these cases show, status 2 answers bad command-line options, 1 a bad file, library or
    // failed write, and 0 a run that only warns. Messages that end in a newline pin the whole
    // line, so nothing may follow the text.
    return {
        {"Help", "--help", 0, "usage:"},
        {"NoArguments", "", 2, "panel-host: expected a panel file and a scenario file"},
        {"UnknownOption", "--fast", 2, "panel-host: unknown option or missing value: --fast"},
        {"LibraryWithoutLinkage", gauges + "%D/broken.cfg %D/good.txt", 1,
         "panel-host: %D/broken.cfg:3: broken_no_linkage.gau: exports no Linkage record"},
        {"UnknownGaugeFile", gauges + "%D/missing.cfg %D/good.txt", 1,
         "panel-host: %D/missing.cfg:3: nowhere.gau: no such gauge library"},
        {"MalformedScenarioLine", gauges + panel + " %D/bad.txt", 1, "panel-host: %D/bad.txt:2: missing value"},
        {"DumpOfBrokenLibrary", gauges + "--dump-records broken_wrong_module_id", 1,
         "panel-host: broken_wrong_module_id.gau: Linkage module id is 0x12, not 0x13"},
        {"Runs", gauges + "--out %D " + panel + " %D/good.txt", 0, ""},
        {"HostWindowWithoutTitle", "--host-windows FS98MAIN= %D/sound.cfg %D/sounds.txt", 2,
         "panel-host: --host-windows: bad window 'FS98MAIN=' (expected CLASS=TITLE)"},
        {"HostWindowsEmpty", "--host-windows '' %D/sound.cfg %D/sounds.txt", 2,
         "panel-host: --host-windows: no windows given"},
        {"ScenarioIsAFolder", gauges + panel + " %D", 1, "panel-host: %D: a folder, not a scenario file"},
        {"NoSuchPanelFile", gauges + "%D/none.cfg %D/good.txt", 1,
         "panel-host: %D/none.cfg: cannot open the panel file: No such file or directory\n"},
        {"FpuControlWordWithoutWindowsGauges", gauges + "--fpu-control-word 0x007F " + panel + " %D/good.txt", 2,
         "panel-host: --fpu-control-word is the host's word for Windows gauges: give --windows-gauges too"},
        {"OutputFolderIsMade", gauges + "--out %D/made/deeper " + panel + " %D/snapshot.txt", 0, ""},
        {"SnapshotIntoNoFolder", gauges + "--out %D " + panel + " %D/snapshot_nowhere.txt", 1,
         "panel-host: %D/snapshot_nowhere.txt:1: cannot write %D/nowhere/x.png: No such file or directory\n"},
        {"ClickOnNoClickArea", gauges + "--out %D " + panel + " %D/click_nothing.txt", 0,
         "%D/click_nothing.txt:2: warning: the click at 5,25 on 0 hits no click area\n"},
        {"GaugePastItsWindowAndWindowsOverlapping", gauges + "--out %D %D/layout.cfg %D/good.txt", 0,
         "%D/layout.cfg:4: warning: fake_all_kinds (64 x 48 at 50,0) reaches past its window [Window00] (100 x 40)\n"
         "%D/layout.cfg:5: warning: [Window01] overlaps [Window00] in the picture of the whole panel\n"},
        {"TextsToAFullDisk", gauges + panel + " %D/full_texts.txt", 1,
         "panel-host: %D/full_texts.txt:1: cannot write /dev/full: No space left on device"},
        {"ElementsToAFullDisk", gauges + panel + " %D/full_elements.txt", 1,
         "panel-host: %D/full_elements.txt:2: cannot write /dev/full: No space left on device"},
        {"EventsToAFullDisk", gauges + panel + " %D/full_events.txt", 1,
         "panel-host: %D/full_events.txt:1: cannot write /dev/full: No space left on device"},
        {"SoundsToAFullDisk", gauges + panel + " %D/full_sounds.txt", 1,
         "panel-host: %D/full_sounds.txt:1: cannot write /dev/full: No space left on device"},
        {"GdiLogToAFullDisk", gauges + panel + " %D/full_gdi_log.txt", 1,
         "panel-host: %D/full_gdi_log.txt:1: cannot write /dev/full: No space left on device"},
    };
}

// Replaces every %D with folder. Each search resumes just past the inserted folder, so a %D inside
// the folder itself is not replaced again. Worked: "%D/a %D/b" with "/t" gives "/t/a /t/b".
std::string with_folder(std::string text, const std::string& folder) {
    for (std::size_t at = text.find("%D"); at != std::string::npos; at = text.find("%D", at + folder.size()))
        text.replace(at, 2, folder);
    return text;
}

// Runs panel-host with the arguments (%D: a fresh folder of the test's own
// holding program_files); its status and what it wrote.
std::pair<int, std::string> run_program(const std::string& description, const std::string& arguments,
                                        std::filesystem::path& folder) {
    // One folder per case, refilled with program_files on every run. folder is also returned
    // through the parameter so the caller can substitute it into the expected text.
    folder = gauge_test::scratch_dir() / ("program_" + description);
    std::filesystem::create_directories(folder);
    for (const auto& [name, text] : program_files) std::ofstream(folder / name) << text;
    // The shell runs the command, so quotes in arguments such as '' are parsed by it, and 2>&1
    // merges stderr into what the pipe reads.
    const std::string command = std::string(PANEL_HOST) + " " + with_folder(arguments, folder) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    // A failed popen returns -1, a status no case expects, so the test reports it.
    if (pipe == nullptr) return {-1, "cannot run panel-host"};
    std::string output;
    std::array<char, 4096> chunk;
    while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) output += chunk.data();
    // pclose returns the shell's wait status, and WEXITSTATUS extracts the program's exit code
    // from it.
    return {WEXITSTATUS(pclose(pipe)), output};
}

class Program : public testing::TestWithParam<ProgramCase> {};

TEST_P(Program, AnswersWithStatusAndMessage) {
    std::filesystem::path folder;
    const auto [status, output] = run_program(GetParam().description, GetParam().arguments, folder);
    // Expected text gets the same folder substitution as the arguments.
    const std::string expected = with_folder(GetParam().output, folder);
    EXPECT_EQ(status, GetParam().status) << output;
    // Compares only the first part of the output, and prints the whole output when a check fails.
    EXPECT_EQ(output.substr(0, expected.size()), expected) << output;
}

// Each case is named by its description, which also names its folder.
INSTANTIATE_TEST_SUITE_P(Host, Program, testing::ValuesIn(program_cases()),
                         [](const auto& info) { return std::string(info.param.description); });

// The first half of a gauge library: refused with its panel line before the
// loader maps the part that is not there.
TEST(Program, RefusesATruncatedLibraryAtItsLine) {
    // The same folder name run_program will use, so cut.gau and cut.cfg sit beside the
    // program_files it writes there.
    const std::filesystem::path folder = gauge_test::scratch_dir() / "program_TruncatedLibrary";
    std::filesystem::create_directories(folder);
    const std::string library = read_file(fakes_dir / "fake_all_kinds.gau");
    // Binary mode and half the library's bytes: the loader must notice the file ends early.
    std::ofstream(folder / "cut.gau", std::ios::binary) << library.substr(0, library.size() / 2);
    std::ofstream(folder / "cut.cfg") << "[Window00]\nsize_mm=10,10\ngauge00=cut, 0, 0\n";
    std::filesystem::path used;
    // --gauges %D makes the loader look for cut.gau in this folder. used receives the same path.
    const auto [status, output] = run_program("TruncatedLibrary", "--gauges %D %D/cut.cfg %D/good.txt", used);
    EXPECT_EQ(status, 1) << output;
    // Only the text up to "truncated: " is pinned; what follows is left unchecked.
    const std::string expected = "panel-host: " + (folder / "cut.cfg").string() + ":3: cut.gau: truncated: ";
    EXPECT_EQ(output.substr(0, expected.size()), expected) << output;
}

// Past the log's bound the events file says how many earlier events it no
// longer holds.
TEST(PanelRunner, TheEventsFileCountsTheEventsNoLongerKept) {
    const host::Panel panel = host::read_panel(data_dir / "fake_panel.cfg");
    host::Host host;
    host::PanelRunner runner(host, panel, fakes_dir);
    // One event more than platform::log_capacity, so the log must drop at least one.
    constexpr std::uint32_t sent = platform::log_capacity + 1;
    // Values count up from 0, so an event's value tells its place in the order sent.
    for (std::uint32_t i = 0; i < sent; ++i) host.send_key_event(evt_gear_toggle, i);
    const auto file = gauge_test::scratch_dir() / "many_events.txt";
    runner.write_events(file);
    std::ifstream in(file);
    std::string heading, dropped, first;
    std::getline(in, heading);
    std::getline(in, dropped);
    std::getline(in, first);
    const std::size_t kept = host.key_events().size();
    // The second line of the file counts the events sent but no longer kept.
    EXPECT_EQ(dropped, "# " + std::to_string(sent - kept) + " earlier events not kept");
    // The first kept event carries a value equal to the number dropped, showing the oldest events
    // are the ones dropped.
    EXPECT_EQ(first, "0x10022 evt_gear_toggle " + std::to_string(sent - kept));
}

// --host-windows: the windows a gauge's search finds, as its sounds log shows.
struct HostWindowsCase {
    // description names the case and its folder, option is added to the command line, and
    // window_given is the expected tail of the SetCooperativeLevel line.
    std::string description;
    std::string option;
    std::string window_given;  // SetCooperativeLevel's first argument and result
};

// With no option, the default window is found. "none" or only other windows leave the search
// empty, so the gauge passes null and gets DSERR_INVALIDPARAM. Class and title match without
// regard to case, and the title is passed as the option spelled it.
std::vector<HostWindowsCase> host_windows_cases() {
    return {
        {"DefaultIsTheMainWindow", "", "\"Microsoft Flight Simulator 2000\", 1) = DS_OK"},
        {"None", "--host-windows none", "null, 1) = DSERR_INVALIDPARAM"},
        {"OthersOnly", "--host-windows 'MSCFSMAIN=Microsoft Combat Flight Simulator'", "null, 1) = DSERR_INVALIDPARAM"},
        {"FoundWithoutRegardToCase",
         "--host-windows 'MSCFSMAIN=Microsoft Combat Flight Simulator;fs98main=MICROSOFT FLIGHT SIMULATOR 2000'",
         "\"MICROSOFT FLIGHT SIMULATOR 2000\", 1) = DS_OK"},
    };
}

class HostWindows : public testing::TestWithParam<HostWindowsCase> {};

TEST_P(HostWindows, AreWhatTheGaugesFind) {
    const HostWindowsCase& c = GetParam();
    std::filesystem::path folder;
    // --out %D makes sounds.txt's "sounds sounds.log" land in the case's folder. An empty option
    // just leaves two spaces, which the shell ignores.
    const std::string arguments = "--gauges " + fakes_dir.string() + " --out %D " + c.option + " %D/sound.cfg %D/sounds.txt";
    const auto [status, output] = run_program("host_windows_" + c.description, arguments, folder);
    ASSERT_EQ(status, 0) << output;
    // Searched as a substring, so the log's heading and other lines do not matter. The whole log
    // is printed on failure.
    EXPECT_NE(read_file(folder / "sounds.log").find("fake_sound.gau device 1->SetCooperativeLevel(" + c.window_given),
              std::string::npos)
        << read_file(folder / "sounds.log");
}

INSTANTIATE_TEST_SUITE_P(Host, HostWindows, testing::ValuesIn(host_windows_cases()),
                         [](const auto& info) { return info.param.description; });

// --registry names the file the gauges' registry calls use; --host-folder
// writes the folder there, as a REG_SZ with its NUL, before any gauge loads.
TEST(ProgramOptions, HostFolderIsWrittenIntoTheRegistryFileGiven) {
    // Supplies the registry file that both the program, through --registry, and this test's
    // registry calls read.
    gauge_test::FreshRegistry registry;
    // The folder name contains a space, so the command quotes it, along with the registry path.
    const auto folder = gauge_test::scratch_dir() / "host folder";
    const auto scenario = write_file("options_scenario.txt", "update\n");
    const std::string command = std::string(PANEL_HOST) + " --gauges " + fakes_dir.string() + " --registry '" +
                                registry.file().string() + "' --host-folder '" + folder.string() + "' --out " +
                                gauge_test::scratch_dir().string() + " " + (data_dir / "fake_panel.cfg").string() + " " +
                                scenario.string();
    // std::system runs the command through the shell; exit status 0 means the run succeeded.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, host::host_folder_key, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    char path[512];
    // size starts as the buffer's byte count and comes back as the stored value's length.
    DWORD type = 0, size = sizeof path;
    EXPECT_EQ(RegQueryValueExA(key, "Path", nullptr, &type, reinterpret_cast<BYTE*>(path), &size), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // A REG_SZ's stored size counts its terminating NUL, hence the folder's length plus one.
    EXPECT_EQ(size, folder.string().size() + 1);
    EXPECT_EQ(std::string(path), folder.string());
    // The file itself holds the key's section header on its own CRLF-ended line, then the "Path"
    // value.
    EXPECT_NE(read_file(registry.file()).find("\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Microsoft Games\\Flight "
                                              "Simulator\\7.0]\r\n\"Path\"=\""),
              std::string::npos);
}

}  // namespace
