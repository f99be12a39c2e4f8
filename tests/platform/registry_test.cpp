// The stand-in registry: the five calls' Windows results, the REGEDIT4
// file they keep (its exact text, a round trip, key names as the registry
// editor exports them), saves that a crash cannot tear, another process
// reading back, and a hostile file read without harm.
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/registry_file.h"
#include "platform/registry_testing.h"
#include "platform/win32_subset.h"
#include "tests/support/case_printing.h"
#include "tests/support/file_text.h"
#include "tests/support/fresh_registry.h"

namespace {

using gauge_test::PrintTo;
using gauge_test::query_dword;
using gauge_test::read_file;
using gauge_test::write_file;
using platform::registry_testing::Call;

// Both constants name one key: the first as the path the calls are given under HKEY_CURRENT_USER,
// the second as the section line it becomes in the file. The leading backslash is accepted, as
// TheKeyIsNamedWithoutEmptyComponents shows.
constexpr const char* plan_key = "\\SOFTWARE\\Quorvane\\Gauges\\VRNLGPS\\Plan0";
constexpr const char* plan_section = "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Gauges\\VRNLGPS\\Plan0]";

// Each test gets its own FreshRegistry, whose file() is the file the calls keep. TearDown fails
// any test that leaves a handle open, so every key a test opens or creates, including through
// create, must be closed before it ends.
class Registry : public testing::Test {
protected:
    gauge_test::FreshRegistry registry;

