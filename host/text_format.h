// Small text helpers the host's messages and dumps share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace host {

inline std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

}  // namespace host
