// Loading: the checks on each exported record, one broken library per
// fault; private copies; the order of the standard routines' service calls.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <fstream>

#include "fakes.h"
#include "frame/events.h"
#include "platform/call_log.h"
#include "host/gauge_runtime.h"
#include "host/host.h"
#include "platform/process_mark.h"
#include "tests/support/case_printing.h"
#include "tests/support/scratch_dir.h"

namespace {

using gauge_test::PrintTo;

// library is the fake's name as passed to fake_path. message is a piece of text that the error
// must contain, not the whole error.
struct LoadFault {
    const char* description;
    const char* library;
    const char* message;
};

// One broken fake per fault, grouped by the record whose check refuses it. Messages are matched
// with find, so the real error may say more around them.
std::vector<LoadFault> load_faults() {
    return {
        // Exports
        {"NoLinkage", "broken_no_linkage", "exports no Linkage record"},
        {"NoImportTable", "broken_no_import_table", "exports no ImportTable record"},
        // Linkage
        {"WrongModuleId", "broken_wrong_module_id", "Linkage module id is 0x12, not 0x13"},
        {"EmptyHeaderList", "broken_empty_header_list", "gauge header list is empty"},
        {"TwoHeaders", "broken_two_headers", "holds more than one gauge"},
        // Gauge header
        {"BadHeaderVersion", "broken_bad_header_version", "gauge header version is 600, not 610"},
        {"NoGaugeName", "broken_no_gauge_name", "has no gauge name"},
        {"NoRootElement", "broken_no_root_element", "has no root element"},
        {"RootNotStaticImage", "broken_root_not_static_image", "root element is not a static image"},
        {"MissingRoutine", "broken_missing_routine", "lacks one of its seven routines"},
        // ImportTable
        {"WrongImportEntry", "broken_wrong_import_entry", "ImportTable entry id is 0xE, not 0xF"},
    };
}

class LoadFaults : public testing::TestWithParam<LoadFault> {};

// A refused load must throw LoadError, and its text must name both the reason and the library. Any
// other exception escapes and fails the test. Afterwards gauges() must be empty, so a refusal
// leaves nothing registered.
TEST_P(LoadFaults, AreRefusedWithTheReason) {
    host::Host host;
    try {
        host.load(fake_path(GetParam().library));
        // FAIL() returns from the test body, so the final check is skipped when a broken library
        // loads.
        FAIL() << "loaded a broken library";
    } catch (const host::LoadError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(GetParam().library), std::string::npos) << error.what();
    }
    EXPECT_TRUE(host.gauges().empty());
}

INSTANTIATE_TEST_SUITE_P(Host, LoadFaults, testing::ValuesIn(load_faults()),
                         [](const auto& info) { return std::string(info.param.description); });

// The control case: a library from the broken_ set with no fault loads, and its gauge is named
// fake.broken.
TEST(Load, SoundControlLibraryLoads) {
    host::Host host;
    host::Gauge& gauge = host.load(fake_path("broken_none"));
    EXPECT_EQ(gauge.name(), "fake.broken");
}

// A missing bitmap passes loading and is found only at install. The error names the gauge and the
// bitmap id, and the gauge is left not installed.
TEST(Load, InstallWithoutItsBitmapSaysWhichBitmap) {
    host::Host host;
    host::Gauge& gauge = host.load(fake_path("broken_missing_bitmap"));
    try {
        gauge.install();
        FAIL() << "installed a gauge without its background";
    } catch (const host::GaugeError& error) {
        EXPECT_STREQ(error.what(), "fake.broken: bitmap 0x1000 is not among the library's resources");
    }
    EXPECT_FALSE(gauge.installed());
}

// Two different refusals: a path that does not exist, and a file that exists with the .gau suffix
// but is plain text. The second must say the loader refused it, so the suffix alone does not get a
// file loaded.
TEST(Load, MissingFileAndNonLibraryAreRefused) {
    host::Host host;
    EXPECT_THROW(host.load(fake_path("no_such_gauge")), host::LoadError);
    const auto text_file = gauge_test::scratch_dir() / "not_a_library.gau";
    std::ofstream(text_file) << "not a library\n";
    try {
        host.load(text_file);
        FAIL() << "loaded a text file";
    } catch (const host::LoadError& error) {
        EXPECT_NE(std::string(error.what()).find("the loader refuses it"), std::string::npos) << error.what();
    }
}

