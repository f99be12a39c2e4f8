// Rows of a mouse list as the host reads it: the top parent over the whole
// gauge, click areas that either send the host's key event or call a gauge
// callback, and the two closing records.
#pragma once

#include <cstdint>

#include "frame/gauge_records.h"

// A click area's box in background pixels.
struct Box {
    std::int32_t x;
    std::int32_t y;
    std::int32_t w;
    std::int32_t h;
};

inline constexpr FLAGS32 left_click = MOUSE_LEFTSINGLE;
// Repeats while the button is held.
inline constexpr FLAGS32 left_click_repeat = MOUSE_LEFTSINGLE | MOUSE_DOWN_REPEAT;

// Box 0, 0, 0, 0: the whole gauge.
constexpr MOUSERECT top_parent(std::int32_t help_id) {
    return {.rect_type = MOUSE_RECT_PARENT, .x = 0, .y = 0, .w = 0, .h = 0, .cursor = CURSOR_NONE,
            .help_id = help_id, .mouse_flags = 0, .event_id = 0, .mouse_function = nullptr, .api_data = 0};
}

// The host sends the event itself when the area is clicked.
constexpr MOUSERECT event_area(Box box, Cursor cursor, std::int32_t help_id, FLAGS32 flags, KeyEventId event) {
    return {.rect_type = MOUSE_RECT_CHILD, .x = box.x, .y = box.y, .w = box.w, .h = box.h, .cursor = cursor,
            .help_id = help_id, .mouse_flags = flags, .event_id = event, .mouse_function = nullptr, .api_data = 0};
}

// The host calls the gauge's callback when the area is clicked.
constexpr MOUSERECT click_area(Box box, Cursor cursor, std::int32_t help_id, FLAGS32 flags, MouseCallback callback) {
    return {.rect_type = MOUSE_RECT_CHILD, .x = box.x, .y = box.y, .w = box.w, .h = box.h, .cursor = cursor,
            .help_id = help_id, .mouse_flags = flags, .event_id = 0, .mouse_function = callback, .api_data = 0};
}

constexpr MOUSERECT closing_record(MouseRectType type) {
    return {.rect_type = type, .x = 0, .y = 0, .w = 0, .h = 0, .cursor = CURSOR_NONE,
            .help_id = 0, .mouse_flags = 0, .event_id = 0, .mouse_function = nullptr, .api_data = 0};
}

inline constexpr MOUSERECT end_parent = closing_record(MOUSE_RECT_END_PARENT);
inline constexpr MOUSERECT end_of_list = closing_record(MOUSE_RECT_EOL);
