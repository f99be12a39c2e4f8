// A routine the host calls sets the gauges' control word before it
// computes: the check reads its first instructions as they stand, and the
// word they load.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/guest/entry_check.h"

namespace {

// The one word of data the routines below load from; nothing else is mapped.
constexpr std::uint32_t word_address = 0x6000;

struct EntryCase {
    const char* description;
    std::vector<std::uint8_t> code;
    std::string fault;                      // empty: the routine passes
    std::uint16_t word_at_0x6000 = 0x027F;  // what the routines' fldcw [0x6000] loads
};

class EntryChecks : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryChecks, NameWhatARoutineDoesBeforeSettingTheControlWord) {
    const guest::EntryCheck check;
    const auto& code = GetParam().code;
    const auto word_at = [](std::uint32_t address) -> std::optional<std::uint16_t> {
        if (address == word_address) return GetParam().word_at_0x6000;
        return std::nullopt;
    };
    EXPECT_EQ(check.control_word_fault(code.data(), code.size(), 0x401000, word_at), GetParam().fault);
}

// What the toolchain makes of host_entry: push ebx; sub esp, 0x28;
// fnstcw [esp+0x1c]; fldcw [0x6000]; ...
const std::vector<std::uint8_t> guarded{0x53, 0x83, 0xEC, 0x28, 0xD9, 0x7C, 0x24, 0x1C,
                                        0xD9, 0x2D, 0x00, 0x60, 0x00, 0x00, 0xC3};

INSTANTIATE_TEST_SUITE_P(
    Routines, EntryChecks,
    testing::Values(
        EntryCase{"saves_then_loads", guarded, ""},
        // The same thunk over a word of 64-bit precision: the gauges would
        // compute wider than the native build's doubles.
        EntryCase{"saves_then_loads_another_word", guarded,
                  "fldcw word ptr [0x6000], which loads 0x037F, not 0x027F", 0x037F},
        // push ebx; sub esp, 0x28; fnstcw [esp+0x1c]; fldcw [0x7000]; ret
        EntryCase{"loads_from_an_address_not_mapped",
                  {0x53, 0x83, 0xEC, 0x28, 0xD9, 0x7C, 0x24, 0x1C, 0xD9, 0x2D, 0x00, 0x70, 0x00, 0x00, 0xC3},
                  "fldcw word ptr [0x7000], a word at an address not mapped"},
        // fnstcw [esp+0x1c]; fldcw [esp+0x1e]; ret: whatever the stack holds
        EntryCase{"loads_from_the_stack",
                  {0xD9, 0x7C, 0x24, 0x1C, 0xD9, 0x6C, 0x24, 0x1E, 0xC3},
                  "fldcw word ptr [esp + 0x1e], a word not at a fixed address"},
        // fld qword [esp+4]; ret
        EntryCase{"computes_first", {0xDD, 0x44, 0x24, 0x04, 0xC3}, "fld qword ptr [esp + 4]"},
        // call 0x401010; ret
        EntryCase{"calls_first", {0xE8, 0x0B, 0x00, 0x00, 0x00, 0xC3}, "call 0x401010"},
        // fldcw [0x6000]; ret: the host's word is lost
        EntryCase{"loads_without_saving", {0xD9, 0x2D, 0x00, 0x60, 0x00, 0x00, 0xC3}, "fldcw word ptr [0x6000]"},
        // xor eax, eax; ret
        EntryCase{"returns_first", {0x31, 0xC0, 0xC3}, "ret"},
        EntryCase{"sixteen_instructions_of_nothing", std::vector<std::uint8_t>(16, 0x90),
                  "no control word set in its first 16 instructions"},
        EntryCase{"undecodable", {0x0F}, "code that does not decode"}),
    [](const auto& info) { return std::string(info.param.description); });

}  // namespace
