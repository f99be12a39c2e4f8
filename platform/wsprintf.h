// wsprintfA, natively: the Windows formatter (no floating point; at most 1024
// bytes written, the NUL included).
#pragma once

#include <cstdint>

#include "platform/win32_types.h"

PLATFORM_API int wsprintfA(LPSTR buffer, LPCSTR format, ...) __attribute__((format(printf, 2, 3)));

namespace platform {

// Where the formatter takes its arguments from: a C argument list natively,
// a guest's stack words when the emulated host serves a 32-bit library.
class WsprintfArguments {
public:
    virtual std::uint32_t next_word() = 0;    // %c, %d, %i, %u, %x, %X
    virtual const char* next_string() = 0;    // %s; null prints "(null)"

protected:
    ~WsprintfArguments() = default;
};

// wsprintfA's formatting into `buffer` (1024 bytes at most, the NUL
// included); returns the characters written before the NUL.
PLATFORM_API int wsprintf_format(LPSTR buffer, LPCSTR format, WsprintfArguments& arguments);

}  // namespace platform
