// kernel32: resources over the guest library's own resource directory,
// local memory on the guest heap, and what the toolchain's start-up code
// asks of a one-threaded process (critical sections, module look-ups,
// code page conversions, memory queries).
#include <algorithm>
#include <cctype>
#include <cstring>

#include "host/guest/adapter.h"
#include "host/guest/resources.h"

namespace guest {

namespace {

// The host program's own module, as Windows loads an executable.
constexpr Address host_program_base = 0x00400000;
constexpr std::uint32_t page_execute_read_write = 0x40;
constexpr std::uint32_t mem_commit = 0x1000;
constexpr std::uint32_t mem_free = 0x10000;
constexpr std::uint32_t mem_image = 0x1000000;

void nothing(Call&) {}
void succeed(Call& call) { call.set_result(1); }
// Answers the calls whose honest answer here is "none": no other library
// is loaded, no thread-local value was stored, no code page has lead
// bytes, no served call sets an error code.
void none(Call& call) { call.set_result(0); }

ResourceKey key_arg(const Call& call, int word, std::string& text) {
    const Address value = call.arg(word);
    if (value < 0x10000) return static_cast<std::uint16_t>(value);
    text = call.machine().read_string(value);
    return std::string_view(text);
}

void find_resource(Call& call) {
    Machine& machine = call.machine();
    const Module* module = machine.module_at(call.arg(0));
    std::string name_text, type_text;
    const ResourceKey name = key_arg(call, 1, name_text);
    const ResourceKey type = key_arg(call, 2, type_text);
    call.set_result(module == nullptr || module->base != call.arg(0)
                        ? 0
                        : guest::find_resource(machine, *module, type, name).entry);
}

// A resource handle is its data entry: the data's offset in the image, then its size.
void load_resource(Call& call) {
    const Module* module = call.machine().module_at(call.arg(1));
    call.set_result(module == nullptr ? 0 : module->base + call.machine().read32(call.arg(1)));
}

void lock_resource(Call& call) { call.set_result(call.arg(0)); }

void sizeof_resource(Call& call) {
    call.set_result(call.arg(1) == 0 ? 0 : call.machine().read32(call.arg(1) + 4));
}

void module_handle(Call& call, const std::string& name) {
    const Module* module = call.machine().module_named(name);
    call.set_result(module != nullptr ? module->base : 0);
}

void module_handle_a(Call& call) {
    if (call.arg(0) == 0) return call.set_result(host_program_base);
    module_handle(call, call.machine().read_string(call.arg(0)));
}

// A wide string of the guest, its units above 0x7F made '?'.
std::string narrow(Machine& machine, Address at) {
    std::string text;
    for (;; at += 2) {
        const std::uint16_t unit = *machine.host_as<std::uint16_t>(at);
        if (unit == 0) return text;
        text += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
}

void module_handle_w(Call& call) {
    if (call.arg(0) == 0) return call.set_result(host_program_base);
    module_handle(call, narrow(call.machine(), call.arg(0)));
}

void local_alloc(Call& call) { call.set_result(call.machine().allocate(call.arg(1))); }

void local_free(Call& call) {
    call.machine().release(call.arg(0));
    call.set_result(0);
}

// Windows-1252 as Latin-1: each byte one UTF-16 unit. Lengths of -1 count
// through the terminating NUL.
void multi_byte_to_wide(Call& call) {
    Machine& machine = call.machine();
    const auto given = static_cast<std::int32_t>(call.arg(3));
    const std::size_t length =
        given < 0 ? machine.read_string(call.arg(2)).size() + 1 : static_cast<std::size_t>(given);
    const std::uint8_t* from = machine.host(call.arg(2), length);
    const std::uint32_t room = call.arg(5);
    if (room == 0) return call.set_result(static_cast<std::uint32_t>(length));
    if (room < length) return call.set_result(0);
    auto* to = machine.host(call.arg(4), 2 * length);
    for (std::size_t i = 0; i < length; ++i) {
        to[2 * i] = from[i];
        to[2 * i + 1] = 0;
    }
    call.set_result(static_cast<std::uint32_t>(length));
}

void wide_to_multi_byte(Call& call) {
    Machine& machine = call.machine();
    const auto given = static_cast<std::int32_t>(call.arg(3));
    std::size_t length = static_cast<std::size_t>(given);
    if (given < 0) {
        length = 0;
        while (*machine.host_as<std::uint16_t>(call.arg(2) + 2 * static_cast<Address>(length)) != 0) ++length;
        ++length;
    }
    const std::uint8_t* from = machine.host(call.arg(2), 2 * length);
    const std::uint32_t room = call.arg(5);
    if (room == 0) return call.set_result(static_cast<std::uint32_t>(length));
    if (room < length) return call.set_result(0);
    std::uint8_t* to = machine.host(call.arg(4), length);
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned unit = from[2 * i] | (from[2 * i + 1] << 8);
        to[i] = unit < 0x100 ? static_cast<std::uint8_t>(unit) : '?';
    }
    call.set_result(static_cast<std::uint32_t>(length));
}

// Guest memory is all read, write and execute.
void virtual_protect(Call& call) {
    if (call.arg(3) != 0) call.machine().write32(call.arg(3), page_execute_read_write);
    call.set_result(1);
}

void virtual_query(Call& call) {
    Machine& machine = call.machine();
    const Address at = call.arg(0);
    if (call.arg(2) < 28) return call.set_result(0);
    auto* info = reinterpret_cast<std::uint32_t*>(machine.host(call.arg(1), 28));
    const Module* module = machine.module_at(at);
    const Address base = at & ~0xFFFu;
    info[0] = base;
    info[1] = module != nullptr ? module->base : base;
    info[2] = page_execute_read_write;
    info[3] = module != nullptr ? module->base + module->size - base : 0x1000;
    info[4] = module != nullptr ? mem_commit : mem_free;
    info[5] = page_execute_read_write;
    info[6] = module != nullptr ? mem_image : 0;
    call.set_result(28);
}

constexpr Served table[] = {
    {.dll = "kernel32.dll", .name = "DeleteCriticalSection", .argument_words = 1, .body = nothing},
    {.dll = "kernel32.dll", .name = "EnterCriticalSection", .argument_words = 1, .body = nothing},
    {.dll = "kernel32.dll", .name = "FindResourceA", .argument_words = 3, .body = find_resource},
    {.dll = "kernel32.dll", .name = "FreeLibrary", .argument_words = 1, .body = succeed},
    {.dll = "kernel32.dll", .name = "GetLastError", .argument_words = 0, .body = none},
    {.dll = "kernel32.dll", .name = "GetModuleHandleA", .argument_words = 1, .body = module_handle_a},
    {.dll = "kernel32.dll", .name = "GetModuleHandleW", .argument_words = 1, .body = module_handle_w},
    {.dll = "kernel32.dll", .name = "GetProcAddress", .argument_words = 2, .body = none},
    {.dll = "kernel32.dll", .name = "InitializeCriticalSection", .argument_words = 1, .body = nothing},
    {.dll = "kernel32.dll", .name = "IsDBCSLeadByteEx", .argument_words = 2, .body = none},
    {.dll = "kernel32.dll", .name = "LeaveCriticalSection", .argument_words = 1, .body = nothing},
    {.dll = "kernel32.dll", .name = "LoadLibraryA", .argument_words = 1, .body = none},
    {.dll = "kernel32.dll", .name = "LoadResource", .argument_words = 2, .body = load_resource},
    {.dll = "kernel32.dll", .name = "LocalAlloc", .argument_words = 2, .body = local_alloc},
    {.dll = "kernel32.dll", .name = "LocalFree", .argument_words = 1, .body = local_free},
    {.dll = "kernel32.dll", .name = "LockResource", .argument_words = 1, .body = lock_resource},
    {.dll = "kernel32.dll", .name = "MultiByteToWideChar", .argument_words = 6, .body = multi_byte_to_wide},
    {.dll = "kernel32.dll", .name = "SizeofResource", .argument_words = 2, .body = sizeof_resource},
    {.dll = "kernel32.dll", .name = "Sleep", .argument_words = 1, .body = nothing},
    {.dll = "kernel32.dll", .name = "TlsGetValue", .argument_words = 1, .body = none},
    {.dll = "kernel32.dll", .name = "VirtualProtect", .argument_words = 4, .body = virtual_protect},
    {.dll = "kernel32.dll", .name = "VirtualQuery", .argument_words = 3, .body = virtual_query},
    {.dll = "kernel32.dll", .name = "WideCharToMultiByte", .argument_words = 8, .body = wide_to_multi_byte},
};

}  // namespace

std::span<const Served> kernel32_imports() { return table; }

}  // namespace guest
