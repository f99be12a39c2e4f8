// What every import adapter shares: guest pointers as host pointers, native
// handles as 32-bit guest values, and the platform's logs naming the guest
// library that made the call.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "host/guest/imports.h"
#include "platform/caller.h"

namespace guest {

// The platform's logs name the guest module the call returns to.
inline platform::CallerScope as_caller(const Call& call) {
    return platform::CallerScope(caller_module(call.machine(), call.return_address()));
}

// Argument `word` as a host pointer to `bytes` bytes, null for a null one.
inline void* pointer_arg(const Call& call, int word, std::size_t bytes) {
    const Address address = call.arg(word);
    return address == 0 ? nullptr : call.machine().host(address, bytes);
}

template <class T>
T* pointer_arg(const Call& call, int word) {
    return static_cast<T*>(pointer_arg(call, word, sizeof(T)));
}

// Argument `word` as a guest string; null for a null one.
class StringArg {
public:
    StringArg(const Call& call, int word) : null_(call.arg(word) == 0) {
        if (!null_) text_ = call.machine().read_string(call.arg(word));
    }
    const char* get() const { return null_ ? nullptr : text_.c_str(); }

private:
    bool null_;
    std::string text_;
};

// Native handles as 32-bit values. A native handle that fits in 31 bits
// keeps its value (the GDI stand-in numbers its objects, so they all do), a
// sign-extended 32-bit one its low half (the predefined registry keys,
// HGDI_ERROR); any other gets a value of its own from 0xC0000000 up, kept
// for the machine's life so that a stale handle still reads as the object
// it was.
class HandleTable {
public:
    std::uint32_t to_guest(const void* native);
    void* to_native(std::uint32_t guest) const;

private:
    std::unordered_map<const void*, std::uint32_t> guest_of_;
    std::unordered_map<std::uint32_t, const void*> native_of_;
    std::uint32_t next_ = 0xC0000000;
};

inline HandleTable& handles(Machine& machine) { return machine.adapter_state<HandleTable>(); }

}  // namespace guest
