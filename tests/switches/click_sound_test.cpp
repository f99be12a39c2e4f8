// The click sound as the nine gauges use it, through the stand-in host and
// the stand-in DirectSound: the exact start-up, play and kill calls, every
// failure the platform can answer, and the key events that never depend on
// any of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/events.h"
#include "platform/direct_sound_testing.h"
#include "platform/resources_testing.h"
#include "platform/window_table.h"
#include "tests/support/case_printing.h"
#include "tests/support/gauge_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/switches/wave_images.h"

namespace {

namespace sound = platform::direct_sound_testing;
using gauge_test::GaugeTest;
using gauge_test::PrintTo;
using sound::Method;

// Each call as "<call>(<arguments>) = <result>", checking that `module` made it.
std::vector<std::string> take_sound_log(const std::string& module) {
    // Drains the recorded calls, so each call lands in exactly one log and the next take starts
    // empty; every call must come from `module`, and a wrong caller fails with that call's own
    // line as context.
    std::vector<std::string> lines;
    for (const sound::Call& call : sound::take_calls()) {
        EXPECT_EQ(call.caller, module) << call.line();
        lines.push_back(call.call + "(" + call.arguments + ") = " + call.result);
    }
    return lines;
}

// Only a successful one-shot Play counts: the primary buffer's Play(0, 0, 1) and a Play answered
// DSERR_BUFFERLOST do not match, so a click that was refused or never reached Play reads as
// silent.
bool played(const std::vector<std::string>& log) {
    for (const std::string& line : log)
        if (line.ends_with("->Play(0, 0, 0) = DS_OK")) return true;
    return false;
}

// Skips the 44 bytes of RIFF, fmt and data headers of a canonical PCM wave, leaving the samples
// the click buffer must hold; since that buffer is 5752 bytes, the shipped image is 5796.
wave_images::Bytes click_samples() {
    const wave_images::Bytes wav = wave_images::shipped_click();
    return {wav.begin() + 44, wav.end()};
}

// Mono 16-bit at 22050 Hz: 1 channel times 2 bytes gives align 2, and 22050 times 2 gives 44100
// bytes per second.
const std::string click_format = "{tag 1, 1 ch, 22050 Hz, 44100 B/s, align 2, 16 bits}";

// Start-up order: open the device, bind it to the host window, create the click buffer sized to
// the samples, fill it with a single Lock and Unlock of all 5752 bytes, then create the primary
// buffer, play it and release it at once, so only buffer 1 and the device stay alive.
std::vector<std::string> start_up_log(const std::string& window) {
    return {
        "DirectSoundCreate(null, out, null) = DS_OK device 1",
        "device 1->SetCooperativeLevel(" + window + ", 1) = DS_OK",
        "device 1->CreateSoundBuffer({size 20, flags 0xE2, bytes 5752, reserved 0, format " + click_format +
            "}, out, null) = DS_OK buffer 1",
        "buffer 1->Lock(0, 5752, out, out, out, out, 0) = DS_OK regions 5752 at 0, 0 at 0",
        "buffer 1->Unlock(@0, 5752, null, 0) = DS_OK",
        "device 1->CreateSoundBuffer({size 20, flags 0x1, bytes 0, reserved 0, format null}, out, null) = DS_OK "
        "buffer 2",
        "buffer 2->Play(0, 0, 1) = DS_OK",
        "buffer 2->Release() = 0",
    };
}

// Every click rewinds to the start before a one-shot Play, so each click plays the sample from its
// first byte.
const std::vector<std::string> click_log = {
    "buffer 1->SetCurrentPosition(0) = DS_OK",
    "buffer 1->Play(0, 0, 0) = DS_OK",
};

// Buffer 2 was released during start-up, so a kill releases just the click buffer and then the
// device, in that order.
const std::vector<std::string> kill_log = {
    "buffer 1->Release() = 0",
    "device 1->Release() = 0",
};

// --- The nine libraries start, click and stop alike --------------------------

struct Library {
    // Used only to describe the case; the suite names its instances by index.
    std::string description;
    // What the fixture loads; with ".gau" appended it is also the caller name the sound log
    // records.
    std::string file_name;
    // A point inside one switch's click area; for the overhead panel, 500 falls in the battery's
    // area, which starts at 473 and is 62 wide.
    int click_x, click_y;
};

// Nine libraries, each loaded by its own name, so every library's click goes through the same
// checks.
std::vector<Library> libraries() {
    return {
        {"QZV_Varnel.overhead", "QZV_Varnel.overhead", 500, 40},
        {"XJQ_generic.panel_lights", "XJQ_generic.panel_lights", 50, 50},
        {"qzv_varnel.l_lights", "qzv_varnel.l_lights", 50, 50},
        {"XJQ_generic.landing_lights", "XJQ_generic.landing_lights", 50, 50},
        {"XJQ_generic.anti_ice", "XJQ_generic.anti_ice", 50, 50},
        {"qzv_varnel.ice", "qzv_varnel.ice", 50, 50},
        {"XJQ_generic.pitot", "XJQ_generic.pitot", 50, 50},
        {"qzv_varnel.strobe", "qzv_varnel.strobe", 50, 50},
        {"qzv_varnel.panel_lights", "qzv_varnel.panel_lights", 50, 50},
    };
}

// Runs each test once per library; module() is the caller take_sound_log expects.
class ClickSoundLibrary : public GaugeTest, public ::testing::WithParamInterface<Library> {
protected:
    std::string module() const { return GetParam().file_name + ".gau"; }
    void click_once() { click(GetParam().click_x, GetParam().click_y); }
};

// Checks the whole life of the click: the exact start-up calls, the one surviving buffer's
// contents and flags, two clicks, then the kill.
TEST_P(ClickSoundLibrary, StartsPlaysAndStopsWithExactlyTheseCalls) {
    load_and_start(GetParam().file_name);
    EXPECT_EQ(take_sound_log(module()), start_up_log("\"Microsoft Flight Simulator 2000\""));
    const auto buffers = sound::live_buffers();
    // ASSERT rather than EXPECT, since the next lines read buffers[0].
    ASSERT_EQ(buffers.size(), 1u);
    EXPECT_EQ(buffers[0].bytes, click_samples()) << "the buffer holds exactly the data chunk";
    EXPECT_EQ(buffers[0].flags, 0xE2u);

    click_once();
    click_once();
    // Two clicks give two rewind-and-play pairs in order, with no other call between them.
    EXPECT_EQ(take_sound_log(module()), (std::vector<std::string>{click_log[0], click_log[1], click_log[0],
                                                                   click_log[1]}));
    gauge->kill();
    EXPECT_EQ(take_sound_log(module()), kill_log);
    // No live device and no faults means the kill left nothing open.
    EXPECT_EQ(sound::live_devices(), 0);
    EXPECT_EQ(sound::faults(), 0);
}

// A second install and initialize without a kill keeps device 1 and click buffer 1: only a new
// primary buffer appears, numbered 3 because buffer numbers keep counting, and it is released at
// once.
TEST_P(ClickSoundLibrary, ASecondStartUpOnlyStartsAnotherPrimaryBuffer) {
    load_and_start(GetParam().file_name);
    // Throws away the first start-up's calls so the log holds only the second.
    sound::take_calls();
    gauge->install();
    gauge->initialize();
    EXPECT_EQ(take_sound_log(module()),
              (std::vector<std::string>{
                  "device 1->CreateSoundBuffer({size 20, flags 0x1, bytes 0, reserved 0, format null}, out, null) = "
                  "DS_OK buffer 3",
                  "buffer 3->Play(0, 0, 1) = DS_OK",
                  "buffer 3->Release() = 0",
              }));
    EXPECT_EQ(sound::live_devices(), 1);
    EXPECT_EQ(sound::live_buffers().size(), 1u);
}

// After a kill, an install without initialize leaves no device, so the click and the second kill
// must make no calls at all.
TEST_P(ClickSoundLibrary, AfterKillClicksAreSilentAndTouchNothingAndASecondKillReleasesNothing) {
    load_and_start(GetParam().file_name);
    gauge->kill();
    sound::take_calls();
    gauge->install();
    click_once();
    gauge->kill();
    EXPECT_TRUE(sound::take_calls().empty());
    EXPECT_EQ(sound::faults(), 0);

    // A start-up after the kill opens the device and makes the slot again.
    gauge->install();
    gauge->initialize();
    EXPECT_EQ(sound::live_devices(), 1);
    EXPECT_EQ(sound::live_buffers().size(), 1u);
}

// Names by index because gtest parameter names allow only letters, digits and underscores, and the
// descriptions hold dots.
INSTANTIATE_TEST_SUITE_P(Nine, ClickSoundLibrary, ::testing::ValuesIn(libraries()),
                         [](const auto& info) { return "library_" + std::to_string(info.index); });

// --- Failures: silent, never in the way of the events --------------------------

struct FailureCase {
    std::string description;
    std::function<void()> before_load;  // injections, windows, resources
    std::function<void()> after_start;  // e.g. buffers lost
    std::vector<std::string> start_up;  // the exact start-up log; empty: not checked
    // Each is what played() finds in the log of that click.
    bool first_click_sounds;
    bool second_click_sounds;
    bool renamed = false;  // load the library under another file name
};

// An empty window table, so the host window is not found and the null handle reaches
// SetCooperativeLevel.
void no_windows() { platform::set_windows({}); }
// The n-th call of `method` fails, counting from 1: CreateSoundBuffer 2 is the primary buffer and
// Play 1 its start-up Play, so Play 2 is the first click's, which is why "Play fails once" is
// silent first and sounds second.
void fail(Method method, int n) { sound::fail_call(method, n); }

// The executable's own "STOP", which a renamed library must not play.
const wave_images::Bytes executable_click = wave_images::shipped_click();
void executable_holds_a_click() {
    platform::resources_testing::set_executable_resources({{.type_name = "WAV", .type_id = 0, .name = "STOP", .id = 0,
                                                            .data = executable_click.data(),
                                                            .size = executable_click.size()}});
}

// The counts follow the call order: Lock 1 fills the click buffer at start-up, so Lock 2 is the
// refill after a loss, and a recovery restores twice, so Restore 2 is the reload's. Each failed
// recovery case expects only the first click silent. When the click buffer is never made or
// filled, neither click sounds; when only the primary buffer fails, both do.
std::vector<FailureCase> failure_cases() {
    // The no-op for cases that need no preparation at that step.
    const auto nothing = [] {};
    return {
        {"as built", nothing, nothing, start_up_log("\"Microsoft Flight Simulator 2000\""), true, true},
        {"DirectSoundCreate fails", [] { fail(Method::DirectSoundCreate, 1); }, nothing,
         {"DirectSoundCreate(null, out, null) = DSERR_GENERIC"}, false, false},
        {"no host window: the null handle is refused",
         no_windows, nothing,
         {"DirectSoundCreate(null, out, null) = DS_OK device 1",
          "device 1->SetCooperativeLevel(null, 1) = DSERR_INVALIDPARAM", "device 1->Release() = 0"},
         false, false},
        {"SetCooperativeLevel fails", [] { fail(Method::SetCooperativeLevel, 1); }, nothing,
         {"DirectSoundCreate(null, out, null) = DS_OK device 1",
          "device 1->SetCooperativeLevel(\"Microsoft Flight Simulator 2000\", 1) = DSERR_GENERIC",
          "device 1->Release() = 0"},
         false, false},
        {"the click buffer cannot be made", [] { fail(Method::CreateSoundBuffer, 1); }, nothing, {}, false, false},
        {"Lock fails while filling: the new buffer is released", [] { fail(Method::Lock, 1); }, nothing, {}, false,
         false},
        {"the primary buffer cannot be made", [] { fail(Method::CreateSoundBuffer, 2); }, nothing, {}, true, true},
        {"the primary buffer will not play", [] { fail(Method::Play, 1); }, nothing, {}, true, true},
        {"Play fails once", [] { fail(Method::Play, 2); }, nothing, {}, false, true},
        {"SetCurrentPosition fails: the click plays all the same", [] { fail(Method::SetCurrentPosition, 1); },
         nothing, {}, true, true},
        {"lost, then restored and refilled", nothing, sound::lose_buffers, {}, true, true},
        {"lost, and the first Restore fails", [] { fail(Method::Restore, 1); }, sound::lose_buffers, {}, false, true},
        {"lost, and the reload's Restore fails", [] { fail(Method::Restore, 2); }, sound::lose_buffers, {}, false,
         true},
        {"lost, and the refill's Lock fails", [] { fail(Method::Lock, 2); }, sound::lose_buffers, {}, false, true},
        {"Lock answers more than asked: only the data is copied", [] { sound::oversize_locks(64); }, nothing, {},
         true, true},
        {"Lock answers two regions", [] { sound::split_locks(1000); }, nothing, {}, true, true},
        {"a renamed library is silent though the executable holds a click", executable_holds_a_click, nothing, {},
         false, false, true},
    };
}

class ClickSoundFailure : public GaugeTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    // Preparation runs before loading, since windows, injected failures and resources must be in
    // place before the library starts.
    void load_case() {
        const FailureCase& c = GetParam();
        c.before_load();
        if (!c.renamed) {
            load("XJQ_generic.pitot");
            return;
        }
        // The pitot library copied under another file name into a scratch folder;
        // create_directories accepts an existing folder and overwrite_existing lets a rerun
        // replace the copy.
        const std::filesystem::path folder = gauge_test::scratch_dir() / "renamed_switch";
        std::filesystem::create_directories(folder);
        const std::filesystem::path renamed = folder / "pitot_heat_switch.gau";
        std::filesystem::copy_file(gauge_test::gauge_path("XJQ_generic.pitot"), renamed,
                                   std::filesystem::copy_options::overwrite_existing);
        load_path(renamed);
    }
};

