// The Windows services the gauges call, with Windows' names and signatures.
//
// On Windows this is the platform's own headers. Natively it declares just
// the subset the gauges use, one header per service, implemented by our
// stand-in platform library (the .cpp of the same name).
#pragma once

#if defined(_WIN32)
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
#else
#include "platform/direct_sound.h"
#include "platform/find_window.h"
#include "platform/gdi.h"
#include "platform/local_memory.h"
#include "platform/registry.h"
#include "platform/resources.h"
#include "platform/wsprintf.h"
#endif
