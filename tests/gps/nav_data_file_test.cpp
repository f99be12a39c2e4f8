// The navigation data file loader over files of every shape: what it says,
// and the plan it leaves (unchanged on failure).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gps/nav_data_file.h"
#include "gps/navigation.h"
#include "gps/gps_gauge.h"
#include "gps/plan_registry.h"
#include "tests/gps/plan_builder.h"
#include "tests/gps/recording_services.h"
#include "tests/gps/registry_text.h"
#include "tests/support/case_printing.h"
#include "tests/support/fresh_registry.h"

namespace {

// The gauge's own state, back at its load value in each fixture.
GpsState& state = gps_state();

using gauge_test::PrintTo;

// One expected waypoint; longitude comes before latitude, following the order of the lines in a
// record.
struct Loaded {
    std::string ident;
    double longitude;
    double latitude;
};

struct FileCase {
    std::string description;
    std::string file;
    std::string message;
    // When the plan is empty, the test instead expects the fixture's OLD plan, its active index
    // and its coupling to be left as they were.
    std::optional<std::vector<Loaded>> plan;  // none: the plan is unchanged
};

// The spaces are part of the message; every case that expects it also expects the plan to be left
// unchanged.
constexpr const char* corrupt = " CORRUPT FILE ";

// Each record is four lines (ident, free text, longitude, latitude), and each line ends with end,
// so the CR LF case can pass "\r\n".
std::string record(const std::string& ident, const std::string& longitude, const std::string& latitude,
                   const std::string& end = "\n") {
    return ident + end + "free text" + end + longitude + end + latitude + end;
}

// The default ident is the two-letter "AB" padded with three spaces to five characters, as the
// loader stores it.
std::vector<Loaded> one(double longitude, double latitude, const std::string& ident = "AB   ") {
    return {{ident, longitude, latitude}};
}

// Idents run WP100, WP101 and so on, each at E 10 00, N 20 00, which loaded(count) expects back as
// 10.0 and 20.0.
std::string records(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += record("WP" + std::to_string(100 + i), "E 10 00", "N 20 00");
    return text;
}

std::vector<Loaded> loaded(int count) {
    std::vector<Loaded> plan;
    for (int i = 0; i < count; ++i) plan.push_back({"WP" + std::to_string(100 + i), 10.0, 20.0});
    return plan;
}

std::vector<FileCase> file_cases() {
    // Hundredths are hundredths of a minute, so 50 adds 50/6000 degree: 122 + 0.5 + 0.00833 =
    // 122.50833, negated because the hemisphere is W.
    const double w122_30_50 = -(122 + 30 / 60.0 + 50 / 6000.0);
    // These cases encode the loader's rules. The count in the message takes two characters, as in
    // "LOADED  1 WPTS" and "LOADED 32 WPTS". Only upper-case W and S give negative values.
    // Longitude 180 may still carry minutes, but latitude 90 may not. Digit runs are bounded by
    // their value, not by their length. At most 32 records are read.
    return {
        // Empty files empty the plan.
        {"empty file", "", "LOADED  0 WPTS", std::vector<Loaded>{}},
        {"blank lines only", "\n \n\n  x\n", "LOADED  0 WPTS", std::vector<Loaded>{}},

        // Coordinates.
        {"hundredths after a point", record("AB", "W 122 30.50", "N 47 30"), "LOADED  1 WPTS", one(w122_30_50, 47.5)},
        {"degree sign and one hundredths digit", record("AB", "E122\xB0" "30.5", "N 0 00"), "LOADED  1 WPTS",
         one(122 + 30 / 60.0 + 5 / 6000.0, 0.0)},
        {"no hundredths", record("AB", "W 122 30", "S 33 30"), "LOADED  1 WPTS", one(-122.5, -33.5)},
        {"lower-case w is positive", record("AB", "w 122 30", "s 33 30"), "LOADED  1 WPTS", one(122.5, 33.5)},
        {"a digit in column 1 is the hemisphere", record("AB", "1 22 30", "9 10 15"), "LOADED  1 WPTS",
         one(22.5, 10.25)},
        {"longitude 180 and latitude 90 accepted", record("AB", "E 180 00", "N 90 00.00"), "LOADED  1 WPTS",
         one(180.0, 90.0)},
        {"hundredths 99 accepted", record("AB", "E 10 59.99", "N 1 0"), "LOADED  1 WPTS",
         one(10 + 59 / 60.0 + 99 / 6000.0, 1.0)},
        {"text after the minutes ignored", record("AB", "E 10 30 junk 99", "N 1 0.5x"), "LOADED  1 WPTS",
         one(10.5, 1 + 5 / 6000.0)},
        {"longitude 180 with minutes kept", record("AB", "E 180 30", "N 0 0"), "LOADED  1 WPTS", one(180.5, 0.0)},
        {"longitude 181 corrupt", record("AB", "E 181 00", "N 0 0"), corrupt, std::nullopt},
        {"latitude 91 corrupt", record("AB", "E 10 00", "N 91 00"), corrupt, std::nullopt},
        {"minutes 60 corrupt", record("AB", "E 10 60", "N 0 0"), corrupt, std::nullopt},
        {"hundredths 100 corrupt", record("AB", "E 10 30.100", "N 0 0"), corrupt, std::nullopt},
        {"a point that ends the line corrupt", record("AB", "E 10 30.", "N 0 0"), corrupt, std::nullopt},
        {"one number corrupt", record("AB", "W 122", "N 0 0"), corrupt, std::nullopt},
        {"no digits corrupt", record("AB", "West", "N 0 0"), corrupt, std::nullopt},

        // Digit runs of any length, past the pole.
        {"leading zeros read", record("AB", "W 0000000000000000000122 0000000000030", "N 0047 30"), "LOADED  1 WPTS",
         one(-122.5, 47.5)},
        {"a long run above the bound corrupt", record("AB", "W 99999999999999999999999 30", "N 0 0"), corrupt,
         std::nullopt},
        {"long hundredths above the bound corrupt", record("AB", "W 1 30.99999999999999999", "N 0 0"), corrupt,
         std::nullopt},
        {"latitude 90 with minutes corrupt", record("AB", "E 0 0", "N 90 01"), corrupt, std::nullopt},
        {"latitude 90 with hundredths corrupt", record("AB", "E 0 0", "S 90 00.01"), corrupt, std::nullopt},

        // Idents.
        {"short ident padded", record("AB", "E 1 0", "N 1 0"), "LOADED  1 WPTS", one(1.0, 1.0)},
        {"long ident cut to five", record("ABCDEFG", "E 1 0", "N 1 0"), "LOADED  1 WPTS", one(1.0, 1.0, "ABCDE")},
        {"control characters become spaces", record("A\tB\x7F" "C", "E 1 0", "N 1 0"), "LOADED  1 WPTS",
         one(1.0, 1.0, "A B C")},
        {"bytes above 127 kept", record("\xC4\xD6", "E 1 0", "N 1 0"), "LOADED  1 WPTS", one(1.0, 1.0, "\xC4\xD6   ")},

        // Record structure.
        {"blank lines before records skipped", "\n  comment\n" + record("AB", "E 1 0", "N 1 0") + "\n\n",
         "LOADED  1 WPTS", one(1.0, 1.0)},
        {"file ends after line 2", "AB\nfree text\n", corrupt, std::nullopt},
        {"line 2 empty", "AB\n\nE 1 0\nN 1 0\n", corrupt, std::nullopt},
        {"line 2 begins with a space", "AB\n free\nE 1 0\nN 1 0\n", corrupt, std::nullopt},
        {"line 3 a bare line end", "AB\nfree\n\nN 1 0\n", corrupt, std::nullopt},
        {"last line without a line feed loaded", "AB\nfree\nE 1 0\nN 1 0", "LOADED  1 WPTS", one(1.0, 1.0)},
        {"final ident without a line feed ignored", record("AB", "E 1 0", "N 1 0") + "CD", "LOADED  1 WPTS",
         one(1.0, 1.0)},
        {"32 records", records(32), "LOADED 32 WPTS", loaded(32)},
        {"33 records load the first 32", records(33), "LOADED 32 WPTS", loaded(32)},
        {"a corrupt 33rd record is never read", records(32) + record("XX", "E 999", "N 999"), "LOADED 32 WPTS",
         loaded(32)},

        // Lines as text mode reads them.
        {"CR LF line ends", record("AB", "W 122 30", "N 47 30", "\r\n"), "LOADED  1 WPTS", one(-122.5, 47.5)},
        {"a CR alone stays in the line", "AB\rX\nfree\nE 1 0\nN 1 0\n", "LOADED  1 WPTS", one(1.0, 1.0, "AB X ")},
        {"Ctrl-Z does not end the file", "AB\nfree \x1A text\nE 1 0\nN 1 0\n", "LOADED  1 WPTS", one(1.0, 1.0)},
        {"a 254-character CR LF line is one line",
         "AB\r\n" + std::string(254, 'x') + "\r\nE 1 0\r\nN 1 0\r\n", "LOADED  1 WPTS", one(1.0, 1.0)},
        {"a 255-character CR LF line leaves a bare line end",
         "AB\r\n" + std::string(255, 'x') + "\r\nE 1 0\r\nN 1 0\r\n", corrupt, std::nullopt},
        {"a 300-character line goes on as the next line", "AB\n" + std::string(300, 'x') + "\nE 1 0\nN 1 0\n",
         corrupt, std::nullopt},
        {"a 300-character ident line: its rest starts the next record",
         std::string(300, 'Q') + "\nfree\nE 1 0\nN 1 0\n", corrupt, std::nullopt},
    };
}

// SetUp plants a known plan (OLD, active index 2, coupled) so that a rejected file, which must
// leave these alone, can be told apart from a load, which resets them.
class NavDataFile : public testing::TestWithParam<FileCase> {
protected:
    void SetUp() override {
        gps_test::reset_gps_state();
        state.flight_plan = gps_test::plan_of("OLD");
        state.flight_plan.active_index = 2;
        state.coupling.coupled = 1;
    }
    gps_test::RecordingServices services;
};

TEST_P(NavDataFile, MessageAndPlan) {
    const FileCase& c = GetParam();
    std::string bytes = c.file;
    // The bytes are copied into a mutable string because fmemopen needs a writable buffer; an
    // empty file uses tmpfile, since fmemopen may reject a size of zero.
    std::FILE* file = bytes.empty() ? std::tmpfile() : fmemopen(bytes.data(), bytes.size(), "rb");
    ASSERT_NE(file, nullptr);
    load_nav_data_from(file, state.flight_plan, state.coupling, state.message);
    std::fclose(file);

    EXPECT_STREQ(state.message.text, c.message.c_str());
    // The message timer is expected to be 18 whether the load succeeds or fails.
    EXPECT_EQ(state.message.timer, 18);
    EXPECT_TRUE(services.events.empty()) << "a load sends no key event";
    if (!c.plan) {
        EXPECT_EQ(gps_test::plan_idents(state.flight_plan, 3), "OLD");
        EXPECT_EQ(state.flight_plan.last_index, 2);
        EXPECT_EQ(state.flight_plan.active_index, 2);
        EXPECT_EQ(state.coupling.coupled, 1);
        return;
    }
    // ASSERT rather than EXPECT, so that a wrong size stops the test before the loop indexes the
    // plan by the expected count.
    ASSERT_EQ(state.flight_plan.last_index, static_cast<std::int32_t>(c.plan->size()) - 1);
    EXPECT_EQ(state.flight_plan.active_index, 0);
    EXPECT_EQ(state.coupling.coupled, 0);
    for (std::size_t i = 0; i < c.plan->size(); ++i) {
        const Waypoint& w = state.flight_plan.waypoints[i];
        EXPECT_EQ(std::string(w.ident), (*c.plan)[i].ident) << i;
        EXPECT_DOUBLE_EQ(w.longitude, (*c.plan)[i].longitude) << i;
        EXPECT_DOUBLE_EQ(w.latitude, (*c.plan)[i].latitude) << i;
    }
    // Positions past the new plan are cleared; their idents stay.
    for (std::size_t i = c.plan->size(); i < plan_slot_count; ++i) {
        EXPECT_EQ(state.flight_plan.waypoints[i].latitude, 0.0) << i;
        EXPECT_EQ(state.flight_plan.waypoints[i].longitude, 0.0) << i;
    }
    // With fewer than three new waypoints, the third slot still holds OLD's D ident, which shows
    // that idents past the plan are not cleared.
    if (c.plan->size() < 3) {
        EXPECT_EQ(state.flight_plan.waypoints[2].ident[0], 'D');
    }
}

INSTANTIATE_TEST_SUITE_P(Files, NavDataFile, testing::ValuesIn(file_cases()));

// A file whose nth read fails once (a bad sector, a dropped network share),
// read unbuffered, a byte a read, so that the failure can come at any byte.
struct FailingOnce {
    // The bytes served by the reads; at is the offset of the next byte to hand out.
    std::string text;
    std::size_t at = 0;
    // reads counts every call, including the failing one; failing_read is the 1-based number of
    // the call that fails.
    int reads = 0;
    int failing_read;
};

// Read callback for fopencookie. The failing call consumes no bytes, so any later read resumes at
// the same offset; once at reaches the end, n is 0, which the stream takes as end of file.
ssize_t read_failing_once(void* cookie, char* buffer, std::size_t size) {
    auto& file = *static_cast<FailingOnce*>(cookie);
    if (++file.reads == file.failing_read) {
        errno = EIO;
        return -1;
    }
    const std::size_t n = std::min(size, file.text.size() - file.at);
    std::memcpy(buffer, file.text.data() + file.at, n);
    file.at += n;
    return static_cast<ssize_t>(n);
}

// 32 records: the reading stops after the last, so an error that cuts its
// last line short must not pass for the end of the file.
TEST_F(NavDataFile, AReadErrorThatComesOnceIsACorruptFile) {
    std::string text;
    for (int i = 0; i < plan_slot_count; ++i) text += "KSEA\nSeattle\nW 122 18.33\nN 47 26.98\n";
    // Reading the whole text takes one read per byte, plus one read that reports end of file, plus
    // the failing read itself. So failing runs over every read the loader could make.
    const int reads = static_cast<int>(text.size()) + 2;
    for (int failing = 1; failing <= reads; ++failing) {
        // SetUp is called by hand to restore the OLD plan and coupling, and the message is cleared
        // so that the previous iteration's message cannot satisfy the check.
        SetUp();
        state.message = {};
        FailingOnce source{.text = text, .failing_read = failing};
        std::FILE* file = fopencookie(&source, "rb", {.read = read_failing_once, .write = nullptr, .seek = nullptr,
                                                      .close = nullptr});
        ASSERT_NE(file, nullptr);
        // setvbuf must come before the first read on the stream, or the stream's buffering would
        // group bytes into one read.
        ASSERT_EQ(std::setvbuf(file, nullptr, _IONBF, 0), 0);
        load_nav_data_from(file, state.flight_plan, state.coupling, state.message);
        std::fclose(file);
        // The loader stops after the 32nd record, so it may never make the later reads; a failure
        // set past the last read made never fires, and there is nothing to check.
        if (failing > source.reads) continue;  // read whole before the failing read came
        // Every failure that did fire, even one inside the last record's final line, must give the
        // corrupt message and leave the OLD plan, its active index and its coupling.
        EXPECT_STREQ(state.message.text, " CORRUPT FILE ") << "read " << failing << " failed";
        EXPECT_EQ(gps_test::plan_idents(state.flight_plan, 3), "OLD") << "read " << failing << " failed";
        EXPECT_EQ(state.flight_plan.active_index, 2);
        EXPECT_EQ(state.coupling.coupled, 1);
    }
}

}  // namespace

