/*
 * Holds the shared host window and returns the first listed window that FindWindowA finds.
 */
#include "switches/host_window.h"

HWND host_window = nullptr;

HWND find_host_window(std::span<const HostWindowName> list) {
    for (const HostWindowName& name : list) {
        const HWND window = FindWindowA(name.class_name, name.title);
        // List order decides, so an earlier pair wins even when later ones also exist.
        if (window != nullptr) return window;
    }
    return nullptr;
}
