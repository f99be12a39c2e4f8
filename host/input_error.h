// A fault in a file the user gave panel-host, with the file and line. The
// reason quotes the file's own text, so its bytes outside printable ASCII
// (a NUL would end the message) are shown as \xNN.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/log_text.h"

namespace host {

// The byte order mark some editors put at the start of a UTF-8 file.
inline constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

class InputError : public std::runtime_error {
public:
    InputError(const std::filesystem::path& file, int line, const std::string& what)
        : std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + platform::escaped(what)) {}
};

}  // namespace host
