// One suite run over every gauge library the build made: the records the
// host reads are well formed, and the whole lifecycle runs with hostile host
// values (NaN, infinities, +-1e300, all-ones bytes) without any text leaving its
// bound. The sanitizers catch what the assertions do not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "frame/tokens.h"
#include "tests/conformance/built_gauges.h"

namespace {

// Reads the child's mouse function so the list checks can test it against nullptr.
MouseCallback callback_of(const MOUSERECT* rect) { return rect->mouse_function; }

class EveryGauge : public gauge_test::GaugeTest, public testing::WithParamInterface<std::string> {
protected:
    void fill_every_token(double value) {
        // Sets every token from tok_first to tok_last, both ends included, to the same double.
        for (GAUGE_TOKEN t = tok_first; t <= tok_last; ++t) set(t, value);
    }
    void fill_every_token_with_ones() {
        // Low -1 with a high of all ones sets every byte of each token's value.
        for (GAUGE_TOKEN t = tok_first; t <= tok_last; ++t) set_int(t, -1, 0xFFFFFFFFu);
    }
    void expect_texts_within_bounds(const char* when) { gauge_test::expect_texts_within_bounds(*gauge, when); }
};

TEST_P(EveryGauge, HeaderAndRootAreWhatTheHostExpects) {
    // Only loaded, not started, so the header is checked as the library exports it.
    load(GetParam());
    // Fields are copied out first: the records are packed on 4 bytes, so a
    // 64-bit pointer field may sit where a reference to it cannot.
    const GAUGEHDR& header = gauge->header();
    EXPECT_EQ(header.gauge_header_version, 610);
    const char* const name = header.gauge_name;
    ASSERT_NE(name, nullptr);
    EXPECT_GT(std::strlen(name), 0u);
    ELEMENT_HEADER** const list = header.elements_list;
    ASSERT_NE(list, nullptr);
    // The list ends at index 1, so the root at index 0 is the only element it names.
    EXPECT_EQ(list[1], nullptr) << "the list holds only the root";
    const ELEMENT_HEADER& root = *list[0];
    EXPECT_EQ(root.element_type, ELEMENT_TYPE_STATIC_IMAGE);
    EXPECT_EQ(root.resource_id, 0x1000);
    EXPECT_EQ(root.position.x, 0);
    EXPECT_EQ(root.position.y, 0);
    // Every routine must be present, across all three signatures the header uses.
    const PlainRoutine plain[] = {header.initialize_routine, header.update_routine, header.draw_routine,
                                  header.kill_routine};
    for (PlainRoutine routine : plain) EXPECT_NE(routine, nullptr);
    const QueryRoutine query = header.query_routine;
    const ArgRoutine with_argument[] = {header.install_routine, header.generate_routine};
    EXPECT_NE(query, nullptr);
    for (ArgRoutine routine : with_argument) EXPECT_NE(routine, nullptr);
}

// A string without a callback of its own shows what another string's
// callback writes into it (the engine monitor's lines): some string of the
// gauge must have one.
TEST_P(EveryGauge, EveryElementPointsBackAtItsHeaderAndStringsAreStandard) {
    load(GetParam());
    int strings = 0;
    int writers = 0;
    for (const ELEMENT_HEADER* element : gauge->elements()) {
        const GAUGEHDR* const owner = element->gauge_header;
        // Every element, the root included, must point back at this gauge's own header.
        EXPECT_EQ(owner, &gauge->header());
        if (element->element_type != ELEMENT_TYPE_STRING) continue;
        // Casting is sound here only because the type says this is an ELEMENT_STRING, whose first
        // member is the header.
        const auto& string = *reinterpret_cast<const ELEMENT_STRING*>(element);
        EXPECT_EQ(string.header.resource_id, -1);
        EXPECT_EQ(string.font_weight, 400);
        EXPECT_EQ(string.font_charset, 1);
        EXPECT_EQ(string.draw_text_flags, 0x25);
        EXPECT_GT(string.max_chars, 0);
        const StringCallback string_cb = string.string_cb;
        ++strings;
        if (string_cb != nullptr) ++writers;
    }
    // A gauge with no strings has nothing to write, so the check is skipped.
    if (strings > 0) {
        EXPECT_GT(writers, 0) << "no string callback writes the gauge's texts";
    }
}

TEST_P(EveryGauge, MouseListIsOneBalancedTreeEndedByEol) {
    load_and_start(GetParam());
    const MOUSERECT* rect = gauge->mouse_list();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->rect_type, MOUSE_RECT_PARENT);
    // The OR is zero only when x, y, w and h are all zero.
    EXPECT_EQ(rect->x | rect->y | rect->w | rect->h, 0) << "the top parent is the whole gauge";
    EXPECT_EQ(rect->cursor, CURSOR_NONE);
    // Depth counts open parents. Each child must sit inside one, and the list must close them all
    // by its end.
    int depth = 0;
    for (;; ++rect) {
        switch (rect->rect_type) {
        case MOUSE_RECT_PARENT:
            ++depth;
            EXPECT_EQ(rect->mouse_flags, 0u);
            EXPECT_EQ(rect->event_id, 0u);
            EXPECT_EQ(callback_of(rect), nullptr);
            break;
        case MOUSE_RECT_CHILD:
            EXPECT_GT(depth, 0);
            EXPECT_NE(rect->mouse_flags, 0u);
            // Comparing the two bools passes only when exactly one of the event and the callback
            // is set.
            EXPECT_NE(rect->event_id != 0, callback_of(rect) != nullptr) << "an event or a callback, never both";
            break;
        case MOUSE_RECT_END_PARENT:
        case MOUSE_RECT_EOL:
            EXPECT_EQ(rect->cursor, CURSOR_NONE);
            EXPECT_EQ(rect->x | rect->y | rect->w | rect->h | rect->help_id, 0);
            EXPECT_EQ(rect->mouse_flags | rect->event_id, 0u);
            EXPECT_EQ(callback_of(rect), nullptr);
            break;
        default:
            // FAIL returns from the test, so the walk never runs past a row of unknown type.
            FAIL() << "unknown rectangle type " << rect->rect_type;
        }
        // Depth drops after the switch, so each end-parent row is checked as a row of its own.
        if (rect->rect_type == MOUSE_RECT_END_PARENT) --depth;
        if (rect->rect_type == MOUSE_RECT_EOL) break;
    }
    EXPECT_EQ(depth, 0);
}

