// The GDI call log's line: each kind of argument in its one form.
#include "platform/gdi_call.h"

#include <cstdio>

#include "platform/log_text.h"

namespace platform::gdi {

void Call::fault(HGDIOBJ handle, const std::string& what) const {
    record_fault(std::string(name_) + " " + objects().describe(handle) + ": " + what);
}

void Call::put(int value) { put(std::to_string(value)); }

void Call::put(unsigned value) { put(std::to_string(value)); }

void Call::put(const char* word) { text_.append(" ").append(word); }

void Call::put(const std::string& word) { text_.append(" ").append(word); }

void Call::put(const void* handle) { put(objects().describe(const_cast<void*>(handle))); }

void Call::put(Colour colour) {
    char text[16];
    std::snprintf(text, sizeof text, " 0x%06X", colour.value);
    text_ += text;
}

// Quotes and backslashes escaped too, so the text's end is never in doubt.
void Call::put(Quoted quoted) {
    if (quoted.text == nullptr) {
        text_ += " null";
        return;
    }
    text_ += " \"" + escaped(std::string_view(quoted.text, quoted.count), "\"\\") + "\"";
}

void Call::put(Points points) {
    text_ += " ";
    if (points.points == nullptr) {
        text_ += "null";
        return;
    }
    for (int i = 0; i < points.count; ++i)
        text_ += (i ? ",(" : "(") + std::to_string(points.points[i].x) + "," + std::to_string(points.points[i].y) + ")";
}

}  // namespace platform::gdi
