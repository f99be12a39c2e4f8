// wsprintfA, natively: the Windows formatter (no floating point; at most 1024
// bytes written, the NUL included).
#pragma once

#include "platform/win32_types.h"

PLATFORM_API int wsprintfA(LPSTR buffer, LPCSTR format, ...) __attribute__((format(printf, 2, 3)));
