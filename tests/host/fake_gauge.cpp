// A fake gauge with every element kind and a nested mouse list, for testing
// the stand-in host. Its callbacks report themselves through the host: each
// looks up a marker token of its own (201, 203, 204, 205, 209), so the
// host's lookup_var log shows the order in which they ran; the mouse
// callbacks send the click point and flags as key events.
//
// Element tree, pre-order (background 64 x 48, grey):
//   0 background 0x1000
//   1 needle 0x2000 (20 x 5, pivot 0,2) on 32,24 with a table: tok_eng1_rpm,
//     rows (52,24) = 0 (east), (32,44) = 100 (south), (12,24) = 200 (west)
//   2 needle 0x2000 on 32,24 without a table: tok_bank, no callback,
//     reference 32,4 (north), at most 10 degrees per update
//   3 string at 20,2 (40 x 12): com frequency (integer-coded) with a
//     callback, then token 0 with a callback, then the tick counter without
//     one; text "%d" of variable 0 in 4 characters; highlight 4 = chars 0-1
//   4 overlay 0x2003 (red) at 2,36, declared hidden
//   5   icon 0x3000 (yellow, cyan, magenta) at 12,36, tok_gear_handle
//   6 slider 0x4000 (green, black border) at 40,30: x tok_eng1_throttle
//     x 0.001, y none
//   7 moving image 0x5000 (10 x 30: red, green, blue bands) at 2,2:
//     y tok_flaps, bounds 20 (first) .. 0
//   8 sprite 0x6000 (blue, black border) centred on 56,40: y tok_pitch x 2,
//     rotation tok_bank x -1
//   9 string at 0,26: tok_nav1_to_from read whole, no string callback
#include <cstdio>

#include "frame/events.h"
#include "frame/gauge_library.h"
#include "frame/tokens.h"

