// The guest machine on hand-assembled code: calls both ways in both
// conventions, doubles through st(0), nested calls, the FPU control word
// the host leaves, the instruction count, and every kind of fault.
#include <gtest/gtest.h>

#include <string>

#include "guest_code.h"
#include "host/guest/machine.h"

namespace {

using guest::Address;
using guest::Call;
using guest::Convention;
using guest::Fault;
using guest::Machine;
using guest_test::Bytes;
using guest_test::call_absolute;
using guest_test::place;
using guest_test::word;

TEST(GuestCalls, StdcallRoutineGetsItsArgumentsAndPopsThem) {
    Machine machine;
    // mov eax, [esp+4]; sub eax, [esp+8]; ret 8
    const Address subtract = place(machine, {0x8B, 0x44, 0x24, 0x04, 0x2B, 0x44, 0x24, 0x08, 0xC2, 0x08, 0x00});
    EXPECT_EQ(machine.call(subtract, {50, 8}), 42u);
    EXPECT_EQ(machine.call(subtract, {1, 2}), 0xFFFFFFFFu);
}

TEST(GuestCalls, DoubleResultComesBackFromSt0AndLeavesTheStackBalanced) {
    Machine machine;
    // fld qword [esp+4]; fadd st0, st0; ret 8
    const Address twice = place(machine, {0xDD, 0x44, 0x24, 0x04, 0xD8, 0xC0, 0xC2, 0x08, 0x00});
    const double value = 1.25;
    std::uint32_t words[2];
    std::memcpy(words, &value, 8);
    EXPECT_EQ(machine.call_double(twice, {words[0], words[1]}), 2.5);
    EXPECT_EQ(machine.call_double(twice, {words[0], words[1]}), 2.5);  // a second time: nothing left on the x87 stack
}

struct HostConventionCase {
    const char* description;
    Convention convention;
    Bytes after_call;  // what the guest does after the call returns
};

class HostFunctionConventions : public testing::TestWithParam<HostConventionCase> {};

TEST_P(HostFunctionConventions, GuestCallsHostWithTwoWordsAndGetsEax) {
    Machine machine;
    std::uint32_t seen[2] = {};
    const Address host = machine.host_function("test!pair", GetParam().convention, 2, [&](Call& call) {
        seen[0] = call.arg(0);
        seen[1] = call.arg(1);
        call.set_result(call.arg(0) * 10 + call.arg(1));
    });
    // push 7; push 3; call host; [clean up]; ret
    const Address routine = place(machine, Bytes{0x6A, 0x07, 0x6A, 0x03} + call_absolute(host) + GetParam().after_call +
                                               Bytes{0xC3});
    EXPECT_EQ(machine.call(routine, {}), 37u);
    EXPECT_EQ(seen[0], 3u);
    EXPECT_EQ(seen[1], 7u);
}

INSTANTIATE_TEST_SUITE_P(Conventions, HostFunctionConventions,
                         testing::Values(HostConventionCase{"stdcall_pops_its_words", Convention::stdcall, {}},
                                         // add esp, 8
                                         HostConventionCase{"cdecl_leaves_them_to_the_caller", Convention::cdecl,
                                                            {0x83, 0xC4, 0x08}}),
                         [](const auto& info) { return std::string(info.param.description); });

// host -> guest -> host -> guest -> host -> guest, each level adding its own.
TEST(GuestCalls, NestedCallsKeepEachCallersState) {
    Machine machine;
    // The innermost guest routine: mov eax, [esp+4]; add eax, 1; ret 4
    const Address leaf = place(machine, {0x8B, 0x44, 0x24, 0x04, 0x83, 0xC0, 0x01, 0xC2, 0x04, 0x00});
    Address middle = 0;
    const Address service = machine.host_function("test!service", Convention::stdcall, 1, [&](Call& call) {
        const Address target = call.arg(0) < 100 ? middle : leaf;
        call.set_result(call.machine().call(target, {call.arg(0) + 100}) + 1000);
    });
    // push esi; mov esi, 5; push [esp+8]; call service; add eax, esi; pop esi; ret 4
    // (esi must survive the nested run)
    middle = place(machine, Bytes{0x56, 0xBE} + word(5) + Bytes{0xFF, 0x74, 0x24, 0x08} + call_absolute(service) +
                                Bytes{0x01, 0xF0, 0x5E, 0xC2, 0x04, 0x00});
    // middle(1): service(1) -> middle(101) -> service(101) -> leaf(201) = 202, +1000, +5, +1000, +5
    EXPECT_EQ(machine.call(middle, {1}), 2212u);
}

struct ControlWordCase {
    const char* description;
    std::uint16_t host_control_word;
};

class HostControlWord : public testing::TestWithParam<ControlWordCase> {};

TEST_P(HostControlWord, EveryCallStartsWithTheHostsControlWord) {
    Machine machine(GetParam().host_control_word);
    // push eax; fnstcw [esp]; pop eax; movzx eax, ax; ret
    const Address reads = place(machine, Bytes{0x50, 0xD9, 0x3C, 0x24, 0x58, 0x0F, 0xB7, 0xC0, 0xC3});
    // A routine that sets its own word and gives the host's back, as a
    // gauge's entry does: sub esp, 4; fnstcw [esp]; push 0x037F; fldcw [esp];
    // pop eax; fldcw [esp]; add esp, 4; ret
    const Address sets_and_restores =
        place(machine, Bytes{0x83, 0xEC, 0x04, 0xD9, 0x3C, 0x24, 0x68, 0x7F, 0x03, 0x00, 0x00, 0xD9, 0x2C, 0x24,
                             0x58, 0xD9, 0x2C, 0x24, 0x83, 0xC4, 0x04, 0xC3});
    EXPECT_EQ(machine.call(reads, {}), GetParam().host_control_word);
    machine.call(sets_and_restores, {});
    EXPECT_EQ(machine.call(reads, {}), GetParam().host_control_word);
}

INSTANTIATE_TEST_SUITE_P(Words, HostControlWord,
                         testing::Values(ControlWordCase{"double_precision", 0x027F},
                                         ControlWordCase{"single_precision", 0x007F}),
                         [](const auto& info) { return std::string(info.param.description); });

TEST(GuestCalls, InstructionsCountEveryExecutedInstruction) {
    Machine machine;
    // mov ecx, 10; loop: dec ecx; jnz loop; ret  -> 1 + 10 * 2 + 1
    const Address routine = place(machine, Bytes{0xB9} + word(10) + Bytes{0x49, 0x75, 0xFD, 0xC3});
    const std::uint64_t before = machine.instructions();
    machine.call(routine, {});
    EXPECT_EQ(machine.instructions() - before, 22u);
}

// A routine caught in a loop stops at its call's limit, named with the
// place it was at; a nested call's limit is what is left of its caller's.
TEST(GuestCalls, ALoopStopsAtTheCallsInstructionLimit) {
    Machine machine;
    machine.set_instruction_limit(100000);
    const Address loop = place(machine, {0xEB, 0xFE});  // jmp $
    const std::string address = machine.describe(loop);
    try {
        machine.call(loop, {});
        FAIL() << "no fault";
    } catch (const Fault& fault) {
        const std::string text = fault.what();
        EXPECT_TRUE(text.starts_with(address + ": jmp ")) << text;
        EXPECT_TRUE(text.ends_with(": the call of " + address + " ran past its limit of 100000 instructions")) << text;
    }
    const Address service = machine.host_function("test!service", Convention::stdcall, 0,
                                                  [&](Call& call) { call.set_result(call.machine().call(loop, {})); });
    const Address outer = place(machine, call_absolute(service) + Bytes{0xC3});
    const std::uint64_t before = machine.instructions();
    EXPECT_THROW(machine.call(outer, {}), Fault);
    EXPECT_LE(machine.instructions() - before, 100001u);
    // mov ecx, 49990; loop: dec ecx; jnz loop; ret: 99982 instructions, within the limit.
    const Address busy = place(machine, Bytes{0xB9} + word(49990) + Bytes{0x49, 0x75, 0xFD, 0xC3});
    EXPECT_NO_THROW(machine.call(busy, {}));
}

TEST(GuestMemory, HostAndGuestAddressesTranslateBothWays) {
    Machine machine;
    const Address block = machine.allocate(64);
    std::uint8_t* bytes = machine.host(block, 64);
    EXPECT_EQ(machine.guest(bytes + 10), block + 10);
    EXPECT_THROW(machine.host(0, 4), Fault);
    int outside = 0;
    EXPECT_THROW(machine.guest(&outside), Fault);
    machine.release(block);
    EXPECT_THROW(machine.release(block), Fault);  // not a live block any more
}

struct FaultCase {
    const char* description;
    Bytes code;
    const char* expected;  // in the fault's text
};

class GuestFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(GuestFaults, StopTheRunAndNameTheCauseAddressAndInstruction) {
    Machine machine;
    const Address routine = place(machine, GetParam().code);
    try {
        machine.call(routine, {});
        FAIL() << "no fault";
    } catch (const Fault& fault) {
        const std::string text = fault.what();
        EXPECT_NE(text.find(GetParam().expected), std::string::npos) << text;
    }
    // The machine goes on serving calls after a fault.
    const Address fine = place(machine, {0xB8, 0x2A, 0x00, 0x00, 0x00, 0xC3});
    EXPECT_EQ(machine.call(fine, {}), 42u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GuestFaults,
    testing::Values(
        // mov eax, [0x10]
        FaultCase{"read_of_unmapped_memory", {0xA1, 0x10, 0, 0, 0, 0xC3},
                  "mov eax, dword ptr [0x10]: a read of 4 bytes from unmapped 0x00000010"},
        // mov [0x20], eax
        FaultCase{"write_to_unmapped_memory", {0xA3, 0x20, 0, 0, 0, 0xC3}, "a write of 4 bytes to unmapped 0x00000020"},
        // mov eax, 0xBAD00000; call eax
        FaultCase{"jump_to_unmapped_memory", {0xB8, 0x00, 0x00, 0xD0, 0xBA, 0xFF, 0xD0, 0xC3},
                  "0xBAD00000: a jump to unmapped memory"},
        // movsd xmm0, [esp+4]
        FaultCase{"sse2", {0xF2, 0x0F, 0x10, 0x44, 0x24, 0x04, 0xC3},
                  "movsd xmm0, qword ptr [esp + 4]: an instruction the Pentium lacks"},
        FaultCase{"sse1", {0x0F, 0x57, 0xC0, 0xC3}, "xorps xmm0, xmm0: an instruction the Pentium lacks"},
        FaultCase{"mmx", {0x0F, 0xEF, 0xC0, 0xC3}, "pxor mm0, mm0: an instruction the Pentium lacks"},
        FaultCase{"cmov", {0x0F, 0x44, 0xC1, 0xC3}, "cmove eax, ecx: an instruction the Pentium lacks"},
        // fldz; fld1; fcomi st(1); fstp st0; fstp st0
        FaultCase{"fcomi", {0xD9, 0xEE, 0xD9, 0xE8, 0xDB, 0xF1, 0xDD, 0xD8, 0xDD, 0xD8, 0xC3},
                  "fcomi st(1): an instruction the Pentium lacks"},
        FaultCase{"fcmov", {0xD9, 0xEE, 0xD9, 0xE8, 0xDA, 0xC1, 0xDD, 0xD8, 0xDD, 0xD8, 0xC3},
                  "fcmovb st(0), st(1): an instruction the Pentium lacks"},
        FaultCase{"ud2", {0x0F, 0x0B}, "ud2: an instruction the Pentium lacks"},
        FaultCase{"long_nop", {0x0F, 0x1F, 0x40, 0x00, 0xC3}, "nop dword ptr [eax]: an instruction the Pentium lacks"},
        FaultCase{"interrupt", {0xCC, 0xC3}, "interrupt 3"},
        // a stdcall routine of no words that pops one: ret 4
        FaultCase{"stack_pointer_not_restored", {0xC2, 0x04, 0x00}, "the call returned with the stack pointer at"},
        // fld1; ret
        FaultCase{"x87_stack_left_unbalanced", {0xD9, 0xE8, 0xC3}, "left the x87 stack unbalanced"},
        // push 0x037F; fldcw [esp]; pop eax; ret
        FaultCase{"control_word_not_restored", {0x68, 0x7F, 0x03, 0x00, 0x00, 0xD9, 0x2C, 0x24, 0x58, 0xC3},
                  "the call left the FPU control word at 0x037F, not the host's 0x027F"}),
    [](const auto& info) { return std::string(info.param.description); });

TEST(GuestFaults, AFaultInsideANestedCallStopsEveryLevel) {
    Machine machine;
    const Address bad = place(machine, {0xA1, 0x10, 0, 0, 0, 0xC3});
    const Address service = machine.host_function("test!service", Convention::stdcall, 0,
                                                  [&](Call& call) { call.set_result(call.machine().call(bad, {})); });
    const Address outer = place(machine, call_absolute(service) + Bytes{0xC3});
    EXPECT_THROW(machine.call(outer, {}), Fault);
    const Address fine = place(machine, {0xB8, 0x07, 0x00, 0x00, 0x00, 0xC3});
    EXPECT_EQ(machine.call(fine, {}), 7u);
}

TEST(GuestMachine, OnlyOneAtATime) {
    Machine machine;
    EXPECT_EQ(Machine::active(), &machine);
    EXPECT_THROW(Machine second, std::logic_error);
}

}  // namespace
