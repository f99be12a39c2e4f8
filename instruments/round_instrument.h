// Records of the round flight instruments: a needle turning about its pivot
// over a face, drawn with transparency over it.
#pragma once

#include <cstdint>
#include <span>

#include "frame/element_builders.h"
#include "frame/gauge_library.h"

struct NeedleRow {
    std::int32_t resource_id;
    PIXPOINT pivot;  // on the face
    PIXPOINT ofs;    // the pivot inside the needle's own bitmap
    GAUGE_TOKEN var;
    VarCallback var_cb;
    PIXPOINT reference;
    std::span<NONLINEARITY> rows;  // empty: the value is degrees from the reference
    std::int32_t max_degrees_per_tick;
    FAILURE_RECORD* failures;
};

constexpr ELEMENT_NEEDLE instrument_needle(const NeedleRow& row, ELEMENT_HEADER** next) {
    ELEMENT_HEADER header = element_header(ELEMENT_TYPE_NEEDLE, row.resource_id, row.pivot, overlay_flags,
                                           row.failures, next);
    header.ofs = row.ofs;
    return {
        .header = header,
        .var = token_var(row.var),
        .var_cb = row.var_cb,
        .host_23_25 = {},
        .reference = row.reference,
        .nonlinearity = row.rows.empty() ? nullptr : row.rows.data(),
        .nonlinearity_rows = static_cast<std::int32_t>(row.rows.size()),
        .max_degrees_per_tick = row.max_degrees_per_tick,
        .host_31_55 = {},
    };
}
