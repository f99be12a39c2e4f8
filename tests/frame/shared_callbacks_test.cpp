// The one-line callbacks several gauges carry, and the text bound.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "frame/gauge_library.h"
#include "frame/shared_callbacks.h"

namespace {

// A zeroed MODULE_VAR carrying only the numeric value the callbacks read.
MODULE_VAR var_holding(double value) {
    MODULE_VAR var{};
    var.var_value.n = value;
    return var;
}

// Comparing bit patterns lets NaN match itself and tells -0.0 from 0.0, which EXPECT_EQ on doubles
// would not do; memcpy copies the bits without breaking aliasing rules.
std::uint64_t bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// Positions are held to 0..16384 inclusive, and NaN becomes 0.
TEST(ClampPositionCb, HoldsLeverAndFlapPositions) {
    const struct {
        const char* what;
        double in, out;
    } cases[] = {
        {"above range", 20000.0, 16384.0},
        {"below range", -5.0, 0.0},
        {"on the upper bound", 16384.0, 16384.0},
        {"inside", 8191.5, 8191.5},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const auto& c : cases) {
        MODULE_VAR var = var_holding(c.in);
        EXPECT_EQ(clamp_position_cb(&var), c.out) << c.what;
    }
}

// Each of these values could change if it passed through a conversion or an arithmetic step.
TEST(VarValueCb, ReturnsTheValueBitForBit) {
    const double values[] = {
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::denorm_min(),
        -0.0,
        123.456,
    };
    for (double v : values) {
        MODULE_VAR var = var_holding(v);
        EXPECT_EQ(bits(var_value_cb(&var)), bits(v));
    }
}

// A namespace-scope variable, so it has static storage and can be the click callback's template
// argument; each case sets it before the click.
std::int32_t test_flag = 0;

TEST(ToggleFlagClick, ZeroBecomesOneAnythingElseZero) {
    const struct {
        std::int32_t before, after;
    } cases[] = {{0, 1}, {1, 0}, {2, 0}, {-1, 0}};
    for (const auto& c : cases) {
        test_flag = c.before;
        PIXPOINT point{10, 10};
        // The callback returns 0 whatever value the flag held before.
        EXPECT_EQ(toggle_flag_click<test_flag>(&point, MOUSE_LEFTSINGLE), 0);
        EXPECT_EQ(test_flag, c.after) << "from " << c.before;
    }
}

TEST(WriteText, NeverPastMaxCharsAndTheNul) {
    char buffer[16];
    const struct {
        const char* what;
        const char* text;
        std::int32_t max_chars;
        const char* shown;
    } cases[] = {
        {"fits", "118.00", 6, "118.00"},
        {"shorter", "1", 6, "1"},
        {"cut to the bound", "1234   ", 6, "1234  "},
        {"no room", "abc", 0, ""},
    };
    for (const auto& c : cases) {
        // The 0xAB fill marks every byte, so the loop below can show that nothing past the bound
        // was written.
        std::memset(buffer, 0xAB, sizeof buffer);
        ELEMENT_STRING element{};
        element.text_buffer = buffer;
        element.max_chars = c.max_chars;
        frame::write_text(element, c.text);
        EXPECT_STREQ(buffer, c.shown) << c.what;
        // Writes may reach at most index max_chars, which holds the NUL: with max_chars 6, "1234
        // " becomes "1234  " with the NUL at byte 6, and bytes 7 to 15 keep 0xAB; with max_chars 0
        // only byte 0 changes.
        for (std::size_t i = static_cast<std::size_t>(c.max_chars) + 1; i < sizeof buffer; ++i)
            EXPECT_EQ(static_cast<unsigned char>(buffer[i]), 0xAB) << c.what << " byte " << i;
    }
}

}  // namespace
