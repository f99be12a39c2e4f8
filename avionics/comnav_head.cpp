// The element tree both COM/NAV heads share. The background shows the NAV
// ident knob turned the other way from the ident knob picture, which the
// update routine shows while the receiver's ident audio is off.
#include "avionics/comnav_head.h"

namespace {

ELEMENT_HEADER* comnav_elements[] = {
    &com_active_window.header,   &com_standby_window.header, &nav_active_window.header,
    &nav_standby_window.header,  &ident_knob_picture.header, &course_marker.header,
    nullptr,
};

constinit ELEMENT_STATIC_IMAGE background = radio_background(comnav_elements);

}  // namespace

constinit ELEMENT_STATIC_IMAGE ident_knob_picture = overlay_picture(0x3000, {.x = 297, .y = 106});
constinit ELEMENT_STATIC_IMAGE course_marker = overlay_picture(0x2000, {.x = 351, .y = 26});

ELEMENT_HEADER* comnav_root[] = {&background.header, nullptr};
