// FindWindowA, natively: the top-level window of a class and title (either may be
// null: any), compared without regard to case; null when there is none.
#pragma once

#include "platform/win32_types.h"

PLATFORM_API HWND WINAPI FindWindowA(LPCSTR class_name, LPCSTR title);
