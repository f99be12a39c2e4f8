// Reading the words of a scenario line.
#include "host/panel_host/scenario_line.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "host/input_error.h"
#include "host/model/aircraft.h"
#include "host/names.h"

namespace host {

namespace {

// Takes an optional sign, then an optional 0x or 0X, and from_chars must consume every remaining
// character. For example "-0x10" becomes hex "10", which is 16 and then -16, and "012" is decimal
// 12. A lone "+" or "0x" leaves no digits, and a value past the long long range sets error; both
// give nullopt.
std::optional<long long> number(const std::string& word) {
    std::string_view digits = word;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);
    const bool hex = digits.starts_with("0x") || digits.starts_with("0X");
    if (hex) digits.remove_prefix(2);
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

void ScenarioLine::fail(const std::string& what) const { throw InputError(file_, line_, what); }

// Reads one whitespace-separated word from the line's stream and returns false once none is left.
bool ScenarioLine::next(std::string& word) { return static_cast<bool>(in_ >> word); }

// Skips whitespace first, so trailing spaces don't count as a word left.
bool ScenarioLine::more() {
    in_ >> std::ws;
    return in_.peek() != std::char_traits<char>::eof();
}

std::string ScenarioLine::word(const char* what) {
    std::string w;
    if (!next(w)) fail(std::string("missing ") + what);
    return w;
}

// Bounds are inclusive, and the message shows both of them. For example "1000001" for update's
// count fails with "(0 to 1000000)".
long long ScenarioLine::integer(const char* what, long long lo, long long hi) {
    const std::string w = word(what);
    const auto value = number(w);
    if (!value || *value < lo || *value > hi)
        fail(std::string("bad ") + what + " '" + cut_short(w) + "' (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
    return *value;
}

// strtod must use the whole word, so "1.5x" fails while "1e3" gives 1000.
double ScenarioLine::real(const char* what) {
    const std::string w = word(what);
    char* end = nullptr;
    const double value = std::strtod(w.c_str(), &end);
    if (*end != '\0' || w.empty()) fail(std::string("bad ") + what + " '" + cut_short(w) + "'");
    return value;
}

// A name counts only if the state can set that token. A word that parses as a number gets the
// numeric range in its message, and anything else points to the README's list. Both paths end in
// fail, so nothing falls off the end.
GAUGE_TOKEN ScenarioLine::token() {
    const std::string w = word("token");
    const auto token = token_by_name(w);
    if (token && AircraftState::settable(*token)) return *token;
    if (number(w))
        fail("unknown token '" + cut_short(w) + "': token numbers are " + std::to_string(tok_first) + ".." +
             std::to_string(tok_last));
    fail("unknown token '" + cut_short(w) + "': the README's \"Tokens a scenario can set\" lists them");
}

// The words "left" and "right" map to the single-click flags. A number must lie in 1..0xFFFFFFFF,
// so zero and negatives are refused.
FLAGS32 ScenarioLine::flags() {
    const std::string w = word("mouse flags");
    if (w == "left") return MOUSE_LEFTSINGLE;
    if (w == "right") return MOUSE_RIGHTSINGLE;
    const auto value = number(w);
    if (!value || *value <= 0 || *value > 0xFFFFFFFFll) fail("bad mouse flags '" + cut_short(w) + "'");
    return static_cast<FLAGS32>(*value);
}

// Any further word is an error, so a typo such as an extra argument can't pass silently.
void ScenarioLine::end() {
    std::string extra;
    if (next(extra)) fail("unexpected '" + cut_short(extra) + "'");
}

}  // namespace host
