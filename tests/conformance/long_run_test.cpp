// Every gauge library through a long run on a panel of its own: thousands of
// frames of host values from a fixed-seed generator, ordinary ones mixed
// with NaN, infinities, +-1e308, -0.0, subnormals and tiny normals, all-ones
// integer halves and values just past the usual ranges; clicks and drags on
// and just beside every mouse rectangle between frames; and every few
// hundred frames the gauge killed and loaded again over a damaged registry
// file and a damaged navigation data file. Beyond what the sanitizers catch:
// every text stays within its bound, every GDI object and sound buffer is
// gone after each kill, and the stored flight plan reads back after each
// kill.
//
// Where the Windows files were built, each gauge runs natively and then as
// its Windows file in the x86 emulator, once with the host leaving the FPU
// at 53-bit and once at 24-bit precision, and the two runs must agree frame
// by frame: texts, elements, key events, sounds, GDI calls and the registry
// file. The machine also stops at any fault inside the file: a bad address,
// an instruction the Pentium lacks, an unbalanced stack, a routine that does
// not set its own control word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frame/tokens.h"
#include "host/guest/machine.h"
#include "host/guest_access.h"
#include "host/names.h"
#include "platform/direct_sound_testing.h"
#include "platform/gdi_testing.h"
#include "platform/registry_testing.h"
#include "platform/win32_subset.h"
#include "tests/conformance/built_gauges.h"
#include "tests/gps/gps_panel.h"
#include "tests/gps/registry_text.h"
#include "tests/support/case_printing.h"
#include "tests/support/scratch_dir.h"

namespace {

using gauge_test::PrintTo;

constexpr int frames = 3000;
constexpr int frames_between_reloads = 500;
constexpr int frames_between_draws = 25;
// Every so often every token at once at an end of the double's range, so
// that extremes meet in one computation (a subnormal RPM with an infinite
// scaler), which the mixed frames bring together too rarely.
constexpr int frames_between_extremes = 50;

// What a host may leave in the FPU: the gauges' own 53-bit precision, or the
// 24-bit precision a Direct3D host commonly leaves.
constexpr std::uint16_t host_control_words[] = {0x027F, 0x007F};

// A gauge run natively and, with a control word, as its Windows file too.
struct Pairing {
    std::string description;
    std::string gauge;
    std::optional<std::uint16_t> control_word;
};

std::string hex_word(std::uint16_t word) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", word);
    return text;
}

// Every gauge natively, and against each control word as its Windows file
// when the build was told where those are.
std::vector<Pairing> every_pairing() {
    std::vector<Pairing> pairings;
    const bool windows_built = !std::string(WINDOWS_GAUGES_DIR).empty();
    for (const std::string& gauge : gauge_test::every_gauge()) {
        if (!windows_built) pairings.push_back({gauge + " natively", gauge, std::nullopt});
        if (!windows_built) continue;
        for (std::uint16_t word : host_control_words)
            pairings.push_back({gauge + " natively and as its Windows file at " + hex_word(word), gauge, word});
    }
    return pairings;
}

std::string pairing_test_name(const testing::TestParamInfo<Pairing>& info) {
    const auto& p = info.param;
    const std::string name = p.gauge + (p.control_word ? "_windows_" + hex_word(*p.control_word) : "");
    return gauge_test::gauge_test_name(testing::TestParamInfo<std::string>(name, info.index));
}

// Values just beyond the ends of the ranges host variables keep: headings and
// bearings, fractions and percentages, 16- and 32-bit scaled integers.
constexpr double just_outside[] = {
    360.000001, -0.000001, 1.000001, 100.000001, 65536.0, -1.0, 16384.000001, 2147483648.0, -2147483649.0,
    4294967296.0, 1e10, -1e10,
};

// Magnitudes at the ends of the double's range: near its largest, whose
// sums and products overflow, and near its smallest normal and below, whose
// products and quotients fall out of the normal range.
constexpr double huge[] = {1e300, 1e308, 1.7e308};
constexpr double tiny[] = {std::numeric_limits<double>::denorm_min(), 4.9e-310, 1e-320, 2.3e-308, 1e-300};

