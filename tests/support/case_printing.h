// Table-driven tests: a case prints as its description, so test listings
// name the case instead of dumping its bytes, and a parameterized suite names
// its cases by their descriptions. A test file brings both into the namespace
// of its case structs with `using gauge_test::PrintTo;` and
// `using gauge_test::description_of;`.
#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace gauge_test {

template <class Case>
    requires requires(const Case& c) { c.description; }
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.description;
}

// The name generator of INSTANTIATE_TEST_SUITE_P: descriptions are written
// as identifiers for it.
template <class Case>
std::string description_of(const ::testing::TestParamInfo<Case>& info) {
    return info.param.description;
}

}  // namespace gauge_test
