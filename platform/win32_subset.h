// The Windows services the gauges call, with Windows' names and signatures.
//
// On Windows this is the platform's own headers. Natively it declares just
// the subset the gauges use, implemented by our stand-in platform library;
// LONG, DWORD and UINT stay 32 bits wide so Windows structures keep their
// sizes on LP64.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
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
// A null module is the host's executable.
PLATFORM_API HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
PLATFORM_API HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource);
PLATFORM_API LPVOID WINAPI LockResource(HGLOBAL resource);
PLATFORM_API DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource);

// ---- GDI ----
// Memory device contexts drawing into DIB sections of 8 bits (with a colour
// table) or 16 bits (5-5-5), with pens, brushes, fonts and clip regions.

#define FALSE 0
#define TRUE 1

using INT = int;
using COLORREF = DWORD;
using HANDLE = void*;
using HGDIOBJ = void*;
// Each kind of handle its own pointer type, as Windows declares them.
#define DECLARE_GDI_HANDLE(name) \
    struct name##__;             \
    using name = name##__*
DECLARE_GDI_HANDLE(HDC);
DECLARE_GDI_HANDLE(HBITMAP);
DECLARE_GDI_HANDLE(HPEN);
DECLARE_GDI_HANDLE(HBRUSH);
DECLARE_GDI_HANDLE(HFONT);
DECLARE_GDI_HANDLE(HRGN);

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // negative: top-down rows
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
static_assert(sizeof(BITMAPINFO) == 44);

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};

#define RGB(r, g, b) \
    (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | \
                           (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (static_cast<BYTE>(c))
#define GetGValue(c) (static_cast<BYTE>((c) >> 8))
#define GetBValue(c) (static_cast<BYTE>((c) >> 16))
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR 0xFFFFFFFFL
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(-1)))

#define BI_RGB 0
#define DIB_RGB_COLORS 0

// Stock objects.
#define WHITE_BRUSH 0
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13

#define PS_SOLID 0
#define MM_TEXT 1
#define TRANSPARENT 1
#define OPAQUE 2

#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// CreateFontA's requests.
#define FW_NORMAL 400
#define FW_BOLD 700
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define PROOF_QUALITY 2
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_SWISS 0x20

// Region kinds, as SelectClipRgn answers.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

PLATFORM_API HDC WINAPI CreateCompatibleDC(HDC reference);
PLATFORM_API BOOL WINAPI DeleteDC(HDC dc);
PLATFORM_API HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                             HANDLE section, DWORD offset);
PLATFORM_API int WINAPI GetObjectA(HANDLE object, int size, LPVOID buffer);
PLATFORM_API HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
PLATFORM_API BOOL WINAPI DeleteObject(HGDIOBJ object);
PLATFORM_API HGDIOBJ WINAPI GetStockObject(int index);
PLATFORM_API HPEN WINAPI CreatePen(int style, int width, COLORREF colour);
PLATFORM_API HBRUSH WINAPI CreateSolidBrush(COLORREF colour);
PLATFORM_API HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight,
                                      DWORD italic, DWORD underline, DWORD strike_out, DWORD charset,
                                      DWORD out_precision, DWORD clip_precision, DWORD quality,
                                      DWORD pitch_and_family, LPCSTR face_name);
PLATFORM_API int WINAPI SetMapMode(HDC dc, int mode);
PLATFORM_API COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour);
PLATFORM_API COLORREF WINAPI SetBkColor(HDC dc, COLORREF colour);
PLATFORM_API int WINAPI SetBkMode(HDC dc, int mode);
PLATFORM_API UINT WINAPI SetTextAlign(HDC dc, UINT align);
PLATFORM_API BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                                     const INT* spacing);
PLATFORM_API BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous);
PLATFORM_API BOOL WINAPI LineTo(HDC dc, int x, int y);
PLATFORM_API BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
PLATFORM_API BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom);
PLATFORM_API BOOL WINAPI Polygon(HDC dc, const POINT* points, int count);
PLATFORM_API BOOL WINAPI Arc(HDC dc, int left, int top, int right, int bottom, int start_x, int start_y, int end_x,
                             int end_y);
PLATFORM_API HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
PLATFORM_API HRGN WINAPI CreateRoundRectRgn(int left, int top, int right, int bottom, int corner_width,
                                            int corner_height);
PLATFORM_API int WINAPI SelectClipRgn(HDC dc, HRGN region);

// ---- DirectSound ----
// DirectSound: a device on a window, static secondary buffers of PCM
// samples, played once from their start. The interfaces are called through
// `->` exactly as on Windows; results are HRESULTs, negative on failure.
using HRESULT = LONG;
using ULONG = std::uint32_t;
using LPDWORD = DWORD*;
struct HWND__;
using HWND = HWND__*;

#define STDMETHODCALLTYPE

#define DS_OK static_cast<HRESULT>(0)
#define DSERR_GENERIC static_cast<HRESULT>(0x80004005)
#define DSERR_INVALIDPARAM static_cast<HRESULT>(0x80070057)
#define DSERR_OUTOFMEMORY static_cast<HRESULT>(0x8007000E)
#define DSERR_INVALIDCALL static_cast<HRESULT>(0x88780032)
#define DSERR_BADFORMAT static_cast<HRESULT>(0x88780064)
#define DSERR_NODRIVER static_cast<HRESULT>(0x88780078)
#define DSERR_BUFFERLOST static_cast<HRESULT>(0x88780096)

