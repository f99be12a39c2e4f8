// Finding the host's main window, which the click sound's device is opened
// on. The host's versions name their main windows differently, so each
// gauge tries a list of (class, title) pairs in order; the first window
// found wins.
#pragma once

#include <span>

#include "platform/win32_subset.h"

struct HostWindowName {
    const char* class_name;
    const char* title;
};

// Flight Simulator 98 first, then Combat Flight Simulator, then Flight
// Simulator 2000.
inline constexpr HostWindowName three_host_windows[] = {
    {"FS98MAIN", "Microsoft Flight Simulator 98"},
    {"MSCFSMAIN", "Microsoft Combat Flight Simulator"},
    {"FS98MAIN", "Microsoft Flight Simulator 2000"},
};

// Flight Simulator 2000 first, then Combat Flight Simulator.
inline constexpr HostWindowName two_host_windows[] = {
    {"FS98MAIN", "Microsoft Flight Simulator 2000"},
    {"MSCFSMAIN", "Microsoft Combat Flight Simulator"},
};

// The first window of the list that exists, or null when none does.
HWND find_host_window(std::span<const HostWindowName> list);

// The window found by the gauge's initialize routine, handed to the click
// sound; library-wide.
extern HWND host_window;