// The generator's draws; std::mt19937's output is the same everywhere, its
// distributions are not, so the draws are made from its raw output.
class Draws {
public:
    std::uint32_t next() { return engine_(); }
    std::uint32_t below(std::uint32_t n) { return next() % n; }
    bool one_in(std::uint32_t n) { return below(n) == 0; }
    double sign() { return one_in(2) ? 1.0 : -1.0; }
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

// A double as the shortest text that reads back to its bits.
std::string exact(double value) {
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

std::string token_name(GAUGE_TOKEN token) {
    for (std::size_t i = 0; i < host::token_names_count; ++i)
        if (host::token_names[i].number == static_cast<std::uint32_t>(token)) return host::token_names[i].name;
    return std::to_string(token);
}

// The GDI stand-in numbers objects per process, and both runs share one:
// each run's lines name an object by its order among the objects of its
// kind that run has named ("pen#1" for the first pen), so the two compare.
class ObjectNumbers {
public:
    std::string renumbered(const std::string& line) {
        std::string out;
        std::size_t i = 0;
        while (i < line.size()) {
            std::size_t word_end = i;
            while (word_end < line.size() && std::islower(static_cast<unsigned char>(line[word_end]))) ++word_end;
            std::size_t digits_end = word_end;
            while (digits_end < line.size() && std::isdigit(static_cast<unsigned char>(line[digits_end]))) ++digits_end;
            const std::string word = line.substr(i, word_end - i);
            if (word_end > i && digits_end > word_end && is_kind(word) && (i == 0 || !std::isalnum(static_cast<unsigned char>(line[i - 1])))) {
                const std::string handle = line.substr(i, digits_end - i);
                auto [at, added] = order_.try_emplace(handle, 0);
                if (added) at->second = ++named_[word];
                out += word + "#" + std::to_string(at->second);
                i = digits_end;
            } else {
                const std::size_t next = word_end > i ? word_end : i + 1;
                out += line.substr(i, next - i);
                i = next;
            }
        }
        return out;
    }

private:
    static bool is_kind(const std::string& word) {
        for (const char* kind : {"dc", "bitmap", "pen", "brush", "font", "rgn"})
            if (word == kind) return true;
        return false;
    }
    std::map<std::string, int> order_;
    std::map<std::string, int> named_;
};

// A NaN's sign is the one bit the builds may choose differently: IEEE
// leaves it open, and the x87 and SSE2 differ in which operand's NaN they
// pass on or whether they make their own. No gauge shows it.
std::string nan_sign_dropped(std::string line) {
    for (std::size_t at = line.find("-nan"); at != std::string::npos; at = line.find("-nan", at)) line.erase(at, 1);
    return line;
}

const std::string registry_head = "REGEDIT4\n\n";

// A data file of three good waypoints.
const std::string good_nav_data =
    "KSEA\nSeattle\nW122 18.50\nN47 26.95\n"
    "KPDX\nPortland\nW122 35.81\nN45 35.31\n"
    "KBOI\nBoise\nW116 13.36\nN43 33.85\n";

// What one frame gave the gauge and what the gauge made of it.
struct Frame {
    std::string inputs;
    std::vector<std::string> lines;
};

// One run's world: a clean platform, a fresh registry file and a host; the
// emulated machine, when the run has one, outlives the host, which unloads
// its libraries.
struct Session {
    gauge_test::CleanPlatform clean_platform;
    gauge_test::FreshRegistry registry;
    host::Host host;
};

class LongRun : public testing::TestWithParam<Pairing> {
protected:
    std::optional<guest::Machine> machine;
    std::optional<Session> session;
    Draws draw;
    std::string inputs;                 // this frame's, as they are made
    ObjectNumbers object_numbers;       // this run's
    std::vector<Frame> native_frames;   // the native run's, kept to compare with
    const std::vector<Frame>* expected = nullptr;  // while the Windows file runs
    std::size_t frame_index = 0;

    host::Host& host() { return session->host; }
    void update() { host().update(); }

    void set(GAUGE_TOKEN token, double value) {
        host().state().set(token, value);
        inputs += ' ' + token_name(token) + '=' + exact(value);
    }
    void set_int(GAUGE_TOKEN token, std::int32_t low, std::uint32_t high) {
        host().state().set_int(token, low, high);
        inputs += ' ' + token_name(token) + "=int(" + std::to_string(low) + ',' + std::to_string(high) + ')';
    }

    void set_extreme_values() {
        constexpr double extremes[] = {std::numeric_limits<double>::denorm_min(), 1e-320,
                                       std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                       1.7e308, -1.7e308};
        for (GAUGE_TOKEN t = tok_first; t <= tok_last; ++t) set(t, extremes[draw.below(std::size(extremes))]);
    }

    void set_host_values() {
        for (GAUGE_TOKEN t = tok_first; t <= tok_last; ++t) {
            if (!draw.one_in(3)) continue;  // most values hold over a frame, as a host's do
            switch (draw.below(16)) {
            case 0: set(t, std::numeric_limits<double>::quiet_NaN()); break;
            case 1: set(t, draw.sign() * std::numeric_limits<double>::infinity()); break;
            case 2: set(t, draw.sign() * huge[draw.below(std::size(huge))]); break;
            case 3: set(t, -0.0); break;
            case 4: set(t, draw.sign() * tiny[draw.below(std::size(tiny))]); break;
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
                const int x_end = x1 + static_cast<int>(draw.below(61)) - 30;
                const int steps = 1 + static_cast<int>(draw.below(12));
                inputs += " drag " + std::to_string(x) + ',' + std::to_string(y) + " to " + std::to_string(x_end) +
                          ',' + std::to_string(y1) + " in " + std::to_string(steps);
                gauge.drag(x, y, x_end, y1, steps);
                continue;
            }
            FLAGS32 flags[8];
            int count = 0;
            for (FLAGS32 flag : {MOUSE_LEFTSINGLE, MOUSE_RIGHTSINGLE, MOUSE_DOWN_REPEAT, MOUSE_LEFTDRAG})
                if (rect.mouse_flags & flag) flags[count++] = flag;
            const FLAGS32 flag = count > 0 ? flags[draw.below(static_cast<std::uint32_t>(count))] : MOUSE_LEFTSINGLE;
            inputs += " click " + std::to_string(x) + ',' + std::to_string(y) + " flags " + std::to_string(flag);
            gauge.click(x, y, flag);
        }
    }

    // The registry as the last kill left it, damaged past its first line, and
    // the host's folder pointed at the data file.
    void damage_registry(const std::filesystem::path& folder) {
        const auto& file = session->registry.file();
        std::string body = read_file(file);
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
        body += "\n" + gps_test::host_section + "\n\"Path\"=\"" + folder.string() + "\"\n";
        write_file(file, registry_head + body);
        inputs += " (loaded over a damaged registry file";
    }

    void damage_nav_data(const std::filesystem::path& folder) {
        const auto file = folder / "navpak.prg";
        std::string bytes = good_nav_data;
        inputs += " and a damaged data file)";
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
        inputs += " LOAD picked from the plan menu";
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

    // What the frame left, one line each: the texts and elements listings,
    // then the key events, sounds and GDI calls since the frame before, then
    // the registry file.
    template <class Access>
    std::vector<std::string> observed(const host::LoadedGauge<Access>* gauge) {
        std::stringstream listing;
        if (gauge != nullptr) {
            gauge->list_texts(listing, GetParam().gauge);
            gauge->list_elements(listing, GetParam().gauge);
        }
        std::vector<std::string> lines;
        for (std::string line; std::getline(listing, line);) lines.push_back(nan_sign_dropped(line));
        for (const host::SentEvent& event : host().key_events()) {
            std::ostringstream line;
            line << "event " << event;
            lines.push_back(line.str());
        }
        host().clear_key_events();
        for (const auto& call : platform::direct_sound_testing::take_calls()) lines.push_back("sound " + call.line());
        for (const auto& call : gdi_testing::logged_calls()) lines.push_back("gdi " + object_numbers.renumbered(call.call));
        gdi_testing::clear_log();
        std::istringstream registry(read_file(session->registry.file()));
        for (std::string line; std::getline(registry, line);) lines.push_back("registry " + line);
        return lines;
    }

    // Keeps the native run's frame, or holds the Windows file's to it; false
    // at the first line where the two differ.
    template <class Access>
    bool compare_frame(int frame, const host::LoadedGauge<Access>* gauge) {
        Frame seen{std::move(inputs), observed(gauge)};
        inputs.clear();
        if (expected == nullptr) {
            native_frames.push_back(std::move(seen));
            return true;
        }
        if (frame_index >= expected->size()) {
            ADD_FAILURE() << GetParam().gauge << ": the Windows file ran past the native run's last frame, " << frame;
            return false;
        }
        const Frame& native = (*expected)[frame_index++];
        const std::size_t common = std::min(native.lines.size(), seen.lines.size());
        std::size_t k = 0;
        while (k < common && native.lines[k] == seen.lines[k]) ++k;
        if (k == native.lines.size() && k == seen.lines.size()) return true;
        const auto line_or_none = [](const std::vector<std::string>& lines, std::size_t k) {
            return k < lines.size() ? lines[k] : std::string("(no line)");
        };
        ADD_FAILURE() << GetParam().gauge << " at " << hex_word(*GetParam().control_word) << ", frame " << frame << ", line " << k << ":\n  native:       " << line_or_none(native.lines, k)
                      << "\n  Windows file: " << line_or_none(seen.lines, k) << "\n  the frame's inputs:" << native.inputs;
        return false;
    }

    // The run, on the library `load` loads and returns.
    template <class Load>
    void run(const std::filesystem::path& folder, Load load) {
        draw = Draws{};
        object_numbers = ObjectNumbers{};
        frame_index = 0;
        gdi_testing::clear_log();
        gdi_testing::set_logging(true);
        write_file(folder / "navpak.prg", good_nav_data);
        damage_registry(folder);
        auto* gauge = &load();
        gauge->start();
        if (stores_plan()) load_nav_data_by_menu(*gauge, 0);
        if (!compare_frame(0, gauge)) return;
        for (int frame = 1; frame <= frames; ++frame) {
            if (frame % frames_between_extremes == 0) {
                set_extreme_values();
            } else {
                set_host_values();
            }
            update();
            use_mouse(*gauge);
            if (frame % frames_between_draws == 0) gauge->draw();
            gauge_test::expect_texts_within_bounds(*gauge, "frame " + std::to_string(frame));
            if (HasFailure()) break;
            if (frame % frames_between_reloads == 0) {
                host().unload(*gauge);
                gauge = nullptr;
                expect_nothing_left(frame);
                if (stores_plan()) expect_plan_readable(frame);
                if (HasFailure()) break;
                if (frame < frames) {
                    damage_registry(folder);
                    damage_nav_data(folder);
                    gauge = &load();
                    gauge->start();
                    if (stores_plan()) load_nav_data_by_menu(*gauge, frame);
                }
            }
            if (!compare_frame(frame, gauge)) break;
        }
    }

    void run_native(const std::filesystem::path& folder) {
        session.emplace();
        run(folder, [&]() -> host::Gauge& { return host().load(gauge_test::gauge_path(GetParam().gauge)); });
        session.reset();
    }

    void run_windows_file(const std::filesystem::path& folder) {
        machine.emplace(*GetParam().control_word);
        session.emplace();
        expected = &native_frames;
        const auto file = std::filesystem::path(WINDOWS_GAUGES_DIR) / (GetParam().gauge + ".gau");
        run(folder, [&]() -> host::GuestGauge& { return host().load_windows(file); });
        session.reset();
        machine.reset();
    }

    void TearDown() override {
        session.reset();
        machine.reset();
        gdi_testing::set_logging(false);
        gdi_testing::clear_log();
    }
};

TEST_P(LongRun, HostileFramesClicksAndDamagedFilesLeaveNothingBehindAndBothBuildsAgree) {
    const auto folder = gauge_test::scratch_dir();
    run_native(folder);
    if (HasFailure() || !GetParam().control_word) return;
    run_windows_file(folder);
}

INSTANTIATE_TEST_SUITE_P(Built, LongRun, testing::ValuesIn(every_pairing()), pairing_test_name);

}  // namespace
