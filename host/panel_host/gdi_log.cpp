// Writing the GDI call log for a scenario.
#include "host/panel_host/gdi_log.h"

#include <algorithm>
#include "host/host.h"
#include "host/output_file.h"
#include "platform/gdi_testing.h"

namespace host {

// Logging is switched on only when some command's verb is gdi_log; otherwise it stays off for the
// whole run. The log is cleared before logging starts, so the first gdi_log sees only calls made
// from here on.
void start_gdi_log(const std::vector<ScenarioCommand>& commands) {
    const bool read = std::any_of(commands.begin(), commands.end(),
                                  [](const ScenarioCommand& c) { return c.verb->name == "gdi_log"; });
    if (!read) return;
    gdi_testing::clear_log();
    gdi_testing::set_logging(true);
}

void write_gdi_log(const std::filesystem::path& file) {
    write_output_file(file, [](std::ostream& out) {
        out << "# GDI calls since the last gdi_log: gauge file, call, arguments -> result\n";
        // A nonzero count means the log did not keep some earlier calls, so the lines below are
        // not the whole stretch.
        if (const std::size_t dropped = gdi_testing::dropped_calls())
            out << "# " << dropped << " earlier calls not kept\n";
        for (const gdi_testing::LoggedCall& call : gdi_testing::logged_calls())
            out << call.caller << ' ' << call.call << '\n';
    });
    // This runs only after write_output_file returns; if writing throws, the log is left as it
    // was.
    gdi_testing::clear_log();
}

}  // namespace host