TEST_P(ClickSoundFailure, LeavesTheSwitchWorkingAndNothingBehind) {
    const FailureCase& c = GetParam();
    load_case();
    // The caller name comes from the loaded path, so the renamed case expects
    // "pitot_heat_switch.gau".
    const std::string module = gauge->path().filename().string();
    start();
    const std::vector<std::string> start_up = take_sound_log(module);
    // An empty list means the case does not pin the start-up calls.
    if (!c.start_up.empty()) {
        EXPECT_EQ(start_up, c.start_up);
    }
    // Runs after start so a loss hits the already filled click buffer.
    c.after_start();

    click(50, 50);
    EXPECT_EQ(played(take_sound_log(module)), c.first_click_sounds) << "first click";
    click(50, 50);
    EXPECT_EQ(played(take_sound_log(module)), c.second_click_sounds) << "second click";
    // Both clicks send the toggle whatever the sound did.
    EXPECT_EQ(key_events(), (std::vector<host::SentEvent>{{evt_pitot_heat_toggle, 0}, {evt_pitot_heat_toggle, 0}}));

    const auto buffers = sound::live_buffers();
    // Contents are checked only where both clicks sounded and a buffer is alive, so odd Lock
    // answers must still leave exactly the samples.
    if (c.first_click_sounds && c.second_click_sounds && !buffers.empty()) {
        EXPECT_EQ(buffers[0].bytes, click_samples());
        EXPECT_FALSE(buffers[0].overrun);
    }
    // A search with a NULL module would reach the executable's own "STOP", which the renamed case
    // registers.
    EXPECT_EQ(platform::resources_testing::null_module_searches(), 0u) << "FindResourceA(NULL) searched";
    gauge->kill();
    // The kill must close everything even after a failure.
    EXPECT_EQ(sound::live_devices(), 0);
    EXPECT_TRUE(sound::live_buffers().empty());
    EXPECT_EQ(sound::faults(), 0);
}

