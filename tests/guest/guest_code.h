// Small hand-assembled guest routines placed in a machine's heap, and the
// machine each test starts with.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "host/guest/machine.h"

namespace guest_test {

struct Bytes : std::vector<std::uint8_t> {
    using std::vector<std::uint8_t>::vector;
};

// Copies `code` into fresh guest memory and returns its address.
inline guest::Address place(guest::Machine& machine, const Bytes& code) {
    const guest::Address at = machine.allocate(code.size());
    std::memcpy(machine.host(at, code.size()), code.data(), code.size());
    return at;
}

inline Bytes word(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// mov eax, imm32; call eax
inline Bytes call_absolute(guest::Address target) { return Bytes{0xB8} + word(target) + Bytes{0xFF, 0xD0}; }

}  // namespace guest_test
