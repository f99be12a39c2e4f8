// wsprintfA, the user service's formatter, for what the gauges format with
// it: %c, %d and %i, %u, %x and %X, %s and %%, with the '-' and '0' flags, a
// width and a precision (the most characters of a %s, the fewest digits of
// a number), and the l and h size prefixes (every argument is 32 bits, as
// on Windows). There is no floating point, as on Windows. Like the Windows
// formatter it writes at most 1024 bytes, the NUL included, and returns the
// number of characters written before the NUL.
#include <cstdarg>
#include <cstdint>
#include <string_view>

#include "platform/wsprintf.h"

namespace {

constexpr std::size_t wsprintf_limit = 1024;

struct Output {
    char* buffer;
    std::size_t length = 0;

    void put(char c) {
        if (length + 1 < wsprintf_limit) buffer[length++] = c;
    }
    void put(std::string_view text) {
        for (char c : text) put(c);
    }
    void pad(char c, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) put(c);
    }
};

struct Conversion {
    bool left = false;
    bool zero = false;
    std::size_t width = 0;
    bool has_precision = false;
    std::size_t precision = 0;
    char type = '\0';
};

std::size_t read_number(const char*& p) {
    std::size_t n = 0;
    while (*p >= '0' && *p <= '9') n = n * 10 + static_cast<std::size_t>(*p++ - '0');
    return n;
}

// Reads flags, width, precision, size prefix and type after a '%'.
Conversion read_conversion(const char*& p) {
    Conversion c;
    for (;; ++p) {
        if (*p == '-')
            c.left = true;
        else if (*p == '0')
            c.zero = true;
        else
            break;
    }
    c.width = read_number(p);
    if (*p == '.') {
        ++p;
        c.has_precision = true;
        c.precision = read_number(p);
    }
    while (*p == 'l' || *p == 'h') ++p;
    c.type = *p;
    if (*p != '\0') ++p;
    return c;
}

// A field of sign, zero fill and body, padded to the width.
void put_field(Output& out, const Conversion& c, std::string_view sign, std::string_view body,
               std::size_t zero_fill) {
    const std::size_t length = sign.size() + zero_fill + body.size();
    const std::size_t padding = c.width > length ? c.width - length : 0;
    const bool zero_pad = c.zero && !c.left && !c.has_precision;
    if (!c.left && !zero_pad) out.pad(' ', padding);
    out.put(sign);
    out.pad('0', zero_fill + (zero_pad ? padding : 0));
    out.put(body);
    if (c.left) out.pad(' ', padding);
}

void put_number(Output& out, const Conversion& c, std::uint32_t magnitude, bool negative, unsigned base,
                bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char text[32];
    std::size_t n = sizeof text;
    do {
        text[--n] = digits[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    const std::string_view body(text + n, sizeof text - n);
    const std::size_t zero_fill = c.has_precision && c.precision > body.size() ? c.precision - body.size() : 0;
    put_field(out, c, negative ? "-" : "", body, zero_fill);
}

void put_conversion(Output& out, const Conversion& c, platform::WsprintfArguments& args) {
    switch (c.type) {
        case 'c': {
            const char ch = static_cast<char>(args.next_word());
            put_field(out, c, "", std::string_view(&ch, 1), 0);
            break;
        }
        case 'd':
        case 'i': {
            const auto v = static_cast<std::int32_t>(args.next_word());
            const std::uint32_t magnitude = v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
            put_number(out, c, magnitude, v < 0, 10, false);
            break;
        }
        case 'u':
            put_number(out, c, args.next_word(), false, 10, false);
            break;
        case 'x':
        case 'X':
            put_number(out, c, args.next_word(), false, 16, c.type == 'X');
            break;
        case 's': {
            const char* s = args.next_string();
            std::string_view text = s != nullptr ? s : "(null)";
            if (c.has_precision && c.precision < text.size()) text = text.substr(0, c.precision);
            put_field(out, c, "", text, 0);
            break;
        }
        case '\0':
            break;
        default:  // "%%" and anything unknown: the character itself
            out.put(c.type);
            break;
    }
}

// A C argument list: every number is one 32-bit word, as on Windows.
class VaArguments final : public platform::WsprintfArguments {
public:
    explicit VaArguments(va_list& args) : args_(args) {}
    std::uint32_t next_word() override { return va_arg(args_, std::uint32_t); }
    const char* next_string() override { return va_arg(args_, const char*); }

private:
    va_list& args_;
};

}  // namespace

namespace platform {

PLATFORM_API int wsprintf_format(LPSTR buffer, LPCSTR format, WsprintfArguments& arguments) {
    Output out{.buffer = buffer};
    for (const char* p = format; *p != '\0';) {
        if (*p != '%') {
            out.put(*p++);
            continue;
        }
        ++p;
        put_conversion(out, read_conversion(p), arguments);
    }
    buffer[out.length] = '\0';
    return static_cast<int>(out.length);
}

}  // namespace platform

PLATFORM_API int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    VaArguments arguments(args);
    const int length = platform::wsprintf_format(buffer, format, arguments);
    va_end(args);
    return length;
}