namespace {

MODULE_VAR markers[10] = {{.id = 200}, {.id = 201}, {.id = 202}, {.id = 203}, {.id = 204},
                          {.id = 205}, {.id = 206}, {.id = 207}, {.id = 208}, {.id = 209}};
MODULE_VAR registered_scaler = {.id = tok_eng1_rpm_scaler};

void mark(int place) { frame::lookup_var(markers[place]); }

FLOAT64 GAUGE_API table_needle_cb(MODULE_VAR* var) {
    mark(1);
    return var->var_value.n;
}

FLOAT64 GAUGE_API com_text_var_cb(MODULE_VAR* var) {
    mark(3);
    return var->var_value.d;
}

// Token 0: the host still calls it, with a zero value.
FLOAT64 GAUGE_API no_token_cb(MODULE_VAR* var) {
    mark(4);
    return var->var_value.n + 7.0;
}

FLOAT64 GAUGE_API whole_value_cb(MODULE_VAR* var) {
    mark(9);
    return var->var_value.n;
}

FLOAT64 GAUGE_API format_com(FLOAT64 value);

HIGHLIGHT_RECORD com_highlights[] = {{.id = 4, .first_char = 0, .last_char = 1}, {.id = 0}};

ELEMENT_STRING string_a = {
    .header = {.element_type = ELEMENT_TYPE_STRING, .resource_id = -1, .position = {20, 2},
               .gauge_header = &gauge_header, .image_flags = 0x7},
    .vars = {{.id = tok_com_freq}, {.id = tok_none}, {.id = tok_tick_counter}},
    .var_cbs = {com_text_var_cb, no_token_cb, nullptr},
    .string_cb = format_com,
    .box_w = 40,
    .box_h = 12,
    .fg_color = 0x0000FF,
    .bg_color = 0x080808,
    .highlight_color = 0x00FFFF,
    .font_face = "Quartz",
    .font_weight = FONT_WEIGHT_NORMAL,
    .font_charset = FONT_CHARSET_DEFAULT,
    .draw_text_flags = DT_CENTER_VCENTER_SINGLELINE,
    .max_chars = 4,
    .highlight_list = com_highlights,
};

ELEMENT_STRING string_b = {
    .header = {.element_type = ELEMENT_TYPE_STRING, .resource_id = -1, .position = {0, 26},
               .gauge_header = &gauge_header, .image_flags = 0x7},
    .vars = {{.id = tok_nav1_to_from}, {.id = tok_none}, {.id = tok_none}},
    .var_cbs = {whole_value_cb, nullptr, nullptr},
    .box_w = 16,
    .box_h = 10,
    .fg_color = 0xFFFFFF,
    .bg_color = 0x000000,
    .font_face = "Courier New",
    .font_weight = FONT_WEIGHT_NORMAL,
    .font_charset = FONT_CHARSET_DEFAULT,
    .draw_text_flags = DT_CENTER_VCENTER_SINGLELINE,
    .max_chars = 2,
};

FLOAT64 GAUGE_API format_com(FLOAT64 value) {
    mark(5);
    char text[32];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    frame::write_text(string_a, text);
    return value;
}

std::int32_t GAUGE_API nested_click(PIXPOINT* point, FLAGS32 flags) {
    frame::trigger_key_event(evt_com_set, static_cast<std::uint32_t>(point->x * 1000 + point->y));
    frame::trigger_key_event(evt_nav1_set, flags);
    return 1;
}

std::int32_t GAUGE_API right_strip_click(PIXPOINT* point, FLAGS32 flags) {
    frame::trigger_key_event(evt_nav2_set, static_cast<std::uint32_t>(point->x * 1000 + point->y));
    frame::trigger_key_event(evt_adf_set, flags);
    return 0;
}

// A lever: the point's x and y (as 32-bit patterns) and the flags.
std::int32_t GAUGE_API lever_drag(PIXPOINT* point, FLAGS32 flags) {
    frame::trigger_key_event(evt_adf_set, static_cast<std::uint32_t>(point->x));
    frame::trigger_key_event(evt_transponder_set, static_cast<std::uint32_t>(point->y));
    frame::trigger_key_event(evt_nav2_set, flags);
    return 0;
}

NONLINEARITY table_rows[] = {
    {.point = {52, 24}, .value = 0},
    {.point = {32, 44}, .value = 100},
    {.point = {12, 24}, .value = 200},
};

FAILURE_RECORD needle_failures[] = {{.failure_key = 2, .failure_action = 2}, {.failure_key = 0}};

ELEMENT_NEEDLE table_needle = {
    .header = {.element_type = ELEMENT_TYPE_NEEDLE, .resource_id = 0x2000, .position = {32, 24}, .ofs = {0, 2},
               .gauge_header = &gauge_header, .failure_systems = needle_failures, .image_flags = 0x4003},
    .var = {.id = tok_eng1_rpm},
    .var_cb = table_needle_cb,
    .reference = {52, 24},
    .nonlinearity = table_rows,
    .nonlinearity_rows = 3,
};

ELEMENT_NEEDLE plain_needle = {
    .header = {.element_type = ELEMENT_TYPE_NEEDLE, .resource_id = 0x2000, .position = {32, 24}, .ofs = {0, 2},
               .gauge_header = &gauge_header, .image_flags = IMAGE_USE_TRANSPARENCY},
    .var = {.id = tok_bank},
    .reference = {32, 4},
    .max_degrees_per_tick = 10,
};

ELEMENT_ICON gear_icon = {
    .header = {.element_type = ELEMENT_TYPE_ICON, .resource_id = 0x3000, .position = {12, 36},
               .gauge_header = &gauge_header},
    .var = {.id = tok_gear_handle},
    .num_icons = 3,
};
ELEMENT_HEADER* overlay_next[] = {&gear_icon.header, nullptr};

ELEMENT_STATIC_IMAGE overlay = {
    .header = {.element_type = ELEMENT_TYPE_STATIC_IMAGE, .resource_id = 0x2003, .position = {2, 36},
               .gauge_header = &gauge_header, .next_element = overlay_next, .image_flags = 0x40000007},
};

ELEMENT_SLIDER throttle_slider = {
    .header = {.element_type = ELEMENT_TYPE_SLIDER, .resource_id = 0x4000, .position = {40, 30},
               .gauge_header = &gauge_header, .image_flags = 0x3},
    .x_var = {.id = tok_eng1_throttle},
    .x_scale = 0.001,
    .y_var = {.id = tok_none},
    .y_scale = 1.0,
};

ELEMENT_MOVING_IMAGE strip = {
    .header = {.element_type = ELEMENT_TYPE_MOVING_IMAGE, .resource_id = 0x5000, .position = {2, 2},
               .gauge_header = &gauge_header},
    .x_var = {.id = tok_none},
    .x_bounds = {0.0, 0.0},
    .y_var = {.id = tok_flaps},
    .y_bounds = {20.0, 0.0},
};

ELEMENT_SPRITE horizon = {
    .header = {.element_type = ELEMENT_TYPE_SPRITE, .resource_id = 0x6000, .position = {0, 0}, .ofs = {56, 40},
               .gauge_header = &gauge_header, .image_flags = 0x4003},
    .x_var = {.id = tok_none},
    .x_scale = 0.0,
    .y_var = {.id = tok_pitch},
    .y_scale = 2.0,
    .rot_var = {.id = tok_bank},
    .rot_scale = -1.0,
    .texture_scale_x = 1.0f,
    .texture_scale_y = 1.0f,
    .reference = {56, 30},
};

ELEMENT_HEADER* root_next[] = {&table_needle.header, &plain_needle.header, &string_a.header, &overlay.header,
                               &throttle_slider.header, &strip.header, &horizon.header, &string_b.header, nullptr};

ELEMENT_STATIC_IMAGE background = {
    .header = {.element_type = ELEMENT_TYPE_STATIC_IMAGE, .resource_id = 0x1000, .gauge_header = &gauge_header,
               .next_element = root_next, .image_flags = IMAGE_HOST_4000},
};
ELEMENT_HEADER* root_list[] = {&background.header, nullptr};

void GAUGE_API fake_initialize() {
    frame::register_vars({&registered_scaler});
    frame::standard_initialize();
}

}  // namespace


