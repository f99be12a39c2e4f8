// Builders for the common parts of a gauge's static records: an element's
// header and a variable record, every host-owned word zero.
#pragma once

#include "frame/gauge_library.h"

namespace frame {

constexpr ELEMENT_HEADER element_header(ElementType type, std::int32_t resource_id, PIXPOINT position, FLAGS32 flags,
                                        ELEMENT_HEADER** next, FAILURE_RECORD* failures = nullptr) {
    return {.element_type = type,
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
            .reserved = 0};
}

constexpr MODULE_VAR module_var(GAUGE_TOKEN id) {
    return {.id = id, .host_var_ptr = nullptr, .host_var_type = 0, .var_value = {.n = 0}, .host_var_old = {.n = 0}};
}

}  // namespace frame