TEST_P(EveryGauge, LifecycleWithHostileValuesKeepsEveryTextInItsBound) {
    load_and_start(GetParam());
    update(2);
    expect_texts_within_bounds("plain values");

    // 4294967296 is 2^32, one past the largest 32-bit unsigned value.
    const double hostile[] = {
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), 4294967296.0, 1e300, -1e300, 123456.789,
    };
    for (double value : hostile) {
        fill_every_token(value);
        update(3);
        gauge->draw();
        // The value's text labels any failure with the input that caused it.
        expect_texts_within_bounds(std::to_string(value).c_str());
    }
    fill_every_token_with_ones();
    update(3);
    gauge->draw();
    expect_texts_within_bounds("all-ones bytes");

    // Every child clicked in its middle, with each flag it answers.
    for (const MOUSERECT* rect = gauge->mouse_list(); rect->rect_type != MOUSE_RECT_EOL; ++rect) {
        if (rect->rect_type != MOUSE_RECT_CHILD) continue;
        // Clicks each child at its middle once for each flag it answers.
        for (FLAGS32 flag : {MOUSE_LEFTSINGLE, MOUSE_RIGHTSINGLE, MOUSE_DOWN_REPEAT, MOUSE_LEFTDRAG})
            if (rect->mouse_flags & flag) click(rect->x + rect->w / 2, rect->y + rect->h / 2, flag);
    }
    update(2);
    gauge->draw();
    expect_texts_within_bounds("after clicks");
    gauge->kill();
    // After kill the gauge must have no mouse areas left registered with the host.
    EXPECT_FALSE(gauge->mouse_registered());
}

// One instance per built .gau, named by gauge_test_name.
INSTANTIATE_TEST_SUITE_P(Built, EveryGauge, testing::ValuesIn(gauge_test::every_gauge()), gauge_test::gauge_test_name);

}  // namespace
