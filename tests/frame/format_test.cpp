// The gauges' formatter gives the texts glibc's snprintf gives for the
// subset it takes, and keeps within the buffer it is given.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "frame/format.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// It also checks that the length returned equals the text written when the text fits in 512 bytes.
std::string ours(const char* format, double value) {
    char text[512];
    const int length = frame::format(text, sizeof text, format, value);
    EXPECT_EQ(length, static_cast<int>(std::strlen(text))) << format;
    return text;
}

// The reference result, which snprintf writes for the same format and value.
std::string glibc(const char* format, double value) {
    char text[512];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

struct DoubleCase {
    const char* what;
    const char* format;
    double value;
    const char* expected;
};

TEST(Format, FixedPointAsTheGaugesShowIt) {
    // Every case is checked against both formatters, so each expected text is also pinned to
    // glibc. 0.25 is an exact binary tie and rounds to the even 0.2. 0.35 is stored just below
    // 0.35, so it gives 0.3. The largest double prints its exact decimal expansion.
    const DoubleCase cases[] = {
        {"a tenth", "%4.1f", 12.34, "12.3"},
        {"rounds up", "%4.1f", 12.36, "12.4"},
        {"a carry into a new digit", "%4.1f", 99.96, "100.0"},
        {"padded", "%4.1f", 1.5, " 1.5"},
        {"negative", "%4.1f", -0.04, "-0.0"},
        {"negative zero", "%.1f", -0.0, "-0.0"},
        {"zero padding after the sign", "%07.1f", -3.25, "-0003.2"},
        {"left justified", "%-6.1f|", 2.0, "2.0   |"},
        {"no point at precision 0", "%.0f", 7.7, "8"},
        {"a tie at precision 0 to even, down", "%.0f", 2.5, "2"},
        {"a tie at precision 0 to even, up", "%.0f", 3.5, "4"},
        {"a tie at precision 1 to even", "%.1f", 0.25, "0.2"},
        {"0.35 is just below a tie", "%.1f", 0.35, "0.3"},
        {"default precision", "%f", 1.0 / 3.0, "0.333333"},
        {"precision with a leading zero", "%03.1f", 0.5, "0.5"},
        {"the largest double", "%.0f", std::numeric_limits<double>::max(),
         "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953"
         "514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236"
         "903222948165808559332123348274797826204144723168738177180919299881250404026184124858368"},
        {"the smallest denormal", "%.3f", 4.9e-324, "0.000"},
        {"a plus sign", "%+.1f", 1.0, "+1.0"},
        {"a space for the sign", "% .1f", 1.0, " 1.0"},
        {"NaN", "%4.1f", nan, " nan"},
        {"negative NaN", "%f", -nan, "-nan"},
        {"NaN is not zero padded", "%05.1f", nan, "  nan"},
        {"infinity", "%4.1f", inf, " inf"},
        {"negative infinity", "%f", -inf, "-inf"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(ours(c.format, c.value), c.expected) << c.what;
        EXPECT_EQ(glibc(c.format, c.value), c.expected) << c.what << " (glibc)";
    }
}

TEST(Format, FixedPointEqualsGlibcOverManyDoubles) {
    const char* const formats[] = {"%.0f", "%.1f", "%4.1f", "%.3f", "%f", "%.17f"};
    // The fixed seed makes the 20,000 values the same on every run.
    std::mt19937_64 random(20);
    std::uniform_real_distribution<double> exponent(-30.0, 30.0);
    // Every fourth value is k/4 for k from -2000 to 2000, giving exact halves and quarters between
    // -500 and 500. The rest are ±2^e with e drawn from [-30, 30).
    for (int i = 0; i < 20000; ++i) {
        // Values over many magnitudes, and exact halves and quarters.
        const double value = i % 4 == 0 ? std::ldexp(static_cast<double>(random() % 4001) - 2000.0, -2)
                                        : std::pow(2.0, exponent(random)) * (random() % 2 ? 1 : -1);
        // ASSERT stops at the first mismatch and prints the format and the value.
        for (const char* format : formats) ASSERT_EQ(ours(format, value), glibc(format, value)) << format << " " << value;
    }
}

TEST(Format, IntegersCharactersAndStrings) {
    struct Case {
        const char* what;
        std::string got;
        const char* expected;
    };
    char text[128];
    // Each call writes into the shared buffer and copies it out at once. The array's entries are
    // built in order, so no entry sees another's text.
    auto f = [&](auto... args) {
        frame::format(text, sizeof text, args...);
        return std::string(text);
    };
    const Case cases[] = {
        {"width", f("%3d|", 7), "  7|"},
        {"zero padded", f("%03d", 7), "007"},
        {"zero padded negative", f("%04d", -7), "-007"},
        {"wider than the width", f("%2d", 12345), "12345"},
        {"the smallest int", f("%d", std::numeric_limits<int>::min()), "-2147483648"},
        {"left justified", f("%-4d|", 5), "5   |"},
        {"%i", f("%i", 42), "42"},
        {"precision gives digits and ignores 0", f("%05.3d", 7), "  007"},
        {"characters", f("%c%c", 'A', 'b'), "Ab"},
        {"a string padded left", f("%-5s|", "AB"), "AB   |"},
        {"a string padded right", f("%5s|", "AB"), "   AB|"},
        {"a string cut by the precision", f("%.2s", "ABCD"), "AB"},
        {"a percent sign", f("%3d %%PWR", 50), " 50 %PWR"},
        {"the degree byte", f("%4d  \xB0", 15), "  15  \xB0"},
        {"mixed", f("%c0%02d%02d%02d%c%03d", 'N', 4, 5, 6, 'W', 7), "N0040506W007"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(Format, KeepsToTheBufferAndCountsTheWholeText) {
    char text[8];
    std::memset(text, 0xAB, sizeof text);
    // "ABC-" plus "12.2" (12.25 is an exact tie, rounded to even) is 8 characters. A size of 5
    // keeps four of them and the terminator, yet 8 is returned.
    EXPECT_EQ(frame::format(text, 5, "%s-%4.1f", "ABC", 12.25), 8);
    EXPECT_STREQ(text, "ABC-");
    // Bytes past the given size keep their 0xAB fill, so nothing is written beyond it.
    for (std::size_t i = 5; i < sizeof text; ++i) EXPECT_EQ(static_cast<unsigned char>(text[i]), 0xAB) << i;
    // A size of 1 leaves room only for the terminator.
    EXPECT_EQ(frame::format(text, 1, "%d", 123), 3);
    EXPECT_STREQ(text, "");
    // A null buffer with size 0 writes nothing and still returns the full length.
    EXPECT_EQ(frame::format(nullptr, 0, "%d", 123), 3);
}

}  // namespace
