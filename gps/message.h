// The one message the GPS display shows over every page, the editor's cursor
// included: a load's outcome, a plan edit done, the last waypoint reached.
#pragma once

#include <cstdint>

inline constexpr std::int32_t message_updates = 18;

struct GpsMessage {
    char text[20];
    std::int32_t timer;  // updates the message still shows
};

inline constexpr GpsMessage no_message = {.text = {}, .timer = 0};

// Shows the text (cut to 19 characters) for the next 18 updates.
void gps_show_message(GpsMessage& message, const char* text);
