// Record builders of the annunciator, gear switch, throttle quadrants and
// view adjuster: two-picture icons and lever sliders with offset 0,0. Each
// gauge lays its tree out as rows of these and the frame's static images.
#pragma once

#include <cstdint>

#include "frame/element_builders.h"
#include "frame/gauge_library.h"

struct IconRow {
    std::int32_t resource_id;  // picture k is resource_id + 3k
    PIXPOINT position;
    FLAGS32 flags;
    GAUGE_TOKEN var;
    VarCallback var_cb;
    std::int32_t pictures;
    FAILURE_RECORD* failures;
};

constexpr ELEMENT_ICON icon(const IconRow& row, ELEMENT_HEADER** next) {
    return {
        .header = element_header(ELEMENT_TYPE_ICON, row.resource_id, row.position, row.flags, row.failures, next),
        .var = {.id = row.var},
        .var_cb = row.var_cb,
        .reserved_23_27 = {},
        .num_icons = row.pictures,
        .host_29_30 = {},
        .pictures = nullptr,
        .host_32_33 = {},
    };
}

// One axis of a slider: its variable, callback and pixels per unit.
struct SliderAxis {
    GAUGE_TOKEN var;
    VarCallback var_cb;
    FLOAT64 scale;
};

struct SliderRow {
    std::int32_t resource_id;
    PIXPOINT position;
    SliderAxis x;
    SliderAxis y;
};

// A lever: drawn with transparency over the quadrant, no failure.
constexpr ELEMENT_SLIDER lever_slider(const SliderRow& row, ELEMENT_HEADER** next) {
    return {
        .header = element_header(ELEMENT_TYPE_SLIDER, row.resource_id, row.position,
                                 IMAGE_USE_TRANSPARENCY | IMAGE_USE_ERASE, no_failures, next),
        .x_var = {.id = row.x.var},
        .x_var_cb = row.x.var_cb,
        .x_scale = row.x.scale,
        .host_25 = 0,
        .y_var = {.id = row.y.var},
        .y_var_cb = row.y.var_cb,
        .y_scale = row.y.scale,
        .host_36_41 = {},
    };
}
