// GDI, natively: memory device contexts drawing into DIB sections of 8 bits (with a colour
// table) or 16 bits (5-5-5), with pens, brushes, fonts and clip regions.
#pragma once

#include "platform/win32_types.h"

using COLORREF = DWORD;
using HGDIOBJ = void*;
// Each kind of handle its own pointer type, as Windows declares them.
#define DECLARE_GDI_HANDLE(name) \
    struct name##__;             \
    using name = name##__*
// Each handle kind is a distinct pointer type, so passing a pen where a brush is expected fails to
// compile, while HGDIOBJ, a plain void pointer, still accepts any of them.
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

// The right and bottom edges are separate fields, not a width and height, so a rectangle's width
// is right minus left.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// biSize is expected to hold the header's own size, 40, as the stock bitmap sets it.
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
// The header must keep exactly this 40-byte layout, with no padding, for its fields to sit where a
// DIB header has them.
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

// The one-entry bmiColors array only marks where the colour table begins; an 8-bit bitmap's table
// runs on past it, so 44 bytes covers the header and a single entry.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
static_assert(sizeof(BITMAPINFO) == 44);

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // The byte length of one pixel row.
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

// Red goes in the low byte and blue in bits 16 to 23, each cast to a byte first, so RGB(255, 0,
// 128) is 0x8000FF and a component of 256 wraps to 0.
#define RGB(r, g, b) \
    (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | \
                           (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (static_cast<BYTE>(c))
#define GetGValue(c) (static_cast<BYTE>((c) >> 8))
#define GetBValue(c) (static_cast<BYTE>((c) >> 16))
// RGB leaves the top byte zero, so this all-ones value can never be a real colour.
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR 0xFFFFFFFFL
// An error handle made from the pointer value -1, distinct from null.
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(-1)))

#define BI_RGB 0
#define DIB_RGB_COLORS 0

// Stock objects.
#define WHITE_BRUSH 0
// Indices for GetStockObject; stock_table in gdi_objects.cpp gives each of them a name and a kind.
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
// These two are separate bits and may be combined.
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
// The pointer to the new pixels is written through bits.
PLATFORM_API HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                             HANDLE section, DWORD offset);
// At most size bytes are written to buffer.
PLATFORM_API int WINAPI GetObjectA(HANDLE object, int size, LPVOID buffer);
PLATFORM_API HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
PLATFORM_API BOOL WINAPI DeleteObject(HGDIOBJ object);
PLATFORM_API HGDIOBJ WINAPI GetStockObject(int index);
PLATFORM_API HPEN WINAPI CreatePen(int style, int width, COLORREF colour);
PLATFORM_API HBRUSH WINAPI CreateSolidBrush(COLORREF colour);
// make_font reads a height this way: a positive one is the cell, a negative one the em, and zero
// takes the default cell height of 16.
PLATFORM_API HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight,
                                      DWORD italic, DWORD underline, DWORD strike_out, DWORD charset,
                                      DWORD out_precision, DWORD clip_precision, DWORD quality,
                                      DWORD pitch_and_family, LPCSTR face_name);
PLATFORM_API int WINAPI SetMapMode(HDC dc, int mode);
PLATFORM_API COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour);
PLATFORM_API COLORREF WINAPI SetBkColor(HDC dc, COLORREF colour);
PLATFORM_API int WINAPI SetBkMode(HDC dc, int mode);
PLATFORM_API UINT WINAPI SetTextAlign(HDC dc, UINT align);
// Exactly count characters of text are read, so the text needs no terminating null.
PLATFORM_API BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                                     const INT* spacing);
PLATFORM_API BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous);
PLATFORM_API BOOL WINAPI LineTo(HDC dc, int x, int y);
PLATFORM_API BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
PLATFORM_API BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom);
// points must hold at least count entries.
PLATFORM_API BOOL WINAPI Polygon(HDC dc, const POINT* points, int count);
// The arc lies on the ellipse bounded by the four edges and runs between the start and end points.
PLATFORM_API BOOL WINAPI Arc(HDC dc, int left, int top, int right, int bottom, int start_x, int start_y, int end_x,
                             int end_y);
PLATFORM_API HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom);
PLATFORM_API HRGN WINAPI CreateRoundRectRgn(int left, int top, int right, int bottom, int corner_width,
                                            int corner_height);
PLATFORM_API int WINAPI SelectClipRgn(HDC dc, HRGN region);
