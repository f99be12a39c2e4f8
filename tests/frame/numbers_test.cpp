// The conversions and the clamp every gauge relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "frame/numbers.h"

namespace {

// The NaN and infinity rows check that each conversion gives a defined result, where a plain cast
// of such a double to int32 would be undefined behaviour.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// One expected int32 per input; what names the row in a failure message.
struct Conversion {
    const char* what;
    double x;
    std::int32_t expected;
};

TEST(Truncation, TowardZeroAndDefinedOutsideInt32) {
    // The smallest int32 is spelled -2147483647 - 1 because the literal 2147483648 does not fit an
    // int, so negating it would give a wider type.
    const Conversion cases[] = {
        {"positive fraction", 2.9, 2},
        {"negative fraction", -2.9, -2},
        {"largest int32", 2147483647.0, 2147483647},
        {"2^31 saturates", 2147483648.0, 2147483647},
        {"all-ones unsigned saturates", 4294967295.0, 2147483647},
        {"smallest int32", -2147483648.0, -2147483647 - 1},
        {"below int32 saturates", -3e10, -2147483647 - 1},
        {"NaN gives 0", nan, 0},
        {"+infinity saturates", inf, 2147483647},
        {"-infinity saturates", -inf, -2147483647 - 1},
    };
    // Rounds toward zero and saturates instead of wrapping: 2^31 gives 2147483647, -3e10 gives
    // -2147483648, NaN gives 0.
    for (const Conversion& c : cases) EXPECT_EQ(truncate_to_int32(c.x), c.expected) << c.what;
}

// Halves go away from zero rather than to even: 2.5 gives 3 and -2.5 gives -3, where rounding to
// even would give 2 and -2.
TEST(NearestInt, HalvesAwayFromZero) {
    const Conversion cases[] = {
        {"half up", 2.5, 3},
        {"negative half down", -2.5, -3},
        {"below half", 2.49, 2},
        {"negative below half", -2.49, -2},
        {"zero", 0.0, 0},
        {"NaN", nan, 0},
        {"huge", 1e12, 2147483647},
    };
    for (const Conversion& c : cases) EXPECT_EQ(nearest_int(c.x), c.expected) << c.what;
}

// Both bounds are inclusive, and each infinity takes the bound on its side.
TEST(ClampRule, BoundsAndNaN) {
    EXPECT_EQ(clamp_rule(20000.0, 0.0, 16384.0), 16384.0);
    EXPECT_EQ(clamp_rule(-5.0, 0.0, 16384.0), 0.0);
    EXPECT_EQ(clamp_rule(16384.0, 0.0, 16384.0), 16384.0);
    EXPECT_EQ(clamp_rule(0.0, 0.0, 16384.0), 0.0);
    // NaN falls to the lower bound, never to the upper one.
    EXPECT_EQ(clamp_rule(nan, 500.0, 2800.0), 500.0);
    EXPECT_EQ(clamp_rule(inf, 500.0, 2800.0), 2800.0);
    EXPECT_EQ(clamp_rule(-inf, 500.0, 2800.0), 500.0);
}

}  // namespace
