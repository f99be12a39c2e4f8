// Both throttle quadrants through the stand-in host: their records, and the
// lever sliders following the host's lever variables.
#include <string>
#include <vector>

#include "frame/events.h"
#include "frame/tokens.h"
#include "host/model/aircraft_model.h"
#include "tests/support/record_checks.h"
#include "tests/support/gauge_fixture.h"

namespace {

using levers_test::ElementRow;

// Expected fields of one slider element; x_callback says whether the x axis has a callback at all.
struct SliderRecord {
    std::int32_t bitmap;
    PIXPOINT position;
    GAUGE_TOKEN x_var;
    bool x_callback;
    double x_scale;
    GAUGE_TOKEN y_var;
    double y_scale;
    int width, height;
};

void expect_slider(const host::Gauge& gauge, const ELEMENT_HEADER& element, const SliderRecord& row) {
    // Read as a slider through its header, its first member; the element type itself is checked on
    // the next line.
    const auto& slider = reinterpret_cast<const ELEMENT_SLIDER&>(element);
    levers_test::expect_element(slider.header, ElementRow{ELEMENT_TYPE_SLIDER, row.bitmap, row.position, 0x3});
    // A failure list that holds no pairs, unlike the root's null pointer.
    ASSERT_TRUE(slider.header.failure_systems != nullptr);
    EXPECT_TRUE(levers_test::failure_pairs(slider.header).empty());
    EXPECT_EQ(slider.x_var.id, row.x_var);
    // Callbacks and scales are copied to locals before the assertions, which take their arguments
    // by reference.
    const VarCallback x_callback = slider.x_var_cb;
    const VarCallback y_callback = slider.y_var_cb;
    EXPECT_EQ(x_callback != nullptr, row.x_callback);
    // Both axes' callbacks, where present, are the one clamp callback.
    if (row.x_callback) {
        EXPECT_EQ(x_callback, y_callback);
    }
    // The y callback is always present; the jet sliders have none on x.
    EXPECT_NE(y_callback, nullptr);
    const double x_scale = slider.x_scale;
    const double y_scale = slider.y_scale;
    EXPECT_EQ(x_scale, row.x_scale);
    EXPECT_EQ(y_scale, row.y_scale);
    EXPECT_EQ(slider.y_var.id, row.y_var);
    EXPECT_EQ(gauge.image(element)->width, row.width);
    EXPECT_EQ(gauge.image(element)->height, row.height);
}

// The chain under the root: each element the only entry of the one before.
void expect_chain(const std::vector<ELEMENT_HEADER*>& elements) {
    // Each element but the last must list exactly the one after it. Callers pass non-empty lists,
    // since back() needs an element.
    for (std::size_t k = 0; k + 1 < elements.size(); ++k)
        EXPECT_EQ(levers_test::next_list(*elements[k]), std::vector<ELEMENT_HEADER*>{elements[k + 1]}) << k;
    EXPECT_TRUE(levers_test::next_list(*elements.back()).empty());
}

// A lever's area: hand cursor, the given help id, no event id, and the same flags for every lever.
levers_test::MouseRow lever_area(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t help) {
    return {MOUSE_RECT_CHILD, x, y, w, h, CURSOR_HAND, help, 0x20800000, 0, true};
}

class Quadrant : public gauge_test::GaugeTest {};

// Six sliders chained under the root, back to front: mixtures, propellers, then throttles, engine
// 2 before engine 1, so element 6 is the engine-1 throttle.
TEST_F(Quadrant, VarnelRecords) {
    load_and_start("QZV_Varnel.tq");
    EXPECT_EQ(gauge->name(), "QZV_Varnel.tq");
    EXPECT_EQ(gauge->header().size_x_mm, 363);
    EXPECT_EQ(gauge->width(), 370);
    const auto elements = gauge->elements();
    ASSERT_EQ(elements.size(), 7u);
    levers_test::expect_element(*elements[0], ElementRow{ELEMENT_TYPE_STATIC_IMAGE, 0x1000, {0, 0}, 0x1});
    EXPECT_TRUE(elements[0]->failure_systems == nullptr);
    expect_chain(elements);
    // Scales are travel per unit of the variable. At 16383 the engine-1 throttle moves 16383 ×
    // -13/16383 = -13 in x and -151 in y, the figures checked in ThrottleFollowsItsVariable.
    const SliderRecord levers[] = {
        {0x4000, {294, 164}, tok_eng2_mixture, true, -12.0 / 16383, tok_eng2_mixture, -114.0 / 16383, 60, 71},
        {0x4000, {259, 164}, tok_eng1_mixture, true, -12.0 / 16383, tok_eng1_mixture, -114.0 / 16383, 60, 71},
        {0x3000, {191, 169}, tok_eng2_prop, true, -12.0 / 16383, tok_eng2_prop, -112.0 / 16383, 45, 76},
        {0x3000, {156, 169}, tok_eng1_prop, true, -12.0 / 16383, tok_eng1_prop, -112.0 / 16383, 45, 76},
        {0x2003, {93, 161}, tok_eng2_throttle, true, -13.0 / 16383, tok_eng2_throttle, -151.0 / 16383, 82, 82},
        {0x2000, {5, 161}, tok_eng1_throttle, true, -13.0 / 16383, tok_eng1_throttle, -151.0 / 16383, 111, 81},
    };
    for (std::size_t k = 0; k < std::size(levers); ++k) {
        SCOPED_TRACE(testing::Message() << "lever " << k);
        expect_slider(*gauge, *elements[k + 1], levers[k]);
    }
    // Areas run left to right: throttles, propellers, mixtures, with one help id per pair.
    levers_test::expect_mouse_list(gauge->mouse_list(),
                                   {levers_test::parent_row(0), lever_area(5, 11, 82, 223, 0xA019),
                                    lever_area(93, 11, 63, 223, 0xA019), lever_area(157, 52, 35, 166, 0xA024),
                                    lever_area(194, 52, 38, 166, 0xA024), lever_area(256, 52, 42, 166, 0xA025),
                                    lever_area(299, 52, 42, 166, 0xA025), levers_test::end_parent_row,
                                    levers_test::end_of_list_row});
}

TEST_F(Quadrant, TwinJetRecords) {
    load_and_start("XJQ_throttle.twin_jet");
    EXPECT_EQ(gauge->name(), "XJQ_throttle.twin_jet");
    EXPECT_EQ(gauge->header().size_x_mm, 162);
    const auto elements = gauge->elements();
    ASSERT_EQ(elements.size(), 3u);
    levers_test::expect_element(*elements[0], ElementRow{ELEMENT_TYPE_STATIC_IMAGE, 0x1000, {0, 0}, 0x1});
    expect_chain(elements);
    // No x variable, no x callback and an x scale of 1.0: these levers only slide up and down.
    expect_slider(*gauge, *elements[1],
                  {0x2000, {27, 84}, tok_none, false, 1.0, tok_eng1_throttle, -78.0 / 16383, 53, 53});
    expect_slider(*gauge, *elements[2],
                  {0x2003, {83, 78}, tok_none, false, 1.0, tok_eng2_throttle, -78.0 / 16383, 65, 59});
    levers_test::expect_mouse_list(gauge->mouse_list(),
                                   {levers_test::parent_row(0), lever_area(0, 0, 81, 139, 0xA019),
                                    lever_area(83, 0, 78, 139, 0xA019), levers_test::end_parent_row,
                                    levers_test::end_of_list_row});
}

// Neither quadrant registers a variable.
TEST_F(Quadrant, StandardInitialize) {
    // Both files run in one fixture; each load's calls are cleared after install, so only
    // initialize's are compared.
    for (const char* file : {"QZV_Varnel.tq", "XJQ_throttle.twin_jet"}) {
        load(file);
        gauge->install();
        host.clear_service_calls();
        gauge->initialize();
        // Only the element list is initialized, unlike the gear and toggle gauges.
        EXPECT_EQ(service_names(), std::vector<std::string>{"element_list_initialize"}) << file;
    }
}

// The engine-1 throttle, on top of the chain, moves 13 left and 151 up at
// 16383; a value beyond the lever's range is held at 16384.
TEST_F(Quadrant, ThrottleFollowsItsVariable) {
    load_and_start("QZV_Varnel.tq");
    // Element 6 is last in the chain, the engine-1 throttle.
    const ELEMENT_HEADER& throttle1 = gauge->element(6);
    set(tok_eng1_throttle, 16383.0);
    update();
    EXPECT_DOUBLE_EQ(gauge->state(throttle1).x, -13.0);
    EXPECT_DOUBLE_EQ(gauge->state(throttle1).y, -151.0);
    set(tok_eng1_throttle, 20000.0);
    update();
    // Both axes read the one variable, so both stored values are held at 16384.
    EXPECT_EQ(gauge->state(throttle1).values[0], 16384.0);
    EXPECT_EQ(gauge->state(throttle1).values[1], 16384.0);
}

TEST_F(Quadrant, JetThrottleMovesOnlyUpAndDown) {
    load_and_start("XJQ_throttle.twin_jet");
    set(tok_eng2_throttle, 16383.0);
    update();
    const ELEMENT_HEADER& throttle2 = gauge->element(2);
    // Exactly zero, as the x axis has no variable.
    EXPECT_EQ(gauge->state(throttle2).x, 0.0);
    EXPECT_DOUBLE_EQ(gauge->state(throttle2).y, -78.0);
}

}  // namespace

namespace {

// The aircraft model sets each lever from its SET event.
TEST(LeverEvents, EachSetEventSetsItsLever) {
    const struct {
        KeyEventId event;
        GAUGE_TOKEN lever;
    } rows[] = {
        {evt_eng1_throttle_set, tok_eng1_throttle}, {evt_eng2_throttle_set, tok_eng2_throttle},
        {evt_eng1_prop_set, tok_eng1_prop},         {evt_eng2_prop_set, tok_eng2_prop},
        {evt_eng1_mixture_set, tok_eng1_mixture},   {evt_eng2_mixture_set, tok_eng2_mixture},
    };
    // A host with no gauge: the model alone handles the events.
    host::Host host;
    // Each row sends a different value (100, 1100, 2100 and on), so a lever set from the wrong
    // event would show.
    std::uint32_t value = 100;
    for (const auto& row : rows) {
        host.send_key_event(row.event, value);
        EXPECT_EQ(host.state().value(row.lever), value) << row.lever;
        value += 1000;
    }
    // The view pan events are only logged.
    EXPECT_FALSE(host::has_event_handler(evt_view_pan_reset));
    EXPECT_FALSE(host::has_event_handler(evt_view_pan_down));
}

}  // namespace
