// Reading scenario files.
#include "host/panel_host/scenario.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "host/input_error.h"
#include "host/panel_host/scenario_line.h"

namespace host {

// Each line is cut at its first '#', split into words, and matched by exact name against
// scenario_verbs(). The matching verb's read takes the rest of the words, then end() refuses any
// left over. The first fault throws InputError, so no partial list is returned.
std::vector<ScenarioCommand> read_scenario(const std::filesystem::path& file) {
    std::ifstream in = open_input_file(file, "scenario file");
    const std::span<const ScenarioVerb> verbs = scenario_verbs();
    std::vector<ScenarioCommand> commands;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (line == 1 && text.starts_with(utf8_byte_order_mark))
            throw InputError(file, 1, "starts with a UTF-8 byte order mark; save the file without one");
        // A '#' anywhere cuts the line, even in the middle of a word: "snapshot a#b.png" reads as
        // "snapshot a".
        const std::size_t hash = text.find('#');
        ScenarioLine words(file, line, hash == std::string::npos ? text : text.substr(0, hash));
        std::string name;
        // Blank and comment-only lines give no word and are skipped, but the counter still
        // advances, so later faults point at the right line.
        if (!words.next(name)) continue;
        const auto verb = std::find_if(verbs.begin(), verbs.end(), [&](const ScenarioVerb& v) { return v.name == name; });
        // fail never returns, so the dereference below is only reached when a verb was found.
        if (verb == verbs.end()) words.fail("unknown command '" + cut_short(name) + "'");
        commands.push_back({.verb = &*verb, .line = line, .arguments = verb->read(words)});
        words.end();
    }
    return commands;
}

// Points at the line held in this ScenarioPlay, so the player must set line to the current
// command's line before playing it.
void ScenarioPlay::warn(const std::string& what) const {
    std::cerr << at_line(scenario_file, line, "warning: " + what) << '\n';
}

// The requires-expression picks, per alternative at compile time, whether it has a gauge member:
// Click, Drag and GaugeReference do, and the rest give null. The pointer refers into arguments and
// lives only as long as it does.
const std::string* named_gauge(const ScenarioArguments& arguments) {
    return std::visit(
        [](const auto& a) -> const std::string* {
            if constexpr (requires { a.gauge; })
                return &a.gauge;
            else
                return nullptr;
        },
        arguments);
}

}  // namespace host
