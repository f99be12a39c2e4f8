// What the host keeps for one loaded gauge: the library, its checked
// records, the run-time side of each element (bitmaps, picture arrays, text
// buffers, last computed placement), the mouse list and the drawn picture.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/bitmap.h"
#include "host/host.h"
#include "host/library.h"

namespace host {

struct ElementRuntime {
    std::vector<std::unique_ptr<Bitmap>> bitmaps;  // picture k (one, or num_icons for an icon)
    std::vector<HostPicture> pictures;             // an icon's array as the gauge reads it
    std::vector<char> text;                        // max_chars + 1, then the guard bytes
    ElementState state;
    double turned_angle = 0;  // a needle's angle before normalising, for max_degrees_per_tick
};

struct GaugeRuntime {
    Host* host = nullptr;
    std::filesystem::path path;
    std::unique_ptr<Library> library;
    CheckedRecords records{};
    HMODULE module = nullptr;
    std::string name;
    std::string_view logged_name;  // the host's own copy of the name, for its service-call log
    std::map<const ELEMENT_HEADER*, ElementRuntime> elements;
    MOUSERECT* mouse_list = nullptr;
    // Each appearance of the library installs, registers and kills on its
    // own; the element runtime and the mouse list are the library's, so
    // they stay while any appearance holds them.
    int appearances = 0;           // installed and not yet killed
    int element_users = 0;         // element_list_install calls not yet matched by a kill
    int mouse_registrations = 0;   // mouse_list_register calls not yet unregistered
    cairo_surface_t* surface = nullptr;

    ~GaugeRuntime() {
        if (surface != nullptr) cairo_surface_destroy(surface);
    }
};

// The tree under `root` in pre-order; throws GaugeError on a cycle.
std::vector<ELEMENT_HEADER*> preorder(ELEMENT_HEADER* root, const std::string& gauge_name);

// element_list_install / update / plot / kill over the tree under `root`.
void install_elements(GaugeRuntime& gauge, ELEMENT_HEADER* root);
void update_elements(GaugeRuntime& gauge, const AircraftState& state, ELEMENT_HEADER* root);
void plot_elements(GaugeRuntime& gauge, ELEMENT_HEADER* root, std::int32_t highlight);
void kill_elements(GaugeRuntime& gauge, ELEMENT_HEADER* root);

// The child of the gauge's mouse list at (x, y) that answers `flags`.
const MOUSERECT* hit_test(const MOUSERECT* list, int x, int y, FLAGS32 flags, const std::string& gauge_name);

}  // namespace host

namespace host {

// The service table every loaded library gets in its ImportTable.
PANELS* service_table();

// The stand-in registry's batch around one call into a library: what the
// library writes during the call reaches the registry's file when the call
// returns, all together; if the call ends in an exception, none of it. A
// failed write is no concern of the gauge (its writes may fail silently);
// the host says it in one line naming the file.
class RegistryBatch {
public:
    RegistryBatch();
    ~RegistryBatch();
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;

private:
    int exceptions_;
};

// Marks the gauge whose routine or callback runs, for the services that
// name no gauge (lookup_var, trigger_key_event...). Every call the host
// makes into a library goes through one, and so through a RegistryBatch.
class CallingGauge {
public:
    CallingGauge(Host& host, Gauge* gauge) : host_(host), previous_(host.current_) { host.current_ = gauge; }
    ~CallingGauge() { host_.current_ = previous_; }
    CallingGauge(const CallingGauge&) = delete;
    CallingGauge& operator=(const CallingGauge&) = delete;

private:
    Host& host_;
    Gauge* previous_;
    RegistryBatch registry_batch_;
};

}  // namespace host
