// How the host reaches into a library loaded natively (dlopen) in its own
// process: a record's references are plain pointers, the memory the host
// shares with the library is its own heap, and the library's code is called
// directly.
//
// The host's element, mouse and service logic is written once over an
// access policy; this one and GuestAccess (host/guest_access.h, a 32-bit
// Windows library run in the x86 emulator) are the two. A policy gives:
//   Refs                  how the library's records refer to one another
//   at(ref), at(ref, i)   the record a reference leads to (element i of an
//                         array), as a pointer the host can use; nullptr for
//                         a null reference
//   reference_to(p)       a pointer into the library's memory as the
//                         library refers to it
//   allocate / release    zeroed memory the library can read and write
//   call(code, args...)   the library's routine or callback, run
//   Library, load         the loaded file, and the loading of one
//   exported(library, n)  the record the library exports as n
//   text(ref)             a text of the library's records
//   bitmap_resource(...)  a bitmap resource's bytes in the library's memory
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "frame/gauge_records.h"
#include "host/library.h"

namespace host {

struct NativeAccess {
    using Refs = NativeReferences;
    using Library = host::Library;

    template <class T>
    static T* at(T* reference) {
        return reference;
    }
    template <class T>
    static T* at(T* reference, std::size_t index) {
        return reference + index;
    }
    template <class T>
    static T* reference_to(T* pointer) {
        return pointer;
    }

    static void* allocate(std::size_t bytes) { return std::calloc(bytes == 0 ? 1 : bytes, 1); }
    static void release(void* memory) { std::free(memory); }

    template <class Result, class... Parameters, class... Arguments>
    static Result call(Result(GAUGE_API* code)(Parameters...), Arguments... arguments) {
        return code(arguments...);
    }

    static std::unique_ptr<Library> load(const std::filesystem::path& file, bool private_copy) {
        return std::make_unique<Library>(file, private_copy);
    }
    // The record the library exports under `name`, nullptr when none.
    static void* exported(const Library& library, const char* name) { return library.symbol(name); }
    // A text of the library's records (a gauge name).
    static std::string text(const char* reference) { return reference; }
    // The bytes of bitmap resource `id`, empty when the library has none.
    static std::span<const unsigned char> bitmap_resource(const Library& library, std::int32_t id);
};

}  // namespace host
