// Every gauge library through a long run on a panel of its own: thousands of
// frames of host values from a fixed-seed generator, ordinary ones mixed
// with NaN, infinities, 1e300, -0.0, denormals, all-ones integer halves and
// values just past the usual ranges; clicks and drags on and just beside
// every mouse rectangle between frames; and every few hundred frames the
// gauge killed and loaded again over a damaged registry file and a damaged
// navigation data file. Beyond what the sanitizers catch: every text stays
// within its bound, every GDI object and sound buffer is gone after each
// kill, and the stored flight plan reads back after each kill.
//
// Each gauge runs twice: as the native library, and as the real 32-bit
// Windows file in the x86 emulator with the host leaving the FPU at 24-bit
// precision. There the machine also stops at any fault inside the file: a bad address, an instruction the
// Pentium lacks, an unbalanced stack, a routine that does not set its own
// control word.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "frame/tokens.h"
#include "host/guest/machine.h"
#include "host/guest_access.h"
#include "platform/direct_sound_testing.h"
#include "platform/gdi_testing.h"
#include "platform/registry_testing.h"
#include "platform/win32_subset.h"
#include "tests/conformance/built_gauges.h"
#include "tests/gps/gps_panel.h"
#include "tests/gps/registry_text.h"
#include "tests/support/scratch_dir.h"

namespace {

constexpr int frames = 3000;
constexpr int frames_between_reloads = 500;
constexpr int frames_between_draws = 25;

// What a host may leave in the FPU: 24-bit precision.
constexpr std::uint16_t single_precision_control_word = 0x007F;

struct Build {
    std::string gauge;
    bool windows;
};

// Every gauge natively, and each again as its Windows file when the build
// was told where those are.
std::vector<Build> every_build() {
    std::vector<Build> builds;
    for (const std::string& gauge : gauge_test::every_gauge()) {
        builds.push_back({gauge, false});
        if (!std::string(WINDOWS_GAUGES_DIR).empty()) builds.push_back({gauge, true});
    }
    return builds;
}

std::string build_test_name(const testing::TestParamInfo<Build>& info) {
    const std::string name = info.param.gauge + (info.param.windows ? "_windows" : "");
    return gauge_test::gauge_test_name(testing::TestParamInfo<std::string>(name, info.index));
}

// Values just beyond the ends of the ranges host variables keep: headings and
// bearings, fractions and percentages, 16- and 32-bit scaled integers.
constexpr double just_outside[] = {
    360.000001, -0.000001, 1.000001, 100.000001, 65536.0, -1.0, 16384.000001, 2147483648.0, -2147483649.0,
    4294967296.0, 1e10, -1e10,
};

// The generator's draws; std::mt19937's output is the same everywhere, its
// distributions are not, so the draws are made from its raw output.
class Draws {
public:
    std::uint32_t next() { return engine_(); }
    std::uint32_t below(std::uint32_t n) { return next() % n; }
    bool one_in(std::uint32_t n) { return below(n) == 0; }
    double ordinary() { return static_cast<double>(static_cast<std::int32_t>(next() % 200001) - 100000) / 8.0; }

private:
    std::mt19937 engine_{20261215};
};

std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

const std::string registry_head = "REGEDIT4\n\n";

// A data file of three good waypoints.
const std::string good_nav_data =
    "KSEA\nSeattle\nW122 18.50\nN47 26.95\n"
    "KPDX\nPortland\nW122 35.81\nN45 35.31\n"
    "KBOI\nBoise\nW116 13.36\nN43 33.85\n";

// The emulated machine outlives the host, which unloads its libraries.
struct EmulatedMachine {
    std::optional<guest::Machine> machine;
};

class LongRun : private EmulatedMachine, public gauge_test::GaugeTest, public testing::WithParamInterface<Build> {
protected:
    Draws draw;

    void set_host_values() {
        for (GAUGE_TOKEN t = tok_first; t <= tok_last; ++t) {
            if (!draw.one_in(3)) continue;  // most values hold over a frame, as a host's do
            switch (draw.below(16)) {
            case 0: set(t, std::numeric_limits<double>::quiet_NaN()); break;
            case 1: set(t, draw.one_in(2) ? std::numeric_limits<double>::infinity()
                                          : -std::numeric_limits<double>::infinity()); break;
            case 2: set(t, draw.one_in(2) ? 1e300 : -1e300); break;
            case 3: set(t, -0.0); break;
            case 4: set(t, draw.one_in(2) ? std::numeric_limits<double>::denorm_min() : -4.9e-310); break;
            case 5: set_int(t, -1, 0xFFFFFFFFu); break;
            case 6: set_int(t, draw.one_in(2) ? -1 : 0, draw.one_in(2) ? 0xFFFFFFFFu : 0); break;
            case 7: set(t, just_outside[draw.below(std::size(just_outside))]); break;
            default: set(t, draw.ordinary()); break;
            }
        }
    }

