// A service table for the GPS sources built into a test program: lookups
// answer from a table of host values; the key events, variable lookups and
// element list updates the navigator makes are recorded.
//
//     RecordingServices services;   // installs itself in ImportTable
//     services.values[tok_heading] = 90.0;
//     gps_nav_step(nav, plan);
//     EXPECT_EQ(services.lookups.front(), tok_latitude);
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "frame/gauge_records.h"

namespace gps_test {

struct RecordedEvent {
    KeyEventId event;
    std::uint32_t value;
    bool operator==(const RecordedEvent&) const = default;
};

class RecordingServices {
public:
    RecordingServices();
    ~RecordingServices();
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    std::map<GAUGE_TOKEN, double> values;  // missing tokens read 0.0
    std::vector<GAUGE_TOKEN> lookups;
    std::vector<RecordedEvent> events;
    int element_updates = 0;

private:
    PANELS table_{};
};

// The gauge's state back to its value at library load.
void reset_gps_state();

}  // namespace gps_test
