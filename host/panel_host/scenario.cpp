// Reading scenario files.
#include "host/panel_host/scenario.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "host/model/aircraft.h"
#include "host/host.h"
#include "host/input_error.h"
#include "host/names.h"

namespace host {

namespace {

// A whole word as a number: decimal (a leading zero is still decimal), or
// hexadecimal after "0x"; a sign may come first.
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

class LineReader {
public:
    LineReader(const std::filesystem::path& file, int line, const std::string& text)
        : file_(file), line_(line), in_(text) {}

    [[noreturn]] void fail(const std::string& what) const { throw InputError(file_, line_, what); }

    bool next(std::string& word) { return static_cast<bool>(in_ >> word); }

    bool more() {
        in_ >> std::ws;
        return in_.peek() != std::char_traits<char>::eof();
    }

    std::string word(const char* what) {
        std::string w;
        if (!next(w)) fail(std::string("missing ") + what);
        return w;
    }

    long long integer(const char* what, long long lo, long long hi) {
        const std::string w = word(what);
        const auto value = number(w);
        if (!value || *value < lo || *value > hi) fail(std::string("bad ") + what + " '" + w + "'");
        return *value;
    }

    double real(const char* what) {
        const std::string w = word(what);
        char* end = nullptr;
        const double value = std::strtod(w.c_str(), &end);
        if (*end != '\0' || w.empty()) fail(std::string("bad ") + what + " '" + w + "'");
        return value;
    }

    GAUGE_TOKEN token() {
        const std::string w = word("token");
        const auto token = token_by_name(w);
        if (!token || !AircraftState::settable(*token)) fail("unknown token '" + w + "'");
        return *token;
    }

    FLAGS32 flags() {
        const std::string w = word("mouse flags");
        if (w == "left") return MOUSE_LEFTSINGLE;
        if (w == "right") return MOUSE_RIGHTSINGLE;
        const auto value = number(w);
        if (!value || *value <= 0 || *value > 0xFFFFFFFFll) fail("bad mouse flags '" + w + "'");
        return static_cast<FLAGS32>(*value);
    }

    void end() {
        std::string extra;
        if (next(extra)) fail("unexpected '" + extra + "'");
    }

private:
    const std::filesystem::path& file_;
    int line_;
    std::istringstream in_;
};

ScenarioCommand command(LineReader& in, const std::string& verb, int line) {
    ScenarioCommand c{.kind = ScenarioCommand::Kind::update, .line = line};
    if (verb == "set") {
        c.kind = ScenarioCommand::Kind::set;
        c.token = in.token();
        c.value = in.real("value");
    } else if (verb == "set_int") {
        c.kind = ScenarioCommand::Kind::set_int;
        c.token = in.token();
        c.low = static_cast<std::int32_t>(in.integer("low half", INT32_MIN, UINT32_MAX));
        if (in.more()) c.high = static_cast<std::uint32_t>(in.integer("high half", 0, UINT32_MAX));
    } else if (verb == "update") {
        if (in.more()) c.count = static_cast<int>(in.integer("update count", 0, 1000000));
    } else if (verb == "click") {
        c.kind = ScenarioCommand::Kind::click;
        c.gauge = in.word("gauge");
        c.x = static_cast<int>(in.integer("x", INT32_MIN, INT32_MAX));
        c.y = static_cast<int>(in.integer("y", INT32_MIN, INT32_MAX));
        if (in.more()) c.flags = in.flags();
    } else if (verb == "drag") {
        c.kind = ScenarioCommand::Kind::drag;
        c.gauge = in.word("gauge");
        c.x = static_cast<int>(in.integer("x0", INT32_MIN, INT32_MAX));
        c.y = static_cast<int>(in.integer("y0", INT32_MIN, INT32_MAX));
        c.x1 = static_cast<int>(in.integer("x1", INT32_MIN, INT32_MAX));
        c.y1 = static_cast<int>(in.integer("y1", INT32_MIN, INT32_MAX));
        if (in.more()) c.steps = static_cast<int>(in.integer("drag steps", 1, GaugeBase::most_drag_steps));
    } else if (verb == "restart") {
        c.kind = ScenarioCommand::Kind::restart;
        c.gauge = in.word("gauge");
    } else if (verb == "reload") {
        c.kind = ScenarioCommand::Kind::reload;
        c.gauge = in.word("gauge");
    } else if (verb == "highlight") {
        c.kind = ScenarioCommand::Kind::highlight;
        c.count = static_cast<int>(in.integer("highlight id", 0, INT32_MAX));
    } else if (verb == "snapshot") {
        c.kind = ScenarioCommand::Kind::snapshot;
        c.file = in.word("snapshot file");
        std::string option;
        while (in.next(option)) {
            if (option == "hotspots") {
                c.hotspots = true;
            } else {
                char* end = nullptr;
                const long window = std::strtol(option.c_str(), &end, 10);
                if (*end != '\0' || window < 0 || window > 99) in.fail("bad snapshot option '" + option + "'");
                c.window = static_cast<int>(window);
            }
        }
    } else if (verb == "events") {
        c.kind = ScenarioCommand::Kind::events;
        c.file = in.word("events file");
    } else if (verb == "sounds") {
        c.kind = ScenarioCommand::Kind::sounds;
        c.file = in.word("sounds file");
    } else if (verb == "gdi_log") {
        c.kind = ScenarioCommand::Kind::gdi_log;
        c.file = in.word("gdi_log file");
    } else if (verb == "texts") {
        c.kind = ScenarioCommand::Kind::texts;
        c.file = in.word("texts file");
    } else if (verb == "elements") {
        c.kind = ScenarioCommand::Kind::elements;
        c.file = in.word("elements file");
    } else {
        in.fail("unknown command '" + verb + "'");
    }
    in.end();
    return c;
}

}  // namespace

std::vector<ScenarioCommand> read_scenario(const std::filesystem::path& file) {
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) throw InputError(file, 0, "a folder, not a scenario file");
    std::ifstream in(file);
    if (!in) throw InputError(file, 0, "cannot open the scenario file");
    std::vector<ScenarioCommand> commands;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (line == 1 && text.starts_with(utf8_byte_order_mark))
            throw InputError(file, 1, "starts with a UTF-8 byte order mark; save the file without one");
        const std::size_t hash = text.find('#');
        LineReader reader(file, line, hash == std::string::npos ? text : text.substr(0, hash));
        std::string verb;
        if (!reader.next(verb)) continue;
        commands.push_back(command(reader, verb, line));
    }
    return commands;
}

}  // namespace host
