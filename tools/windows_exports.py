"""The system functions a gauge library may import, as plain data.

Each system DLL's table holds the functions of it that this project calls or
might call, and only ones that DLL exports as working functions on Windows 95
(DirectSound from the DirectX runtime a Windows 95 machine installs);
msvcrt.dll's table holds plain C functions its Windows 98 release exports.
No maths: the libraries compute their maths themselves, so both builds show
the same values.
"""

WINDOWS_95_EXPORTS = {
    "kernel32.dll": {
        "CloseHandle", "CreateFileA", "DeleteCriticalSection", "EnterCriticalSection", "FindResourceA",
        "FreeLibrary", "GetLastError", "GetModuleFileNameA", "GetModuleHandleA", "GetProcAddress",
        "GetTickCount", "GlobalAlloc", "GlobalFree", "GlobalLock", "GlobalUnlock", "InitializeCriticalSection",
        "LeaveCriticalSection", "LoadLibraryA", "LoadResource", "LocalAlloc", "LocalFree", "LockResource",
        "OutputDebugStringA", "QueryPerformanceCounter", "QueryPerformanceFrequency", "ReadFile", "SetLastError",
        "SizeofResource", "Sleep", "lstrcpyA", "lstrcpynA", "lstrlenA",
    },
    "user32.dll": {
        "FillRect", "FindWindowA", "GetClientRect", "GetDC", "GetWindowRect", "InvalidateRect", "IsWindow",
        "MessageBoxA", "PostMessageA", "ReleaseDC", "SendMessageA", "wsprintfA",
    },
    "gdi32.dll": {
        "Arc", "BitBlt", "Chord", "CombineRgn", "CreateBitmap", "CreateCompatibleDC", "CreateDIBSection",
        "CreateFontA", "CreateFontIndirectA", "CreatePen", "CreatePolygonRgn", "CreateRectRgn",
        "CreateRoundRectRgn", "CreateSolidBrush", "DeleteDC", "DeleteObject", "Ellipse", "ExtTextOutA",
        "FillRgn", "GdiFlush", "GetDeviceCaps", "GetDIBColorTable", "GetObjectA", "GetPixel", "GetStockObject",
        "GetTextExtentPoint32A", "IntersectClipRect", "LineTo", "MoveToEx", "PatBlt", "Pie", "Polygon",
        "Polyline", "Rectangle", "RestoreDC", "RoundRect", "SaveDC", "SelectClipRgn", "SelectObject",
        "SetBkColor", "SetBkMode", "SetDIBColorTable", "SetMapMode", "SetPixel", "SetROP2", "SetTextAlign",
        "SetTextColor", "SetViewportOrgEx", "SetWindowOrgEx", "StretchBlt", "TextOutA",
    },
    "advapi32.dll": {
        "RegCloseKey", "RegCreateKeyExA", "RegDeleteKeyA", "RegDeleteValueA", "RegEnumKeyExA", "RegEnumValueA",
        "RegFlushKey", "RegOpenKeyExA", "RegQueryValueExA", "RegSetValueExA",
    },
    "dsound.dll": {"DirectSoundCreate"},
}

WINDOWS_98_MSVCRT_EXPORTS = {
    "msvcrt.dll": {
        "_stat", "abs", "atoi", "calloc", "fclose", "feof", "ferror", "fgetc", "fopen", "fread", "free", "fseek", "ftell",
        "fwrite", "getc", "isalpha", "isdigit", "isspace", "isupper", "labs", "malloc", "memcmp", "memcpy",
        "memmove", "memset", "qsort", "realloc", "strcat", "strchr", "strcmp", "strcpy", "strlen", "strncmp",
        "strncpy", "strrchr", "strstr", "strtol", "strtoul", "tolower", "toupper", "ungetc",
    },
}

ALLOWED_IMPORTS = {**WINDOWS_95_EXPORTS, **WINDOWS_98_MSVCRT_EXPORTS}
