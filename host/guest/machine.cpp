// The CPU and calls of the guest machine. The address space:
//
//   0x00010000  the descriptor table, the thread block, the entry, stop
//               and return stubs, the double result and entry target slots
//   0x00020000  the host functions' stubs, 16 bytes each
//   0x00100000  the stack, 1 MiB
//   0x01000000  the heap
//   0x10000000  and up: modules that cannot have their preferred base
//
// Host functions are stubs of real code (`ret n`) with a code hook on their
// first byte that runs the host body before the stub runs: the guest's own
// return then pops the arguments as the convention says.
#include "host/guest/machine.h"

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "host/guest/guest_heap.h"
#include "host/guest/guest_memory.h"
#include "host/guest/imports.h"
#include "host/guest/pentium_check.h"
#include "platform/log_text.h"

namespace guest {

namespace {

constexpr Address gdt_at = 0x00010000;
constexpr Address thread_block_at = 0x00011000;
constexpr Address stop_at = 0x00012000;          // a block of its own: emulation ends when it is reached
constexpr Address double_stub_at = 0x00012040;   // stores and pops st(0), then goes to stop_at
constexpr Address entry_at = 0x00012080;         // jmp [entry_target_at]: where every run begins
constexpr Address double_result_at = 0x00013000;
constexpr Address entry_target_at = 0x00013010;
constexpr std::uint32_t system_size = 0x10000;
constexpr Address stubs_at = 0x00020000;
constexpr std::uint32_t stub_stride = 16;
constexpr std::uint32_t stubs_size = 0x10000;
constexpr Address stack_at = 0x00100000;
constexpr std::uint32_t stack_size = 0x00100000;
constexpr Address heap_at = 0x01000000;
constexpr std::uint32_t heap_size = 0x0F000000;

constexpr std::uint16_t code_selector = 0x08;
constexpr std::uint16_t data_selector = 0x10;
constexpr std::uint16_t thread_selector = 0x18;

Machine* live = nullptr;

// A flat 4 GiB segment descriptor (granularity 4 KiB, 32-bit, present,
// ring 0) of the given access byte and base.
std::uint64_t descriptor(std::uint32_t base, std::uint8_t access) {
    constexpr std::uint64_t limit = 0xFFFFF;
    constexpr std::uint64_t flags = 0xC;  // 4 KiB granularity, 32-bit
    return (limit & 0xFFFF) | (std::uint64_t{base & 0xFFFFFF} << 16) | (std::uint64_t{access} << 40) |
           ((limit >> 16) << 48) | (flags << 52) | (std::uint64_t{base >> 24} << 56);
}

using platform::hex;

// Guest addresses and words, as the faults name them.
constexpr int word_digits = 8;

}  // namespace

struct Machine::Cpu {
    struct HostFunction {
        std::string name;
        std::function<void(Call&)> body;
    };
    struct X87 {
        std::uint32_t top;
        std::uint32_t tags;
        bool operator==(const X87&) const = default;
    };

    Machine& machine;
    uc_engine* uc = nullptr;
    std::unique_ptr<GuestMemory> memory;
    GuestHeap heap{heap_at, heap_size};
    PentiumCheck pentium;
    std::unordered_map<Address, BlockCheck> blocks;
    std::uint64_t instructions = 0;
    std::uint64_t instruction_limit = default_instruction_limit;
    // The run under way: its routine, and the count at which it stops.
    Address routine = 0;
    std::uint64_t stop_at_count = UINT64_MAX;
    std::uint16_t host_control_word;
    std::vector<HostFunction> functions;
    std::map<std::string, Address, std::less<>> imports;  // "dll!name" -> what serves it
    std::exception_ptr failure;  // the first fault of the run under way
    int depth = 0;               // calls into the guest under way

    Cpu(Machine& m, std::uint16_t control_word) : machine(m), host_control_word(control_word) {}
    ~Cpu() {
        memory.reset();
        if (uc != nullptr) uc_close(uc);
    }

    std::uint32_t reg(int id) const {
        std::uint32_t value = 0;
        uc_reg_read(uc, id, &value);
        return value;
    }
    void set_reg(int id, std::uint32_t value) { uc_reg_write(uc, id, &value); }
    X87 x87() const { return {(reg(UC_X86_REG_FPSW) >> 11) & 7, reg(UC_X86_REG_FPTAG) & 0xFFFF}; }