    // A failed call is recorded but does not stop the test. Because a failed call leaves its
    // output untouched, the caller then gets nullptr.
    HKEY create(const char* sub_key, REGSAM access = KEY_WRITE, HKEY root = HKEY_CURRENT_USER) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(root, sub_key, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }
    // The four bytes of value are stored in host byte order. Each call creates or opens the key,
    // sets the value and closes the key again, so no handle outlives it.
    void set_dword(const char* sub_key, const char* name, DWORD value) {
        HKEY key = create(sub_key);
        EXPECT_EQ(RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // open_keys counts handles the calls have handed out and not yet closed. It must be back to
    // zero here.
    void TearDown() override { EXPECT_EQ(platform::registry_testing::open_keys(), 0) << "a key was left open"; }
};

// ---- The calls' results ----

TEST_F(Registry, OpeningAMissingKeyFindsNothingAndCreatesNothing) {
    // The sentinel shows whether the failed open wrote to its output. nullptr could not tell
    // "untouched" from "cleared".
    HKEY key = reinterpret_cast<HKEY>(0x1234);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, plan_key, 0, KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, reinterpret_cast<HKEY>(0x1234)) << "a failed call writes no output";
    // A read that finds nothing must not save, so an empty registry leaves no file at all.
    EXPECT_FALSE(std::filesystem::exists(registry.file()));
}

TEST_F(Registry, CreateReportsWhetherTheKeyWasNew) {
    DWORD disposition = 0;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, plan_key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                              &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, plan_key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                              &key, &disposition),
              ERROR_SUCCESS);
    // The second create of the same path reports REG_OPENED_EXISTING_KEY, which shows the first
    // create kept the key even though it holds no values.
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // An empty key exists once created: it opens, and holds no value.
    DWORD value = 0;
    EXPECT_EQ(query_dword(plan_key, "ActWp", value), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, AShortBufferGetsMoreDataAndTheSizeNeeded) {
    HKEY key = create(plan_key);
    const BYTE eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(RegSetValueExA(key, "Wp0Lat", 0, REG_BINARY, eight, 8), ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, plan_key, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);

    // The buffer is one byte longer than the value and filled with 0xAB, so any write past the
    // eighth byte shows in buffer[8].
    BYTE buffer[9];
    std::memset(buffer, 0xAB, sizeof buffer);
    // A size of 7 is one short of the 8-byte value.
    DWORD type = 0, size = 7;
    // On ERROR_MORE_DATA, size is set to the 8 bytes needed and the type is still reported.
    EXPECT_EQ(RegQueryValueExA(key, "Wp0Lat", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    // A null data pointer with a size pointer asks only for the size. The call succeeds and
    // reports 8.
    size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Wp0Lat", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS) << "size only";
    EXPECT_EQ(size, 8u);
    size = 8;
    // Value names match whatever their case: "wp0lat" finds "Wp0Lat".
    EXPECT_EQ(RegQueryValueExA(key, "wp0lat", nullptr, nullptr, buffer, &size), ERROR_SUCCESS) << "any case";
    EXPECT_EQ(std::memcmp(buffer, eight, 8), 0);
    EXPECT_EQ(buffer[8], 0xAB) << "nothing written past the value";
    EXPECT_EQ(RegQueryValueExA(key, "Wp1Lat", nullptr, nullptr, buffer, &size), ERROR_FILE_NOT_FOUND);
    // A data buffer without a size pointer is rejected, because the call could not know how much
    // room there is.
    EXPECT_EQ(RegQueryValueExA(key, "Wp0Lat", nullptr, nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

// Access is fixed when a handle is made. Opening with only KEY_QUERY_VALUE refuses both setting a
// value and creating a subkey, and create with only KEY_SET_VALUE refuses a query.
TEST_F(Registry, AKeyKeepsTheAccessItWasOpenedWith) {
    set_dword(plan_key, "ActWp", 3);
    const std::string before = read_file(registry.file());
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, plan_key, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    const DWORD four = 4;
    EXPECT_EQ(RegSetValueExA(key, "ActWp", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&four), 4), ERROR_ACCESS_DENIED);
    HKEY child = nullptr;
    // A subkey cannot be created through a handle opened only to query values.
    EXPECT_EQ(RegCreateKeyExA(key, "Sub", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &child, nullptr),
              ERROR_ACCESS_DENIED);
    RegCloseKey(key);
    EXPECT_EQ(read_file(registry.file()), before) << "a refused call leaves the file alone";

    // Creating an existing key opens it, with just the set-value right asked for here.
    key = create(plan_key, KEY_SET_VALUE);
    DWORD value = 0, size = 4;
    EXPECT_EQ(RegQueryValueExA(key, "ActWp", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

TEST_F(Registry, HandlesAreCheckedCountedAndNeverReused) {
    HKEY first = create(plan_key);
    EXPECT_EQ(platform::registry_testing::open_keys(), 1);
    EXPECT_EQ(RegCloseKey(first), ERROR_SUCCESS);
    // A second close of the same handle is refused and does not change the open count.
    EXPECT_EQ(RegCloseKey(first), ERROR_INVALID_HANDLE) << "closed twice";
    HKEY second = create(plan_key);
    // A new handle never takes the value of a closed one, so a stale handle like first stays
    // invalid rather than reaching some other key.
    EXPECT_NE(second, first);
    DWORD size = 4;
    BYTE buffer[4];
    EXPECT_EQ(RegQueryValueExA(first, "ActWp", nullptr, nullptr, buffer, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKeyExA(first, "Sub", 0, KEY_READ, &first), ERROR_INVALID_HANDLE);
    // Closing a predefined root succeeds but is not counted: the count stays at 1, which is
    // second.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS) << "the predefined keys close without effect";
    EXPECT_EQ(platform::registry_testing::open_keys(), 1);
    RegCloseKey(second);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, plan_key, 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
    // An options value of 1 asks for a volatile key, which is refused.
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, plan_key, 0, nullptr, 1, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER)
        << "volatile keys are not kept";
}

// ---- Failures a test injects ----

TEST_F(Registry, TheChosenCallOfAFunctionFails) {
    // Failures are counted per function and hit only the chosen call. Set A is set call 1 and
    // succeeds, B is call 2 and fails, and C is call 3 and succeeds again.
    platform::registry_testing::fail_call(Call::set, 2, ERROR_ACCESS_DENIED);
    // The create just before does not use up the first open. The open made by the first
    // query_dword is the one that fails, and the second query succeeds.
    platform::registry_testing::fail_call(Call::open, 1, ERROR_FILE_NOT_FOUND);
    HKEY key = create(plan_key);
    const DWORD one = 1, two = 2;
    EXPECT_EQ(RegSetValueExA(key, "A", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, "B", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&two), 4), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegSetValueExA(key, "C", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&two), 4), ERROR_SUCCESS);
    RegCloseKey(key);
    DWORD value = 0;
    EXPECT_EQ(query_dword(plan_key, "A", value), ERROR_FILE_NOT_FOUND) << "the first open fails";
    EXPECT_EQ(query_dword(plan_key, "A", value), ERROR_SUCCESS);
    EXPECT_EQ(query_dword(plan_key, "B", value), ERROR_FILE_NOT_FOUND) << "the failed set stored nothing";

    // The closes already made would have used up close call 1, so reset must also restart the
    // counts. That makes the close on the next lines the first one.
    platform::registry_testing::reset();
    platform::registry_testing::fail_call(Call::close, 1, ERROR_INVALID_HANDLE);
    key = create(plan_key);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    // The key is still open after the failed close, so it is closed again for TearDown.
    EXPECT_EQ(platform::registry_testing::open_keys(), 1) << "a failed close leaves the key open";
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

// ---- The file ----

TEST_F(Registry, TheFileIsWhatTheRegistryEditorExports) {
    // The values are set in this order, and the expected text keeps that order for each key.
    HKEY key = create(plan_key);
    const DWORD minus_one = 0xFFFFFFFF;
    const BYTE lat[8] = {0, 0, 0, 0, 0, 0x80, 0x46, 0x40};
    const char name[] = "KSEA";
    const char odd[] = "C:\\FS\"7\"";
    const BYTE qword[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    RegSetValueExA(key, "ActWp", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&minus_one), 4);
    RegSetValueExA(key, "Wp0Lat", 0, REG_BINARY, lat, 8);
    // A string whose size includes its terminating NUL is written as a quoted string, with quotes
    // and backslashes escaped.
    RegSetValueExA(key, "Wp0Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(name), 5);
    RegSetValueExA(key, "Quoted \"name\"", 0, REG_SZ, reinterpret_cast<const BYTE*>(odd), sizeof odd);
    // Without the terminating NUL the string cannot be written in quotes, so it is written as
    // hex(1) bytes.
    RegSetValueExA(key, "NoNul", 0, REG_SZ, reinterpret_cast<const BYTE*>(name), 4);
    // A dword that is not four bytes long is written as hex(4) with its bytes as given.
    RegSetValueExA(key, "Short", 0, REG_DWORD, lat, 2);
    RegSetValueExA(key, "Big", 0, REG_QWORD, qword, 8);
    RegSetValueExA(key, "Empty", 0, REG_NONE, nullptr, 0);
    // A null name sets the key's default value, written as @.
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(name), 5);
    // This name matches "ActWp" whatever the case. The value keeps its first place in the key but
    // takes this later spelling, so the file shows "actwp" first.
    RegSetValueExA(key, "actwp", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&minus_one), 4);
    RegCloseKey(key);
    // Each missing parent gets its own empty section, just as under HKEY_CURRENT_USER.
    RegCloseKey(create("SOFTWARE\\Microsoft\\Microsoft Games", KEY_WRITE, HKEY_LOCAL_MACHINE));

    // Every section is preceded by a blank line, all line ends are CRLF, and the file ends with
    // one more CRLF. HKEY_CURRENT_USER keys come before HKEY_LOCAL_MACHINE keys.
    EXPECT_EQ(read_file(registry.file()),
              "REGEDIT4\r\n"
              "\r\n[HKEY_CURRENT_USER\\SOFTWARE]\r\n"
              "\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane]\r\n"
              "\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Gauges]\r\n"
              "\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Gauges\\VRNLGPS]\r\n"
              "\r\n" + std::string(plan_section) + "\r\n"
              "\"actwp\"=dword:ffffffff\r\n"
              "\"Wp0Lat\"=hex:00,00,00,00,00,80,46,40\r\n"
              "\"Wp0Name\"=\"KSEA\"\r\n"
              "\"Quoted \\\"name\\\"\"=\"C:\\\\FS\\\"7\\\"\"\r\n"
              "\"NoNul\"=hex(1):4b,53,45,41\r\n"
              "\"Short\"=hex(4):00,00\r\n"
              "\"Big\"=hex(b):01,00,00,00,00,00,00,00\r\n"
              "\"Empty\"=hex(0):\r\n"
              "@=\"KSEA\"\r\n"
              "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n"
              "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft]\r\n"
              "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Microsoft Games]\r\n"
              "\r\n");

    // Read back through the file: every value with its type and bytes.
    platform::registry::Complaints complaints;
    // Parsing the saved file gives no complaints, and formatting it again gives the file byte for
    // byte.
    const auto tree = platform::registry::parse(read_file(registry.file()), "file", complaints);
    ASSERT_TRUE(tree);
    EXPECT_TRUE(complaints.empty());
    EXPECT_EQ(tree->format(), read_file(registry.file()));
}

TEST_F(Registry, TheKeyIsNamedWithoutEmptyComponents) {
    set_dword(plan_key, "ActWp", 7);
    DWORD value = 0;
    EXPECT_EQ(query_dword("SOFTWARE\\Quorvane\\Gauges\\VRNLGPS\\Plan0", "ActWp", value), ERROR_SUCCESS)
        << "with or without the leading backslash, one key";
    EXPECT_EQ(value, 7u);
    // Case differences, a doubled backslash and a trailing backslash all name the same key.
    EXPECT_EQ(query_dword("software\\\\QUORVANE\\Gauges\\VRNLGPS\\Plan0\\", "ActWp", value), ERROR_SUCCESS);
    // The file keeps the spelling from the first create, and it has no empty path component
    // anywhere.
    EXPECT_NE(read_file(registry.file()).find(std::string("\r\n") + plan_section + "\r\n"), std::string::npos);
    EXPECT_EQ(read_file(registry.file()).find("\\\\"), std::string::npos);
}

// The child stops inside the hook that runs just before the rename. Exit status 0 proves the hook
// ran, and status 1 would mean the save finished without reaching it.
TEST_F(Registry, AWriteStoppedBeforeTheRenameLeavesTheOldFileWhole) {
    set_dword(plan_key, "ActWp", 3);
    const std::string before = read_file(registry.file());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit ends the child at once, so it runs none of the parent's test teardown or exit
        // handlers.
        platform::registry_testing::before_rename([] { ::_exit(0); });
        DWORD value = 5;
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, plan_key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                        nullptr);
        RegSetValueExA(key, "ActWp", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child stopped before the rename";
    // The new contents were never renamed into place, so the file must still be the old one,
    // whole.
    EXPECT_EQ(read_file(registry.file()), before);
    DWORD value = 0;
    EXPECT_EQ(query_dword(plan_key, "ActWp", value), ERROR_SUCCESS);
    EXPECT_EQ(value, 3u);
    set_dword(plan_key, "ActWp", 4);  // and its save removes the dead child's temporary file
}

// Memory is not shared after fork, so the parent can only see 31 through the file the child saved.
TEST_F(Registry, AnotherProcessReadsBackWhatWasSaved) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        set_dword(plan_key, "ActWp", 31);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    DWORD value = 0;
    EXPECT_EQ(query_dword(plan_key, "ActWp", value), ERROR_SUCCESS);
    EXPECT_EQ(value, 31u);
}

// A file whose first line is the version 5 header is refused. Both open and create give
// ERROR_BADDB, and neither replaces the file.
TEST_F(Registry, ARefusedFileIsNeitherReadNorOverwritten) {
    write_file(registry.file(), "Windows Registry Editor Version 5.00\r\n\r\n" + std::string(plan_section) +
                                    "\r\n\"ActWp\"=dword:00000003\r\n");
    const std::string before = read_file(registry.file());
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, plan_key, 0, KEY_QUERY_VALUE, &key), ERROR_BADDB);
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, plan_key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_BADDB);
    EXPECT_EQ(read_file(registry.file()), before);
}

// ---- Reading a hostile file ----

struct FileCase {
    std::string description;
    std::string text;
    // When true, parse must return no tree and give a single complaint naming the file and
    // containing "refused".
    bool refused;
    // Each entry is a line number, counting the first line as 1. Each must begin one complaint, in
    // this order.
    std::vector<int> skipped_lines;
    std::string formatted;  // the tree written back, after the REGEDIT4 line
};

// The section line for HKEY_CURRENT_USER\P as the registry writes it, with CRLF.
const std::string plan = "[HKEY_CURRENT_USER\\P]\r\n";

std::vector<FileCase> file_cases() {
    // big is twice max_value_bytes, so HugeValues gives a string of that many characters. Its hex
    // value, three zeros per two characters, is a line the reader also skips.
    const std::string big(2 * platform::registry::max_value_bytes, 'x');
    return {
        {"Empty", "", false, {}, ""},
        {"NoHeader", "[HKEY_CURRENT_USER\\P]\n", true, {}, ""},
        {"Version5Header", "Windows Registry Editor Version 5.00\n", true, {}, ""},
        {"TooLarge", "REGEDIT4\n;" + std::string(platform::registry::max_file_bytes, ' '), true, {}, ""},
        {"LineFeedsAndComments", "REGEDIT4\n; a comment\n[HKEY_CURRENT_USER\\P]\n\"A\"=dword:1\n", false, {},
         "\r\n" + plan + "\"A\"=dword:00000001\r\n"},
        {"HexOverLines", "REGEDIT4\r\n[HKEY_CURRENT_USER\\P]\r\n\"A\"=hex:01,02,\\\r\n  03\r\n", false, {},
         "\r\n" + plan + "\"A\"=hex:01,02,03\r\n"},
        {"BadHexByte", "REGEDIT4\n[HKEY_CURRENT_USER\\P]\n\"A\"=hex:01,0g\n\"B\"=hex:1\n\"C\"=hex:01,,02\n\"D\"=dword:2\n",
         false, {3, 4, 5}, "\r\n" + plan + "\"D\"=dword:00000002\r\n"},
        {"BadDword", "REGEDIT4\n[HKEY_CURRENT_USER\\P]\n\"A\"=dword:123456789\n\"B\"=dword:\n\"C\"=dword:-1\n", false,
         {3, 4, 5}, "\r\n" + plan},
        {"BadType", "REGEDIT4\n[HKEY_CURRENT_USER\\P]\n\"A\"=hex(123456789):00\n\"B\"=hex(z):00\n\"C\"=hex(b:00\n",
         false, {3, 4, 5}, "\r\n" + plan},
        {"BadStrings",
         "REGEDIT4\n[HKEY_CURRENT_USER\\P]\n\"A\"=\"open\n\"B\"=\"x\"y\n\"C\"=\"bad \\q escape\"\n\"D=\"x\"\n\"E\" \"x\"\n",
         false, {3, 4, 5, 6, 7}, "\r\n" + plan},
        {"UnknownForms", "REGEDIT4\n[HKEY_CURRENT_USER\\P]\n\"A\"=-\n\"B\"=qword:1\nnonsense\n", false, {3, 4, 5},
         "\r\n" + plan},
        {"HugeValues",
         "REGEDIT4\n[HKEY_CURRENT_USER\\P]\n\"A\"=\"" + big + "\"\n\"B\"=hex:" + std::string(big.size() / 2 * 3, '0') +
             "\n\"C\"=dword:3\n",
         false, {3, 4}, "\r\n" + plan + "\"C\"=dword:00000003\r\n"},
        {"OtherRootsAndDeletions",
         "REGEDIT4\n[HKEY_CLASSES_ROOT\\X]\n\"A\"=dword:1\n[-HKEY_CURRENT_USER\\P]\n\"B\"=dword:1\n\"C\"=dword:1\n", false,
         {2, 4}, ""},
        {"ValueOutsideAKey", "REGEDIT4\n\"A\"=dword:1\n[HKEY_CURRENT_USER\\P\n", false, {2, 3}, ""},
        {"LaterValueAndSectionWin",
         "REGEDIT4\n[HKEY_CURRENT_USER\\P]\n\"A\"=dword:1\n[hkey_current_user\\p]\n\"a\"=dword:2\n", false, {},
         "\r\n" + plan + "\"a\"=dword:00000002\r\n"},
        {"ParentsAndDefault", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\\\A\\B\\]\n@=\"x\"\n", false, {},
         "\r\n[HKEY_LOCAL_MACHINE\\A]\r\n\r\n[HKEY_LOCAL_MACHINE\\A\\B]\r\n@=\"x\"\r\n"},
        {"BytesOutsideAsciiInAString", "REGEDIT4\n[HKEY_CURRENT_USER\\P]\n\"A\"=\"\xB0\t\"\n", false, {},
         "\r\n" + plan + "\"A\"=hex(1):b0,09,00\r\n"},
    };
}

// The tree as the registry writes a fresh file of it: each key in the
// tree's order with its values.
std::string written_fresh(const platform::registry::Tree& tree) {
    // The fresh tree is rebuilt from only the keys and values parse understood. This checks what
    // was read, apart from format(), which writes back the original lines.
    platform::registry::Tree fresh;
    for (const platform::registry::Key& key : tree.keys()) {
        fresh.make(key.path);
        for (const platform::registry::Value& value : key.values) fresh.set(key.path, value);
    }
    return fresh.format();
}

class RegistryFileReading : public testing::TestWithParam<FileCase> {};

TEST_P(RegistryFileReading, SkipsWhatItCannotReadAndKeepsTheRest) {
    const FileCase& c = GetParam();
    platform::registry::Complaints complaints;
    const auto tree = platform::registry::parse(c.text, "r.reg", complaints);
    const std::vector<std::string>& said = complaints.shown();
    // A refusal shows as no tree at all, not as an empty tree.
    ASSERT_EQ(!tree, c.refused);
    if (c.refused) {
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("r.reg"), std::string::npos);
        EXPECT_NE(said[0].find("refused"), std::string::npos);
    } else {
        std::vector<std::string> expected;
        // Only the "file:line: skipped" prefix is compared, so the wording of the reason after it
        // can differ.
        for (int line : c.skipped_lines) expected.push_back("r.reg:" + std::to_string(line) + ": skipped");
        ASSERT_EQ(said.size(), expected.size()) << testing::PrintToString(said);
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(said[i].starts_with(expected[i])) << said[i];
        // The fresh form is the REGEDIT4 line, then the expected sections, then the final CRLF
        // every saved file ends with.
        EXPECT_EQ(written_fresh(*tree), "REGEDIT4\r\n" + c.formatted + "\r\n");
        if (!c.text.empty()) {
            EXPECT_EQ(tree->format(), c.text) << "written back unchanged, byte for byte";
        }
    }
}

// Each description becomes its test's name, so descriptions must be unique and use only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RegistryFileReading, testing::ValuesIn(file_cases()),
                         [](const auto& info) { return info.param.description; });

}  // namespace