    // A point in the rectangle or one pixel beside one of its edges.
    template <class Rect>
    std::pair<int, int> point_at(const Rect& rect) {
        const int x = rect.x + static_cast<int>(draw.below(static_cast<std::uint32_t>(rect.w) + 1));
        const int y = rect.y + static_cast<int>(draw.below(static_cast<std::uint32_t>(rect.h) + 1));
        switch (draw.below(6)) {
        case 0: return {rect.x - 1, y};
        case 1: return {rect.x + rect.w, y};
        case 2: return {x, rect.y - 1};
        case 3: return {x, rect.y + rect.h};
        default: return {x, y};
        }
    }

    template <class Access>
    void use_mouse(host::LoadedGauge<Access>& gauge) {
        using Rect = MouseRectOf<typename Access::Refs>;
        std::vector<const Rect*> children;
        for (const Rect* rect = gauge.mouse_list(); rect->rect_type != MOUSE_RECT_EOL; ++rect)
            if (rect->rect_type == MOUSE_RECT_CHILD) children.push_back(rect);
        if (children.empty()) return;
        for (int n = static_cast<int>(draw.below(3)); n > 0; --n) {
            const Rect& rect = *children[draw.below(static_cast<std::uint32_t>(children.size()))];
            const auto [x, y] = point_at(rect);
            if (draw.one_in(8)) {
                const auto [x1, y1] = point_at(rect);
                gauge.drag(x, y, x1 + static_cast<int>(draw.below(61)) - 30, y1, 1 + static_cast<int>(draw.below(12)));
                continue;
            }
            FLAGS32 flags[8];
            int count = 0;
            for (FLAGS32 flag : {MOUSE_LEFTSINGLE, MOUSE_RIGHTSINGLE, MOUSE_DOWN_REPEAT, MOUSE_LEFTDRAG})
                if (rect.mouse_flags & flag) flags[count++] = flag;
            gauge.click(x, y, count > 0 ? flags[draw.below(static_cast<std::uint32_t>(count))] : MOUSE_LEFTSINGLE);
        }
    }

    // The registry as the last kill left it, damaged past its first line, and
    // the host's folder pointed at the data file.
    void damage_registry(const std::filesystem::path& folder) {
        std::string body = read_file(registry.file());
        if (body.rfind(registry_head, 0) == 0) body.erase(0, registry_head.size());
        switch (draw.below(5)) {
        case 0:
            for (int n = 1 + static_cast<int>(draw.below(8)); n > 0 && !body.empty(); --n)
                body[draw.below(static_cast<std::uint32_t>(body.size()))] = static_cast<char>(draw.next());
            break;
        case 1: body.resize(draw.below(static_cast<std::uint32_t>(body.size()) + 1)); break;
        case 2:
            body += "\n" + gps_test::plan_section +
                    "\n\"ActWp\"=hex:ff,ff,ff,7f\n\"Brite\"=dword:ffffffff\n\"Lat0\"=hex:00\n"
                    "\"Lon0\"=hex:ff,ff,ff,ff,ff,ff,ff,ff\n\"ID0\"=hex(1):41,41,41,41,41,41,41,41,41,41,41\n"
                    "\"ID1\"=dword:00000001\n\"Lat1\"=\"text\"\n";
            break;
        case 3: body = gps_test::plan_section + "\n\"ActWp\"=hex:1f,00,00,00\n"; break;
        default: break;
        }
        body += "\n" + gps_test::host_section + "\n\"Path\"=\"" +
                folder.string() + "\"\n";
        write_file(registry.file(), registry_head + body);
    }

    void damage_nav_data(const std::filesystem::path& folder) {
        const auto file = folder / "navpak.prg";
        std::string bytes = good_nav_data;
        switch (draw.below(6)) {
        case 0:
            for (int n = 1 + static_cast<int>(draw.below(6)); n > 0; --n)
                bytes[draw.below(static_cast<std::uint32_t>(bytes.size()))] = static_cast<char>(draw.next());
            break;
        case 1: bytes.resize(draw.below(static_cast<std::uint32_t>(bytes.size()))); break;
        case 2:
            for (int i = 0; i < 40; ++i) bytes += "WPT" + std::to_string(i) + "\n\nS999999999 99999999.999999\nE1 1\n";
            break;
        case 3: bytes = std::string(5000, 'N') + "\n"; break;
        case 4: std::filesystem::remove(file); return;
        default: break;
        }
        write_file(file, bytes);
    }

    void expect_nothing_left(int frame) {
        EXPECT_TRUE(gdi_testing::live_objects().empty()) << "frame " << frame;
        EXPECT_TRUE(gdi_testing::faults().empty()) << "frame " << frame;
        EXPECT_TRUE(platform::direct_sound_testing::live_buffers().empty()) << "frame " << frame;
        EXPECT_EQ(platform::direct_sound_testing::live_devices(), 0) << "frame " << frame;
        EXPECT_EQ(platform::registry_testing::open_keys(), 0) << "frame " << frame;
    }

