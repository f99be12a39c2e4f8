// XJQ_viewpan.2down through the stand-in host: its records, and the view
// re-pan whenever token 5 changes from the whole number kept at the call
// before.
#include <limits>
#include <vector>

#include "frame/events.h"
#include "frame/tokens.h"
#include "tests/support/record_checks.h"
#include "tests/support/gauge_fixture.h"

namespace {

using levers_test::ElementRow;
using Events = std::vector<host::SentEvent>;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
const Events repan = {{evt_view_pan_reset, 0}, {evt_view_pan_down, 0}, {evt_view_pan_down, 0}};

class ViewAdjuster : public gauge_test::GaugeTest {
protected:
    void SetUp() override { load_and_start("XJQ_viewpan.2down"); }

    // The events one update with token 5 at `value` sends.
    Events update_at(double value) {
        host.clear_key_events();
        set(tok_view_pan_trigger, value);
        update();
        return key_events();
    }
};

TEST_F(ViewAdjuster, Records) {
    EXPECT_EQ(gauge->name(), "XJQ_viewpan.2down");
    EXPECT_EQ(gauge->header().size_x_mm, 8);
    const auto elements = gauge->elements();
    ASSERT_EQ(elements.size(), 2u);
    levers_test::expect_element(*elements[0], ElementRow{ELEMENT_TYPE_STATIC_IMAGE, 0x1000, {0, 0}, 0x1});
    EXPECT_TRUE(elements[0]->failure_systems == nullptr);
    const auto& icon = *reinterpret_cast<const ELEMENT_ICON*>(elements[1]);
    levers_test::expect_element(icon.header, ElementRow{ELEMENT_TYPE_ICON, 0x1000, {0, 0}, 0x3});
    EXPECT_EQ(icon.var.id, tok_view_pan_trigger);
    const VarCallback callback = icon.var_cb;
    EXPECT_NE(callback, nullptr);
    EXPECT_EQ(icon.num_icons, 2);
    ASSERT_TRUE(icon.header.failure_systems != nullptr);
    EXPECT_TRUE(levers_test::failure_pairs(icon.header).empty());
    EXPECT_TRUE(levers_test::next_list(icon.header).empty());
    EXPECT_EQ(gauge->image(icon.header, 1)->width, 8);
    EXPECT_EQ(gauge->image(icon.header, 1)->height, 9);
    // No click area: only the parent and the closing records.
    levers_test::expect_mouse_list(gauge->mouse_list(), {levers_test::parent_row(0), levers_test::end_parent_row,
                                                         levers_test::end_of_list_row});
    host.clear_service_calls();
    gauge->initialize();
    EXPECT_EQ(service_names(), std::vector<std::string>{"element_list_initialize"});
}

TEST_F(ViewAdjuster, RepansOnceWhenTheValueChanges) {
    EXPECT_EQ(update_at(0.0), Events{});
    EXPECT_EQ(update_at(2.0), repan);
    EXPECT_EQ(update_at(2.0), Events{});
    EXPECT_EQ(levers_test::picture(*gauge, 1), 0);
    EXPECT_EQ(update_at(2147483647.0), repan);
    EXPECT_EQ(update_at(2147483647.0), Events{});
}

// The kept number is the value truncated: a fraction, a NaN or a value
// beyond int32 differs from it on every call.
TEST_F(ViewAdjuster, RepansOnEveryUpdateWhileTheValueIsNotAWholeInt32) {
    for (double value : {2.5, nan, 1e300, -1e300}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(update_at(value), repan);
        EXPECT_EQ(update_at(value), repan);
        EXPECT_EQ(levers_test::picture(*gauge, 1), 0);
    }
}

}  // namespace
