// The text bound: a string element shows at most max_chars characters, and
// the host gives its buffer room for exactly those and a NUL.
#include <cstring>

#include "frame/gauge_library.h"

namespace frame {

void write_text(const ELEMENT_STRING& element, const char* text) {
    const std::size_t room = element.max_chars > 0 ? static_cast<std::size_t>(element.max_chars) : 0;
    const std::size_t length = strnlen(text, room);
    std::memcpy(element.text_buffer, text, length);
    element.text_buffer[length] = '\0';
}

}  // namespace frame