namespace {

using gps_test::value_line;

// The host's folder from HKEY_LOCAL_MACHINE "Path", and the file in it.
class NavDataFolder : public testing::Test {
protected:
    void SetUp() override {
        gps_test::reset_gps_state();
        state.flight_plan = gps_test::plan_of("OLD");
        // The process id in the folder name keeps concurrently running test processes from sharing
        // a folder.
        folder = std::filesystem::temp_directory_path() / ("gps-folder-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // Checked after every test, so each path through the loader, successful or not, must close
        // every registry key it opened.
        EXPECT_EQ(platform::registry_testing::open_keys(), 0) << "a key left open";
        std::filesystem::remove_all(folder);
    }
    void write_navpak(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        // One record, so a successful load reads "LOADED  1 WPTS" with ident "KSEA ".
        std::ofstream(dir / "navpak.prg") << "KSEA\nSeattle\nW 122 18.33\nN 47 26.98\n";
    }
    // "Path" holding `bytes` exactly, of registry type `type`.
    void store_path(const std::string& bytes, int type = 1) {
        // Only the host values are given; type defaults to 1 and is passed through with the bytes.
        gps_test::write_registry(std::nullopt, std::vector<std::string>{value_line("Path", bytes.data(), bytes.size(), type)});
    }
    std::string message() const { return state.message.text; }

    gauge_test::FreshRegistry registry;
    gps_test::RecordingServices services;
    std::filesystem::path folder;
};

TEST_F(NavDataFolder, LoadsFromTheHostFolder) {
    write_navpak(folder);
    // The stored path ends with its NUL, and the loader looks for navpak.prg inside that folder.
    store_path(folder.string() + '\0');
    load_nav_data_file(state.flight_plan, state.coupling, state.message);
    EXPECT_EQ(message(), "LOADED  1 WPTS");
    EXPECT_STREQ(state.flight_plan.waypoints[0].ident, "KSEA ");
}

TEST_F(NavDataFolder, NotFound) {
    write_navpak(folder);
    struct Row {
        std::string description;
        std::function<void()> arrange;
    };
    const Row rows[] = {
        {"no host key", [] { gps_test::write_registry(std::nullopt); }},
        {"no Path", [] { gps_test::write_registry(std::nullopt, std::vector<std::string>{}); }},
        {"Path longer than 256 bytes", [&] { store_path(folder.string() + std::string(300, '/') + '\0'); }},
        {"a folder without the file", [&] { store_path((folder / "elsewhere").string() + '\0'); }},
        {"navpak.prg a folder",
         [&] {
             // A directory named navpak.prg exists, but it is not a file that can be loaded.
             std::filesystem::create_directories(folder / "a_folder" / "navpak.prg");
             store_path((folder / "a_folder").string() + '\0');
         }},
        {"navpak.prg a FIFO, which no one writes",
         [&] {
             std::filesystem::create_directories(folder / "a_fifo");
             // Opening a FIFO that no one writes for a blocking read would never return, so this
             // row only finishes if the loader makes no such open.
             ASSERT_EQ(::mkfifo((folder / "a_fifo" / "navpak.prg").c_str(), 0600), 0);
             store_path((folder / "a_fifo").string() + '\0');
         }},
        {"the key will not open",
         [&] {
             store_path(folder.string() + '\0');
             // The key exists with a valid Path, and only the registry open is made to fail with
             // ERROR_ACCESS_DENIED.
             platform::registry_testing::fail_call(platform::registry_testing::Call::open, 1, ERROR_ACCESS_DENIED);
         }},
        {"the value will not read",
         [&] {
             store_path(folder.string() + '\0');
             // The key opens and then the query fails, so this row also checks that the opened key
             // is closed on that path.
             platform::registry_testing::fail_call(platform::registry_testing::Call::query, 1, ERROR_ACCESS_DENIED);
         }},
    };
    for (const Row& row : rows) {
        // The registry test hooks are reset for each row, so one row's injected failure cannot
        // carry into the next.
        platform::registry_testing::reset();
        // The plan and coupling are reset for each row because each row compares against them.
        state.flight_plan = gps_test::plan_of("OLD");
        state.coupling.coupled = 1;
        row.arrange();
        load_nav_data_file(state.flight_plan, state.coupling, state.message);
        EXPECT_EQ(message(), "FILE NOT FOUND") << row.description;
        EXPECT_EQ(gps_test::plan_idents(state.flight_plan, 3), "OLD") << row.description;
        EXPECT_EQ(state.flight_plan.last_index, 2) << row.description;
        EXPECT_EQ(state.coupling.coupled, 1) << row.description;
        EXPECT_EQ(platform::registry_testing::open_keys(), 0) << row.description;
    }
}

// The folder ends at the first NUL or at the value's end; its type is not
// looked at.
TEST_F(NavDataFolder, PathWithoutItsNul) {
    write_navpak(folder);
    // The first row has no NUL, the second has a NUL followed by junk, and the third differs from
    // the first only in its type. All three must load from the same folder.
    for (const auto& [bytes, type] : std::vector<std::pair<std::string, int>>{
             {folder.string(), 1},
             {folder.string() + std::string("\0junk", 5), 1},
             {folder.string(), 3},
         }) {
        // The message is cleared so that each row is checked against its own message.
        state.message = {};
        store_path(bytes, type);
        load_nav_data_file(state.flight_plan, state.coupling, state.message);
        EXPECT_EQ(message(), "LOADED  1 WPTS") << bytes.size() << " bytes of type " << type;
    }
}

TEST_F(NavDataFolder, PathOfExactly256BytesWithoutANul) {
    std::string dir = folder.string() + "/";
    // The folder name is padded with 'd' until the path is exactly 256 bytes; for example, a
    // 31-byte prefix gets 225 of them.
    dir += std::string(256 - dir.size(), 'd');
    ASSERT_EQ(dir.size(), 256u);
    write_navpak(dir);
    // The value is stored without a NUL, so the whole 256-byte value must be taken as the folder.
    store_path(dir);
    load_nav_data_file(state.flight_plan, state.coupling, state.message);
    EXPECT_EQ(message(), "LOADED  1 WPTS");
}

}  // namespace
