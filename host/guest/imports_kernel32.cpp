// kernel32: resources over the guest library's own resource directory,
// module handles, and local memory on the guest heap.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "host/guest/adapter.h"
#include "host/guest/resources.h"

namespace guest {

namespace {

// The host program's own module, as Windows loads an executable.
constexpr Address host_program_base = 0x00400000;

// Serves kernel32 imports for the guest: resource lookup over a loaded module's own resource
// directory, module handles by file name, and local memory on the guest heap. A resource handle is
// the address of its data entry. FindResourceA produces it, LoadResource turns its first word into
// an address in the image, LockResource passes that address through, and SizeofResource reads the
// entry's second word. Module handles are module base addresses. The table pairs each export with
// its body and argument word count.
ResourceKey key_arg(const Call& call, int word, std::string& text) {
    const Address value = call.arg(word);
    // Values below 0x10000 are integer identifiers. Any other value is read as a guest string into
    // text, which must outlive the returned view.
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
    // Only a handle equal to a module's base is accepted, so an address inside a module but not at
    // its start gives 0.
    call.set_result(module == nullptr || module->base != call.arg(0)
                        ? 0
                        : guest::find_resource(machine, *module, type, name).entry);
}

// A resource handle is its data entry: the data's offset in the image, then its size.
void load_resource(Call& call) {
    const Module* module = call.machine().module_at(call.arg(1));
    // The module is found from the entry's own address, and its first word is an offset from that
    // module's base. For example, an entry holding 0x3000 in a module at 0x10000000 gives
    // 0x10003000.
    call.set_result(module == nullptr ? 0 : module->base + call.machine().read32(call.arg(1)));
}

// LoadResource already yields a guest address, so locking returns the handle unchanged.
void lock_resource(Call& call) { call.set_result(call.arg(0)); }

void sizeof_resource(Call& call) {
    // A null handle gives size 0.
    call.set_result(call.arg(1) == 0 ? 0 : call.machine().read32(call.arg(1) + 4));
}

void module_handle(Call& call, const std::string& name) {
    const Module* module = call.machine().module_named(name);
    call.set_result(module != nullptr ? module->base : 0);
}

void module_handle_a(Call& call) {
    // A null name returns the host program's base, the handle of the executable itself.
    if (call.arg(0) == 0) return call.set_result(host_program_base);
    module_handle(call, call.machine().read_string(call.arg(0)));
}

// The flags in argument 0 are not read. Machine::allocate zero-fills, so every block comes back
// zeroed.
void local_alloc(Call& call) { call.set_result(call.machine().allocate(call.arg(1))); }

void local_free(Call& call) {
    // A null handle is ignored by release; an address that is no heap block throws a Fault. The
    // result 0 reports success.
    call.machine().release(call.arg(0));
    call.set_result(0);
}

constexpr Served table[] = {
    {.dll = "kernel32.dll", .name = "FindResourceA", .argument_words = 3, .body = find_resource},
    {.dll = "kernel32.dll", .name = "GetModuleHandleA", .argument_words = 1, .body = module_handle_a},
    {.dll = "kernel32.dll", .name = "LoadResource", .argument_words = 2, .body = load_resource},
    {.dll = "kernel32.dll", .name = "LocalAlloc", .argument_words = 2, .body = local_alloc},
    {.dll = "kernel32.dll", .name = "LocalFree", .argument_words = 1, .body = local_free},
    {.dll = "kernel32.dll", .name = "LockResource", .argument_words = 1, .body = lock_resource},
    {.dll = "kernel32.dll", .name = "SizeofResource", .argument_words = 2, .body = sizeof_resource},
};

}  // namespace

std::span<const Served> kernel32_imports() { return table; }

}  // namespace guest
