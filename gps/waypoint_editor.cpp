// The waypoint editor: a waypoint as the 21 characters the pilot steps
// through with the knob, the rule each character steps by, and the cursor's
// walk over them.
#include "gps/waypoint_editor.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "frame/format.h"
#include "gps/navigation.h"

namespace {

enum class CharRule {
    Unused,         // position 1
    Toggle,         // first becomes second, anything else first
    Digit,          // "0" up to the row's highest digit, wrapping
    LongitudeTens,  // 0..8, or 0..7 under a hundreds digit "1"
    Name,           // along the name cycle
};

struct PositionRule {
    CharRule rule;
    char first;   // Toggle: the two letters; Digit: "0" and the highest digit
    char second;
};

constexpr PositionRule toggle(char first, char second) { return {CharRule::Toggle, first, second}; }
constexpr PositionRule digits(char highest) { return {CharRule::Digit, '0', highest}; }
constexpr PositionRule unused{CharRule::Unused, 0, 0};
constexpr PositionRule longitude_tens{CharRule::LongitudeTens, 0, 0};
constexpr PositionRule name_char{CharRule::Name, 0, 0};

// Latitude 0..89 and minutes 0..59 by their tens digits.
constexpr PositionRule position_rules[edit_buffer_length] = {
    toggle('N', 'S'),  // 0 latitude hemisphere
    unused,            // 1
    digits('8'),       // 2 latitude tens
    digits('9'),       // 3
    digits('5'),       // 4 minutes tens
    digits('9'),       // 5
    digits('9'),       // 6 hundredths
    digits('9'),       // 7
    toggle('W', 'E'),  // 8 longitude hemisphere
    toggle('0', '1'),  // 9 longitude hundreds
    longitude_tens,    // 10
    digits('9'),       // 11
    digits('5'),       // 12 minutes tens
    digits('9'),       // 13
    digits('9'),       // 14 hundredths
    digits('9'),       // 15
    name_char, name_char, name_char, name_char, name_char,  // 16-20
};

constexpr char new_waypoint[] = "N0000001W0000001     ";

constexpr char name_cycle[] = " -./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::int32_t name_cycle_length = sizeof name_cycle - 1;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A digit steps within "0"..highest and wraps; anything else becomes "0"
// going up and the highest digit going down.
char step_digit(char c, char highest, int step) {
    if (step > 0) return is_digit(c) && c < highest ? static_cast<char>(c + 1) : '0';
    return is_digit(c) && c > '0' ? static_cast<char>(c - 1) : highest;
}

// 180..189 degrees stay reachable by setting the tens before the hundreds.
char step_longitude_tens(char c, char hundreds, int step) {
    if (step > 0 && hundreds != '0' && hundreds != '1') return '0';
    return step_digit(c, hundreds == '1' ? '7' : '8', step);
}

char step_name_char(char c, int step) {
    const char* at = c == '\0' ? nullptr : std::strchr(name_cycle, c);
    if (at == nullptr) return c;
    const std::int32_t next = (static_cast<std::int32_t>(at - name_cycle) + step + name_cycle_length) % name_cycle_length;
    return name_cycle[next];
}

void step_char(WaypointEdit& edit, int step) {
    char* buffer = edit.buffer;
    const PositionRule& rule = position_rules[edit.cursor];
    char& c = buffer[edit.cursor];
    switch (rule.rule) {
    case CharRule::Toggle:
        c = c == rule.first ? rule.second : rule.first;
        break;
    case CharRule::Digit:
        c = step_digit(c, rule.second, step);
        break;
    case CharRule::LongitudeTens:
        c = step_longitude_tens(c, buffer[longitude_hemisphere_position + 1], step);
        break;
    case CharRule::Name:
        c = step_name_char(c, step);
        break;
    case CharRule::Unused:
        break;
    }
}

std::int32_t digit_at(const char* buffer, std::int32_t position) { return buffer[position] - '0'; }

std::int32_t two_digits_at(const char* buffer, std::int32_t position) {
    return 10 * digit_at(buffer, position) + digit_at(buffer, position + 1);
}

// Degrees, then minutes / 60, then hundredths / 6000, added in that order.
double coordinate_from(const char* buffer, double degrees, std::int32_t minutes_position, char hemisphere,
                       char negative) {
    double value = degrees;
    value += two_digits_at(buffer, minutes_position) / 60.0;
    value += two_digits_at(buffer, minutes_position + 2) / 6000.0;
    return hemisphere == negative ? -value : value;
}

}  // namespace

void start_new_waypoint(WaypointEdit& edit) {
    std::copy(std::begin(new_waypoint), std::end(new_waypoint), edit.buffer);
}

// A stored degree count too wide for its field pushes the rest along; only
// the first 16 characters are kept, so the buffer's layout holds.
void load_edit_buffer(WaypointEdit& edit, const Waypoint& waypoint) {
    const SplitCoordinate lat = split_latitude(waypoint.latitude);
    const SplitCoordinate lon = split_longitude(waypoint.longitude);
    char scratch[96];
    frame::format(scratch, sizeof scratch, "%c0%02d%02d%02d%c%03d%02d%02d", lat.hemisphere, lat.degrees, lat.minutes,
                  lat.hundredths, lon.hemisphere, lon.degrees, lon.minutes, lon.hundredths);
    std::memcpy(edit.buffer, scratch, first_name_position);
    const std::size_t ident_length = strnlen(waypoint.ident, sizeof waypoint.ident);
    for (std::int32_t i = 0; i < edit_buffer_length - first_name_position; ++i) {
        const auto c = static_cast<unsigned char>(static_cast<std::size_t>(i) < ident_length ? waypoint.ident[i] : ' ');
        edit.buffer[first_name_position + i] = c < 32 || c >= 128 ? ' ' : static_cast<char>(c);
    }
    edit.buffer[edit_buffer_length] = '\0';
}

void commit_edit_buffer(const WaypointEdit& edit, Waypoint& waypoint) {
    const char* b = edit.buffer;
    waypoint.latitude = coordinate_from(b, two_digits_at(b, 2), 4, b[0], 'S');
    waypoint.longitude =
        coordinate_from(b, 100 * digit_at(b, 9) + two_digits_at(b, 10), 12, b[longitude_hemisphere_position], 'W');
    std::memcpy(waypoint.ident, b + first_name_position, edit_buffer_length - first_name_position);
    waypoint.ident[edit_buffer_length - first_name_position] = '\0';
}

void edit_char_up(WaypointEdit& edit) { step_char(edit, +1); }
void edit_char_down(WaypointEdit& edit) { step_char(edit, -1); }

// Position 1 is passed over in either direction.
void step_edit_cursor(WaypointEdit& edit, std::int32_t step) {
    std::int32_t& cursor = edit.cursor;
    cursor += step;
    if (cursor == 1) cursor = step < 0 ? 0 : 2;
    if (cursor < 0) cursor = last_edit_position;
    if (cursor > last_edit_position) cursor = 0;
}
