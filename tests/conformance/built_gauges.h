// What the suites over every gauge share: the libraries the build made, a
// test name for each, and the bound every text must keep.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "host/host.h"
#include "tests/support/gauge_fixture.h"

namespace gauge_test {

// Every .gau in the build's gauges folder, by file name, sorted.
inline std::vector<std::string> every_gauge() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(gauges_dir()))
        if (entry.path().extension() == ".gau") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string gauge_test_name(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// Every string element's text no longer than its max_chars, and the guard
// bytes after each buffer untouched.
template <class Access>
void expect_texts_within_bounds(const host::LoadedGauge<Access>& gauge, const std::string& when) {
    EXPECT_TRUE(gauge.text_guards_intact()) << when;
    const auto strings = gauge.elements_of(ELEMENT_TYPE_STRING);
    for (std::size_t k = 0; k < strings.size(); ++k) {
        const auto& element = gauge.string_element(k);
        EXPECT_LE(gauge.text(k).size(), static_cast<std::size_t>(element.max_chars)) << when << ", string " << k;
    }
}

}  // namespace gauge_test
