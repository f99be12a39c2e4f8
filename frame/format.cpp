// The bounded formatter. %f works on the double's exact value as a big
// integer, so its digits depend on nothing but the bits: no floating-point
// arithmetic, no C library, the same text in both builds.
#include "frame/format.h"

#include <bit>
#include <cstdint>

namespace frame {
namespace {

// A double is m * 2^e with e >= -1074: scaled by 2^1074 it is an integer.
constexpr int scale_bits = 1074;

// A non-negative integer in 16-bit limbs, lowest first, big enough for the
// largest double scaled by 2^1074 and then by 10^format_max_precision.
class BigInteger {
public:
    explicit BigInteger(std::uint64_t value) {
        for (; value != 0; value >>= 16) limbs_[count_++] = static_cast<std::uint32_t>(value & 0xFFFF);
    }

    void shift_left(int bits) {
        const int limbs = bits / 16, rest = bits % 16;
        for (int i = count_ - 1; i >= 0; --i) limbs_[i + limbs] = limbs_[i];
        for (int i = 0; i < limbs; ++i) limbs_[i] = 0;
        count_ += limbs;
        std::uint32_t carry = 0;
        for (int i = 0; i < count_; ++i) {
            const std::uint32_t wide = (limbs_[i] << rest) | carry;
            limbs_[i] = wide & 0xFFFF;
            carry = wide >> 16;
        }
        if (carry != 0) limbs_[count_++] = carry;
    }

    void multiply_add(std::uint32_t factor, std::uint32_t addend) {
        std::uint32_t carry = addend;
        for (int i = 0; i < count_; ++i) {
            const std::uint32_t wide = limbs_[i] * factor + carry;
            limbs_[i] = wide & 0xFFFF;
            carry = wide >> 16;
        }
        for (; carry != 0; carry >>= 16) limbs_[count_++] = carry & 0xFFFF;
    }

    // Divides by a small divisor and returns the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint32_t remainder = 0;
        for (int i = count_ - 1; i >= 0; --i) {
            const std::uint32_t wide = (remainder << 16) | limbs_[i];
            limbs_[i] = wide / divisor;
            remainder = wide % divisor;
        }
        while (count_ > 0 && limbs_[count_ - 1] == 0) --count_;
        return remainder;
    }

    bool bit(int index) const {
        const int limb = index / 16;
        return limb < count_ && (limbs_[limb] >> (index % 16) & 1) != 0;
    }

    bool any_bit_below(int index) const {
        for (int i = 0; i < index / 16 && i < count_; ++i)
            if (limbs_[i] != 0) return true;
        const int limb = index / 16;
        return limb < count_ && (limbs_[limb] & ((1u << (index % 16)) - 1)) != 0;
    }

    // The bits from `index` up, as an integer of their own.
    BigInteger bits_from(int index) const {
        BigInteger high(0);
        const int first = index / 16, rest = index % 16;
        for (int i = first; i < count_; ++i) {
            const std::uint32_t next = i + 1 < count_ ? limbs_[i + 1] : 0;
            high.limbs_[high.count_++] = ((limbs_[i] | next << 16) >> rest) & 0xFFFF;
        }
        while (high.count_ > 0 && high.limbs_[high.count_ - 1] == 0) --high.count_;
        return high;
    }

    bool is_zero() const { return count_ == 0; }

private:
    static constexpr int capacity = (53 + 2098 + 4 * format_max_precision) / 16 + 2;
    std::uint32_t limbs_[capacity] = {};
    int count_ = 0;
};

// The characters written so far; those past the buffer are only counted.
class Output {
public:
    Output(char* out, std::size_t size) : out_(out), size_(size) {}

    void put(char c) {
        if (length_ + 1 < size_) out_[length_] = c;
        ++length_;
    }
    void put(const char* text, int count) {
        for (int i = 0; i < count; ++i) put(text[i]);
    }
    void repeat(char c, int count) {
        for (int i = 0; i < count; ++i) put(c);
    }

