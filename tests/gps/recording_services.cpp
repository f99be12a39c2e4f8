// The recording service table and the state reset of the GPS tests.
#include "tests/gps/recording_services.h"

#include <stdexcept>

#include "frame/gauge_library.h"
#include "gps/gps_gauge.h"

namespace gps_test {

namespace {

// The callbacks take no context argument, so they reach the recording through this pointer. The
// constructor refuses a second live table, and the destructor clears the pointer.
RecordingServices* active = nullptr;

// Every lookup is recorded before it is answered, even when the token has no entry in `values`. A
// missing token reads 0.0.
void GAUGE_API lookup_var(MODULE_VAR* var) {
    active->lookups.push_back(var->id);
    const auto found = active->values.find(var->id);
    var->var_value.n = found == active->values.end() ? 0.0 : found->second;
}

void GAUGE_API trigger_key_event(KeyEventId event, std::uint32_t value) { active->events.push_back({event, value}); }

void GAUGE_API element_list_update(ELEMENT_HEADER*) { ++active->element_updates; }

}  // namespace

RecordingServices::RecordingServices() {
    // The check runs before anything is installed, so a refused second table leaves the first one
    // in ImportTable.
    if (active != nullptr) throw std::logic_error("one recording service table at a time");
    table_.lookup_var = lookup_var;
    table_.trigger_key_event = trigger_key_event;
    table_.element_list_update = element_list_update;
    // `active` is set before ImportTable points at the table, so the callbacks can find the
    // recording by the time the gauge can reach them.
    active = this;
    ImportTable.panels = &table_;
}

RecordingServices::~RecordingServices() {
    // After this, the gauge code no longer reaches the callbacks of a table that has been
    // destroyed.
    ImportTable.panels = nullptr;
    active = nullptr;
}

// Copies the whole load-time state back, so each test starts from the same state whatever an
// earlier test left.
void reset_gps_state() { gps_state() = gps_state_at_load; }

}  // namespace gps_test
