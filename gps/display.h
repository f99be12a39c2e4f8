// The GPS navigator's display: the bezel with its three 17-character text
// lines and the lit CPL face, the lines prepared for each update, and the
// text colour that follows the brightness.
#pragma once

#include "frame/gauge_records.h"

inline constexpr int display_line_count = 3;
inline constexpr int display_line_size = 32;

extern ELEMENT_HEADER* gps_elements_list[];
extern ELEMENT_STATIC_IMAGE cpl_face;
extern char display_lines[display_line_count][display_line_size];

// Lines 1-3 for this update.
void gps_build_display();
// The three lines' text colour for the current brightness.
void show_brightness();
