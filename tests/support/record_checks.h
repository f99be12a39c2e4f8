// Checks of the records the host reads, shared by the tests of the
// switches, levers and avionics. Records are packed on 4 bytes, so pointer
// fields are copied out before use.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "frame/gauge_records.h"
#include "host/host.h"

namespace levers_test {

// An element header as a gauge's table gives it.
struct ElementRow {
    std::int32_t type;
    std::int32_t resource_id;
    PIXPOINT position;
    FLAGS32 flags;
};

inline void expect_element(const ELEMENT_HEADER& e, const ElementRow& row) {
    EXPECT_EQ(e.element_type, row.type);
    EXPECT_EQ(e.resource_id, row.resource_id);
    EXPECT_EQ(e.position.x, row.position.x);
    EXPECT_EQ(e.position.y, row.position.y);
    EXPECT_EQ(e.ofs.x, 0);
    EXPECT_EQ(e.ofs.y, 0);
    EXPECT_EQ(e.image_flags, row.flags);
}

// A failure list (not NULL) as its {key, action} pairs before the end record.
using FailurePairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

inline FailurePairs failure_pairs(const ELEMENT_HEADER& e) {
    const FAILURE_RECORD* list = e.failure_systems;
    FailurePairs pairs;
    for (int i = 0; list[i].failure_key != 0; ++i) pairs.emplace_back(list[i].failure_key, list[i].failure_action);
    return pairs;
}

// The elements of a next list, in order.
inline std::vector<ELEMENT_HEADER*> next_list(const ELEMENT_HEADER& e) {
    ELEMENT_HEADER** list = e.next_element;
    std::vector<ELEMENT_HEADER*> next;
    for (int i = 0; list != nullptr && list[i] != nullptr; ++i) next.push_back(list[i]);
    return next;
}

// A mouse list row as the gauge's table gives it.
struct MouseRow {
    std::int32_t type;
    std::int32_t x, y, w, h;
    std::int32_t cursor;
    std::int32_t help_id;
    FLAGS32 flags;
    KeyEventId event;
    bool callback;
};

inline void expect_mouse_list(const MOUSERECT* list, const std::vector<MouseRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "mouse record " << i);
        const MOUSERECT& r = list[i];
        const MouseRow& row = rows[i];
        EXPECT_EQ(r.rect_type, row.type);
        EXPECT_EQ((std::vector<std::int32_t>{r.x, r.y, r.w, r.h}), (std::vector<std::int32_t>{row.x, row.y, row.w, row.h}));
        EXPECT_EQ(r.cursor, row.cursor);
        EXPECT_EQ(r.help_id, row.help_id);
        EXPECT_EQ(r.mouse_flags, row.flags);
        EXPECT_EQ(r.event_id, row.event);
        const MouseCallback callback = r.mouse_function;
        EXPECT_EQ(callback != nullptr, row.callback);
        EXPECT_EQ(r.api_data, 0);
    }
}

inline MouseRow parent_row(std::int32_t help_id) { return {MOUSE_RECT_PARENT, 0, 0, 0, 0, CURSOR_NONE, help_id, 0, 0, false}; }
inline const MouseRow end_parent_row{MOUSE_RECT_END_PARENT, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, false};
inline const MouseRow end_of_list_row{MOUSE_RECT_EOL, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, false};

// The picture an icon showed at the last update.
inline int picture(const host::Gauge& gauge, std::size_t element) { return gauge.state(gauge.element(element)).picture; }

}  // namespace levers_test
