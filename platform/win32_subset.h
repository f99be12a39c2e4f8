// The Windows services the gauges call, with Windows' names and signatures.
//
// On Windows this is the platform's own headers. Natively it declares just
// the subset the gauges use, implemented by our stand-in platform library;
// LONG, DWORD and UINT stay 32 bits wide so Windows structures keep their
// sizes on LP64.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else

#include <cstddef>
#include <cstdint>

#define WINAPI
#define PLATFORM_API extern "C" __attribute__((visibility("default")))

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;
using BOOL = std::int32_t;
using LPCSTR = const char*;
using LPSTR = char*;
using LPVOID = void*;
using ULONG_PTR = std::uintptr_t;

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = void*;

#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
#define RT_BITMAP MAKEINTRESOURCEA(2)

// Resources of a loaded module (a gauge library's HMODULE is its load base).
PLATFORM_API HMODULE WINAPI GetModuleHandleA(LPCSTR module_name);
PLATFORM_API HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
PLATFORM_API HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
PLATFORM_API LPVOID WINAPI LockResource(HGLOBAL resource);
PLATFORM_API DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource);

// GDI, the registry, DirectSound and the user services follow here as the
// gauges that use them arrive.

// User services: the Windows formatter (no floating point; at most 1024
// bytes written, the NUL included).
PLATFORM_API int wsprintfA(LPSTR buffer, LPCSTR format, ...) __attribute__((format(printf, 2, 3)));

#endif
