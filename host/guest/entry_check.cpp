#include "host/guest/entry_check.h"

#include <stdexcept>

namespace guest {

namespace {

// Far more than an entry's frame set-up before its control word.
constexpr int instructions_looked_at = 16;

bool is_x87(const cs_insn& insn) {
    const std::uint8_t opcode = insn.detail->x86.opcode[0];
    return opcode >= 0xD8 && opcode <= 0xDF;
}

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

}  // namespace

EntryCheck::EntryCheck() {
    if (cs_open(CS_ARCH_X86, CS_MODE_32, &handle_) != CS_ERR_OK) throw std::runtime_error("capstone: cannot open");
    cs_option(handle_, CS_OPT_DETAIL, CS_OPT_ON);
}

EntryCheck::~EntryCheck() { cs_close(&handle_); }

std::string EntryCheck::control_word_fault(const std::uint8_t* code, std::size_t size, std::uint32_t address) const {
    cs_insn* insn = cs_malloc(handle_);
    std::uint64_t at = address;
    bool saved = false;
    std::string fault = "no control word set in its first " + std::to_string(instructions_looked_at) + " instructions";
    for (int n = 0; n < instructions_looked_at; ++n) {
        if (size == 0 || !cs_disasm_iter(handle_, &code, &size, &at, insn)) {
            fault = "code that does not decode";
            break;
        }
        if (insn->id == X86_INS_FNSTCW) {
            saved = true;
        } else if (insn->id == X86_INS_FLDCW && saved) {
            fault.clear();
            break;
        } else if (is_x87(*insn) || leaves_straight_line(*insn)) {
            fault = text_of(*insn);
            break;
        }
    }
    cs_free(insn, 1);
    return fault;
}

}  // namespace guest
