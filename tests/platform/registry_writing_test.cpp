// Writing the stand-in registry's file back: a value set changes its own
// line and nothing else, so what the registry cannot read, other programs'
// keys, comments and line endings come back byte for byte; and reading a
// large file costs time in proportion to its size.
#include <time.h>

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
using gauge_test::read_file;
using gauge_test::write_file;

struct Set {
    const char* sub_key;
    const char* name;
    DWORD value;
};

struct WritingCase {
    std::string description;
    std::string before;
    std::vector<Set> sets;  // REG_DWORD values, each through RegCreateKeyExA and RegSetValueExA
    std::string after;
};

const std::string other_key =
    "REGEDIT4\n\n; kept by hand\n[HKEY_CURRENT_USER\\Software\\Other]\n\"Good\"=\"keep me\"\n\"Bad\"=hex:zz,00\n\n";

std::vector<WritingCase> writing_cases() {
    return {
        {"AnotherProgramsKeyWithAValueItCannotRead",
         other_key,
         {{"Software\\Mine", "A", 3}},
         other_key + "[HKEY_CURRENT_USER\\Software\\Mine]\n\"A\"=dword:00000003\n\n"},
        {"AValueReplacesItsOwnLineWhereItStands",
         "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\P]\r\n\"A\"=dword:1\r\n; about B\r\n\"b\"=hex:01\r\n\"C\"=dword:3\r\n",
         {{"P", "B", 2}},
         "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\P]\r\n\"A\"=dword:1\r\n; about B\r\n\"B\"=dword:00000002\r\n"
         "\"C\"=dword:3\r\n"},
        {"OfTwoLinesOfOneNameTheOneRead",
         "REGEDIT4\n[HKEY_CURRENT_USER\\P]\n\"A\"=dword:1\n\"A\"=dword:2\n\"B\"=dword:3\n",
         {{"P", "A", 5}},
         "REGEDIT4\n[HKEY_CURRENT_USER\\P]\n\"A\"=dword:1\n\"A\"=dword:00000005\n\"B\"=dword:3\n"},
        {"ANewValueAtTheEndOfItsSection",
         "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\P]\r\n\"A\"=dword:1\r\n\r\n[HKEY_CURRENT_USER\\Q]\r\n\"A\"=dword:1\r\n",
         {{"P", "B", 2}, {"P", "C", 3}},
         "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\P]\r\n\"A\"=dword:1\r\n\"B\"=dword:00000002\r\n\"C\"=dword:00000003\r\n"
         "\r\n[HKEY_CURRENT_USER\\Q]\r\n\"A\"=dword:1\r\n"},
        {"AKeyInTwoSectionsGrowsInTheLater",
         "REGEDIT4\n[HKEY_CURRENT_USER\\P]\n\"A\"=dword:1\n[HKEY_CURRENT_USER\\Q]\n[HKEY_CURRENT_USER\\P]\n\"B\"=dword:2\n"
         "; end\n\n",
         {{"P", "C", 3}},
         "REGEDIT4\n[HKEY_CURRENT_USER\\P]\n\"A\"=dword:1\n[HKEY_CURRENT_USER\\Q]\n[HKEY_CURRENT_USER\\P]\n\"B\"=dword:2\n"
         "; end\n\"C\"=dword:00000003\n\n"},
        {"AHexValueOverLinesIsOneValue",
         "REGEDIT4\n[HKEY_CURRENT_USER\\P]\n\"A\"=hex:01,02,\\\n  03,04\n\"B\"=dword:2\n",
         {{"P", "A", 7}},
         "REGEDIT4\n[HKEY_CURRENT_USER\\P]\n\"A\"=dword:00000007\n\"B\"=dword:2\n"},
        {"NoLineEndAtTheEnd",
         "REGEDIT4\n[HKEY_CURRENT_USER\\P]\n\"A\"=dword:1",
         {{"P", "A", 2}, {"P", "B", 3}},
         "REGEDIT4\n[HKEY_CURRENT_USER\\P]\n\"A\"=dword:00000002\n\"B\"=dword:00000003\n"},
        {"AParentKnownOnlyByItsChildGetsASection",
         "REGEDIT4\n\n[HKEY_CURRENT_USER\\A\\B]\n\"X\"=dword:1\n\n",
         {{"A", "Y", 2}},
         "REGEDIT4\n\n[HKEY_CURRENT_USER\\A\\B]\n\"X\"=dword:1\n\n[HKEY_CURRENT_USER\\A]\n\"Y\"=dword:00000002\n\n"},
        {"SkippedSectionsStay",
         "REGEDIT4\n[HKEY_CLASSES_ROOT\\X]\n\"A\"=dword:1\n[-HKEY_CURRENT_USER\\P]\n\"B\"=qword:1\n",
         {{"P", "A", 1}},
         "REGEDIT4\n[HKEY_CLASSES_ROOT\\X]\n\"A\"=dword:1\n[-HKEY_CURRENT_USER\\P]\n\"B\"=qword:1\n"
         "[HKEY_CURRENT_USER\\P]\n\"A\"=dword:00000001\n\n"},
    };
}

