// The frame's maths routines: close to the C library's results over a table
// of arguments and their edges, fmod exact, and the same bits when the same
// source runs on the x87 at 53-bit precision, as the Windows files do.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "frame/maths.h"

// The same routines compiled for the x87 (see CMakeLists.txt).
namespace frame_x87 {
double sin(double x);
double cos(double x);
double tan(double x);
double asin(double x);
double atan2(double y, double x);
double fmod(double x, double y);
}  // namespace frame_x87

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double denormal = 0x1.8p-1070;
constexpr double pi = 3.141592653589793;

// How many doubles lie between a and b (0 when both are NaN).
std::int64_t ulps_apart(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
    const auto ordered = [](double v) {
        const std::int64_t bits = std::bit_cast<std::int64_t>(v);
        return bits < 0 ? INT64_MIN - bits : bits;
    };
    const std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

std::vector<double> arguments() {
    std::vector<double> values = {0.0,         -0.0,      denormal,       -denormal,   0x1p-1022, 1e-300,
                                  1e-20,       0x1p-27,   0x1p-26,        1e-5,        0.1,       0.5,
                                  0.7853981,   0.7853982, 1.0,            1.5707963,   1.5707964, 2.0,
                                  3.0,         pi,        -pi,            pi / 2,      4.0,       6.2831853,
                                  10.0,        100.0,     355.0,          1e4,         1e6,       1e9,
                                  0x1p30,      0x1p52,    1e22,           1e100,       1e300,     1.7e308,
                                  -1.7e308,    0.9999999, -0.3,           -2.5,        -1e6,      inf,
                                  -inf,        nan};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-40.0, 60.0);
    for (int i = 0; i < 3000; ++i) values.push_back(std::pow(2.0, exponent(random)) * (random() % 2 ? 1 : -1));
    return values;
}

struct Unary {
    const char* name;
    double (*ours)(double);
    double (*x87)(double);
    double (*library)(double);
};

const Unary unary[] = {
    {"sin", frame::sin, frame_x87::sin, [](double x) { return std::sin(x); }},
    {"cos", frame::cos, frame_x87::cos, [](double x) { return std::cos(x); }},
    {"tan", frame::tan, frame_x87::tan, [](double x) { return std::tan(x); }},
    {"asin", frame::asin, frame_x87::asin, [](double x) { return std::asin(x); }},
};

// Every routine is within two units in the last place of the C library's
// result (tangent and arctangent within one over these arguments).
constexpr std::int64_t few_ulps = 2;

TEST(Maths, CloseToTheCLibrary) {
    for (const Unary& f : unary) {
        for (double x : arguments()) {
            // asin takes [-1, 1]: its arguments are the table's sines.
            const double argument = f.ours == frame::asin ? std::sin(x) : x;
            const double expected = f.library(argument);
            EXPECT_LE(ulps_apart(f.ours(argument), expected), few_ulps)
                << f.name << "(" << std::hexfloat << argument << ") = " << f.ours(argument) << ", C library " << expected;
        }
    }
    for (double y : arguments())
        for (double x : {1.0, -1.0, 3e-5, -7e10, 0.0, -0.0, inf, -inf, 1e-310, 1e300})
            EXPECT_LE(ulps_apart(frame::atan2(y, x), std::atan2(y, x)), few_ulps)
                << "atan2(" << std::hexfloat << y << ", " << x << ") = " << frame::atan2(y, x);
}

