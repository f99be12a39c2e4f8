// The element tree both COM/NAV heads share. The background shows the NAV
// ident knob turned the other way from the ident knob picture, which the
// update routine shows while the receiver's ident audio is off.
#include "avionics/comnav_head.h"

namespace {

constexpr FLAGS32 overlay_flags = 0x4003;

ELEMENT_HEADER* comnav_elements[] = {
    &com_active_window.header,   &com_standby_window.header, &nav_active_window.header,
    &nav_standby_window.header,  &ident_knob_picture.header, &course_marker.header,
    nullptr,
};

constinit ELEMENT_STATIC_IMAGE background = frame::static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, 0x4001, comnav_elements);

}  // namespace

FAILURE_RECORD comnav_window_failures[] = {
    {.failure_key = 1, .failure_action = 3, .reserved = 0},
    {.failure_key = 9, .failure_action = 0, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

constinit ELEMENT_STATIC_IMAGE ident_knob_picture = frame::static_image(0x3000, {.x = 297, .y = 106}, overlay_flags, nullptr);
constinit ELEMENT_STATIC_IMAGE course_marker = frame::static_image(0x2000, {.x = 351, .y = 26}, overlay_flags, nullptr);

ELEMENT_HEADER* comnav_root[] = {&background.header, nullptr};

HIGHLIGHT_RECORD com_active_highlights[] = {
    {.id = 4, .first_char = 0, .last_char = 2},
    {.id = 5, .first_char = 4, .last_char = 5},
    {.id = 0, .first_char = 0, .last_char = 0},
};
