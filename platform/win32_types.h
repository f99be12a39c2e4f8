// The Windows base types and calling conventions the stand-in services are
// declared with, natively. LONG, DWORD and UINT stay 32 bits wide so
// Windows structures keep their sizes on LP64. Included through
// platform/win32_subset.h.
#pragma once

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

#define FALSE 0
#define TRUE 1

using INT = int;
using ULONG = std::uint32_t;
using LPDWORD = DWORD*;
using HANDLE = void*;
using HRESULT = LONG;
struct HWND__;
using HWND = HWND__*;
