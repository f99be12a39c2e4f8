// The host's calling convention: every routine and callback on either side of
// the interface uses the Windows standard call on 32-bit x86; elsewhere the
// platform's own convention.
#pragma once

#if defined(_WIN32) && !defined(_WIN64)
#define GAUGE_API __stdcall
#else
#define GAUGE_API
#endif