class RegistryWriting : public testing::TestWithParam<WritingCase> {
protected:
    gauge_test::FreshRegistry registry;
};

TEST_P(RegistryWriting, ChangesOnlyTheLinesOfTheValuesSet) {
    const WritingCase& c = GetParam();
    write_file(registry.file(), c.before);
    testing::internal::CaptureStderr();
    for (const Set& set : c.sets) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, set.sub_key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExA(key, set.name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&set.value), 4),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(read_file(registry.file()), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegistryWriting, testing::ValuesIn(writing_cases()),
                         gauge_test::description_of<WritingCase>);

// ---- Large files ----

// Large files: one key of many values, and many keys. Reading the file (the
// key opened, then the value queried) costs time in proportion to its size:
// four times the file takes about four times the processor time, measured
// in the same run, where a parse that searched the values or keys read so
// far for every line it reads would take sixteen. (`make bench` prints the
// times themselves.)
struct Shape {
    int keys;
    int values_per_key;
};

struct LargeCase {
    std::string description;
    Shape quarter, whole;  // the file, and one with a quarter of its lines
};

// Processor seconds this thread took to read the last value of a file of
// that shape, the best of a few tries.
double seconds_to_read(const std::filesystem::path& file, Shape shape) {
    std::string text = "REGEDIT4\r\n";
    for (int k = 0; k < shape.keys; ++k) {
        text += "\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Big\\K" + std::to_string(k) + "]\r\n";
        for (int v = 0; v < shape.values_per_key; ++v) text += "\"Value" + std::to_string(v) + "\"=dword:0000002a\r\n";
    }
    write_file(file, text);
    const std::string last_key = "SOFTWARE\\Big\\K" + std::to_string(shape.keys - 1);
    const std::string last_value = "Value" + std::to_string(shape.values_per_key - 1);
    const auto now = [] {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    double best = 0.0;
    for (int tries = 0; tries < 3; ++tries) {
        const double start = now();
        DWORD value = 0;
        EXPECT_EQ(gauge_test::query_dword(last_key.c_str(), last_value.c_str(), value), ERROR_SUCCESS);
        const double took = now() - start;
        EXPECT_EQ(value, 42u);
        if (tries == 0 || took < best) best = took;
    }
    return best;
}

class LargeRegistryFile : public testing::TestWithParam<LargeCase> {
protected:
    gauge_test::FreshRegistry registry;
};

TEST_P(LargeRegistryFile, IsReadInTimeInProportionToItsSize) {
    const LargeCase& c = GetParam();
    const double quarter = seconds_to_read(registry.file(), c.quarter);
    const double whole = seconds_to_read(registry.file(), c.whole);
    EXPECT_LT(whole, 8 * quarter) << "a quarter of the file took " << quarter << " s, the whole " << whole << " s";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeRegistryFile,
                         testing::Values(LargeCase{"OneKeyOf100000Values", {1, 25000}, {1, 100000}},
                                         LargeCase{"25000KeysOfFourValues", {6250, 4}, {25000, 4}}),
                         gauge_test::description_of<LargeCase>);

}  // namespace
