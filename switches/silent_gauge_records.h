// Record builders of the throttle quadrants: lever sliders with offset 0,0.
// Each gauge lays its tree out as rows of these and the frame's static
// images and icons.
#pragma once

#include <cstdint>

#include "frame/element_builders.h"
#include "frame/gauge_library.h"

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
