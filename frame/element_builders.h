// Builders of the records every element kind begins with, of static images
// and of variable records: offset 0,0, the host's words zero, the element
// pointing back to the library's gauge header.
#pragma once

#include <cstdint>

#include "frame/gauge_library.h"

// A list holding only the end record: the element reacts to no failure.
inline FAILURE_RECORD no_failures[] = {
    {.failure_key = 0, .failure_action = 0, .reserved = 0},
};

constexpr ELEMENT_HEADER element_header(ElementType type, std::int32_t resource_id, PIXPOINT position, FLAGS32 flags,
                                        FAILURE_RECORD* failures, ELEMENT_HEADER** next) {
    return {
        .element_type = type,
        .resource_id = resource_id,
        .position = position,
        .host_previous_position = {.x = 0, .y = 0},
        .ofs = {.x = 0, .y = 0},
        .gauge_header = &gauge_header,
        .host_previous_element = nullptr,
        .next_element = next,
        .failure_systems = failures,
        .image_flags = flags,
        .aircraft_special_instrumentation = 0,
        .reserved = 0,
    };
}

// A picture that does not move; no failure list.
constexpr ELEMENT_STATIC_IMAGE static_image(std::int32_t resource_id, PIXPOINT position, FLAGS32 flags,
                                            ELEMENT_HEADER** next) {
    return {
        .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, resource_id, position, flags, nullptr, next),
        .host_image = nullptr,
        .host_16_19 = {},
    };
}

// A variable record of a token, the host's words zero.
constexpr MODULE_VAR module_var(GAUGE_TOKEN id) {
    return {.id = id, .host_var_ptr = nullptr, .host_var_type = 0, .var_value = {.n = 0}, .host_var_old = {.n = 0}};
}
