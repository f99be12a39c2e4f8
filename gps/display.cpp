// The display's element tree and its string callbacks.
#include "gps/display.h"

#include "frame/gauge_library.h"
#include "frame/tokens.h"
#include "gps/plan_store.h"

namespace {

constexpr std::uint32_t bright_green = 0x00FF00;
constexpr std::uint32_t dim_green = 0x008000;
constexpr FLAGS32 line_flags = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT;

FAILURE_RECORD line_failures[] = {
    {.failure_key = 1, .failure_action = 3, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

FLOAT64 GAUGE_API format_gps_line1(FLOAT64 value);
FLOAT64 GAUGE_API format_gps_line2(FLOAT64 value);
FLOAT64 GAUGE_API format_gps_line3(FLOAT64 value);

// A line of dim green Quartz characters on near black, centred in its box.
constexpr ELEMENT_STRING display_line(PIXPOINT position, StringCallback callback) {
    return {
        .header = {.element_type = ELEMENT_TYPE_STRING,
                   .resource_id = -1,
                   .position = position,
                   .host_previous_position = {.x = 0, .y = 0},
                   .ofs = {.x = 0, .y = 0},
                   .gauge_header = &gauge_header,
                   .host_previous_element = nullptr,
                   .next_element = nullptr,
                   .failure_systems = line_failures,
                   .image_flags = line_flags,
                   .aircraft_special_instrumentation = 0,
                   .reserved = 0},
        .vars = {token_var(tok_tick_counter), token_var(tok_none), token_var(tok_none)},
        .host_36_41 = {},
        .var_cbs = {nullptr, nullptr, nullptr},
        .string_cb = callback,
        .text_buffer = nullptr,
        .host_47 = 0,
        .box_w = 297,
        .box_h = 28,
        .host_50_51 = {},
        .fg_color = dim_green,
        .bg_color = 0x080808,
        .highlight_color = 0x00FFFF,
        .host_55_61 = {},
        .font_face = "Quartz",
        .font_weight = FONT_WEIGHT_NORMAL,
        .font_charset = FONT_CHARSET_DEFAULT,
        .draw_text_flags = DT_CENTER_VCENTER_SINGLELINE,
        .max_chars = 17,
        .host_74 = 0,
        .highlight_list = nullptr,
        .host_76_77 = {},
    };
}

constinit ELEMENT_STRING line1 = display_line({.x = 98, .y = 18}, format_gps_line1);
constinit ELEMENT_STRING line2 = display_line({.x = 98, .y = 56}, format_gps_line2);
constinit ELEMENT_STRING line3 = display_line({.x = 98, .y = 95}, format_gps_line3);
ELEMENT_STRING* const lines[display_line_count] = {&line1, &line2, &line3};

ELEMENT_HEADER* bezel_elements[] = {&line1.header, &line2.header, &line3.header, &cpl_face.header, nullptr};

constinit ELEMENT_STATIC_IMAGE bezel = frame::static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, 0x4001, bezel_elements);

FLOAT64 copy_line(int k, FLOAT64 value) {
    frame::write_text(*lines[k], display_lines[k]);
    return value;
}

FLOAT64 GAUGE_API format_gps_line1(FLOAT64 value) { return copy_line(0, value); }
FLOAT64 GAUGE_API format_gps_line2(FLOAT64 value) { return copy_line(1, value); }
FLOAT64 GAUGE_API format_gps_line3(FLOAT64 value) { return copy_line(2, value); }

}  // namespace

// Lit while coupled; the update routine shows and hides it.
constinit ELEMENT_STATIC_IMAGE cpl_face =
    frame::static_image(0x3000, {.x = 358, .y = 137}, line_flags | IMAGE_HIDDEN, nullptr);

ELEMENT_HEADER* gps_elements_list[] = {&bezel.header, nullptr};

char display_lines[display_line_count][display_line_size] = {};

// The pages come with the controls; until then the lines stay empty.
void gps_build_display() {}

void show_brightness() {
    for (ELEMENT_STRING* line : lines) line->fg_color = brightness == 1 ? bright_green : dim_green;
}
