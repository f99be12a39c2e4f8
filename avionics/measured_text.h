// How the avionics windows show a measured quantity (a DME distance or
// speed, an autopilot reference) whose text is longer than the window: never
// cut to its leading digits, which would read as a smaller number, but shown
// as the window's dashes.
#pragma once

#include "frame/gauge_library.h"

namespace avionics {

// A formatted length (a formatter's result, negative on an error) fits the
// window when it is within its max_chars.
inline bool fits(const ELEMENT_STRING& window, int length) { return length >= 0 && length <= window.max_chars; }

// The text when it fits the window, else the dashes.
inline void write_measured(const ELEMENT_STRING& window, const char* text, int length, const char* dashes) {
    frame::write_text(window, fits(window, length) ? text : dashes);
}

}  // namespace avionics