    // Stops the run with the first fault; later ones are its consequences.
    void fail(std::exception_ptr fault) {
        if (!failure) failure = std::move(fault);
        uc_emu_stop(uc);
    }
    void fail(const std::string& what, Address at) { fail(std::make_exception_ptr(Fault(fault_text(what, at)))); }

    std::string instruction_at(Address at) const {
        for (std::size_t size = 16; size > 0; --size) {
            if (const std::uint8_t* code = memory->host(at, size)) return pentium.text(code, size, at);
        }
        return "(no code there)";
    }
    std::string fault_text(const std::string& what, Address at) const {
        return machine.describe(at) + ": " + instruction_at(at) + ": " + what;
    }

    void set_up();
    std::uint32_t run(Address function, std::span<const std::uint32_t> args, Address return_to);
};

namespace {

void on_block(uc_engine*, std::uint64_t address, std::uint32_t size, void* user) {
    auto& cpu = *static_cast<Machine::Cpu*>(user);
    const auto at = static_cast<Address>(address);
    auto [found, fresh] = cpu.blocks.try_emplace(at);
    if (fresh) {
        if (const std::uint8_t* code = cpu.memory->host(at, size)) found->second = cpu.pentium.check(code, size, at);
        // The count is the guest's own code: the machine's entry jump and
        // its host functions' stubs stand for nothing a library runs.
        if (at == entry_at || (at >= stubs_at && at - stubs_at < stubs_size)) found->second.instructions = 0;
    }
    const BlockCheck& block = found->second;
    cpu.instructions += block.instructions;
    if (!block.refused.empty()) cpu.fail("an instruction the Pentium lacks", block.refused_at);
    if (cpu.instructions > cpu.stop_at_count)
        cpu.fail("the call of " + cpu.machine.describe(cpu.routine) + " ran past its limit of " +
                     std::to_string(cpu.instruction_limit) + " instructions",
                 at);
}

void on_stub(uc_engine*, std::uint64_t address, std::uint32_t, void* user) {
    auto& cpu = *static_cast<Machine::Cpu*>(user);
    const std::uint32_t offset = static_cast<std::uint32_t>(address) - stubs_at;
    if (offset % stub_stride != 0 || offset / stub_stride >= cpu.functions.size()) return;
    Machine::Cpu::HostFunction& function = cpu.functions[offset / stub_stride];
    try {
        Call call(cpu.machine, cpu.reg(UC_X86_REG_ESP));
        function.body(call);
    } catch (...) {
        cpu.fail(std::current_exception());
    }
}

bool on_bad_memory(uc_engine*, uc_mem_type type, std::uint64_t address, int size, std::int64_t, void* user) {
    auto& cpu = *static_cast<Machine::Cpu*>(user);
    const Address eip = cpu.reg(UC_X86_REG_EIP);
    const auto where = static_cast<Address>(address);
    switch (type) {
        case UC_MEM_FETCH_UNMAPPED: {
            // Nothing to disassemble there; the caller is on the stack when a call went astray.
            const std::uint8_t* top = cpu.memory->host(cpu.reg(UC_X86_REG_ESP), 4);
            Address caller = 0;
            if (top != nullptr) std::memcpy(&caller, top, 4);
            cpu.fail(std::make_exception_ptr(Fault(hex(where, word_digits) +
                                                   ": a jump to unmapped memory (the stack's top word: " +
                                                   cpu.machine.describe(caller) + ")")));
            break;
        }
        case UC_MEM_WRITE_UNMAPPED:
            cpu.fail("a write of " + std::to_string(size) + " bytes to unmapped " + hex(where, word_digits), eip);
            break;
        default:
            cpu.fail("a read of " + std::to_string(size) + " bytes from unmapped " + hex(where, word_digits), eip);
            break;
    }
    return false;
}

void on_interrupt(uc_engine*, std::uint32_t number, void* user) {
    auto& cpu = *static_cast<Machine::Cpu*>(user);
    // The interrupt has been taken: EIP is past the instruction that raised it.
    cpu.fail("interrupt " + std::to_string(number), cpu.reg(UC_X86_REG_EIP));
}

}  // namespace

void Machine::Cpu::set_up() {
    if (uc_open(UC_ARCH_X86, UC_MODE_32, &uc) != UC_ERR_OK)
        throw std::runtime_error("unicorn: cannot open an x86 machine");
    memory = std::make_unique<GuestMemory>(uc);
    if (!memory->map(gdt_at, system_size) || !memory->map(stubs_at, stubs_size) || !memory->map(stack_at, stack_size) ||
        !memory->map(heap_at, heap_size))
        throw std::runtime_error("unicorn: cannot map the machine's memory");

    // Flat code, data and stack; FS on the thread block (the emulator
    // ignores a write of the FS base in 32-bit mode, so it needs its entry).
    auto* gdt = reinterpret_cast<std::uint64_t*>(memory->host(gdt_at, 32));
    gdt[code_selector / 8] = descriptor(0, 0x9A);
    gdt[data_selector / 8] = descriptor(0, 0x92);
    gdt[thread_selector / 8] = descriptor(thread_block_at, 0x92);
    uc_x86_mmr gdtr{.selector = 0, .base = gdt_at, .limit = 32 - 1, .flags = 0};
    uc_reg_write(uc, UC_X86_REG_GDTR, &gdtr);
    set_reg(UC_X86_REG_CS, code_selector);
    for (int segment : {UC_X86_REG_SS, UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_GS}) set_reg(segment, data_selector);
    set_reg(UC_X86_REG_FS, thread_selector);

    // The thread block: no exception handler, the stack's bounds, itself.
    auto* block = reinterpret_cast<std::uint32_t*>(memory->host(thread_block_at, 0x40));
    block[0] = 0xFFFFFFFF;
    block[1] = stack_at + stack_size;
    block[2] = stack_at;
    block[0x18 / 4] = thread_block_at;

    std::uint8_t* stubs = memory->host(stop_at, 0x100);
    stubs[0] = 0xF4;  // hlt, never reached: the run ends at this address
    // fstp qword [double_result_at]; jmp stop_at
    std::uint8_t* double_stub = stubs + (double_stub_at - stop_at);
    double_stub[0] = 0xDD;
    double_stub[1] = 0x1D;
    std::memcpy(double_stub + 2, &double_result_at, 4);
    double_stub[6] = 0xE9;
    const std::int32_t back = static_cast<std::int32_t>(stop_at - (double_stub_at + 11));
    std::memcpy(double_stub + 7, &back, 4);

    // The FPU as FNINIT leaves it (the emulator's reset state has every
    // register tagged in use), then the host's control word.
    set_reg(UC_X86_REG_FPTAG, 0xFFFF);
    set_reg(UC_X86_REG_FPSW, 0);
    set_reg(UC_X86_REG_FPCW, host_control_word);
    set_reg(UC_X86_REG_MXCSR, 0x1F80);

    // The emulator translates again the block a run begins with: every run
    // begins with this one jump, so the called routine's blocks stay
    // translated.
    std::uint8_t* entry = stubs + (entry_at - stop_at);
    entry[0] = 0xFF;
    entry[1] = 0x25;
    std::memcpy(entry + 2, &entry_target_at, 4);

    // Every hook before the first run: a hook added later misses code
    // already translated.
    uc_hook hook;
    uc_hook_add(uc, &hook, UC_HOOK_BLOCK, reinterpret_cast<void*>(on_block), this, 1, 0);
    uc_hook_add(uc, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(on_stub), this, stubs_at, stubs_at + stubs_size - 1);
    uc_hook_add(uc, &hook, UC_HOOK_MEM_UNMAPPED, reinterpret_cast<void*>(on_bad_memory), this, 1, 0);
    uc_hook_add(uc, &hook, UC_HOOK_INTR, reinterpret_cast<void*>(on_interrupt), this, 1, 0);
}

std::uint32_t Machine::Cpu::run(Address function, std::span<const std::uint32_t> args, Address return_to) {
    // A call from a host function (the guest stopped inside it) runs on
    // the guest's stack below the caller's frame, and the caller's whole
    // CPU state comes back afterwards.
    uc_context* caller = nullptr;
    if (depth > 0) {
        uc_context_alloc(uc, &caller);
        uc_context_save(uc, caller);
    }
    const Address top = depth > 0 ? (reg(UC_X86_REG_ESP) - 64) & ~15u : stack_at + stack_size - 64;
    Address esp = top - 4 * static_cast<std::uint32_t>(args.size());
    if (args.size() != 0) std::memcpy(memory->host(esp, 4 * args.size()), std::data(args), 4 * args.size());
    esp -= 4;
    machine.write32(esp, return_to);
    set_reg(UC_X86_REG_ESP, esp);
    set_reg(UC_X86_REG_FPCW, host_control_word);
    const X87 before = x87();

    // A nested call gets its own limit within what is left of its caller's.
    const Address caller_routine = std::exchange(routine, function);
    const std::uint64_t caller_stop = stop_at_count;
    stop_at_count = std::min(caller_stop, instructions + instruction_limit);
    ++depth;
    machine.write32(entry_target_at, function);
    const uc_err error = uc_emu_start(uc, entry_at, stop_at, 0, 0);
    --depth;
    routine = caller_routine;
    stop_at_count = caller_stop;
    const std::uint32_t eax = reg(UC_X86_REG_EAX);
    const Address eip = reg(UC_X86_REG_EIP);
    const Address esp_after = reg(UC_X86_REG_ESP);
    const X87 after = x87();
    const std::uint16_t control_word_after = static_cast<std::uint16_t>(reg(UC_X86_REG_FPCW));
    if (caller != nullptr) {
        uc_context_restore(uc, caller);
        uc_context_free(caller);
    }

    if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
    if (error != UC_ERR_OK) throw Fault(fault_text(uc_strerror(error), eip));
    if (eip != stop_at) throw Fault(fault_text("the run stopped before the call returned", eip));
    if (esp_after != top)
        throw Fault(machine.describe(function) + ": the call returned with the stack pointer at " +
                    hex(esp_after, word_digits) + ", not " + hex(top, word_digits) + " (" +
                    std::to_string(args.size()) + " argument words)");
    if (after != before)
        throw Fault(machine.describe(function) + ": the call left the x87 stack unbalanced (top " +
                    std::to_string(after.top) + ", tags " + hex(after.tags, word_digits) + "; before: top " +
                    std::to_string(before.top) + ", tags " + hex(before.tags, word_digits) + ")");
    if (control_word_after != host_control_word)
        throw Fault(machine.describe(function) + ": the call left the FPU control word at " +
                    hex(control_word_after, 4) + ", not the host's " + hex(host_control_word, 4));
    return eax;
}

// ---- Call ----

std::uint32_t Call::arg(int word) const { return machine_.read32(stack_ + 4 + 4 * static_cast<Address>(word)); }

Address Call::return_address() const { return machine_.read32(stack_); }

void Call::set_result(std::uint32_t eax) { uc_reg_write(machine_.cpu_->uc, UC_X86_REG_EAX, &eax); }

// ---- Machine ----

Machine::Machine(std::uint16_t host_control_word) : cpu_(std::make_unique<Cpu>(*this, host_control_word)) {
    if (live != nullptr) throw std::logic_error("guest::Machine: another machine is alive");
    cpu_->set_up();
    live = this;
}

Machine::~Machine() {
    adapter_states_.clear();
    live = nullptr;
}

Machine* Machine::active() { return live; }

std::uint8_t* Machine::host(Address address, std::size_t size) {
    std::uint8_t* bytes = cpu_->memory->host(address, size);
    if (bytes == nullptr)
        throw Fault("guest memory " + hex(address, word_digits) + " (" + std::to_string(size) + " bytes) is not mapped");
    return bytes;
}

Address Machine::guest(const void* host_pointer) const {
    const auto address = cpu_->memory->guest(host_pointer);
    if (!address) throw Fault("a host pointer outside guest memory");
    return *address;
}

std::string Machine::read_string(Address address, std::size_t limit) {
    std::string text;
    for (;; ++address) {
        const char c = static_cast<char>(*host(address, 1));
        if (c == '\0') return text;
        if (text.size() == limit) throw Fault("a guest string at " + hex(address, word_digits) + " runs past its limit");
        text += c;
    }
}

Address Machine::allocate(std::size_t size, std::size_t align) {
    const Address block = cpu_->heap.allocate(size, align);
    if (block != 0) std::memset(host(block, size), 0, size);
    return block;
}

void Machine::release(Address address) {
    if (address != 0 && !cpu_->heap.release(address))
        throw Fault("a release of " + hex(address, word_digits) + ", which is no heap block");
}

std::size_t Machine::allocation_size(Address address) const { return cpu_->heap.size_of(address); }

Address Machine::host_function(std::string name, Convention convention, int argument_words,
                               std::function<void(Call&)> body) {
    Cpu& cpu = *cpu_;
    const Address stub = stubs_at + stub_stride * static_cast<Address>(cpu.functions.size());
    if (stub + stub_stride > stubs_at + stubs_size) throw std::length_error("guest::Machine: too many host functions");
    std::uint8_t* code = host(stub, stub_stride);
    const auto pop = static_cast<std::uint16_t>(convention == Convention::stdcall ? 4 * argument_words : 0);
    if (pop == 0) {
        code[0] = 0xC3;  // ret
    } else {
        code[0] = 0xC2;  // ret pop
        std::memcpy(code + 1, &pop, 2);
    }
    cpu.functions.push_back({std::move(name), std::move(body)});
    return stub;
}

std::uint32_t Machine::call(Address function, std::span<const std::uint32_t> args) {
    return cpu_->run(function, args, stop_at);
}

double Machine::call_double(Address function, std::span<const std::uint32_t> args) {
    cpu_->run(function, args, double_stub_at);
    double value;
    std::memcpy(&value, host(double_result_at, 8), 8);
    return value;
}

std::uint64_t Machine::instructions() const { return cpu_->instructions; }

void Machine::set_instruction_limit(std::uint64_t limit) { cpu_->instruction_limit = limit; }

const Module* Machine::module_at(Address address) const {
    for (const auto& module : modules_) {
        if (address >= module->base && address - module->base < module->size) return module.get();
    }
    return nullptr;
}

const Module* Machine::module_named(std::string_view file_name) const {
    const auto same = [](std::string_view a, std::string_view b) {
        return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
    };
    for (const auto& module : modules_) {
        if (same(module->file_name, file_name)) return module.get();
    }
    return nullptr;
}

Address Machine::export_address(const Module& module, std::string_view name) const {
    const auto found = module.exports.find(name);
    return found == module.exports.end() ? 0 : found->second;
}

std::string Machine::describe(Address address) const {
    if (const Module* module = module_at(address)) {
        char offset[16];
        std::snprintf(offset, sizeof offset, "+0x%X", address - module->base);
        return module->file_name + offset + " (" + hex(address, word_digits) + ")";
    }
    if (address >= stubs_at && address - stubs_at < stub_stride * cpu_->functions.size())
        return cpu_->functions[(address - stubs_at) / stub_stride].name + " (" + hex(address, word_digits) + ")";
    return hex(address, word_digits);
}

GuestMemory* Machine::cpu_memory() { return cpu_->memory.get(); }

void Machine::forget_module(const Module& module) {
    Cpu& cpu = *cpu_;
    const Address begin = module.base;
    const Address end = module.base + module.size;
    std::erase_if(cpu.blocks, [&](const auto& block) { return block.first >= begin && block.first < end; });
    uc_ctl_remove_cache(cpu.uc, begin, end);
    cpu.memory->unmap(begin);
    std::erase_if(modules_, [&](const auto& loaded) { return loaded.get() == &module; });
}

Address Machine::import_address(const std::string& dll, const std::string& name) {
    return resolve_import(dll, name, "the host");
}

Address Machine::resolve_import(const std::string& dll, const std::string& name, const std::string& importer) {
    const std::string key = dll + "!" + name;
    if (const auto found = cpu_->imports.find(key); found != cpu_->imports.end()) return found->second;
    const Served* served = find_served(dll, name);
    if (served == nullptr)
        throw LoadFailure(importer + ": imports " + key + ", which the emulated host does not serve");
    const Address address = host_function(key, served->convention, served->argument_words, served->body);
    cpu_->imports.emplace(key, address);
    return address;
}

}  // namespace guest
