// The switch gauges' elements are all static pictures at offset 0,0 with no
// failure list; a picture's next list holds the pictures drawn over it.
#pragma once

#include <cstdint>

#include "frame/gauge_library.h"

constexpr ELEMENT_STATIC_IMAGE switch_picture(std::int32_t resource_id, PIXPOINT position, FLAGS32 flags,
                                              ELEMENT_HEADER** next) {
    return {
        .header = {.element_type = ELEMENT_TYPE_STATIC_IMAGE,
                   .resource_id = resource_id,
                   .position = position,
                   .host_previous_position = {.x = 0, .y = 0},
                   .ofs = {.x = 0, .y = 0},
                   .gauge_header = &gauge_header,
                   .host_previous_element = nullptr,
                   .next_element = next,
                   .failure_systems = nullptr,
                   .image_flags = flags,
                   .aircraft_special_instrumentation = 0,
                   .reserved = 0},
        .host_image = nullptr,
        .host_16_19 = {0, 0, 0, 0},
    };
}