// Index names again, for the same reason as the libraries.
INSTANTIATE_TEST_SUITE_P(Failures, ClickSoundFailure, ::testing::ValuesIn(failure_cases()),
                         [](const auto& info) { return "case_" + std::to_string(info.index); });

class LostBuffer : public GaugeTest {};

// A lost buffer: the first Play answers DSERR_BUFFERLOST, then come two Restores, a refill of all
// 5752 bytes with one Lock and Unlock, a rewind and a second Play that succeeds.
TEST_F(LostBuffer, ALostBufferIsRestoredTwiceRefilledFromTheLibraryAndPlayedFromItsStart) {
    load_and_start("XJQ_generic.pitot");
    // Discards the start-up calls.
    sound::take_calls();
    sound::lose_buffers();
    click(50, 50);
    EXPECT_EQ(take_sound_log("XJQ_generic.pitot.gau"),
              (std::vector<std::string>{
                  "buffer 1->SetCurrentPosition(0) = DS_OK",
                  "buffer 1->Play(0, 0, 0) = DSERR_BUFFERLOST",
                  "buffer 1->Restore() = DS_OK",
                  "buffer 1->Restore() = DS_OK",
                  "buffer 1->Lock(0, 5752, out, out, out, out, 0) = DS_OK regions 5752 at 0, 0 at 0",
                  "buffer 1->Unlock(@0, 5752, null, 0) = DS_OK",
                  "buffer 1->SetCurrentPosition(0) = DS_OK",
                  "buffer 1->Play(0, 0, 0) = DS_OK",
              }));
    // The refill copied the samples in again.
    EXPECT_EQ(sound::live_buffers().at(0).bytes, click_samples());
}

}  // namespace
