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

// What the calls before line `end` left selected and set in the device
// context: objects as the log names them, settings as their values.
struct DcState {
    std::string pen, brush, font;
    std::string text_align, text_colour, bk_mode, bk_colour;
};
DcState dc_state(const std::vector<std::string>& lines, std::size_t end);

}  // namespace glass_test
