// Reading the GDI stand-in's call log in the glass display tests: the calls
// made since the log was cleared, and the device context's state as those
// calls left it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace glass_test {

// Switches logging on and empties the log and the fault list.
void start_logging();

// Objects are numbered across the whole test run: the lines here name them
// by kind alone ("SelectObject dc pen(0xE7E7E7) -> NULL_PEN").
std::string without_numbers(const std::string& line);

// The call lines, oldest first.
std::vector<std::string> calls();
// The objects alive, each followed by a space.
std::string live_objects();
// The lines that start with `name` followed by a space.
std::vector<std::string> calls_of(const std::string& name);
// Whether some line holds `text`.
bool logged(const std::string& text);
// Index of the first line at or after `from` that holds `text`; npos when none.
std::size_t find_call(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0);

// The arguments of each call of `name` on the device context from line
// `from` on, without the result: "(3,122),(8,118),(13,122) 3" for a Polygon.
std::vector<std::string> drawn_from(const std::vector<std::string>& lines, std::size_t from, const std::string& name);

// The lines drawn from line `from` on, as "(x0,y0)-(x1,y1)" from each
// MoveToEx and LineTo, up to `count` of them; calls between them that draw
// nothing are passed over, a shape or a text ends the run.
std::vector<std::string> segments_from(const std::vector<std::string>& lines, std::size_t from, std::size_t count);

// What the calls before line `end` left selected and set in the device
// context: objects as the log names them, settings as their values.
struct DcState {
    std::string pen, brush, font;
    std::string text_align, text_colour, bk_mode, bk_colour;
};
DcState dc_state(const std::vector<std::string>& lines, std::size_t end);

}  // namespace glass_test
