/*
 * Disassembles guest code with capstone in 32-bit mode, with instruction detail on, and tests each
 * instruction's groups, id, opcode bytes and register operands against what a Pentium lacks. check
 * walks a whole block, counting its instructions and keeping the first refused one with its
 * address. text decodes a single instruction for messages. One capstone handle, opened in the
 * constructor and closed in the destructor, serves both.
 */
#include "host/guest/pentium_check.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace guest {

namespace {

// Instruction sets newer than the Pentium, by capstone's group.
constexpr std::array later_groups{
    X86_GRP_3DNOW, X86_GRP_AES,  X86_GRP_ADX,    X86_GRP_AVX,   X86_GRP_AVX2,  X86_GRP_AVX512,   X86_GRP_BMI,
    X86_GRP_BMI2,  X86_GRP_CMOV, X86_GRP_F16C,   X86_GRP_FMA,   X86_GRP_FMA4,  X86_GRP_FSGSBASE, X86_GRP_HLE,
    X86_GRP_MMX,   X86_GRP_RTM,  X86_GRP_SHA,    X86_GRP_SSE1,  X86_GRP_SSE2,  X86_GRP_SSE3,     X86_GRP_SSE41,
    X86_GRP_SSE42, X86_GRP_SSE4A, X86_GRP_SSSE3, X86_GRP_PCLMUL, X86_GRP_XOP,  X86_GRP_VM,       X86_GRP_SGX,
};

// Later instructions capstone files under no such group.
constexpr std::array later_instructions{
    X86_INS_FCOMI,    X86_INS_FCOMIP,  X86_INS_FUCOMI,  X86_INS_FUCOMIP, X86_INS_UD2,     X86_INS_UD2B,
    X86_INS_FXSAVE,   X86_INS_FXRSTOR, X86_INS_SYSENTER, X86_INS_SYSEXIT, X86_INS_FISTTP, X86_INS_RDPMC,
    X86_INS_POPCNT,   X86_INS_LZCNT,   X86_INS_TZCNT,   X86_INS_MOVBE,   X86_INS_CRC32,   X86_INS_RDTSCP,
    X86_INS_XGETBV,   X86_INS_XSAVE,   X86_INS_XRSTOR,  X86_INS_CLFLUSH, X86_INS_ENDBR32, X86_INS_PREFETCHW,
};

// Only register operands are examined. A register in the MMX, XMM, YMM or ZMM ranges refuses the
// instruction whatever group capstone gives it.
bool uses_vector_register(const cs_x86& x86) {
    for (int i = 0; i < x86.op_count; ++i) {
        const cs_x86_op& op = x86.operands[i];
        if (op.type != X86_OP_REG) continue;
        if ((op.reg >= X86_REG_MM0 && op.reg <= X86_REG_MM7) || (op.reg >= X86_REG_XMM0 && op.reg <= X86_REG_XMM31) ||
            (op.reg >= X86_REG_YMM0 && op.reg <= X86_REG_YMM31) || (op.reg >= X86_REG_ZMM0 && op.reg <= X86_REG_ZMM31))
            return true;
    }
    return false;
}

// The tests run in order (listed group, listed instruction, long nop, vector register), and the
// first match refuses.
bool pentium_lacks(const cs_insn& insn) {
    const cs_detail& detail = *insn.detail;
    for (int i = 0; i < detail.groups_count; ++i) {
        if (std::ranges::find(later_groups, detail.groups[i]) != later_groups.end()) return true;
    }
    if (std::ranges::find(later_instructions, insn.id) != later_instructions.end()) return true;
    // The long nop, 0F 1F /0, came with the Pentium Pro.
    if (insn.id == X86_INS_NOP && detail.x86.opcode[0] == 0x0F) return true;
    return uses_vector_register(detail.x86);
}

std::string text_of(const cs_insn& insn) {
    std::string text = insn.mnemonic;
    if (insn.op_str[0] != '\0') text += std::string(" ") + insn.op_str;
    return text;
}

}  // namespace

PentiumCheck::PentiumCheck() {
    if (cs_open(CS_ARCH_X86, CS_MODE_32, &handle_) != CS_ERR_OK) throw std::runtime_error("capstone: cannot open");
    // Detail must be on, because pentium_lacks reads insn.detail for groups, opcode bytes and
    // operands.
    cs_option(handle_, CS_OPT_DETAIL, CS_OPT_ON);
}

PentiumCheck::~PentiumCheck() { cs_close(&handle_); }

BlockCheck PentiumCheck::check(const std::uint8_t* code, std::size_t size, std::uint32_t address) const {
    BlockCheck block;
    cs_insn* insn = cs_malloc(handle_);
    std::uint64_t at = address;
    // cs_disasm_iter advances code, size and at itself. The loop stops at the end of the block or
    // at the first bytes that fail to decode, so instructions counts only what decoded.
    while (size > 0 && cs_disasm_iter(handle_, &code, &size, &at, insn)) {
        ++block.instructions;
        // After the first refusal, counting goes on, but refused and refused_at keep the earliest
        // one.
        if (block.refused.empty() && pentium_lacks(*insn)) {
            block.refused = text_of(*insn);
            block.refused_at = static_cast<std::uint32_t>(insn->address);
        }
    }
    cs_free(insn, 1);
    return block;
}

std::string PentiumCheck::text(const std::uint8_t* code, std::size_t size, std::uint32_t address) const {
    cs_insn* insn = cs_malloc(handle_);
    std::uint64_t at = address;
    std::string result = "(undecodable)";
    // Only the first instruction is decoded. If capstone fails on it, the result stays
    // "(undecodable)".
    if (cs_disasm_iter(handle_, &code, &size, &at, insn)) result = text_of(*insn);
    cs_free(insn, 1);
    return result;
}

}  // namespace guest