TEST(Maths, EdgesExactly) {
    struct Case {
        const char* what;
        double got;
        double expected;
    };
    const Case cases[] = {
        {"sin -0", frame::sin(-0.0), -0.0},
        {"sin of a denormal", frame::sin(denormal), denormal},
        {"cos 0", frame::cos(0.0), 1.0},
        {"tan -0", frame::tan(-0.0), -0.0},
        {"asin 1", frame::asin(1.0), pi / 2},
        {"asin -1", frame::asin(-1.0), -pi / 2},
        {"asin -0", frame::asin(-0.0), -0.0},
        {"atan2 of +0, -1", frame::atan2(0.0, -1.0), pi},
        {"atan2 of -0, -1", frame::atan2(-0.0, -1.0), -pi},
        {"atan2 of -0, +0", frame::atan2(-0.0, 0.0), -0.0},
        {"atan2 of 1, 0", frame::atan2(1.0, 0.0), pi / 2},
        {"atan2 of inf, -inf", frame::atan2(inf, -inf), 3 * pi / 4},
        {"atan2 of a denormal over 1e10", frame::atan2(denormal, 1e10), 0.0},
        {"atan2 of 1e-300 over 1e10, rounded once", frame::atan2(1e-300, 1e10), 1e-300 / 1e10},
        // The mantissas' quotient rounds to 1.375 exactly, which scaled
        // would be 5.5 units of the least subnormal and round to 6.
        {"atan2 of a quotient just below 5.5 subnormal units", frame::atan2(0x1.6000000000004p-1022, 0x1.0000000000003p+50),
         0x0.0000000000005p-1022},
        // Correctly rounded results that a quotient or a sine over a cosine
        // rounded on its own would miss by three or four.
        {"atan2 of 0.2846.., 1", frame::atan2(0x1.23779e27eb88cp-2, 1.0), 0x1.1bf52d4c8d6a7p-2},
        {"atan2 of 1, 0.9957..", frame::atan2(1.0, 0x1.fdda654349e0bp-1), 0x1.93331655859d2p-1},
        {"tan 1.3168..", frame::tan(0x1.51183982ac628p+0), 0x1.ed02e78257bf9p+1},
        {"sqrt -0", frame::sqrt(-0.0), -0.0},
        {"sqrt 2", frame::sqrt(2.0), std::sqrt(2.0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(c.got), std::bit_cast<std::uint64_t>(c.expected))
            << c.what << ": " << std::hexfloat << c.got << ", expected " << c.expected;
    for (double x : {inf, -inf, nan}) {
        EXPECT_TRUE(std::isnan(frame::sin(x))) << x;
        EXPECT_TRUE(std::isnan(frame::cos(x))) << x;
        EXPECT_TRUE(std::isnan(frame::tan(x))) << x;
        EXPECT_TRUE(std::isnan(frame::asin(x))) << x;
        EXPECT_TRUE(std::isnan(frame::atan2(x, nan))) << x;
        EXPECT_TRUE(std::isnan(frame::fmod(x, 1.0))) << x;
    }
    EXPECT_TRUE(std::isnan(frame::asin(1.0000000000000002)));
    EXPECT_TRUE(std::isnan(frame::sqrt(-1.0)));
}

TEST(Maths, FmodIsExact) {
    const double divisors[] = {1.0, -1.0, 0.1, 360.0, 2 * pi, 3e-5, 1e10, denormal, 0x1p-1022, 1.7e308, inf};
    for (double x : arguments()) {
        if (std::isnan(x) || std::isinf(x)) continue;
        for (double y : divisors) {
            const double got = frame::fmod(x, y), expected = std::fmod(x, y);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
                << "fmod(" << std::hexfloat << x << ", " << y << ") = " << got << ", C library " << expected;
        }
    }
    EXPECT_TRUE(std::isnan(frame::fmod(1.0, 0.0)));
    EXPECT_TRUE(std::isnan(frame::fmod(1.0, nan)));
}

// The x87 control word the Windows files run at: 53-bit precision, round to
// nearest, all exceptions masked; the caller's is restored.
class X87AtDoublePrecision {
public:
    X87AtDoublePrecision() {
        asm volatile("fnstcw %0" : "=m"(saved_));
        const std::uint16_t word = 0x027F;
        asm volatile("fldcw %0" : : "m"(word));
    }
    ~X87AtDoublePrecision() { asm volatile("fldcw %0" : : "m"(saved_)); }

private:
    std::uint16_t saved_ = 0;
};

TEST(Maths, TheX87GivesTheSameBits) {
    const X87AtDoublePrecision control_word;
    const std::vector<double> values = arguments();
    for (const Unary& f : unary)
        for (double x : values)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(f.ours(x)), std::bit_cast<std::uint64_t>(f.x87(x)))
                << f.name << "(" << std::hexfloat << x << ")";
    for (double y : values)
        for (double x : {1.0, -1.0, 3e-5, -7e10, 0.0, inf, 1e-310, 1e300, 0x1p-1000, -0x1p1000, 0x1.0000000000003p+50}) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(frame::atan2(y, x)), std::bit_cast<std::uint64_t>(frame_x87::atan2(y, x)))
                << "atan2(" << std::hexfloat << y << ", " << x << ")";
            ASSERT_EQ(std::bit_cast<std::uint64_t>(frame::fmod(y, x)), std::bit_cast<std::uint64_t>(frame_x87::fmod(y, x)))
                << "fmod(" << std::hexfloat << y << ", " << x << ")";
        }
}

}  // namespace
