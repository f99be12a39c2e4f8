// The installed gauge's records as plain JSON, for comparing the native
// build's records with those read from the Windows-built library.
//
// {
//   "file": "QZV_Varnel.rpm.1.gau",        library file name
//   "gauge_name": "QZV_Varnel.rpm.1",
//   "version": 610,                        gauge_header_version
//   "size_x_mm": 283,
//   "elements": [                          pre-order: an element, then its next list
//     {
//       "index": 0, "depth": 0, "next": [1, 2],   indexes of its next_element list
//       "type": "static_image",            static_image needle string slider icon moving_image sprite
//       "element_type": 0, "resource_id": 4096,
//       "position": [0, 0], "ofs": [0, 0], "image_flags": 16385,
//       "failures": [[2, 2]]               {key, action} pairs before the key-0 end;
//                                          null when failure_systems is NULL
//       ... kind fields:
//       needle:  "var": 1, "var_cb": true, "reference": [192, 75], "max_degrees_per_tick": 0,
//                "nonlinearity": [{"point": [192, 75], "value": 500}, ...] (null without a table)
//       string:  "vars": [23, 0, 0], "var_cbs": [true, false, false], "string_cb": true,
//                "box": [105, 32], "fg_color": 255, "bg_color": 526344, "highlight_color": 65535,
//                "font_face": "Quartz", "font_weight": 400, "font_charset": 1,
//                "draw_text_flags": 37, "max_chars": 6,
//                "highlights": [[4, 0, 2], ...] (id, first_char, last_char; null when NULL)
//       slider:  "x_var", "x_var_cb", "x_scale", "y_var", "y_var_cb", "y_scale"
//       icon:    "var", "var_cb", "num_icons"
//       moving_image: "x_var", "x_var_cb", "x_bounds": [first, second], "y_var", "y_var_cb", "y_bounds"
//       sprite:  "x_var", "x_var_cb", "x_scale", "y_var", "y_var_cb", "y_scale",
//                "rot_var", "rot_var_cb", "rot_scale", "texture_scale": [x, y], "reference": [x, y]
//     }, ...
//   ],
//   "mouse_list": [                        as installed, up to and including the end record
//     {"rect_type": 1, "type": "parent", "box": [0, 0, 0, 0], "cursor": -1, "help_id": 40992,
//      "mouse_flags": 0, "event_id": 0, "callback": false}, ...
//   ]                                      null when the gauge installed none
// }
//
// Numbers are decimal; colours are the COLORREF values (0x00BBGGRR) as
// numbers; doubles are written with 17 significant digits, so they read
// back bit for bit; callbacks appear only as true/false.
#pragma once

#include <string>

#include "host/host.h"

namespace host {

std::string dump_records_json(const Gauge& gauge);

}  // namespace host
