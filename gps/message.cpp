// The GPS message: a later message replaces the one showing.
#include "gps/message.h"

#include <cstring>

void gps_show_message(GpsMessage& message, const char* text) {
    message.timer = message_updates;
    std::strncpy(message.text, text, sizeof message.text - 1);
    message.text[sizeof message.text - 1] = '\0';
}