    // The plan the GPS navigator stores at each kill: a last index within
    // the slots, and each slot's coordinates and ident whole.
    void expect_plan_readable(int frame) {
        DWORD type = 0;
        const auto last = gps_test::stored("ActWp", &type);
        ASSERT_TRUE(last.has_value()) << "frame " << frame;
        ASSERT_EQ(last->size(), 4u) << "frame " << frame;
        std::int32_t last_index = 0;
        std::memcpy(&last_index, last->data(), 4);
        ASSERT_GE(last_index, -1) << "frame " << frame;
        ASSERT_LE(last_index, 31) << "frame " << frame;
        for (std::int32_t i = 0; i <= last_index; ++i) {
            for (const char* name : {"Lat", "Lon"}) {
                const auto value = gps_test::stored((name + std::to_string(i)).c_str(), &type);
                ASSERT_TRUE(value.has_value()) << name << i << ", frame " << frame;
                EXPECT_EQ(value->size(), 8u) << name << i << ", frame " << frame;
            }
            const auto ident = gps_test::stored(("ID" + std::to_string(i)).c_str(), &type);
            ASSERT_TRUE(ident.has_value()) << "ID" << i << ", frame " << frame;
            EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
            EXPECT_LE(ident->size(), 7u) << "ID" << i << ", frame " << frame;
            EXPECT_EQ(ident->back(), 0) << "ID" << i << ", frame " << frame;
        }
    }

    bool stores_plan() const { return GetParam().gauge == "QZV_Varnel.GPS"; }

    // Random clicks seldom find LOAD in the GPS navigator's plan menu, so
    // after each reload it is picked as a pilot would: PRG until the menu
    // shows, a waypoint added where the plan is empty (the menu's knob
    // does not move then), the outer knob back to LOAD, ENT. The damaged
    // data file is then read; the answer is one of the three messages.
    template <class Access>
    void load_nav_data_by_menu(host::LoadedGauge<Access>& gps, int frame) {
        using gps_test::Button;
        const auto press = [&](Button button) {
            gps_test::press(gps, button);
            update();
        };
        const auto turn_back = [&] {
            gps_test::turn(gps, gps_test::Half::left, gps_test::outer);
            update();
        };
        const auto text = [&](std::size_t k) { return gps.text(k); };
        update();
        for (int step = 0; step < 60 && text(0) != " LOAD FLIGHTPLAN "; ++step) {
            const bool message_shown = text(0).empty() && text(2).empty();
            const bool on_menu = text(2) == "ENT=OK CLR=CANCEL";
            if (message_shown)
                update();
            else if (on_menu && text(1).find("OF 0 ") != std::string::npos)
                press(Button::ent);
            else if (on_menu)
                turn_back();
            else if (text(0).starts_with("LAT:"))
                press(Button::ent);
            else
                press(Button::prg);
        }
        press(Button::ent);
        const std::string message = text(1);
        EXPECT_TRUE(message.starts_with("LOADED ") || message == " CORRUPT FILE " || message == "FILE NOT FOUND")
            << "frame " << frame << ": " << message;
    }

    // The run, on the library `load` loads and returns.
    template <class Load>
    void run(Load load) {
        const auto folder = gauge_test::scratch_dir();
        write_file(folder / "navpak.prg", good_nav_data);
        damage_registry(folder);
        auto* gauge = &load();
        gauge->start();
        if (stores_plan()) load_nav_data_by_menu(*gauge, 0);
        for (int frame = 1; frame <= frames; ++frame) {
            set_host_values();
            update();
            use_mouse(*gauge);
            if (frame % frames_between_draws == 0) gauge->draw();
            gauge_test::expect_texts_within_bounds(*gauge, "frame " + std::to_string(frame));
            if (HasFailure()) break;
            if (frame % frames_between_reloads != 0) continue;
            host.unload(*gauge);
            gauge = nullptr;
            expect_nothing_left(frame);
            if (stores_plan()) expect_plan_readable(frame);
            if (HasFailure() || frame == frames) break;
            damage_registry(folder);
            damage_nav_data(folder);
            gauge = &load();
            gauge->start();
            if (stores_plan()) load_nav_data_by_menu(*gauge, frame);
        }
    }

    void run_windows_file() {
        machine.emplace(single_precision_control_word);
        const auto file = std::filesystem::path(WINDOWS_GAUGES_DIR) / (GetParam().gauge + ".gau");
        run([&]() -> host::GuestGauge& { return host.load_windows(file); });
    }
};

TEST_P(LongRun, HostileFramesClicksAndDamagedFilesLeaveNothingBehind) {
    if (GetParam().windows)
        run_windows_file();
    else
        run([&]() -> host::Gauge& { return load(GetParam().gauge); });
}

INSTANTIATE_TEST_SUITE_P(Built, LongRun, testing::ValuesIn(every_build()), build_test_name);

}  // namespace
