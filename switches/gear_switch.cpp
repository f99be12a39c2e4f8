// qzv_Varnel.gear: the landing gear handle (up or down picture) and three
// green leg lamps, 400 x 256. The handle's click area carries the host's
// gear event itself, so the gauge has no mouse callback.
//
// Reads, as FLOAT64: tok_gear_handle 331 (down from 100.0), tok_gear_nose
// 332, tok_gear_left 333, tok_gear_right 334 (each leg's lamp has its own
// threshold).
// Sends: evt_gear_toggle from the handle's area, through the host.
#include "frame/element_builders.h"
#include "frame/events.h"
#include "frame/gauge_library.h"
#include "frame/mouse_areas.h"
#include "frame/tokens.h"

namespace {

MODULE_VAR gear_handle = {.id = tok_gear_handle};
MODULE_VAR gear_nose = {.id = tok_gear_nose};
MODULE_VAR gear_left = {.id = tok_gear_left};
MODULE_VAR gear_right = {.id = tok_gear_right};

constexpr FLAGS32 lamp_flags = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE | IMAGE_USE_BRIGHT;
constexpr FLAGS32 handle_flags = IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE;

// The lamp bitmaps run backwards from the left.
ELEMENT_STATIC_IMAGE left_lamp = static_image(0x200C, {.x = 13, .y = 32}, lamp_flags, nullptr);
ELEMENT_STATIC_IMAGE nose_lamp = static_image(0x2009, {.x = 72, .y = 32}, lamp_flags, nullptr);
ELEMENT_STATIC_IMAGE right_lamp = static_image(0x2006, {.x = 131, .y = 32}, lamp_flags, nullptr);
ELEMENT_STATIC_IMAGE handle_up = static_image(0x2000, {.x = 265, .y = 115}, handle_flags, nullptr);
ELEMENT_STATIC_IMAGE handle_down = static_image(0x2003, {.x = 260, .y = 144}, handle_flags, nullptr);

// Every picture is in the root's own next list.
ELEMENT_HEADER* gear_pictures[] = {
    &left_lamp.header, &nose_lamp.header, &right_lamp.header, &handle_up.header, &handle_down.header, nullptr,
};
ELEMENT_STATIC_IMAGE background = static_image(BITMAP_BACKGROUND, {.x = 0, .y = 0}, IMAGE_USE_TRANSPARENCY, gear_pictures);
ELEMENT_HEADER* root_list[] = {&background.header, nullptr};

// A leg counts as down and locked well past half travel; each leg has its
// own threshold, all strict.
constexpr FLOAT64 left_locked = 15000.0;
constexpr FLOAT64 nose_locked = 14000.0;
constexpr FLOAT64 right_locked = 16000.0;
constexpr FLOAT64 handle_down_from = 100.0;

void GAUGE_API gear_switch_initialize() {
    frame::register_vars({&gear_handle, &gear_nose, &gear_left, &gear_right});
    frame::standard_initialize();
}

void GAUGE_API gear_switch_update() {
    const bool down = frame::looked_up_value(gear_handle) >= handle_down_from;
    frame::show_element(handle_up.header, !down);
    frame::show_element(handle_down.header, down);
    const FLOAT64 nose = frame::looked_up_value(gear_nose);
    const FLOAT64 left = frame::looked_up_value(gear_left);
    const FLOAT64 right = frame::looked_up_value(gear_right);
    frame::show_element(left_lamp.header, left > left_locked);
    frame::show_element(right_lamp.header, right > right_locked);
    frame::show_element(nose_lamp.header, nose > nose_locked);
    frame::standard_update();
}

}  // namespace

MOUSERECT gauge_mouse_list[] = {
    top_parent(0xA014),
    event_area({234, 65, 165, 190}, CURSOR_HAND, 0xA014, MOUSE_LEFTSINGLE | MOUSE_RIGHTSINGLE, evt_gear_toggle),
    end_parent,
    end_of_list,
};

GAUGEHDR gauge_header = frame::make_gauge_header("qzv_Varnel.gear", root_list, 400,
                                                   {.initialize = host_entry<gear_switch_initialize>, .update = host_entry<gear_switch_update>});
