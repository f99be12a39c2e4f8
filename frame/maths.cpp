// The maths routines. Trigonometric arguments are reduced to [-pi/4, pi/4]
// exactly enough by integer arithmetic on the double's bits and the bits of
// 2/pi; the reduced argument, asin's and atan2's go into Taylor polynomials
// evaluated by Horner's rule, which stay far from the double range's edges.
// Arguments whose result would be that small are answered without them.
#include "frame/maths.h"

#include <bit>
#include <cstdint>
#include <limits>

namespace frame {
namespace {

constexpr double pio2_hi = 0x1.921fb54442d18p+0, pio2_lo = 0x1.1a62633145c07p-54;
constexpr double pi_hi = 0x1.921fb54442d18p+1, pi_lo = 0x1.1a62633145c07p-53;
constexpr double pio4 = 0x1.921fb54442d18p-1;
constexpr double three_pio4 = 0x1.2d97c7f3321d2p+1;
constexpr double pio6_hi = 0x1.0c152382d7366p-1, pio6_lo = -0x1.ee6913347c2a6p-55;
constexpr double sqrt3 = 0x1.bb67ae8584caap+0;
constexpr double tan_pio12 = 0x1.1264a8fba0eb4p-2;  // 2 - sqrt(3), a little above

// 2/pi: its fraction's bits, 32 at a time from the first after the point.
constexpr std::uint32_t two_over_pi[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041,
    0xFE5163AB, 0xDEBBC561, 0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C,
    0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484, 0xE99C7026, 0xB45F7E41,
    0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D,
    0x7527BAC7, 0xEBE5F17B, 0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08,
    0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D,
};

// Taylor coefficients: sin r = r + r^3 * S(r^2), cos r = 1 + r^2 * C(r^2),
// asin z = z + z^3 * A(z^2), atan t = t + t^3 * T(t^2); highest power last.
constexpr double sin_terms[] = {-0x1.5555555555555p-3, 0x1.1111111111111p-7, -0x1.a01a01a01a01ap-13,
                                0x1.71de3a556c734p-19, -0x1.ae64567f544e4p-26, 0x1.6124613a86d09p-33,
                                -0x1.ae7f3e733b81fp-41, 0x1.952c77030ad4ap-49};
constexpr double cos_terms[] = {-0x1.0000000000000p-1, 0x1.5555555555555p-5, -0x1.6c16c16c16c17p-10,
                                0x1.a01a01a01a01ap-16, -0x1.27e4fb7789f5cp-22, 0x1.1eed8eff8d898p-29,
                                -0x1.93974a8c07c9dp-37, 0x1.ae7f3e733b81fp-45};
constexpr double asin_terms[] = {
    0x1.5555555555555p-3, 0x1.3333333333333p-4, 0x1.6db6db6db6db7p-5, 0x1.f1c71c71c71c7p-6, 0x1.6e8ba2e8ba2e9p-6,
    0x1.1c4ec4ec4ec4fp-6, 0x1.c99999999999ap-7, 0x1.7a87878787878p-7, 0x1.3fde50d79435ep-7, 0x1.12ef3cf3cf3cfp-7,
    0x1.df3bd37a6f4dfp-8, 0x1.a6863d70a3d71p-8, 0x1.782dda12f684cp-8, 0x1.51ba308d3dcb1p-8, 0x1.31683bdef7bdfp-8,
    0x1.15ee9d45d1746p-8, 0x1.fcaf8fb6db6dbp-9, 0x1.d3d2a8e0dd67dp-9, 0x1.b026f57b13b14p-9, 0x1.90cb77f60c7cep-9,
    0x1.750de64d7d05fp-9, 0x1.5c5f56efaaaabp-9, 0x1.464c0950f7d47p-9, 0x1.3275586c5f2f0p-9};
constexpr double atan_terms[] = {-0x1.5555555555555p-2, 0x1.999999999999ap-3, -0x1.2492492492492p-3,
                                 0x1.c71c71c71c71cp-4,  -0x1.745d1745d1746p-4, 0x1.3b13b13b13b14p-4,
                                 -0x1.1111111111111p-4, 0x1.e1e1e1e1e1e1ep-5,  -0x1.af286bca1af28p-5,
                                 0x1.8618618618618p-5,  -0x1.642c8590b2164p-5, 0x1.47ae147ae147bp-5,
                                 -0x1.2f684bda12f68p-5};

// Below this a sine, tangent, arcsine or arctangent is its argument and a
// cosine 1, to the last place.
constexpr double tiny = 0x1p-27;

template <std::size_t N>
double horner(const double (&terms)[N], double z) {
    double p = terms[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) p = terms[i] + z * p;
    return p;
}

std::uint64_t bits_of(double x) { return std::bit_cast<std::uint64_t>(x); }
double magnitude(double x) { return std::bit_cast<double>(bits_of(x) & ~(1ull << 63)); }
bool negative(double x) { return (bits_of(x) >> 63) != 0; }
bool is_nan_or_infinite(double x) { return (bits_of(x) >> 52 & 0x7FF) == 0x7FF; }

// 2^k, for k in the normal exponent range.
double power_of_two(int k) { return std::bit_cast<double>(static_cast<std::uint64_t>(1023 + k) << 52); }

// x = mantissa * 2^exponent, with the mantissa an integer below 2^53 whose
// top bit is set (a subnormal is normalised).
struct Decomposed {
    std::uint64_t mantissa;
    int exponent;
};
Decomposed decompose(double x) {
    const std::uint64_t bits = bits_of(x);
    const int field = static_cast<int>(bits >> 52 & 0x7FF);
    Decomposed d{bits & 0xFFFFFFFFFFFFFull, field == 0 ? -1074 : field - 1075};
    if (field != 0) d.mantissa |= 1ull << 52;
    while (d.mantissa != 0 && (d.mantissa >> 52) == 0) {
        d.mantissa <<= 1;
        --d.exponent;
    }
    return d;
}

// An integer below 2^53 times 2^k, rounded once when the result is
// subnormal: both builds scale exactly and round at the same single step.
double scaled(std::uint64_t integer, int k) {
    double value = static_cast<double>(static_cast<std::int64_t>(integer));
    while (k > 1000) {
        value *= power_of_two(1000);
        k -= 1000;
    }
    while (k < -1000) {
        value *= power_of_two(-1000);
        k += 1000;
    }
    return value * power_of_two(k);
}

double sin_kernel(double r) {
    const double z = r * r;
    return r + r * (z * horner(sin_terms, z));
}
double cos_kernel(double r) {
    const double z = r * r;
    return 1.0 + z * horner(cos_terms, z);
}

// |x| = (quadrant + r / (pi/2)) + a multiple of 4, |r| <= pi/4.
struct Reduced {
    int quadrant;
    double r;
};

// The bits [at, at + count) of a little-endian integer in 32-bit words.
std::uint64_t bits_at(const std::uint32_t* words, int word_count, int at, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        const int bit = at + i;
        const bool set = bit >= 0 && bit / 32 < word_count && (words[bit / 32] >> (bit % 32) & 1) != 0;
        value = value << 1 | (set ? 1 : 0);
    }
    return value;
}

// Multiplies the mantissa by enough bits of 2/pi, from the first that does
// not only add multiples of 4, that the fraction is known to far beyond the
// 53 bits kept even where x lies closest to a multiple of pi/2.
Reduced reduce(double x) {
    constexpr int window = 7;
    const Decomposed d = decompose(x);
    const int first = d.exponent <= 1 ? 0 : (d.exponent + 30) / 32 - 1;
    // product = mantissa * the window, little-endian.
    std::uint32_t product[window + 2] = {};
    const std::uint32_t m[2] = {static_cast<std::uint32_t>(d.mantissa), static_cast<std::uint32_t>(d.mantissa >> 32)};
    for (int w = 0; w < window; ++w) {
        const std::uint64_t word = two_over_pi[first + window - 1 - w];
        std::uint64_t carry = 0;
        for (int i = 0; i < 2; ++i) {
            const std::uint64_t sum = word * m[i] + product[w + i] + carry;
            product[w + i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        for (int k = w + 2; carry != 0; ++k) {
            const std::uint64_t sum = product[k] + carry;
            product[k] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
    }
    // x * 2/pi = product * 2^-point, modulo 4.
    const int point = 32 * (first + window) - d.exponent;
    int quadrant = static_cast<int>(bits_at(product, window + 2, point, 2));
    const bool past_half = bits_at(product, window + 2, point - 1, 1) != 0;
    if (past_half) {
        // The fraction f becomes f - 1: its bits negated, plus one.
        for (std::uint32_t& word : product) word = ~word;
        for (std::uint32_t& word : product)
            if (++word != 0) break;
        quadrant = (quadrant + 1) & 3;
    }
    int top = point - 1;
    while (top >= 0 && bits_at(product, window + 2, top, 1) == 0) --top;
    if (top < 0) return {quadrant, 0.0};
    const double high = scaled(bits_at(product, window + 2, top - 52, 53), top - 52 - point);
    const double low = scaled(bits_at(product, window + 2, top - 105, 53), top - 105 - point);
    const double r = high * pio2_hi + (high * pio2_lo + low * pio2_hi);
    return {quadrant, past_half ? -r : r};
}

// x - x: NaN for an infinity (the default NaN, the same bits on both) and
// a NaN quieted for a NaN. A NaN goes through no operation with a second
// NaN, whose payload the x87 and SSE2 would choose differently.
double nan_of(double x) { return x - x; }

}  // namespace

double sin(double x) {
    if (is_nan_or_infinite(x)) return nan_of(x);
    const double a = magnitude(x);
    if (a < tiny) return x;
    const Reduced reduced = a <= pio4 ? Reduced{0, a} : reduce(a);
    const double s = sin_kernel(reduced.r), c = a <= pio4 ? 0.0 : cos_kernel(reduced.r);
    const double values[] = {s, c, -s, -c};
    return negative(x) ? -values[reduced.quadrant] : values[reduced.quadrant];
}

double cos(double x) {
    if (is_nan_or_infinite(x)) return nan_of(x);
    const double a = magnitude(x);
    if (a < tiny) return 1.0;
    if (a <= pio4) return cos_kernel(a);
    const Reduced reduced = reduce(a);
    const double s = sin_kernel(reduced.r), c = cos_kernel(reduced.r);
    const double values[] = {c, -s, -c, s};
    return values[reduced.quadrant];
}

double tan(double x) {
    if (is_nan_or_infinite(x)) return nan_of(x);
    const double a = magnitude(x);
    if (a < tiny) return x;
    const Reduced reduced = a <= pio4 ? Reduced{0, a} : reduce(a);
    const double s = sin_kernel(reduced.r), c = cos_kernel(reduced.r);
    const double t = (reduced.quadrant & 1) == 0 ? s / c : -c / s;
    return negative(x) ? -t : t;
}

double asin(double x) {
    const double a = magnitude(x);
    if (!(a <= 1.0)) return nan_of(x) / nan_of(x);  // NaN, and NaN beyond +-1
    if (a < tiny) return x;
    double value;
    if (a <= 0.5) {
        const double z = a * a;
        value = a + a * (z * horner(asin_terms, z));
    } else {
        // asin a = pi/2 - 2 asin(sqrt((1 - a) / 2)); 1 - a is exact.
        const double s = sqrt((1.0 - a) * 0.5);
        const double z = s * s;
        const double asin_s = s + s * (z * horner(asin_terms, z));
        value = pio2_hi - (2.0 * asin_s - pio2_lo);
    }
    return negative(x) ? -value : value;
}

namespace {

// atan t for t in [2^-61, 2^61].
double atan_positive(double t) {
    const bool inverted = t > 1.0;
    if (inverted) t = 1.0 / t;
    double value;
    if (t > tan_pio12) {
        // atan t = pi/6 + atan((t sqrt3 - 1) / (t + sqrt3)).
        const double u = (t * sqrt3 - 1.0) / (t + sqrt3);
        const double z = u * u;
        value = pio6_hi + (u + u * (z * horner(atan_terms, z)) + pio6_lo);
    } else {
        const double z = t * t;
        value = t + t * (z * horner(atan_terms, z));
    }
    return inverted ? pio2_hi - (value - pio2_lo) : value;
}

// |y| / |x| for finite non-zero values more than 2^60 apart, rounded once.
double tiny_quotient(double y, double x) {
    const Decomposed dy = decompose(y), dx = decompose(x);
    const double q = static_cast<double>(static_cast<std::int64_t>(dy.mantissa)) /
                     static_cast<double>(static_cast<std::int64_t>(dx.mantissa));
    // q lies in (1/2, 2): scaling it down to the quotient is exact but for
    // the one rounding into the subnormal range.
    double value = q;
    int k = dy.exponent - dx.exponent;
    while (k < -1000) {
        value *= power_of_two(-1000);
        k += 1000;
    }
    return value * power_of_two(k);
}

}  // namespace

double atan2(double y, double x) {
    if (y != y) return nan_of(y);
    if (x != x) return nan_of(x);
    const bool y_negative = negative(y);
    const auto signed_as_y = [y_negative](double v) { return y_negative ? -v : v; };
    const double ay = magnitude(y), ax = magnitude(x);
    constexpr double infinity = std::numeric_limits<double>::infinity();
    if (ay == infinity)
        return signed_as_y(ax == infinity ? (negative(x) ? three_pio4 : pio4) : pio2_hi);
    if (ax == infinity) return signed_as_y(negative(x) ? pi_hi : 0.0);
    if (ay == 0.0) return signed_as_y(negative(x) ? pi_hi : 0.0);
    if (ax == 0.0) return signed_as_y(pio2_hi);
    const int exponent_gap = decompose(ay).exponent - decompose(ax).exponent;
    double a;
    if (exponent_gap > 60) {
        a = pio2_hi;
    } else if (exponent_gap < -60) {
        if (negative(x)) return signed_as_y(pi_hi);
        return signed_as_y(tiny_quotient(ay, ax));
    } else {
        a = atan_positive(ay / ax);
    }
    return signed_as_y(negative(x) ? pi_hi - (a - pi_lo) : a);
}

double fmod(double x, double y) {
    if (x != x) return nan_of(x);
    if (y != y) return nan_of(y);
    if (is_nan_or_infinite(x) || y == 0.0) return nan_of(x) / nan_of(x);
    const double ax = magnitude(x), ay = magnitude(y);
    if (!(ax >= ay) || is_nan_or_infinite(y)) return x;
    const Decomposed dx = decompose(ax), dy = decompose(ay);
    // mantissa * 2^(dx.exponent - dy.exponent) modulo dy.mantissa, a bit
    // at a time: both mantissas have their top bit at 52.
    std::uint64_t remainder = dx.mantissa;
    if (remainder >= dy.mantissa) remainder -= dy.mantissa;
    for (int i = dx.exponent - dy.exponent; i > 0; --i) {
        remainder <<= 1;
        if (remainder >= dy.mantissa) remainder -= dy.mantissa;
    }
    const double value = scaled(remainder, dy.exponent);
    return negative(x) ? -value : value;
}

}  // namespace frame
