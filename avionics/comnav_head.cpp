// The pictures both COM/NAV heads lay over their windows.
#include "avionics/comnav_head.h"

constinit ELEMENT_STATIC_IMAGE ident_knob_picture = overlay_picture(0x3000, {.x = 297, .y = 106});
constinit ELEMENT_STATIC_IMAGE course_marker = overlay_picture(0x2000, {.x = 351, .y = 26});
