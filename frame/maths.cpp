// The maths routines. Trigonometric arguments are reduced to [-pi/4, pi/4]
// exactly enough by integer arithmetic on the double's bits and the bits of
// 2/pi; the reduced argument, asin's and atan2's go into Taylor polynomials
// evaluated by Horner's rule, which stay far from the double range's edges.
// Arguments whose result would be that small are answered without them.
// The tangent's quotient and atan2's argument carry what their last
// rounding left out, so that each result is rounded about once.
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

// The polynomial of terms[from], terms[from + 1], ... at z.
template <std::size_t N>
double horner(const double (&terms)[N], double z, std::size_t from = 0) {
    double p = terms[N - 1];
    for (std::size_t i = N - 1; i-- > from;) p = terms[i] + z * p;
    return p;
}

// A value carried as hi + lo, lo well below an ulp of hi: where one
// rounding of an intermediate would cost a final result more than its
// share of an ulp. Built of + - * / alone, and only on values in the
// double's normal range, so it is exact on the x87 as on SSE2.
struct Split {
    double hi, lo;
};

// a + b exactly, for |a| >= |b|.
Split exact_sum(double a, double b) {
    const double sum = a + b;
    return {sum, b - (sum - a)};
}

// a * b exactly: each factor cut into two halves of 26 bits, whose
// products are exact.
Split exact_product(double a, double b) {
    constexpr double splitter = 0x1p27 + 1;
    const auto halves = [](double v) {
        const double c = splitter * v;
        const double high = c - (c - v);
        return Split{high, v - high};
    };
    const Split x = halves(a), y = halves(b);
    const double product = a * b;
    return {product, ((x.hi * y.hi - product) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

// n / d and the rest of the quotient, from its exact remainder.
Split exact_quotient(Split n, Split d) {
    const double q = n.hi / d.hi;
    const Split p = exact_product(q, d.hi);
    return {q, (((n.hi - p.hi) - p.lo) + n.lo - q * d.lo) / d.hi};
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

// |x| = (quadrant + (r + r_lo) / (pi/2)) + a multiple of 4, |r| <= pi/4;
// r_lo is what r leaves out, for the tangent.
struct Reduced {
    int quadrant;
    double r;
    double r_lo = 0.0;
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
    const Split leading = exact_product(high, pio2_hi);
    const double trailing = high * pio2_lo + low * pio2_hi;
    const double r = leading.hi + trailing;
    const double r_lo = (trailing - (r - leading.hi)) + leading.lo;
    return past_half ? Reduced{quadrant, -r, -r_lo} : Reduced{quadrant, r, r_lo};
}

// sin r and cos r for the tangent's quotient, each to well within an ulp:
// the roundings of the kernels' last sums and of r * r kept, and r_lo
// added through the derivatives.
Split sin_parts(const Reduced& reduced) {
    const double r = reduced.r;
    const double z = r * r;
    const Split s = exact_sum(r, r * (z * horner(sin_terms, z)));
    return {s.hi, s.lo + reduced.r_lo * (1.0 - 0.5 * z)};
}
Split cos_parts(const Reduced& reduced) {
    const double r = reduced.r;
    const Split z = exact_product(r, r);
    const Split head = exact_sum(1.0, -0.5 * z.hi);
    const Split c = exact_sum(head.hi, z.hi * (z.hi * horner(cos_terms, z.hi, 1)));
    return {c.hi, c.lo + head.lo - (0.5 * z.lo + r * reduced.r_lo)};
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
    const Split s = sin_parts(reduced), c = cos_parts(reduced);
    const Split t = (reduced.quadrant & 1) == 0 ? exact_quotient(s, c) : exact_quotient(c, s);
    const double value = t.hi + t.lo;
    const bool negated = negative(x) != ((reduced.quadrant & 1) != 0);
    return negated ? -value : value;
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

// Where atan2 puts the arctangent t of the smaller magnitude over the
// larger: atan t, pi/2 - atan t, pi/2 + atan t, pi - atan t.
enum Placement { as_is, from_right_angle, past_right_angle, from_straight_angle };

// The placement of atan 0, and of atan(k/8) for k = 2..8, to twice the
// double's precision.
constexpr Split placed_zero[] = {
    {0.0, 0.0}, {pio2_hi, pio2_lo}, {pio2_hi, pio2_lo}, {pi_hi, pi_lo},
};
constexpr Split placed_eighths[][7] = {
    {{0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57}, {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
     {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56}, {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
     {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56}, {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
     {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55}},
    {{0x1.5368c951e9cfdp+0, -0x1.96f47948a99f1p-54}, {0x1.3647503caf55cp+0, 0x1.17e21d9a42c9ap-55},
     {0x1.1b6e192ebbe44p+0, 0x1.b1b466a88828ep-54}, {0x1.031f57e54adbep+0, 0x1.338b4259c0270p-54},
     {0x1.dac670561bb4fp-1, 0x1.a2b7f222f65e2p-55}, {0x1.b434ee31013fdp-1, -0x1.0520d0701d877p-55},
     {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55}},
    {{0x1.d0d6a1369bd34p+0, -0x1.a23602a65700cp-57}, {0x1.edf81a4bd64d4p+0, 0x1.a8d3b7956a1c1p-54},
     {0x1.0468a8ace4df6p+1, 0x1.0620bf7406affp-55}, {0x1.109009519d639p+1, 0x1.01398408cb59ep-54},
     {0x1.1b6e192ebbe44p+1, 0x1.b1b466a88828ep-53}, {0x1.251279b802819p+1, 0x1.6eaa5d3534893p-55},
     {0x1.2d97c7f3321d2p+1, 0x1.a79394c9e8a0ap-54}},
    {{0x1.72c43f4b1650ap+1, 0x1.c1b6f4f44e10bp-53}, {0x1.643382c07913ap+1, 0x1.a65371fe67254p-54},
     {0x1.56c6e7397f5aep+1, 0x1.660b64ece6f4bp-53}, {0x1.4a9f8694c6d6bp+1, 0x1.26f6d2c582f3bp-53},
     {0x1.3fc176b7a8560p+1, -0x1.441a3bd3f1083p-58}, {0x1.361d162e61b8bp+1, 0x1.4be8fd7c9b7e6p-53},
     {0x1.2d97c7f3321d2p+1, 0x1.a79394c9e8a0ap-54}},
};

// The placement of atan t for t = t.hi + t.lo in [0, 1]. Below 3/16 the
// series converges at once; above, t is taken from the nearest k/8, whose
// arctangent the table holds, so the series' argument stays within 1/16
// and no rounding falls on a part as large as the result.
double placed_atan(Placement placement, Split t) {
    const double sign = placement == as_is || placement == past_right_angle ? 1.0 : -1.0;
    if (t.hi < 0.1875) {
        const double z = t.hi * t.hi;
        const double w = t.hi + (t.hi * (z * horner(atan_terms, z)) + t.lo);
        return placed_zero[placement].hi + (placed_zero[placement].lo + sign * w);
    }
    const int k = static_cast<int>(t.hi * 8 + 0.5);
    const double nearest = k * 0.125;
    // atan t = atan(k/8) + atan u; t - k/8 is exact.
    const double u = ((t.hi - nearest) + t.lo) / (1.0 + t.hi * nearest);
    const double z = u * u;
    const double w = u + u * (z * horner(atan_terms, z));
    const Split& base = placed_eighths[placement][k - 2];
    return base.hi + (base.lo + sign * w);
}

// |y| / |x| for finite non-zero values more than 2^60 apart, rounded once.
// A quotient in the subnormal range or the lowest normal binade is a whole
// number of 2^-1074 (its bits, too): found by long division of the
// mantissas and rounded to nearest even there. A larger one is the
// mantissas' quotient, rounded once, scaled exactly.
double tiny_quotient(const Decomposed& dy, const Decomposed& dx) {
    const int shift = dy.exponent - dx.exponent + 1074;  // the quotient is my / mx * 2^shift units
    if (shift > 52)
        return static_cast<double>(static_cast<std::int64_t>(dy.mantissa)) /
               static_cast<double>(static_cast<std::int64_t>(dx.mantissa)) * power_of_two(shift - 1074);
    if (shift < -1) return 0.0;  // below half a unit: my / mx < 2
    // my / mx, which lies in (1/2, 2), in half units: its bits from the
    // 2^0 place down to the 2^-(shift + 1) place.
    std::uint64_t half_units = 0, remainder = dy.mantissa;
    for (int place = 0; place <= shift + 1; ++place) {
        if (place > 0) remainder <<= 1;
        half_units <<= 1;
        if (remainder >= dx.mantissa) {
            remainder -= dx.mantissa;
            half_units |= 1;
        }
    }
    std::uint64_t units = half_units >> 1;
    if ((half_units & 1) != 0 && (remainder != 0 || (units & 1) != 0)) ++units;
    return std::bit_cast<double>(units);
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
    const Decomposed dy = decompose(ay), dx = decompose(ax);
    const int exponent_gap = dy.exponent - dx.exponent;
    if (exponent_gap > 60) return signed_as_y(pio2_hi);
    if (exponent_gap < -60) return signed_as_y(negative(x) ? pi_hi : tiny_quotient(dy, dx));
    // Both scaled alike, the larger into [1, 2): exactly, as the smaller
    // stays normal; its quotient kept with its rest.
    const int top = (exponent_gap > 0 ? dy.exponent : dx.exponent) + 52;
    const double sy = scaled(dy.mantissa, dy.exponent - top), sx = scaled(dx.mantissa, dx.exponent - top);
    const bool inverted = sy > sx;
    const Split t = inverted ? exact_quotient({sx, 0.0}, {sy, 0.0}) : exact_quotient({sy, 0.0}, {sx, 0.0});
    const Placement placement =
        negative(x) ? (inverted ? past_right_angle : from_straight_angle) : (inverted ? from_right_angle : as_is);
    return signed_as_y(placed_atan(placement, t));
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
