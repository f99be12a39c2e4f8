// What tests and the stand-in host may see of the GDI stand-in: its call
// log, the faults it recorded, the objects alive, and a failure on demand.
//
// A logged call is one line: the call, its arguments and its result, e.g.
//     ExtTextOutA dc1 15 21 0 null "000" 3 null -> 1
// objects by kind and number ("dc1", "bitmap1(152x152x8)", "pen3(0xE7E7E7)",
// "brush2(0x000084)", "font1(Arial,17)", "rgn4"), stock objects by their
// names ("NULL_PEN"), a deleted one with "(deleted)" after its name,
// colours as 0xBBGGRR, texts quoted with bytes outside printable ASCII as
// \xNN, points as (x,y),(x,y)...
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#define GDI_TESTING_API __attribute__((visibility("default")))

namespace gdi_testing {

struct LoggedCall {
    std::string caller;  // the file of the library that made the call, without ".gau"
    std::string call;    // the line above
};

// The log keeps the latest platform::log_capacity calls (platform/call_log.h).
GDI_TESTING_API void set_logging(bool on);
GDI_TESTING_API std::vector<LoggedCall> logged_calls();
GDI_TESTING_API std::vector<std::string> calls();  // the call lines only
// Calls dropped from the front of the log since it was last cleared.
GDI_TESTING_API std::size_t dropped_calls();
GDI_TESTING_API void clear_log();

// Misuse the stand-in refused, one line each: the call and what was wrong
// ("DeleteObject pen3(0xE7E7E7): selected in dc1"); the latest 1000.
GDI_TESTING_API std::vector<std::string> faults();
GDI_TESTING_API void clear_faults();

// Every object created and not yet deleted, stock objects left out.
GDI_TESTING_API std::vector<std::string> live_objects();

// The next CreateDIBSection fails as if memory ran out.
GDI_TESTING_API void fail_next_dib_section();

// Runs `hook` once, inside the next call named `call` ("Polygon"), after
// that call's own work and before it returns: a test's way to act while a
// gauge is in the middle of drawing.
GDI_TESTING_API void run_inside_next(const std::string& call, std::function<void()> hook);

}  // namespace gdi_testing
