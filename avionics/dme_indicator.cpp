// QZV_Varnel.Dme: distance and ground speed of the host's first or second
// DME, chosen by a two-position selector switch.
//
// Reads: tok_dme1_distance 31, tok_dme2_distance 35 (nautical miles),
// tok_dme1_speed 32, tok_dme2_speed 36 (knots). Sends nothing.
//
// The texts are formatted by the bounded snprintf into scratch and chosen by
// their formatted length, so a value too large for the window never reaches
// the host's buffer and never reads as a smaller number.
#include <cmath>
#include <cstdint>

#include "avionics/measured_text.h"
#include "frame/element_builders.h"
#include "frame/format.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/numbers.h"
#include "frame/shared_callbacks.h"
#include "frame/tokens.h"

namespace {

// 0 shows DME1, 1 DME2; 0 at load.
std::int32_t DmeSelector = 0;

// Room for any text a window takes and a few characters more; snprintf
// reports the full length of a longer one.
constexpr std::size_t scratch_size = 16;

// One decimal when that fits; else whole miles when they fit; else dashes.
// An infinity is no distance: the two C runtimes print it differently.
void write_distance(const ELEMENT_STRING& window, FLOAT64 x) {
    if (!(x > 0.0) || std::isinf(x)) {
        frame::write_text(window, "----");
        return;
    }
    char text[scratch_size];
    if (avionics::fits(window, frame::format(text, sizeof text, "%03.1f", x))) {
        frame::write_text(window, text);
        return;
    }
    avionics::write_measured(window, text, frame::format(text, sizeof text, "%.0f", x), "----");
}

// Three digits and a space; from 1000 kt the space gives way to a fourth
// digit, and from 10000 kt (an infinity too) the window shows dashes.
void write_speed(const ELEMENT_STRING& window, FLOAT64 x) {
    if (!(x > 0.0)) {
        frame::write_text(window, "--- ");
        return;
    }
    char text[scratch_size];
    const int digits = frame::format(text, sizeof text, "%03d ", truncate_to_int32(x)) - 1;
    avionics::write_measured(window, text, digits, "--- ");
}

template <const ELEMENT_STRING& Window>
FLOAT64 GAUGE_API format_dme_distance(FLOAT64 x) {
    write_distance(Window, x);
    return x;
}

template <const ELEMENT_STRING& Window>
FLOAT64 GAUGE_API format_dme_speed(FLOAT64 x) {
    write_speed(Window, x);
    return x;
}

FAILURE_RECORD window_failures[] = {
    {.failure_key = 1, .failure_action = 3, .reserved = 0},
    {.failure_key = 13, .failure_action = 0, .reserved = 0},
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

constexpr PIXPOINT distance_at{.x = 41, .y = 19};
constexpr PIXPOINT speed_at{.x = 165, .y = 19};
constexpr PIXPOINT selector_at{.x = 300, .y = 50};
constexpr FLAGS32 selector_flags = IMAGE_HOST_4000 | IMAGE_USE_ERASE;

constexpr frame::QuartzStyle dme_window{.box_w = 70, .box_h = 32, .fg_color = 0x0000FF, .max_chars = 4};

// A window showing its host value.
constexpr frame::QuartzText dme_value(PIXPOINT position, GAUGE_TOKEN token, StringCallback text_cb,
                                      ELEMENT_HEADER** next) {
    return {.position = position,
            .token = token,
            .var_cb = host_entry<var_value_cb>,
            .text_cb = text_cb,
            .failures = window_failures,
            .next = next};
}

// One chain, each element's list holding only the next, drawn from the
// selector pictures to the DME1 distance.
extern ELEMENT_STATIC_IMAGE selector_dme2;
extern ELEMENT_STRING dme2_speed;
extern ELEMENT_STRING dme2_distance;
extern ELEMENT_STRING dme1_speed;
extern ELEMENT_STRING dme1_distance;

ELEMENT_HEADER* after_selector_dme1[] = {&selector_dme2.header, nullptr};
ELEMENT_HEADER* after_selector_dme2[] = {&dme2_speed.header, nullptr};
ELEMENT_HEADER* after_dme2_speed[] = {&dme2_distance.header, nullptr};
ELEMENT_HEADER* after_dme2_distance[] = {&dme1_speed.header, nullptr};
ELEMENT_HEADER* after_dme1_speed[] = {&dme1_distance.header, nullptr};

constinit ELEMENT_STATIC_IMAGE selector_dme1 = static_image(0x2000, selector_at, selector_flags, after_selector_dme1);
constinit ELEMENT_STATIC_IMAGE selector_dme2 = static_image(0x2003, selector_at, selector_flags, after_selector_dme2);
constinit ELEMENT_STRING dme2_speed = frame::quartz_text(
    dme_window, dme_value(speed_at, tok_dme2_speed, host_entry<format_dme_speed<dme2_speed>>, after_dme2_speed));
constinit ELEMENT_STRING dme2_distance = frame::quartz_text(
    dme_window,
    dme_value(distance_at, tok_dme2_distance, host_entry<format_dme_distance<dme2_distance>>, after_dme2_distance));
constinit ELEMENT_STRING dme1_speed = frame::quartz_text(
    dme_window, dme_value(speed_at, tok_dme1_speed, host_entry<format_dme_speed<dme1_speed>>, after_dme1_speed));
constinit ELEMENT_STRING dme1_distance = frame::quartz_text(
    dme_window, dme_value(distance_at, tok_dme1_distance, host_entry<format_dme_distance<dme1_distance>>, nullptr));

ELEMENT_HEADER* background_next[] = {&selector_dme1.header, nullptr};
constinit ELEMENT_STATIC_IMAGE background = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, background_flags, background_next);
ELEMENT_HEADER* dme_root[] = {&background.header, nullptr};

// The chosen receiver's picture and pair show; the other's hide.
void GAUGE_API dme_update() {
    const bool dme1 = DmeSelector == 0;
    for (ELEMENT_HEADER* element : {&selector_dme1.header, &dme1_speed.header, &dme1_distance.header})
        frame::show_element(*element, dme1);
    for (ELEMENT_HEADER* element : {&selector_dme2.header, &dme2_speed.header, &dme2_distance.header})
        frame::show_element(*element, !dme1);
    frame::standard_update();
}

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0xA704),
    click_area({300, 60, 61, 40}, CURSOR_HAND, 0xA704, left_click_repeat, host_entry<toggle_flag_click<DmeSelector>>),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("QZV_Varnel.Dme", dme_root, 495, {.update = host_entry<dme_update>});
