// How the host reaches into a 32-bit Windows gauge library run in the x86
// emulator (host/guest/): a record's references are 32-bit addresses in the
// emulated machine's memory, which is this process's memory mapped into it;
// the memory the host shares with the library comes from the machine's heap;
// the library's code runs in the emulator. The same element, mouse and
// service logic as for a native library reads the records through this
// policy (host/native_access.h lists what a policy gives).
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/gauge_records.h"
#include "host/guest/machine.h"
#include "host/host.h"

namespace host {

// A gauge library loaded into the emulated machine, unloaded with it.
class GuestLibrary {
public:
    explicit GuestLibrary(const std::filesystem::path& file);
    ~GuestLibrary();
    GuestLibrary(const GuestLibrary&) = delete;
    GuestLibrary& operator=(const GuestLibrary&) = delete;

    const guest::Module& module() const { return *module_; }

private:
    const guest::Module* module_;
};

struct GuestAccess {
    using Refs = References32;
    using Library = GuestLibrary;

    // The running emulated machine; a guest library is only loaded while one is.
    static guest::Machine& machine();

    template <class P>
    static std::remove_pointer_t<P>* at(Ref32<P> reference, std::size_t index = 0) {
        using T = std::remove_pointer_t<P>;
        if (reference.address == 0) return nullptr;
        const std::uint32_t address = reference.address + static_cast<std::uint32_t>(index * sizeof(T));
        return reinterpret_cast<T*>(machine().host(address, sizeof(T)));
    }
    // Element `index` of an array the host already holds a pointer into.
    template <class T>
    static T* at(T* pointer, std::size_t index) {
        return at(reference_to(pointer), index);
    }
    template <class T>
    static Ref32<T*> reference_to(T* pointer) {
        return {pointer == nullptr ? 0 : machine().guest(pointer)};
    }

    static void* allocate(std::size_t bytes);
    static void release(void* memory);

    template <class Result, class... Parameters, class... Arguments>
    static Result call(Ref32<Result(GAUGE_API*)(Parameters...)> code, Arguments... arguments) {
        require_gauge_precision_on_entry(code.address);
        std::vector<std::uint32_t> words;
        (push_argument<Parameters>(words, arguments), ...);
        if constexpr (std::is_same_v<Result, double>) {
            return machine().call_double(code.address, words);
        } else if constexpr (std::is_void_v<Result>) {
            machine().call(code.address, words);
        } else {
            return static_cast<Result>(machine().call(code.address, words));
        }
    }

    // Stops the run (guest::Fault) when the routine at `address` does not
    // begin by setting the gauges' FPU control word (frame/host_entry.h).
    static void require_gauge_precision_on_entry(std::uint32_t address);

    static std::unique_ptr<Library> load(const std::filesystem::path& file, bool private_copy);
    static void* exported(const Library& library, const char* name);
    static std::string text(Ref32<const char*> reference);
    static std::span<const unsigned char> bitmap_resource(const Library& library, std::int32_t id);

private:
    // A stdcall argument as the 32-bit words the callee reads.
    template <class Parameter, class Argument>
    static void push_argument(std::vector<std::uint32_t>& words, Argument argument) {
        if constexpr (std::is_pointer_v<Parameter>) {
            words.push_back(reference_to(argument).address);
        } else if constexpr (std::is_same_v<Parameter, double>) {
            std::uint32_t halves[2];
            const double value = argument;
            std::memcpy(halves, &value, sizeof halves);
            words.insert(words.end(), {halves[0], halves[1]});
        } else {
            static_assert(sizeof(Parameter) == 4, "a 32-bit argument");
            words.push_back(static_cast<std::uint32_t>(argument));
        }
    }
};

// The gauge libraries of a Windows build, as panel-host runs them.
using GuestGauge = LoadedGauge<GuestAccess>;

}  // namespace host
