// How the logs and messages of the stand-in services and the host write
// bytes and numbers, so that every log shows a text or a value one way.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// The text with every byte outside printable ASCII, and every byte of
// `also` (a quote, say, where the text is shown between quotes), written
// as \xNN with two upper-case hex digits: a log line stays one printable
// line whatever the text holds.
inline std::string escaped(std::string_view text, std::string_view also = {}) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && also.find(c) == std::string_view::npos) {
            out += c;
            continue;
        }
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02X", byte);
        out += code;
    }
    return out;
}

// "0x" and the value's upper-case hex digits, at least `digits` of them.
inline std::string hex(std::uint32_t value, int digits = 1) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, static_cast<unsigned>(value));
    return text;
}

}  // namespace platform
