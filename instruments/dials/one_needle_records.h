// The records of a one-needle dial (dial_pairs.h), from the including
// member's `dial` and `member`. Included once, by a member's file only.
namespace {
constinit LaggedNeedle<member.lag> reading = lagged_reading<member.lag>(member, dial);

auto reading_rows = dial.rows;

constinit ELEMENT_NEEDLE reading_needle = dial_needle({
    .var = tok_tick_counter,
    .var_cb = member.lagged_cb,
    .rows = reading_rows,
});
}  // namespace

ELEMENT_HEADER* dial_needles[] = {&reading_needle.header, nullptr};

GAUGEHDR gauge_header = engine_dial_header(member.gauge_name);

MOUSERECT gauge_mouse_list[] = {
    whole_dial(dial.help_id),
    end_area(),
    end_of_list(),
};
