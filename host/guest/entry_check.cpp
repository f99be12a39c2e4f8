/*
 * Disassembles the start of a 32-bit x86 routine with capstone and reports, as text, the first
 * thing it does other than save the FPU control word and then load the gauges' word from a fixed
 * address. EntryCheck owns one capstone handle, opened with instruction detail on, which the
 * helpers read for opcode bytes, groups and operands. control_word_fault reads up to sixteen
 * instructions: fnstcw marks the word saved, and a later fldcw hands its operand to
 * loaded_word_fault. Any other x87 instruction or control transfer ends the walk as the fault, and
 * an empty result means the entry passed.
 */
#include "host/guest/entry_check.h"

#include <cstdio>
#include <stdexcept>

#include "frame/host_entry.h"

namespace guest {

namespace {

// Far more than an entry's frame set-up before its control word.
constexpr int instructions_looked_at = 16;

// Every x87 instruction starts with an escape byte from D8 to DF, so its first opcode byte alone
// identifies it.
bool is_x87(const cs_insn& insn) {
    const std::uint8_t opcode = insn.detail->x86.opcode[0];
    return opcode >= 0xD8 && opcode <= 0xDF;
}

// Membership in any jump, call, return or interrupt group ends the straight-line reading.
bool leaves_straight_line(const cs_insn& insn) {
    for (int i = 0; i < insn.detail->groups_count; ++i) {
        switch (insn.detail->groups[i]) {
        case CS_GRP_JUMP:
        case CS_GRP_CALL:
        case CS_GRP_RET:
        case CS_GRP_INT:
        case CS_GRP_IRET:
            return true;
        default:
            break;
        }
    }
    return false;
}

std::string text_of(const cs_insn& insn) {
    std::string text = insn.mnemonic;
    if (insn.op_str[0] != '\0') text += std::string(" ") + insn.op_str;
    return text;
}

std::string hex_word(std::uint16_t word) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", word);
    return text;
}

// Empty when the fldcw loads the gauges' word from a fixed address, as the
// toolchain makes every entry do.
std::string loaded_word_fault(const cs_insn& fldcw, const EntryCheck::WordReader& word_at) {
    const cs_x86_op& operand = fldcw.detail->x86.operands[0];
    const bool fixed_address = operand.type == X86_OP_MEM && operand.mem.segment == X86_REG_INVALID &&
                               operand.mem.base == X86_REG_INVALID && operand.mem.index == X86_REG_INVALID;
    if (!fixed_address) return text_of(fldcw) + ", a word not at a fixed address";
    // With no segment, base or index register, the displacement is the whole guest address of the
    // word.
    const std::optional<std::uint16_t> word = word_at(static_cast<std::uint32_t>(operand.mem.disp));
    if (!word) return text_of(fldcw) + ", a word at an address not mapped";
    if (*word != frame::gauge_control_word)
        return text_of(fldcw) + ", which loads " + hex_word(*word) + ", not " + hex_word(frame::gauge_control_word);
    return {};
}

}  // namespace

EntryCheck::EntryCheck() {
    if (cs_open(CS_ARCH_X86, CS_MODE_32, &handle_) != CS_ERR_OK) throw std::runtime_error("capstone: cannot open");
    cs_option(handle_, CS_OPT_DETAIL, CS_OPT_ON);
}

EntryCheck::~EntryCheck() { cs_close(&handle_); }

std::string EntryCheck::control_word_fault(const std::uint8_t* code, std::size_t size, std::uint32_t address,
                                           const WordReader& word_at) const {
    cs_insn* insn = cs_malloc(handle_);
    std::uint64_t at = address;
    bool saved = false;
    std::string fault = "no control word set in its first " + std::to_string(instructions_looked_at) + " instructions";
    for (int n = 0; n < instructions_looked_at; ++n) {
        // cs_disasm_iter advances code, size and at by itself; running out of bytes and failing to
        // decode both report undecodable code.
        if (size == 0 || !cs_disasm_iter(handle_, &code, &size, &at, insn)) {
            fault = "code that does not decode";
            break;
        }
        if (insn->id == X86_INS_FNSTCW) {
            saved = true;
        } else if (insn->id == X86_INS_FLDCW && saved) {
            fault = loaded_word_fault(*insn, word_at);
            break;
        } else if (is_x87(*insn) || leaves_straight_line(*insn)) {
            fault = text_of(*insn);
            break;
        }
    }
    // The one instruction buffer is reused for every step, and the loop only breaks, so it is
    // freed on every path.
    cs_free(insn, 1);
    return fault;
}

}  // namespace guest
