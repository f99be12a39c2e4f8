// Local memory, natively: the heap blocks a gauge owns (the glass displays' bitmap information).
#pragma once

#include "platform/win32_types.h"

#define LMEM_FIXED 0
using HLOCAL = void*;
PLATFORM_API HLOCAL WINAPI LocalAlloc(UINT flags, std::size_t bytes);
PLATFORM_API HLOCAL WINAPI LocalFree(HLOCAL block);
