// Every routine and callback the host calls goes through host_entry<F>.
//
// The 32-bit Windows build computes with the x87 unit, whose control word
// sets the precision of every + - * / and square root. A host may leave it at
// 24-bit precision (a Direct3D host commonly does), which would round the
// gauges' doubles to floats. So each entry the host calls sets the control
// word the gauges compute with (53-bit precision, round to nearest, every
// exception masked) and gives the host its own back on return.
//
// Elsewhere doubles are SSE doubles whatever the x87 holds, and
// host_entry<F> is F itself.
#pragma once

#include <cstdint>
#include <type_traits>

#include "frame/calling.h"

namespace frame {

// Also what the host's entry check requires every entry to load.
inline constexpr std::uint16_t gauge_control_word = 0x027F;

}  // namespace frame

#if defined(_WIN32) && !defined(_WIN64)

namespace frame {

// Returns the host's control word for leave_gauge_precision.
inline std::uint16_t enter_gauge_precision() {
    std::uint16_t host;
    asm volatile("fnstcw %0\n\tfldcw %1" : "=m"(host) : "m"(gauge_control_word));
    return host;
}

inline void leave_gauge_precision(std::uint16_t host) { asm volatile("fldcw %0" : : "m"(host)); }

template <auto Routine>
struct HostEntry;

template <class Result, class... Parameters, Result(GAUGE_API* Routine)(Parameters...)>
struct HostEntry<Routine> {
    static Result GAUGE_API call(Parameters... parameters) {
        const std::uint16_t host = enter_gauge_precision();
        // Called through a pointer the compiler cannot see through, so none
        // of the routine's arithmetic is inlined and moved before the
        // control word is set. No destructor does the restoring: that would
        // bring the toolchain's exception unwinder into every file.
        Result(GAUGE_API* volatile routine)(Parameters...) = Routine;
        if constexpr (std::is_void_v<Result>) {
            routine(parameters...);
            leave_gauge_precision(host);
        } else {
            const Result result = routine(parameters...);
            leave_gauge_precision(host);
            return result;
        }
    }
};

}  // namespace frame

template <auto Routine>
inline constexpr auto host_entry = &frame::HostEntry<Routine>::call;

#else

template <auto Routine>
inline constexpr auto host_entry = Routine;

#endif
