// A folder of the running test's own under GoogleTest's temporary folder.
// ctest runs every test in its own process, side by side, so two tests
// writing the same file name under TempDir() would overwrite each other.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace gauge_test {

// <TempDir>/<suite>.<test>/, parameterized names with '/' turned to '_';
// created empty on the first call of the test.
inline std::filesystem::path scratch_dir() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const auto dir = std::filesystem::path(testing::TempDir()) / name;
    static std::filesystem::path made;
    if (made != dir) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        made = dir;
    }
    return dir;
}

}  // namespace gauge_test