// With private copies, each load of the same file gets its own records. Clearing element 4's flags
// in the first copy leaves the second still hidden, and the two roots sit at different addresses.
TEST(Load, PrivateCopiesStartWithFreshStaticState) {
    host::Host host;
    host::Gauge& first = host.load(fake_path("fake_all_kinds"));
    first.element(4).image_flags = 0;  // the overlay's declared hidden flag, in this copy only
    host::Gauge& second = host.load(fake_path("fake_all_kinds"));
    EXPECT_NE(&first.root(), &second.root());
    EXPECT_TRUE(second.hidden(4));
}

// Points TMPDIR at an empty folder so the copies can be counted there, then puts the old value
// back. The inner scope destroys the host before TMPDIR is restored.
TEST(Load, PrivateCopyLivesInTmpdirUntilUnload) {
    const auto tmpdir = gauge_test::scratch_dir() / "private_copies";
    std::filesystem::remove_all(tmpdir);
    std::filesystem::create_directories(tmpdir);
    const std::string saved = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", tmpdir.c_str(), 1);
    {
        host::Host host;
        host::Gauge& gauge = host.load(fake_path("fake_all_kinds"));
        // directory_iterator counts only top-level entries, so one copy counts as one entry
        // whatever it holds.
        const auto copies = std::distance(std::filesystem::directory_iterator(tmpdir), {});
        EXPECT_EQ(copies, 1);
        host.unload(gauge);
        EXPECT_TRUE(std::filesystem::is_empty(tmpdir));
    }
    if (saved.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", saved.c_str(), 1);
}

// The mark of a child process that has ended and been reaped.
std::string ended_process_mark() {
    // Forks a child that writes its own process mark into a pipe and exits. The parent reads at
    // most 63 bytes, so the buffer stays terminated, and then reaps the child. An empty string
    // comes back if the pipe cannot be made or nothing was read.
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        const std::string mark = platform::own_process_mark();
        const ssize_t written = write(pipe_ends[1], mark.data(), mark.size());
        // _exit ends the forked copy without running the parent's exit handlers or gtest's
        // teardown a second time.
        _exit(written == static_cast<ssize_t>(mark.size()) ? 0 : 1);
    }
    // The parent closes its write end before reading. If the child exits without writing, read
    // then returns 0 instead of waiting forever.
    close(pipe_ends[1]);
    char mark[64] = {};
    const ssize_t size = read(pipe_ends[0], mark, sizeof mark - 1);
    close(pipe_ends[0]);
    // The child is reaped only after its mark is read, so the mark returned names a process that
    // has ended.
    waitpid(child, nullptr, 0);
    return size > 0 ? std::string(mark, static_cast<std::size_t>(size)) : std::string();
}

