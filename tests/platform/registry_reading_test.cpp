// Reading a registry file stays linear in its size whatever its shape: a
// key many levels deep costs no copy per level, and a file of lines it
// cannot read says so a few times, then only how many more, while still
// writing every such line back byte for byte.
#include <time.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/registry_file.h"
#include "platform/win32_subset.h"
#include "tests/support/file_text.h"
#include "tests/support/fresh_registry.h"

namespace {

namespace registry = platform::registry;

// A file of one section `levels` deep, its last key holding one value.
std::string deep_key_file(int levels) {
    std::string text = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE";
    for (int i = 0; i < levels; ++i) text += "\\a";
    return text + "]\r\n\"V\"=dword:00000007\r\n";
}

double processor_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The least processor time of a few parses of `text`: the others may have
// shared the processor with something else.
double parse_seconds(const std::string& text) {
    double least = 1e9;
    for (int run = 0; run < 3; ++run) {
        registry::Complaints complaints;
        const double start = processor_seconds();
        const auto tree = registry::parse(text, "deep.reg", complaints);
        least = std::min(least, processor_seconds() - start);
        EXPECT_TRUE(tree && complaints.empty());
    }
    return least;
}

TEST(RegistryReading, AKeyFourTimesDeeperTakesAboutFourTimesAsLong) {
    constexpr int levels = 100000;
    const double shallow = parse_seconds(deep_key_file(levels));
    const double deep = parse_seconds(deep_key_file(4 * levels));
    // Linear: about 4; a copy of the path per level: about 16.
    EXPECT_LT(deep / shallow, 8.0) << shallow << " s, then " << deep << " s";
}

TEST(RegistryReading, EveryParentOfADeepKeyExistsAndItsValueReads) {
    constexpr int levels = 1000;
    registry::Complaints complaints;
    const auto tree = registry::parse(deep_key_file(levels), "deep.reg", complaints);
    ASSERT_TRUE(tree);
    std::string path = "HKEY_CURRENT_USER\\software";
    for (int i = 0; i < levels; ++i) {
        path += "\\A";
        ASSERT_TRUE(tree->exists(path)) << "level " << i + 1;
        EXPECT_FALSE(tree->exists(path + "b")) << "level " << i + 1;
    }
    EXPECT_FALSE(tree->exists(path + "\\a"));
    const registry::Key* key = tree->find(path);
    ASSERT_NE(key, nullptr);
    ASSERT_NE(key->find("v"), nullptr);
    EXPECT_EQ(key->find("v")->data, (std::vector<std::uint8_t>{7, 0, 0, 0}));
    EXPECT_EQ(tree->keys().size(), 1u) << "no key kept per parent";
}

// 1000 lines the reader cannot read, inside a key and outside every key.
std::string unreadable_file() {
    std::string text = "REGEDIT4\r\n";
    for (int i = 0; i < 500; ++i) text += "outside " + std::to_string(i) + "\r\n";
    text += "[HKEY_CURRENT_USER\\P]\r\n";
    for (int i = 0; i < 500; ++i) text += "\"bad" + std::to_string(i) + "\"=nonsense\n";
    return text;
}

TEST(RegistryReading, ComplaintsShowTheFirstFewAndCountTheRest) {
    const std::string text = unreadable_file();
    registry::Complaints complaints;
    auto tree = registry::parse(text, "r.reg", complaints);
    ASSERT_TRUE(tree);
    ASSERT_EQ(complaints.shown().size(), registry::Complaints::shown_at_most);
    for (std::size_t i = 0; i < complaints.shown().size(); ++i)
        EXPECT_EQ(complaints.shown()[i], "r.reg:" + std::to_string(i + 2) + ": skipped: value outside every key");
    EXPECT_EQ(complaints.more(), 1000 - registry::Complaints::shown_at_most);
    EXPECT_EQ(tree->format(), text) << "every line kept byte for byte";
    tree->set("HKEY_CURRENT_USER\\P", {.name = "N", .type = 4, .data = {1, 0, 0, 0}});
    EXPECT_EQ(tree->format(), text + "\"N\"=dword:00000001\r\n") << "a value set goes after the key's last line";
}

TEST(RegistryReading, TheRegistrySaysTheFirstComplaintsAndHowManyMore) {
    gauge_test::FreshRegistry fresh;
    gauge_test::write_file(fresh.file(), unreadable_file());
    testing::internal::CaptureStderr();
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "P", 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    std::istringstream said(testing::internal::GetCapturedStderr());
    std::vector<std::string> lines;
    for (std::string line; std::getline(said, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), registry::Complaints::shown_at_most + 1);
    EXPECT_EQ(lines.front(), "stand-in registry: " + fresh.file().string() + ":2: skipped: value outside every key");
    EXPECT_EQ(lines.back(), "stand-in registry: " + fresh.file().string() + ": 990 more lines skipped");
}

}  // namespace
