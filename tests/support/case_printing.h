// Table-driven tests: a case prints as its description, so test listings
// name the case instead of dumping its bytes. A test file brings it into the
// namespace of its case structs with `using gauge_test::PrintTo;`.
#pragma once

#include <ostream>

namespace gauge_test {

template <class Case>
    requires requires(const Case& c) { c.description; }
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.description;
}

}  // namespace gauge_test
