// The display's element tree and its string callbacks.
#include "gps/display.h"

#include "frame/element_builders.h"
#include "frame/gauge_library.h"
#include "frame/tokens.h"
#include "gps/plan_store.h"

namespace {

constexpr std::uint32_t bright_green = 0x00FF00;
constexpr std::uint32_t dim_green = 0x008000;
constexpr FLAGS32 cpl_face_flags = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT;

FAILURE_RECORD line_failures[] = {
    {.failure_key = 1, .failure_action = 3, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

FLOAT64 GAUGE_API format_gps_line1(FLOAT64 value);
FLOAT64 GAUGE_API format_gps_line2(FLOAT64 value);
FLOAT64 GAUGE_API format_gps_line3(FLOAT64 value);

// A line of 17 dim green Quartz characters; the tick counter refreshes it.
constexpr ELEMENT_STRING display_line(PIXPOINT position, StringCallback callback) {
    return frame::quartz_text({.position = position,
                               .token = tok_tick_counter,
                               .var_cb = nullptr,
                               .text_cb = callback,
                               .box_w = 297,
                               .box_h = 28,
                               .fg_color = dim_green,
                               .max_chars = 17,
                               .failures = line_failures,
                               .highlights = nullptr});
}

constinit ELEMENT_STRING line1 = display_line({.x = 98, .y = 18}, format_gps_line1);
constinit ELEMENT_STRING line2 = display_line({.x = 98, .y = 56}, format_gps_line2);
constinit ELEMENT_STRING line3 = display_line({.x = 98, .y = 95}, format_gps_line3);
ELEMENT_STRING* const lines[display_line_count] = {&line1, &line2, &line3};

ELEMENT_HEADER* bezel_elements[] = {&line1.header, &line2.header, &line3.header, &cpl_face.header, nullptr};

constinit ELEMENT_STATIC_IMAGE bezel = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, 0x4001, bezel_elements);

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
    static_image(0x3000, {.x = 358, .y = 137}, cpl_face_flags | IMAGE_HIDDEN, nullptr);

ELEMENT_HEADER* gps_elements_list[] = {&bezel.header, nullptr};

char display_lines[display_line_count][display_line_size] = {};

// The pages come with the controls; until then the lines stay empty.
void gps_build_display() {}

void show_brightness() {
    for (ELEMENT_STRING* line : lines) line->fg_color = brightness == 1 ? bright_green : dim_green;
}
