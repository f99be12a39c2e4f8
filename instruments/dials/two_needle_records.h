// The records of a two-needle dial (dial_pairs.h), from the including
// member's `dial` and `member`. Included once, by a member's file only.
namespace {
constinit LaggedNeedle<member.lag> reading = lagged_reading<member.lag>(member, dial);

auto reading_rows = dial.rows;
auto second_rows = dial.second_rows;

constinit ELEMENT_NEEDLE second_needle = dial_needle({
    .var = member.second,
    .var_cb = member.second_cb,
    .rows = second_rows,
});
ELEMENT_HEADER* after_reading_needle[] = {&second_needle.header, nullptr};
constinit ELEMENT_NEEDLE reading_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = member.lagged_cb,
    .rows = reading_rows,
    .next = after_reading_needle,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&reading_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header(member.gauge_name);

MOUSERECT gauge_mouse_list[] = {
    whole_dial(two_needle_dial_help),
        left_half(dial.left_help),
        end_area(),
        right_half(dial.right_help),
        end_area(),
    end_area(),
    end_of_list(),
};
