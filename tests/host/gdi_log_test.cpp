// The scenario command gdi_log: each file holds the GDI calls made since
// the one before, each line naming the gauge file that made the call.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/panel_host/gdi_log.h"
#include "host/panel_host/panel_file.h"
#include "host/panel_host/panel_runner.h"
#include "host/panel_host/scenario.h"
#include "platform/gdi_testing.h"
#include "tests/support/scratch_dir.h"

namespace {

// Directory the panel runner searches for the panel's gauge files, fake_all_kinds and fake_gdi.
const std::filesystem::path fakes_dir = FAKES_DIR;

// Reads a file into lines with their newlines removed. A missing file gives an empty vector, which
// the size assertions then catch.
std::vector<std::string> lines_of(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The call of a log line, its gauge file checked and taken off.
std::string call_of(const std::string& line) {
    // Each line starts with the gauge file and a space. What follows up to the next space is the
    // call, so "fake_gdi LineTo 4 4 -> 1" gives "LineTo". With no further space, find returns npos
    // and substr takes the rest.
    const std::string gauge = "fake_gdi ";
    EXPECT_EQ(line.substr(0, gauge.size()), gauge) << line;
    return line.substr(gauge.size(), line.find(' ', gauge.size()) - gauge.size());
}

TEST(GdiLogCommand, WritesTheCallsSinceTheLastOne) {
    const auto dir = gauge_test::scratch_dir() / "gdi_log";
    std::filesystem::create_directories(dir);
    // fake_all_kinds shares the panel but makes no GDI calls, so every logged line should name
    // fake_gdi.
    std::ofstream(dir / "panel.cfg") << "[Window00]\nsize_mm=200,60\n"
                                        "gauge00=fake_all_kinds, 0, 0\ngauge01=fake_gdi, 100, 0\n";
    std::ofstream(dir / "scenario.txt") << "update\ngdi_log first.txt\nupdate 2\ngdi_log second.txt\n";
    const host::Panel panel = host::read_panel(dir / "panel.cfg");
    const auto commands = host::read_scenario(dir / "scenario.txt");
    // Logging is set up from the command list before the run, then switched off and cleared
    // afterwards so no log state carries into other tests.
    host::start_gdi_log(commands);
    {
        host::Host host;
        host::PanelRunner runner(host, panel, fakes_dir);
        runner.run(commands, dir / "scenario.txt", dir);
    }
    gdi_testing::set_logging(false);
    gdi_testing::clear_log();

    const std::vector<std::string> first = lines_of(dir / "first.txt");
    // A header line plus five calls: the three from initialize, then one update's MoveToEx and
    // LineTo.
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first[0], "# GDI calls since the last gdi_log: gauge file, call, arguments -> result");
    const std::vector<std::string> first_calls = {"CreateCompatibleDC", "CreatePen", "SelectObject", "MoveToEx",
                                                  "LineTo"};
    for (std::size_t i = 0; i < first_calls.size(); ++i) EXPECT_EQ(call_of(first[i + 1]), first_calls[i]);
    // first[3] is SelectObject, whose result, the DC's pen before the swap, is logged by name.
    EXPECT_TRUE(first[3].ends_with(" -> BLACK_PEN")) << first[3];
    EXPECT_TRUE(first[5].ends_with(" 4 4 -> 1")) << first[5];

    const std::vector<std::string> second = lines_of(dir / "second.txt");
    // A header plus two MoveToEx/LineTo pairs, with odd indexes MoveToEx and even indexes LineTo.
    // The kill calls come after the last gdi_log, so they appear in neither file.
    ASSERT_EQ(second.size(), 5u) << "two updates since the first log";
    for (std::size_t i = 1; i < second.size(); ++i) EXPECT_EQ(call_of(second[i]), i % 2 ? "MoveToEx" : "LineTo");
}

}  // namespace
