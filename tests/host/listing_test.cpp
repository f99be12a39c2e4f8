// panel-host's texts and elements listings over the fake gauge's panel:
// every appearance in panel order, the elements in pre-order, the values
// the last update read.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fakes.h"
#include "host/element_listing.h"
#include "host/panel_host/panel_runner.h"
#include "tests/support/case_printing.h"
#include "tests/support/scratch_dir.h"

namespace {

using gauge_test::PrintTo;

// Reads the whole file through its stream buffer; a file that cannot be opened gives an empty
// string, so a listing that was never written fails the comparison instead of throwing.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Joins `times` copies of the text, and gives an empty string for zero or less. The expectations
// repeat each block three times, once for each appearance of fake_all_kinds in the panel file, in
// panel order.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Fields are built in declaration order, and runner's initializer names host and panel. Those two
// must stay declared above runner, or it would be handed unbuilt objects.
class Listing : public testing::Test {
protected:
    // Every test writes its scenario and listings into this one folder, so files left by an
    // earlier run are overwritten rather than removed.
    std::filesystem::path out_dir = gauge_test::scratch_dir() / "listing";
    host::Panel panel = host::read_panel(std::filesystem::path(DATA_DIR) / "fake_panel.cfg");
    host::Host host;
    host::PanelRunner runner{host, panel, FAKES_DIR};

    // The scenario text goes through a real file, because read_scenario takes a path. Listing
    // names in it, such as "before.txt", end up under out_dir, which is where the tests read them.
    // The folder is created first, since an ofstream does not create missing directories.
    void run(const std::string& scenario_text) {
        std::filesystem::create_directories(out_dir);
        const auto scenario = out_dir / "scenario.txt";
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before read_scenario opens it.
        std::ofstream(scenario) << scenario_text;
        runner.run(host::read_scenario(scenario), scenario, out_dir);
    }
};

TEST_F(Listing, ElementsShowKindFlagsAndTheValuesRead) {
    // Each listed line holds the gauge name, the element's pre-order index, its kind, shown or
    // hidden, its flags in hex, then the values read, or "-" when none has been read. Gear handle
    // 1.7 lists as 1 on the icon, flaps 1e300 lists unclamped on the moving image, and the sprite
    // lists pitch 2.5 and bank -30 after a leading 0.
    run("elements before.txt\n"
        "set tok_eng1_rpm 100\nset eng1_throttle 5000\nset tok_pitch 2.5\nset tok_bank -30\n"
        "set tok_gear_handle 1.7\nset tok_flaps 1e300\n"
        "update 2\nelements after.txt\n");
    // Before the first update nothing has been read.
    EXPECT_EQ(read_file(out_dir / "before.txt"), repeated("fake_all_kinds 0 static_image shown 0x4000 -\n"
                                                          "fake_all_kinds 1 needle shown 0x4003 -\n"
                                                          "fake_all_kinds 2 needle shown 0x1 -\n"
                                                          "fake_all_kinds 3 string shown 0x7 -\n"
                                                          "fake_all_kinds 4 static_image hidden 0x40000007 -\n"
                                                          "fake_all_kinds 5 icon shown 0x0 -\n"
                                                          "fake_all_kinds 6 slider shown 0x3 -\n"
                                                          "fake_all_kinds 7 moving_image shown 0x0 -\n"
                                                          "fake_all_kinds 8 sprite shown 0x4003 -\n"
                                                          "fake_all_kinds 9 string shown 0x7 -\n",
                                                          3));
    // Values as read, before any drawing maths: the icon's picture held
    // within its three, the strip's value beyond its bounds.
    EXPECT_EQ(read_file(out_dir / "after.txt"), repeated("fake_all_kinds 0 static_image shown 0x4000 -\n"
                                                         "fake_all_kinds 1 needle shown 0x4003 100\n"
                                                         "fake_all_kinds 2 needle shown 0x1 -30\n"
                                                         "fake_all_kinds 3 string shown 0x7 -\n"
                                                         "fake_all_kinds 4 static_image hidden 0x40000007 -\n"
                                                         "fake_all_kinds 5 icon shown 0x0 1\n"
                                                         "fake_all_kinds 6 slider shown 0x3 5000 0\n"
                                                         "fake_all_kinds 7 moving_image shown 0x0 0 1e+300\n"
                                                         "fake_all_kinds 8 sprite shown 0x4003 0 2.5 -30\n"
                                                         "fake_all_kinds 9 string shown 0x7 -\n",
                                                         3));
}

TEST_F(Listing, TextsListEveryStringOfEveryAppearance) {
    // 0x1888 is 6280 in decimal, which is what the first string of each appearance shows after the
    // update. The second string stays empty, and before the update both are empty.
    run("texts before.txt\nset_int tok_com_freq 0x1888\nupdate\ntexts after.txt\n");
    EXPECT_EQ(read_file(out_dir / "before.txt"), repeated("fake_all_kinds 0 \"\"\nfake_all_kinds 1 \"\"\n", 3));
    EXPECT_EQ(read_file(out_dir / "after.txt"), repeated("fake_all_kinds 0 \"6280\"\nfake_all_kinds 1 \"\"\n", 3));
}

// description becomes the test name, text is the input bytes, and listed is the exact expected
// output including its quotes.
struct QuoteCase {
    std::string description;
    std::string text;
    std::string listed;
};

class ListedTexts : public testing::TestWithParam<QuoteCase> {};

TEST_P(ListedTexts, EscapeBytesOutsidePrintableAscii) {
    // Printable ASCII, space and '~' included, passes through unchanged. Every other byte, tab and
    // DEL among them, becomes \x with two uppercase hex digits. An empty text still gets its pair
    // of quotes.
    EXPECT_EQ(host::listing_quoted(GetParam().text), GetParam().listed);
}

// The name generator returns description, so each description must be unique and contain only
// letters, digits or underscores for gtest to accept it.
INSTANTIATE_TEST_SUITE_P(Host, ListedTexts,
                         testing::Values(QuoteCase{"Printable", "NAV 1 ~!", "\"NAV 1 ~!\""},
                                         QuoteCase{"DegreeSign", "090\xB0", "\"090\\xB0\""},
                                         QuoteCase{"ControlsAndDelete", "\t\x7F\x01", "\"\\x09\\x7F\\x01\""},
                                         QuoteCase{"Empty", "", "\"\""}),
                         [](const auto& info) { return info.param.description; });

}  // namespace
