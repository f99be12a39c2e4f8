#include "host/guest/adapter.h"

namespace guest {

namespace {

constexpr std::uintptr_t own_value_limit = 0x80000000;

// A native value that is a sign-extended 32-bit one (the predefined
// registry keys, HGDI_ERROR) stands for its low 32 bits.
bool sign_extended(std::uintptr_t value) { return value >= ~std::uintptr_t{0} - 0x7FFFFFFF; }

}  // namespace

std::uint32_t HandleTable::to_guest(const void* native) {
    const auto value = reinterpret_cast<std::uintptr_t>(native);
    if (value < own_value_limit || sign_extended(value)) return static_cast<std::uint32_t>(value);
    const auto [found, fresh] = guest_of_.try_emplace(native, next_);
    if (fresh) {
        native_of_.emplace(next_, native);
        next_ += 4;
    }
    return found->second;
}

void* HandleTable::to_native(std::uint32_t guest) const {
    if (guest < own_value_limit) return reinterpret_cast<void*>(std::uintptr_t{guest});
    if (const auto found = native_of_.find(guest); found != native_of_.end()) return const_cast<void*>(found->second);
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(static_cast<std::int32_t>(guest)));
}

}  // namespace guest