// A copy folder whose process has ended (its mark names no running
// process) goes at the next copy; one of a running process, and folders of
// other names, stay.
TEST(Load, PrivateCopiesOfEndedProcessesAreRemoved) {
    // Four folders, each holding an x.gau: one with the ended process's mark, one with this
    // process's own mark, one with no mark, and one with a different prefix. Loading one gauge
    // must remove only the first. The running folder keeps its file, not just the folder itself.
    const auto tmpdir = gauge_test::scratch_dir() / "ended_copies";
    std::filesystem::remove_all(tmpdir);
    std::filesystem::create_directories(tmpdir);
    const auto folder = [&](const std::string& name) {
        std::filesystem::create_directories(tmpdir / name);
        std::ofstream(tmpdir / name / "x.gau") << "x";
        return tmpdir / name;
    };
    const std::string ended_mark = ended_process_mark();
    // Stops the test if the child's mark is not a valid process mark, since the ended folder's
    // name would then test nothing.
    ASSERT_TRUE(platform::is_process_mark(ended_mark)) << ended_mark;
    const auto ended = folder("gauge-copy-" + ended_mark + "-AbC123");
    const auto running = folder("gauge-copy-" + platform::own_process_mark() + "-AbC123");
    const auto unmarked = folder("gauge-copy-AbC123");
    const auto other = folder("other-" + ended_mark + "-AbC123");
    const std::string saved = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", tmpdir.c_str(), 1);
    {
        host::Host host;
        // The sweep happens during this load, when its own copy is made, and the host is gone
        // before TMPDIR is put back.
        host.load(fake_path("fake_all_kinds"));
    }
    if (saved.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", saved.c_str(), 1);
    EXPECT_FALSE(std::filesystem::exists(ended));
    EXPECT_TRUE(std::filesystem::exists(running / "x.gau"));
    EXPECT_TRUE(std::filesystem::exists(unmarked));
    EXPECT_TRUE(std::filesystem::exists(other));
}

// Without private copies, loading the same file twice gives one shared root. A change made through
// one gauge is therefore seen by the other, unlike the private-copy case.
TEST(Load, WithoutPrivateCopyTheSameFileSharesItsRecords) {
    host::Host host;
    host::Gauge& first = host.load(fake_path("fake_all_kinds"), {.private_copy = false});
    host::Gauge& second = host.load(fake_path("fake_all_kinds"), {.private_copy = false});
    EXPECT_EQ(&first.root(), &second.root());
}

// The call log is cleared between phases, so each check sees only the services that phase called.
// Across the whole life, update makes one element_list_update then five lookup_var calls, and kill
// unregisters the mouse list before element_list_kill. Every logged call carries the gauge's name.
TEST(Lifecycle, StandardRoutinesCallTheServicesInOrder) {
    host::Host host;
    host::Gauge& gauge = host.load(fake_path("fake_all_kinds"));
    using Calls = std::vector<std::string>;

    EXPECT_EQ(gauge.query(), 0u);
    gauge.install(7);
    EXPECT_EQ(host.service_names(), (Calls{"element_list_query", "element_list_install", "mouse_list_install",
                                           "mouse_list_register"}));
    // Index 1 is element_list_install, the second call of the install phase listed above.
    EXPECT_EQ(host.service_calls()[1].value, 7u);  // the install argument reaches the service
    host.clear_service_calls();

    gauge.initialize();
    EXPECT_EQ(host.service_names(), (Calls{"initialize_var", "element_list_initialize"}));
    EXPECT_EQ(host.tokens_of(host::Service::initialize_var), std::vector<GAUGE_TOKEN>{tok_eng1_rpm_scaler});
    host.clear_service_calls();

    gauge.update();
    gauge.generate(3);
    gauge.draw();
    gauge.kill();
    EXPECT_EQ(host.service_names(),
              (Calls{"element_list_update", "lookup_var", "lookup_var", "lookup_var", "lookup_var", "lookup_var",
                     "element_list_generate", "element_list_plot", "mouse_list_unregister", "element_list_kill"}));
    EXPECT_FALSE(gauge.mouse_registered());
    for (const host::ServiceCall& call : host.service_calls()) EXPECT_EQ(call.gauge, "fake.all_kinds");
}

// The logs keep the newest entries within their bound however long the
// panel runs, and count the rest: six calls a frame, 20000 frames.
TEST(Lifecycle, LogsKeepTheNewestEntriesWithinTheirBound) {
    // Each frame logs six calls: element_list_update and five lookup_var calls. 20000 frames
    // therefore make 120000 calls, split between those kept and those dropped.
    host::Host host;
    host::Gauge& gauge = host.load(fake_path("fake_all_kinds"));
    gauge.start();
    host.clear_service_calls();
    host.update(20000);
    // The loop runs from 0 to log_capacity inclusive, which is one more event than fits. Only
    // value 0 is dropped, so the front value is log_capacity + 1 - log_capacity, that is 1.
    for (std::uint32_t i = 0; i <= platform::log_capacity; ++i) host.send_key_event(evt_com_set, i);
    EXPECT_EQ(host.service_calls().size(), platform::log_capacity);
    EXPECT_EQ(host.service_calls().size() + host.dropped_service_calls(), 6u * 20000);
    EXPECT_EQ(host.service_calls().back().service, host::Service::lookup_var);  // the last frame's last call
    EXPECT_EQ(host.key_events().size(), platform::log_capacity);
    EXPECT_EQ(host.dropped_key_events(), 1u);
    EXPECT_EQ(host.key_events().back().value, platform::log_capacity);
    EXPECT_EQ(host.key_events().front().value, platform::log_capacity + 1 - host.key_events().size());
}

// Unloading an installed gauge kills it first, unregistering the mouse list and then calling
// element_list_kill, before removing it from the host.
TEST(Lifecycle, UnloadKillsAnInstalledGauge) {
    host::Host host;
    host::Gauge& gauge = host.load(fake_path("fake_all_kinds"));
    gauge.start();
    host.clear_service_calls();
    host.unload(gauge);
    EXPECT_EQ(host.service_names(), (std::vector<std::string>{"mouse_list_unregister", "element_list_kill"}));
    EXPECT_TRUE(host.gauges().empty());
}

// A gauge that is not installed makes no service calls on update, but the host's tick counter
// still advances. One tick, then two more once started, gives 3. Element 3, a string, reads that
// counter as its third value.
TEST(Lifecycle, HostUpdateTicksAndUpdatesInstalledGauges) {
    host::Host host;
    host::Gauge& gauge = host.load(fake_path("fake_all_kinds"));
    host.update();  // not installed: only the tick
    EXPECT_TRUE(host.service_calls().empty());
    gauge.start();
    host.update(2);
    EXPECT_EQ(host.state().value(tok_tick_counter), 3.0);
    EXPECT_EQ(gauge.state(gauge.element(3)).values[2], 3.0);  // the string's tick counter variable
}

// Two appearances of one library: each installs and kills on its own; the
// element runtime made at the first install serves both and goes at the last kill.
TEST(Lifecycle, AppearancesShareOneElementRuntime) {
    // Starting twice keeps the same text buffer and background image. The first kill leaves the
    // gauge installed, answering clicks and drawing. Only the second kill clears the buffer and
    // unregisters the mouse list.
    host::Host host;
    host::Gauge& gauge = host.load(fake_path("fake_all_kinds"));
    // Packed records: the buffer pointer is copied out before comparing.
    const auto text_buffer_now = [&]() -> const char* { return gauge.string_element(0).text_buffer; };
    gauge.start();
    const char* text_buffer = text_buffer_now();
    const HostImage* background = gauge.image(gauge.root());
    gauge.start();
    EXPECT_EQ(gauge.appearances(), 2);
    EXPECT_EQ(text_buffer_now(), text_buffer);
    EXPECT_EQ(gauge.image(gauge.root()), background);

    gauge.kill();
    EXPECT_TRUE(gauge.installed());
    EXPECT_EQ(text_buffer_now(), text_buffer);
    EXPECT_TRUE(gauge.click(5, 5)) << "the other appearance still answers clicks";
    host.state().set(tok_eng1_rpm, 100);  // the table needle south
    host.update();
    gauge.draw();
    EXPECT_EQ(gauge.pixel(32, 37), 0xFFFFFFFFu) << "and still draws";

    gauge.kill();
    EXPECT_FALSE(gauge.installed());
    EXPECT_EQ(text_buffer_now(), nullptr);
    EXPECT_FALSE(gauge.mouse_registered());
    const auto names = host.service_names();
    // Each kill calls element_list_kill, even though only the last one ends the shared runtime.
    EXPECT_EQ(std::count(names.begin(), names.end(), "element_list_kill"), 2);
}

// Reload kills the installed gauge and loads a new copy into the same slot, index 0, leaving the
// second gauge untouched at index 1. The new copy has element 4 hidden again and is not installed.
TEST(Lifecycle, ReloadLoadsAFreshLibraryInTheSamePlace) {
    host::Host host;
    host::Gauge& first = host.load(fake_path("fake_all_kinds"));
    host::Gauge& second = host.load(fake_path("fake_all_kinds"));
    first.start();
    first.element(4).image_flags = 0;  // the overlay's declared hidden flag, in this load only
    host.clear_service_calls();
    host::Gauge& fresh = host.reload(first);
    EXPECT_EQ(host.service_names(), (std::vector<std::string>{"mouse_list_unregister", "element_list_kill"}));
    ASSERT_EQ(host.gauges().size(), 2u);
    EXPECT_EQ(host.gauges()[0].get(), &fresh);
    EXPECT_EQ(host.gauges()[1].get(), &second);
    EXPECT_TRUE(fresh.hidden(4)) << "a new copy of the library, its state as loaded";
    EXPECT_FALSE(fresh.installed());
}

using ServiceTableDeathTest = testing::Test;

// The DeathTest suffix makes gtest run these before other suites. EXPECT_DEATH runs each call in a
// child process, so the abort is caught rather than ending the test binary. The message must name
// the entry's index: 5 within the unused_0_23 array, and 37 for unused_37.
TEST_F(ServiceTableDeathTest, UnusedEntriesSayWhichEntryWasCalled) {
    const PANELS* table = host::service_table();
    const auto entry_5 = reinterpret_cast<void (*)()>(table->unused_0_23[5]);
    const auto entry_37 = reinterpret_cast<void (*)()>(table->unused_37);
    EXPECT_DEATH(entry_5(), "service entry 5,");
    EXPECT_DEATH(entry_37(), "service entry 37,");
}

}  // namespace
