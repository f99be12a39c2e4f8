// A gauge with one element of every kind, built exactly like a deliverable,
// on which the .gau inspector's own tests run. Its values are arbitrary but
// distinct, so a field read from the wrong word shows.
#include "frame/gauge_library.h"
#include "frame/shared_callbacks.h"
#include "frame/tokens.h"
#include "switches/click_sound.h"
#include "switches/host_window.h"

namespace {

#if defined(PROBE_CONSTRUCTOR)
// Dynamic initialisation: a constructor the file's entry never runs.
volatile double probe_seed = 2.0;
// Because probe_seed is volatile, this product cannot be folded into a constant and needs code run
// at load; the value is 2.0 * 0.5 = 1.0, the same as in the other branch.
const double probe_offset = probe_seed * 0.5;
#else
// Equal to the dynamically initialised value, so the needle gives the same results in either
// build.
constexpr double probe_offset = 1.0;
#endif

// Declared ahead because the elements below name these callbacks before their bodies appear.
FLOAT64 GAUGE_API probe_text_cb(FLOAT64 value);
FLOAT64 GAUGE_API probe_needle_cb(MODULE_VAR* var);

// Elements, leaves first so each list can name them.
ELEMENT_STATIC_IMAGE overlay = {
    .header = {.element_type = ELEMENT_TYPE_STATIC_IMAGE, .resource_id = 0x6000, .position = {30, 4},
               .gauge_header = &gauge_header, .image_flags = IMAGE_USE_TRANSPARENCY},
};
// Element lists end with nullptr, and the overlay is reachable only through the needle's list.
ELEMENT_HEADER* needle_next[] = {&overlay.header, nullptr};

// nonlinearity_rows in the needle must stay equal to this array's three rows.
NONLINEARITY needle_rows[] = {
    {.point = {5, 40}, .value = -10.5},
    {.point = {32, 3}, .value = 0.25},
    {.point = {60, 40}, .value = 1234.0},
};
// The record whose failure_key is 0 ends the list.
FAILURE_RECORD needle_failures[] = {{.failure_key = 4, .failure_action = 2}, {.failure_key = 0}};

ELEMENT_NEEDLE needle = {
    .header = {.element_type = ELEMENT_TYPE_NEEDLE, .resource_id = 0x2000, .position = {32, 24}, .ofs = {3, 27},
               .gauge_header = &gauge_header, .next_element = needle_next, .failure_systems = needle_failures,
               .image_flags = 0x4001},
    .var = {.id = tok_adf_freq},
    .var_cb = probe_needle_cb,
    .reference = {32, 2},
    .nonlinearity = needle_rows,
    .nonlinearity_rows = 3,
    .max_degrees_per_tick = 6,
};

// The record whose id is 0 ends the list; id 7 covers characters 0 to 1.
HIGHLIGHT_RECORD text_highlights[] = {{.id = 7, .first_char = 0, .last_char = 1}, {.id = 0}};

// A max_chars of 5 fits exactly the five letters probe_text_cb writes; the vars list ends with
// tok_none.
ELEMENT_STRING text = {
    .header = {.element_type = ELEMENT_TYPE_STRING, .resource_id = -1, .position = {2, 36},
               .gauge_header = &gauge_header},
    .vars = {{.id = tok_com_freq}, {.id = tok_nav1_freq}, {.id = tok_none}},
    .string_cb = probe_text_cb,
    .box_w = 40,
    .box_h = 10,
    .fg_color = 0x0000FF00,
    .bg_color = 0x00102030,
    .highlight_color = 0x000000FF,
    .font_face = "Quartz",
    .font_weight = FONT_WEIGHT_NORMAL,
    .font_charset = FONT_CHARSET_DEFAULT,
    .draw_text_flags = DT_CENTER_VCENTER_SINGLELINE,
    .max_chars = 5,
    .highlight_list = text_highlights,
};

// Scales with different signs and magnitudes, so reading x's field in place of y's shows in the
// result.
ELEMENT_SLIDER slider = {
    .header = {.element_type = ELEMENT_TYPE_SLIDER, .resource_id = 0x2003, .position = {1, 2},
               .gauge_header = &gauge_header, .image_flags = IMAGE_USE_TRANSPARENCY},
    .x_var = {.id = tok_nav1_radial},
    .x_scale = 0.125,
    .y_var = {.id = tok_nav2_radial},
    .y_scale = -2.5,
};

ELEMENT_ICON lamp = {
    .header = {.element_type = ELEMENT_TYPE_ICON, .resource_id = 0x3000, .position = {50, 2},
               .gauge_header = &gauge_header, .image_flags = 0x40000007},
    .var = {.id = tok_pitot_heat},
    .num_icons = 2,
};

ELEMENT_MOVING_IMAGE card = {
    .header = {.element_type = ELEMENT_TYPE_MOVING_IMAGE, .resource_id = 0x4000, .position = {10, 10},
               .gauge_header = &gauge_header, .image_flags = IMAGE_USE_TRANSPARENCY},
    .x_var = {.id = tok_adf_signal},
    .x_bounds = {-1.5, 1.5},
    .y_var = {.id = tok_none},
    .y_bounds = {0.0, 360.0},
};

// The texture scales are floats, while the other scales are doubles.
ELEMENT_SPRITE ball = {
    .header = {.element_type = ELEMENT_TYPE_SPRITE, .resource_id = 0x5000, .position = {20, 20}, .ofs = {32, 24},
               .gauge_header = &gauge_header, .image_flags = 0x4003},
    .x_var = {.id = tok_landing_lights},
    .x_scale = 1.75,
    .y_var = {.id = tok_strobe_lights},
    .y_scale = 0.5,
    .rot_var = {.id = tok_panel_lights},
    .rot_scale = -0.0174533,
    .texture_scale_x = 1.0f,
    .texture_scale_y = 0.75f,
    .reference = {31, 23},
};

// Every other element hangs under the background in this order; the overlay is reached only
// through the needle.
ELEMENT_HEADER* background_next[] = {&needle.header, &text.header, &slider.header, &lamp.header,
                                     &card.header,   &ball.header, nullptr};

ELEMENT_STATIC_IMAGE background = {
    .header = {.element_type = ELEMENT_TYPE_STATIC_IMAGE, .resource_id = BITMAP_BACKGROUND,
               .gauge_header = &gauge_header, .next_element = background_next},
};
// The gauge's top-level list holds only the background.
ELEMENT_HEADER* elements[] = {&background.header, nullptr};

// Writes the same text whatever value arrives, and passes that value back unchanged.
FLOAT64 GAUGE_API probe_text_cb(FLOAT64 value) {
    frame::write_text(text, "PROBE");
    return value;
}

// Arithmetic that a later target compiles to instructions the Pentium
// lacks: SSE2 for the doubles, cmov or fcomi for the choices.
FLOAT64 GAUGE_API probe_needle_cb(MODULE_VAR* var) {
    // Scales, offsets and clamps to 0..300: an input of 100 gives 75 + 1 = 76, 500 gives 376,
    // clamped to 300, and -10 gives -6.5, clamped to 0.
    const double scaled = var->var_value.n * 0.75 + probe_offset;
    return scaled < 0.0 ? 0.0 : (scaled > 300.0 ? 300.0 : scaled);
}

// The click sound opened as the switch gauges open it, so the probe imports
// what they import.
void GAUGE_API probe_initialize() {
    // The sound is started from the window that find_host_window picks out of two_host_windows;
    // the standard initialisation follows.
    click_sound_startup(find_host_window(two_host_windows));
    frame::standard_initialize();
}

}  // namespace

// One parent rectangle opened and closed with no children inside it, then the EOL entry that ends
// the list.
MOUSERECT gauge_mouse_list[] = {
    {.rect_type = MOUSE_RECT_PARENT, .cursor = CURSOR_NONE},
    {.rect_type = MOUSE_RECT_END_PARENT, .cursor = CURSOR_NONE},
    {.rect_type = MOUSE_RECT_EOL, .cursor = CURSOR_NONE},
};

// All routines except initialise and kill are the frame's standard ones; the kill routine is the
// sound's, matching the sound startup in probe_initialize.
GAUGEHDR gauge_header = {
    .gauge_header_version = gauge_header_version_610,
    .gauge_name = "inspector.probe!",
    .elements_list = elements,
    .query_routine = frame::standard_query,
    .install_routine = frame::standard_install,
    .initialize_routine = probe_initialize,
    .update_routine = frame::standard_update,
    .generate_routine = frame::standard_generate,
    .draw_routine = frame::standard_draw,
    .kill_routine = sound_gauge_kill,
    .size_x_mm = 64,
};
