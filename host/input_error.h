// A fault in a file the user gave panel-host, with the file and line. The
// reason quotes the file's own text, so its bytes outside printable ASCII
// (a NUL would end the message) are shown as \xNN; a quoted word is cut
// short with an ellipsis, which alone passes as it is.
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/log_text.h"

namespace host {

// What ends a quotation cut short: U+2026 in UTF-8.
inline constexpr std::string_view ellipsis = "\xE2\x80\xA6";

// A word of a file as a message quotes it: at most quoted_bytes of it,
// then the ellipsis, so a runaway word (a whole file without a space or a
// line break) makes no runaway message.
inline constexpr std::size_t quoted_bytes = 80;
inline std::string cut_short(std::string_view word) {
    if (word.size() <= quoted_bytes) return std::string(word);
    return std::string(word.substr(0, quoted_bytes)) + std::string(ellipsis);
}

// The text as a message shows it: platform::escaped, but the ellipsis of a
// quotation cut short passes as it is.
inline std::string shown_escaped(std::string_view text) {
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t cut = text.find(ellipsis, at);
        out += platform::escaped(text.substr(at, cut - at));
        if (cut == std::string_view::npos) return out;
        out += ellipsis;
        at = cut + ellipsis.size();
    }
}

// The byte order mark some editors put at the start of a UTF-8 file.
inline constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

// "file:line: what", or "file: what" for line 0 (the file as a whole).
inline std::string at_line(const std::filesystem::path& file, int line, const std::string& what) {
    std::string text = file.string();
    if (line > 0) text.append(":").append(std::to_string(line));
    return text.append(": ").append(shown_escaped(what));
}

class InputError : public std::runtime_error {
public:
    InputError(const std::filesystem::path& file, int line, const std::string& what)
        : std::runtime_error(at_line(file, line, what)) {}
};

// A file panel-host reads; `what` names it in the message when it cannot
// be opened, which gives the reason.
inline std::ifstream open_input_file(const std::filesystem::path& file, const std::string& what) {
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) throw InputError(file, 0, "a folder, not a " + what);
    errno = 0;
    std::ifstream in(file);
    if (!in) throw InputError(file, 0, "cannot open the " + what + ": " + std::strerror(errno));
    return in;
}

}  // namespace host