// The mouse list: a child sending an event, a nested parent whose first child
// calls back (and whose second lies outside it, so it is never hit), a child
// overlapping the nested one, a strip answering only the right button, and a
// lever answering the press and the drag.
MOUSERECT gauge_mouse_list[] = {
    {.rect_type = MOUSE_RECT_PARENT, .cursor = CURSOR_NONE, .help_id = 0xA001},
    {.rect_type = MOUSE_RECT_CHILD, .x = 0, .y = 0, .w = 10, .h = 10, .cursor = CURSOR_HAND,
     .mouse_flags = MOUSE_LEFTSINGLE, .event_id = evt_gear_toggle},
    {.rect_type = MOUSE_RECT_PARENT, .x = 20, .y = 0, .w = 40, .h = 20, .cursor = CURSOR_NONE, .help_id = 0xA002},
    {.rect_type = MOUSE_RECT_CHILD, .x = 20, .y = 0, .w = 10, .h = 10, .cursor = CURSOR_UPARROW,
     .mouse_flags = MOUSE_LEFTSINGLE | MOUSE_RIGHTSINGLE, .mouse_function = nested_click},
    {.rect_type = MOUSE_RECT_CHILD, .x = 50, .y = 30, .w = 10, .h = 10, .cursor = CURSOR_HAND,
     .mouse_flags = MOUSE_LEFTSINGLE, .event_id = evt_strobe_lights_toggle},
    {.rect_type = MOUSE_RECT_END_PARENT, .cursor = CURSOR_NONE},
    {.rect_type = MOUSE_RECT_CHILD, .x = 20, .y = 0, .w = 20, .h = 20, .cursor = CURSOR_HAND,
     .mouse_flags = MOUSE_LEFTSINGLE, .event_id = evt_pitot_heat_toggle},
    {.rect_type = MOUSE_RECT_CHILD, .x = 0, .y = 40, .w = 64, .h = 8, .cursor = CURSOR_DOWNARROW,
     .mouse_flags = MOUSE_RIGHTSINGLE, .mouse_function = right_strip_click},
    {.rect_type = MOUSE_RECT_CHILD, .x = 40, .y = 16, .w = 20, .h = 12, .cursor = CURSOR_HAND,
     .mouse_flags = MOUSE_LEFTSINGLE | MOUSE_LEFTDRAG, .mouse_function = lever_drag},
    {.rect_type = MOUSE_RECT_END_PARENT, .cursor = CURSOR_NONE},
    {.rect_type = MOUSE_RECT_EOL, .cursor = CURSOR_NONE},
};

GAUGEHDR gauge_header = {
    .gauge_header_version = gauge_header_version_610,
    .gauge_name = "fake.all_kinds",
    .elements_list = root_list,
    .query_routine = frame::standard_query,
    .install_routine = frame::standard_install,
    .initialize_routine = fake_initialize,
    .update_routine = frame::standard_update,
    .generate_routine = frame::standard_generate,
    .draw_routine = frame::standard_draw,
    .kill_routine = frame::standard_kill,
    .size_x_mm = 64,
};
