// The stand-in's top-level windows: a table of class and title pairs that
// FindWindowA searches. Handles are never reused, so a handle kept from an
// earlier table is unknown rather than some other window.
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "platform/call_log.h"
#include "platform/caller.h"
#include "platform/find_window.h"
#include "platform/window_table.h"

namespace {

struct Entry {
    platform::Window window;
    std::uintptr_t handle;
};

struct Table {
    std::vector<Entry> entries;
    std::uintptr_t next_handle = 0x10010;
    platform::CallLog<platform::WindowSearch> searches;
};

Table& table() {
    static Table t;
    return t;
}

const Entry* entry_of(HWND window) {
    for (const Entry& e : table().entries)
        if (reinterpret_cast<HWND>(e.handle) == window) return &e;
    return nullptr;
}

// A name matches when not given, or equal without regard to case.
bool matches(LPCSTR wanted, const std::string& name) {
    return wanted == nullptr || strcasecmp(wanted, name.c_str()) == 0;
}

std::string quoted_or_null(LPCSTR text) { return text ? '"' + std::string(text) + '"' : "null"; }

}  // namespace

HWND WINAPI FindWindowA(LPCSTR class_name, LPCSTR title) {
    HWND found = nullptr;
    for (const Entry& e : table().entries) {
        if (matches(class_name, e.window.class_name) && matches(title, e.window.title)) {
            found = reinterpret_cast<HWND>(e.handle);
            break;
        }
    }
    table().searches.add({.caller = platform::caller_file(__builtin_return_address(0)),
                          .class_name = quoted_or_null(class_name),
                          .title = quoted_or_null(title),
                          .found = platform::window_name(found)});
    return found;
}

namespace platform {

void set_windows(const std::vector<Window>& windows) {
    Table& t = table();
    t.entries.clear();
    t.searches.clear();
    for (const Window& w : windows) {
        t.entries.push_back({w, t.next_handle});
        t.next_handle += 4;
    }
}

std::string window_name(HWND window) {
    if (window == nullptr) return "null";
    if (const Entry* e = entry_of(window)) return '"' + e->window.title + '"';
    char text[32];
    std::snprintf(text, sizeof text, "unknown 0x%zX", reinterpret_cast<std::uintptr_t>(window));
    return text;
}

bool window_exists(HWND window) { return window != nullptr && entry_of(window) != nullptr; }

std::vector<WindowSearch> take_window_searches() { return table().searches.take(); }

}  // namespace platform
