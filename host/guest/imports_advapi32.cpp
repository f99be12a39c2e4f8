// advapi32: the registry calls, translated to the platform's RegXxx
// functions (keys through the handle table, the predefined ones keeping
// their values; guest buffers as host pointers).
#include "host/guest/adapter.h"
#include "platform/registry.h"

namespace guest {

namespace {

// Turns a guest key word into the native key through the machine's handle table.
HKEY key_arg(const Call& call, int word) {
    return static_cast<HKEY>(handles(call.machine()).to_native(call.arg(word)));
}

// The guest's key result word, as a native key the call may overwrite.
class KeyResult {
public:
    // Reads and translates the guest's result word before the call, so the native call starts from
    // the value the guest left there.
    KeyResult(Call& call, int word) : call_(call), at_(call.arg(word)) {
        if (at_ != 0) key_ = static_cast<HKEY>(handles(call.machine()).to_native(call.machine().read32(at_)));
    }
    // Null when the guest passed no result address, so the platform call gets no result pointer.
    HKEY* get() { return at_ == 0 ? nullptr : &key_; }
    // Must run after the platform call: it writes the native key back to the guest as a handle
    // word.
    void store() {
        if (at_ != 0) call_.machine().write32(at_, handles(call_.machine()).to_guest(key_));
    }

private:
    Call& call_;
    Address at_;
    HKEY key_ = nullptr;
};

void open_key(Call& call) {
    const StringArg sub_key(call, 1);
    KeyResult key(call, 4);
    const LONG result = RegOpenKeyExA(key_arg(call, 0), sub_key.get(), call.arg(2), call.arg(3), key.get());
    key.store();
    call.set_result(static_cast<std::uint32_t>(result));
}

void create_key(Call& call) {
    const StringArg sub_key(call, 1);
    const StringArg class_name(call, 3);
    // The 32-bit SECURITY_ATTRIBUTES: length, descriptor, inherit.
    SECURITY_ATTRIBUTES security{};
    // Reads the 12-byte guest structure; only its inherit word is carried over, and the native
    // descriptor stays null.
    const auto* guest_security = static_cast<const std::uint32_t*>(pointer_arg(call, 6, 12));
    if (guest_security != nullptr) {
        security.nLength = sizeof security;
        security.bInheritHandle = static_cast<BOOL>(guest_security[2]);
    }
    KeyResult key(call, 7);
    const LONG result =
        RegCreateKeyExA(key_arg(call, 0), sub_key.get(), call.arg(2), const_cast<LPSTR>(class_name.get()),
                        call.arg(4), call.arg(5), guest_security ? &security : nullptr, key.get(),
                        pointer_arg<DWORD>(call, 8));
    key.store();
    call.set_result(static_cast<std::uint32_t>(result));
}

void query_value(Call& call) {
    const StringArg name(call, 1);
    // The size word is read first because it bounds the data buffer; with no size pointer, the
    // data buffer is passed as null too.
    DWORD* size = pointer_arg<DWORD>(call, 5);
    BYTE* data = size == nullptr ? nullptr : static_cast<BYTE*>(pointer_arg(call, 4, *size));
    call.set_result(static_cast<std::uint32_t>(RegQueryValueExA(key_arg(call, 0), name.get(),
                                                                pointer_arg<DWORD>(call, 2),
                                                                pointer_arg<DWORD>(call, 3), data, size)));
}

void set_value(Call& call) {
    const StringArg name(call, 1);
    // The data is checked against the byte count in word 5, the same count that is handed to the
    // platform.
    const auto* data = static_cast<const BYTE*>(pointer_arg(call, 4, call.arg(5)));
    call.set_result(static_cast<std::uint32_t>(
        RegSetValueExA(key_arg(call, 0), name.get(), call.arg(2), call.arg(3), data, call.arg(5))));
}

void close_key(Call& call) { call.set_result(static_cast<std::uint32_t>(RegCloseKey(key_arg(call, 0)))); }

// argument_words counts the stdcall stack words each function takes, e.g. nine for
// RegCreateKeyExA.
constexpr Served table[] = {
    {.dll = "advapi32.dll", .name = "RegCloseKey", .argument_words = 1, .body = close_key},
    {.dll = "advapi32.dll", .name = "RegCreateKeyExA", .argument_words = 9, .body = create_key},
    {.dll = "advapi32.dll", .name = "RegOpenKeyExA", .argument_words = 5, .body = open_key},
    {.dll = "advapi32.dll", .name = "RegQueryValueExA", .argument_words = 6, .body = query_value},
    {.dll = "advapi32.dll", .name = "RegSetValueExA", .argument_words = 6, .body = set_value},
};

}  // namespace

std::span<const Served> advapi32_imports() { return table; }

}  // namespace guest
