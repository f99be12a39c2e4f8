// The stand-in FindWindowA over its window table, and its search log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window_table.h"
#include "tests/support/case_printing.h"

namespace {

using gauge_test::PrintTo;

// Both windows share one class and differ only by title, so a search by class alone returns
// whichever comes first in table order, the "98" window, as the FirstOfTheClass case expects.
const std::vector<platform::Window> two_windows = {
    {"FS98MAIN", "Microsoft Flight Simulator 98"},
    {"FS98MAIN", "Microsoft Flight Simulator 2000"},
};

// A null class_name or title leaves that part out of the match. found is what window_name gives
// for the result: the quoted title, or "null" when nothing matched.
struct SearchCase {
    std::string description;
    const char* class_name;
    const char* title;
    std::string found;
};

std::vector<SearchCase> search_cases() {
    return {
        {"ClassAndTitle", "FS98MAIN", "Microsoft Flight Simulator 2000", "\"Microsoft Flight Simulator 2000\""},
        {"CaseIgnored", "fs98main", "MICROSOFT FLIGHT SIMULATOR 98", "\"Microsoft Flight Simulator 98\""},
        {"FirstOfTheClass", "FS98MAIN", nullptr, "\"Microsoft Flight Simulator 98\""},
        {"AnyClassOfTheTitle", nullptr, "Microsoft Flight Simulator 2000", "\"Microsoft Flight Simulator 2000\""},
        {"OtherClass", "MSCFSMAIN", "Microsoft Flight Simulator 2000", "null"},
        {"TitleMustBeWhole", "FS98MAIN", "Microsoft Flight Simulator", "null"},
    };
}

class WindowSearches : public ::testing::TestWithParam<SearchCase> {};

// Each FindWindowA call appends exactly one entry to the search log, and take_window_searches
// hands the log over. The size check of 1 therefore also proves that the log was empty when this
// test began.
TEST_P(WindowSearches, FindTheFirstMatchingWindow) {
    const SearchCase& c = GetParam();
    platform::set_windows(two_windows);
    const HWND window = FindWindowA(c.class_name, c.title);
    EXPECT_EQ(platform::window_name(window), c.found);
    EXPECT_EQ(platform::window_exists(window), window != nullptr);
    const std::vector<platform::WindowSearch> searches = platform::take_window_searches();
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].caller, "platform_tests");
    EXPECT_EQ(searches[0].found, c.found);
    // The log keeps the title as asked, quoted, or the word "null" when the search gave no title.
    EXPECT_EQ(searches[0].title, c.title ? '"' + std::string(c.title) + '"' : "null");
}

INSTANTIATE_TEST_SUITE_P(Platform, WindowSearches, ::testing::ValuesIn(search_cases()),
                         [](const auto& info) { return info.param.description; });

// set_windows issues fresh handles even for an identical table. A handle from the earlier table no
// longer exists and is named "unknown 0x…"; rfind with position 0 tests for that prefix. An empty
// table matches nothing, not even a search with neither class nor title.
TEST(WindowTable, ANewTableForgetsTheOldHandles) {
    platform::set_windows(two_windows);
    const HWND old = FindWindowA("FS98MAIN", nullptr);
    platform::set_windows(two_windows);
    const HWND renewed = FindWindowA("FS98MAIN", nullptr);
    EXPECT_NE(renewed, old);
    EXPECT_FALSE(platform::window_exists(old));
    EXPECT_EQ(platform::window_name(old).rfind("unknown 0x", 0), 0u);
    platform::set_windows({});
    EXPECT_EQ(FindWindowA(nullptr, nullptr), nullptr);
}

}  // namespace