    int finish() {
        if (size_ > 0) out_[length_ < size_ ? length_ : size_ - 1] = '\0';
        return static_cast<int>(length_);
    }

private:
    char* out_;
    std::size_t size_;
    std::size_t length_ = 0;
};

struct Conversion {
    bool left = false;
    bool zero = false;
    char plus = '\0';  // '+' or ' ' before a non-negative number, as asked
    int width = 0;
    int precision = -1;
};

// A converted value: its sign (or none) and its characters, padded to the
// width; zeros go between the sign and the digits.
void emit(Output& output, const Conversion& conversion, char sign, const char* body, int length, bool zero_pads) {
    const int padding = conversion.width - length - (sign != '\0');
    if (!conversion.left && !(conversion.zero && zero_pads)) output.repeat(' ', padding);
    if (sign != '\0') output.put(sign);
    if (!conversion.left && conversion.zero && zero_pads) output.repeat('0', padding);
    output.put(body, length);
    if (conversion.left) output.repeat(' ', padding);
}

// The decimal digits of a magnitude, at least min_digits of them, written
// backwards from `end`; returns where they start.
char* digits_backwards(std::uint32_t magnitude, int min_digits, char* end) {
    char* p = end;
    for (; magnitude != 0 || min_digits > 0; magnitude /= 10, --min_digits) *--p = static_cast<char>('0' + magnitude % 10);
    return p;
}

void format_int(Output& output, const Conversion& conversion, int value) {
    char buffer[48];
    char* const end = buffer + sizeof buffer;
    const std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    const int min_digits = conversion.precision < 0 ? 1 : (conversion.precision < 40 ? conversion.precision : 40);
    const char* start = digits_backwards(magnitude, min_digits, end);
    emit(output, conversion, value < 0 ? '-' : conversion.plus, start, static_cast<int>(end - start), conversion.precision < 0);
}

void format_string(Output& output, const Conversion& conversion, const char* text) {
    if (text == nullptr) text = "(null)";
    int length = 0;
    while (text[length] != '\0' && (conversion.precision < 0 || length < conversion.precision)) ++length;
    emit(output, conversion, '\0', text, length, false);
}

// The magnitude scaled by 10^precision and rounded to an integer, a tie to
// the even one.
BigInteger scaled_and_rounded(std::uint64_t bits, int precision) {
    const int exponent_field = static_cast<int>(bits >> 52 & 0x7FF);
    std::uint64_t mantissa = bits & 0xFFFFFFFFFFFFFull;
    if (exponent_field != 0) mantissa |= 1ull << 52;
    BigInteger value(mantissa);
    value.shift_left(exponent_field == 0 ? 0 : exponent_field - 1);
    for (int i = 0; i < precision; ++i) value.multiply_add(10, 0);
    BigInteger whole = value.bits_from(scale_bits);
    const bool above_half = value.bit(scale_bits - 1) && value.any_bit_below(scale_bits - 1);
    const bool tie = value.bit(scale_bits - 1) && !value.any_bit_below(scale_bits - 1);
    if (above_half || (tie && value.bit(scale_bits))) whole.multiply_add(1, 1);
    return whole;
}

void format_double(Output& output, const Conversion& conversion, double value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const char sign = bits >> 63 ? '-' : conversion.plus;
    if ((bits >> 52 & 0x7FF) == 0x7FF) {
        emit(output, conversion, sign, (bits & 0xFFFFFFFFFFFFFull) != 0 ? "nan" : "inf", 3, false);
        return;
    }
    const int precision = conversion.precision < 0 ? 6 : (conversion.precision < format_max_precision ? conversion.precision : format_max_precision);
    BigInteger whole = scaled_and_rounded(bits, precision);
    // At most 309 integer digits, the point and the fraction's digits.
    char buffer[320 + format_max_precision];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    for (int written = 0; !whole.is_zero() || written <= precision; ++written) {
        if (written == precision && precision > 0) *--p = '.';
        *--p = static_cast<char>('0' + whole.divide(10));
    }
    emit(output, conversion, sign, p, static_cast<int>(end - p), true);
}

int read_number(const char*& format) {
    int number = 0;
    while (*format >= '0' && *format <= '9') number = number * 10 + (*format++ - '0');
    return number;
}

}  // namespace

int vformat(char* out, std::size_t size, const char* format, std::va_list args) {
    Output output(out, size);
    while (*format != '\0') {
        if (*format != '%') {
            output.put(*format++);
            continue;
        }
        const char* const conversion_start = format++;
        Conversion conversion;
        for (;; ++format) {
            if (*format == '-') conversion.left = true;
            else if (*format == '0') conversion.zero = true;
            else if (*format == '+') conversion.plus = '+';
            else if (*format == ' ' && conversion.plus == '\0') conversion.plus = ' ';
            else break;
        }
        conversion.width = read_number(format);
        if (*format == '.') conversion.precision = read_number(++format);
        switch (*format) {
            case 'd':
            case 'i': format_int(output, conversion, va_arg(args, int)); break;
            case 'c': {
                const char c = static_cast<char>(va_arg(args, int));
                emit(output, conversion, '\0', &c, 1, false);
                break;
            }
            case 's': format_string(output, conversion, va_arg(args, const char*)); break;
            case 'f': format_double(output, conversion, va_arg(args, double)); break;
            case '%': output.put('%'); break;
            default:
                // Not in the subset: shown as written.
                output.put(conversion_start, static_cast<int>(format - conversion_start) + (*format != '\0'));
        }
        if (*format != '\0') ++format;
    }
    return output.finish();
}

int format(char* out, std::size_t size, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const int length = vformat(out, size, format, args);
    va_end(args);
    return length;
}

}  // namespace frame
