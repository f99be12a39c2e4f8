// The stand-in platform's wsprintfA: the conversions the gauges format with,
// the flags, width and precision, and the 1024-byte limit of the Windows
// formatter.
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32_subset.h"

namespace {

// The limit counts the terminating NUL, so at most 1023 characters are formatted.
constexpr std::size_t wsprintf_limit = 1024;
// Every byte is pre-filled with this value, so finding it right after the NUL proves nothing was
// written past the terminator.
constexpr unsigned char fill = 0xAB;

// One conversion with up to two 32-bit arguments.
struct NumberCase {
    // Both arguments are always passed; a format that uses fewer simply ignores the rest. They are
    // 32-bit, so UnsignedAllOnes passes -1 and %u reads it as 4294967295.
    std::string description;
    const char* format;
    std::int32_t a, b;
    std::string text;
};

// Width counts the sign: "%03d" with -5 gives "-05". A number wider than the width is never cut,
// so 1234 stays whole. Precision on %d is the fewest digits, so 7 becomes "007". An unknown
// conversion such as %q drops the percent sign and prints the letter alone.
std::vector<NumberCase> number_cases() {
    return {
        // The radio windows' texts.
        {"CourseThreeDigits", "%03d   ", 45, 0, "045   "},
        {"CourseNegativeZeroFilled", "%03d   ", -5, 0, "-05   "},
        {"CourseWiderThanWidth", "%03d   ", 1234, 0, "1234   "},
        {"IntMin", "%d", INT32_MIN, 0, "-2147483648"},
        {"IntMax", "%i", INT32_MAX, 0, "2147483647"},
        {"UnsignedAllOnes", "%u", -1, 0, "4294967295"},
        {"HexLower", "%x", 0x1a9f, 0, "1a9f"},
        {"HexUpperZeroFilled", "%04X", 0x2f, 0, "002F"},
        {"LeftAligned", "[%-5d]", 42, 0, "[42   ]"},
        {"RightAligned", "[%5d]", -42, 0, "[  -42]"},
        {"PrecisionIsFewestDigits", "%.3d", 7, 0, "007"},
        {"LongPrefixIs32Bits", "%ld %lu", -1, -1, "-1 4294967295"},
        {"TwoCharacters", "%c%c", 'A', '7', "A7"},
        {"PercentSign", "100%%", 0, 0, "100%"},
        {"UnknownConversionIsItself", "%q", 0, 0, "q"},
    };
}

// Test listings and failure messages show a case by its description.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.description; }

class WsprintfNumber : public ::testing::TestWithParam<NumberCase> {};

// written excludes the NUL. The checks are that the text sits before index written, the NUL sits
// at written, and the fill byte is still at written + 1.
TEST_P(WsprintfNumber, Formats) {
    const NumberCase& c = GetParam();
    char buffer[64];
    std::memset(buffer, fill, sizeof buffer);
    const int written = wsprintfA(buffer, c.format, c.a, c.b);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(written)), c.text);
    EXPECT_EQ(buffer[written], '\0');
    EXPECT_EQ(static_cast<unsigned char>(buffer[written + 1]), fill);
}

INSTANTIATE_TEST_SUITE_P(Conversions, WsprintfNumber, ::testing::ValuesIn(number_cases()),
                         [](const auto& info) { return info.param.description; });

// The return value is the character count without the NUL: "118.95" is 6.
TEST(Wsprintf, FrequencyCharacters) {
    char buffer[16];
    EXPECT_EQ(wsprintfA(buffer, "1%c%c.%c%c", '1', '8', '9', '5'), 6);
    EXPECT_STREQ(buffer, "118.95");
}

// "%6s" pads on the left to six, "%-6s" pads on the right, and "%.2s" keeps only the first two
// characters.
TEST(Wsprintf, StringsWidthAndPrecision) {
    char buffer[32];
    wsprintfA(buffer, "[%s|%6s|%-6s|%.2s]", "NAV", "NAV", "NAV", "NAV");
    EXPECT_STREQ(buffer, "[NAV|   NAV|NAV   |NA]");
}

// The Windows formatter writes at most 1024 bytes, the NUL included.
TEST(Wsprintf, StopsAt1024Bytes) {
    // 3000 characters already overflow the limit, so "tail" never appears. The buffer is twice the
    // limit, so a write past byte 1023 would show up as a changed fill byte at index 1024 rather
    // than as a crash.
    const std::string long_text(3000, 'x');
    std::vector<char> buffer(2 * wsprintf_limit, static_cast<char>(fill));
    const int written = wsprintfA(buffer.data(), "%s%s", long_text.c_str(), "tail");
    EXPECT_EQ(written, static_cast<int>(wsprintf_limit - 1));
    EXPECT_EQ(buffer[wsprintf_limit - 1], '\0');
    EXPECT_EQ(static_cast<unsigned char>(buffer[wsprintf_limit]), fill);
    EXPECT_EQ(std::string(buffer.data()), long_text.substr(0, wsprintf_limit - 1));
}

}  // namespace