#define DSSCL_NORMAL 0x00000001
#define DSSCL_PRIORITY 0x00000002
#define DSSCL_EXCLUSIVE 0x00000003
#define DSSCL_WRITEPRIMARY 0x00000004

#define DSBCAPS_PRIMARYBUFFER 0x00000001
#define DSBCAPS_STATIC 0x00000002
#define DSBCAPS_CTRLFREQUENCY 0x00000020
#define DSBCAPS_CTRLPAN 0x00000040
#define DSBCAPS_CTRLVOLUME 0x00000080

#define DSBPLAY_LOOPING 0x00000001

#define DSBSIZE_MIN 4
#define DSBSIZE_MAX 0x0FFFFFFF

#define WAVE_FORMAT_PCM 1

// 18 bytes, byte-aligned, as the platform lays it out; a PCM format is read
// as its first 16 bytes (cbSize is not part of it).
#pragma pack(push, 1)
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
#pragma pack(pop)
using LPWAVEFORMATEX = WAVEFORMATEX*;
using LPCWAVEFORMATEX = const WAVEFORMATEX*;

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using LPCGUID = const GUID*;

// dwSize tells the platform which layout the caller knows, in 32-bit
// Windows' bytes: 20 (up to the format) or 36 (with the 3D algorithm id);
// a caller writes the number, not sizeof.
struct DSBUFFERDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    LPWAVEFORMATEX lpwfxFormat;
    GUID guid3DAlgorithm;
};
using LPDSBUFFERDESC = DSBUFFERDESC*;
using LPCDSBUFFERDESC = const DSBUFFERDESC*;

struct IUnknown {
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;

struct IDirectSoundBuffer : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Lock(DWORD offset, DWORD bytes, LPVOID* region1, LPDWORD bytes1, LPVOID* region2,
                                           LPDWORD bytes2, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCurrentPosition(DWORD position) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unlock(LPVOID region1, DWORD bytes1, LPVOID region2, DWORD bytes2) = 0;
    virtual HRESULT STDMETHODCALLTYPE Restore() = 0;

protected:
    ~IDirectSoundBuffer() = default;
};
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer*;

struct IDirectSound : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateSoundBuffer(LPCDSBUFFERDESC description, LPDIRECTSOUNDBUFFER* buffer,
                                                        LPUNKNOWN outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD level) = 0;

protected:
    ~IDirectSound() = default;
};
using LPDIRECTSOUND = IDirectSound*;

PLATFORM_API HRESULT WINAPI DirectSoundCreate(LPCGUID device, LPDIRECTSOUND* sound, LPUNKNOWN outer);

// User services: the top-level window of a class and title (either may be
// null: any), compared without regard to case; null when there is none.
PLATFORM_API HWND WINAPI FindWindowA(LPCSTR class_name, LPCSTR title);

// ---- Registry ----
// The registry: keys under HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE, kept
// by the stand-in in one .reg file (platform/registry_file.h).
struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LPBYTE = BYTE*;

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// The predefined keys are sign-extended 32-bit values, as on 64-bit Windows.
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000001))))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(0x80000002))))

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_READ 0x00020019
#define KEY_WRITE 0x00020006
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0x000F003F

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_MULTI_SZ 7
#define REG_QWORD 11

#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

#define ERROR_SUCCESS 0
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_OUTOFMEMORY 14
#define ERROR_INVALID_PARAMETER 87
#define ERROR_MORE_DATA 234
#define ERROR_NOACCESS 998
#define ERROR_BADDB 1009
#define ERROR_CANTWRITE 1013

PLATFORM_API LONG WINAPI RegOpenKeyExA(HKEY key, LPCSTR sub_key, DWORD options, REGSAM desired, PHKEY result);
PLATFORM_API LONG WINAPI RegQueryValueExA(HKEY key, LPCSTR value_name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                          LPDWORD data_size);
PLATFORM_API LONG WINAPI RegCreateKeyExA(HKEY key, LPCSTR sub_key, DWORD reserved, LPSTR class_name, DWORD options,
                                         REGSAM desired, LPSECURITY_ATTRIBUTES security, PHKEY result,
                                         LPDWORD disposition);
PLATFORM_API LONG WINAPI RegSetValueExA(HKEY key, LPCSTR value_name, DWORD reserved, DWORD type, const BYTE* data,
                                        DWORD data_size);
PLATFORM_API LONG WINAPI RegCloseKey(HKEY key);
// ---- Local memory ----
// The heap blocks a gauge owns (the glass displays' bitmap information).
#define LMEM_FIXED 0
using HLOCAL = void*;
PLATFORM_API HLOCAL WINAPI LocalAlloc(UINT flags, std::size_t bytes);
PLATFORM_API HLOCAL WINAPI LocalFree(HLOCAL block);

// User services: the Windows formatter (no floating point; at most 1024
// bytes written, the NUL included).
PLATFORM_API int wsprintfA(LPSTR buffer, LPCSTR format, ...) __attribute__((format(printf, 2, 3)));

#endif
