// Looking up token and event names.
#include "host/names.h"

#include <charconv>

#include "frame/tokens.h"

namespace host {

// A name that parses whole as a decimal number is taken as a token number and must lie in
// tok_first..tok_last. A string with anything after the digits, such as "12x", fails the
// whole-string check and goes on to the name search instead.
std::optional<GAUGE_TOKEN> token_by_name(std::string_view name) {
    GAUGE_TOKEN number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error == std::errc() && end == name.data() + name.size()) {
        if (number < tok_first || number > tok_last) return std::nullopt;
        return number;
    }
    // The prefix is added only when it is missing, so "eng1_rpm" and "tok_eng1_rpm" match the same
    // table row; the search is linear and the first matching row wins.
    const std::string full = name.starts_with("tok_") ? std::string(name) : "tok_" + std::string(name);
    for (std::size_t i = 0; i < token_names_count; ++i)
        if (full == token_names[i].name) return static_cast<GAUGE_TOKEN>(token_names[i].number);
    return std::nullopt;
}

// A linear search of the generated table: the first row with the number gives the name, and an
// unnamed event yields an empty string.
std::string event_name(KeyEventId event) {
    for (std::size_t i = 0; i < event_names_count; ++i)
        if (event_names[i].number == event) return event_names[i].name;
    return {};
}

}  // namespace host
