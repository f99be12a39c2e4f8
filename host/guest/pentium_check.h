// What the Pentium (with its x87 unit) can run: each translation block is
// disassembled once, as it first runs, and refused when it holds an
// instruction a Pentium lacks (MMX, SSE of any kind, cmov, fcmov, fcomi and
// fucomi, ud2, the long nop, and later ones). The emulator itself runs them
// all whatever CPU model it is given, so this is the only check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <capstone/capstone.h>

namespace guest {

struct BlockCheck {
    std::uint32_t instructions = 0;
    std::string refused;          // the first instruction a Pentium lacks, empty when none
    std::uint32_t refused_at = 0;  // its address
};

class PentiumCheck {
public:
    PentiumCheck();
    ~PentiumCheck();
    PentiumCheck(const PentiumCheck&) = delete;
    PentiumCheck& operator=(const PentiumCheck&) = delete;

    BlockCheck check(const std::uint8_t* code, std::size_t size, std::uint32_t address) const;
    // The instruction at `address` as text ("movsd xmm0, qword ptr [ebp + 8]"),
    // or "(undecodable)".
    std::string text(const std::uint8_t* code, std::size_t size, std::uint32_t address) const;

private:
    csh handle_ = 0;
};

}  // namespace guest
