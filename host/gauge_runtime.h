// What the host keeps for one loaded gauge: the library, its checked
// records, the run-time side of each element (bitmaps, picture arrays, text
// buffers, last computed placement), the mouse list and the drawn picture.
// All of it is written once over the access policy (host/native_access.h):
// the records are the library's own, wherever its memory is.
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
#include "host/library_buffer.h"

namespace host {

template <class Access>
struct ElementRuntime {
    std::vector<std::unique_ptr<Bitmap<Access>>> bitmaps;  // picture k (one, or num_icons for an icon)
    LibraryBuffer<Access> pictures;                        // an icon's array as the gauge reads it
    LibraryBuffer<Access> text;                            // max_chars + 1, then the guard bytes
    ElementState state;
    double turned_angle = 0;  // a needle's angle before normalising, for max_degrees_per_tick
};

template <class Access>
struct GaugeRuntime {
    using Refs = typename Access::Refs;
    using Element = ElementHeaderOf<Refs>;

    Host* host = nullptr;
    std::filesystem::path path;
    std::unique_ptr<typename Access::Library> library;
    CheckedRecords<Refs> records{};
    std::string name;
    std::string_view logged_name;  // the host's own copy of the name, for its service-call log
    std::map<const Element*, ElementRuntime<Access>> elements;
    MouseRectOf<Refs>* mouse_list = nullptr;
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
template <class Access>
std::vector<ElementHeaderOf<typename Access::Refs>*> preorder(ElementHeaderOf<typename Access::Refs>* root,
                                                              const std::string& gauge_name);

// element_list_install / update / plot / kill over the tree under `root`.
template <class Access>
void install_elements(GaugeRuntime<Access>& gauge, ElementHeaderOf<typename Access::Refs>* root);
template <class Access>
void update_elements(GaugeRuntime<Access>& gauge, const AircraftState& state,
                     ElementHeaderOf<typename Access::Refs>* root);
template <class Access>
void plot_elements(GaugeRuntime<Access>& gauge, ElementHeaderOf<typename Access::Refs>* root,
                   std::int32_t highlight);
template <class Access>
void kill_elements(GaugeRuntime<Access>& gauge, ElementHeaderOf<typename Access::Refs>* root);

// The child of the gauge's mouse list at (x, y) that answers `flags`.
template <class Access>
const MouseRectOf<typename Access::Refs>* hit_test(const MouseRectOf<typename Access::Refs>* list, int x, int y,
                                                   FLAGS32 flags, const std::string& gauge_name);

// The service table a library of this access gets in its ImportTable.
template <class Access>
Ref<typename Access::Refs, PanelsOf<typename Access::Refs>*> service_table();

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
    CallingGauge(Host& host, GaugeBase* gauge) : host_(host), previous_(host.current_) { host.current_ = gauge; }
    ~CallingGauge() { host_.current_ = previous_; }
    CallingGauge(const CallingGauge&) = delete;
    CallingGauge& operator=(const CallingGauge&) = delete;

private:
    Host& host_;
    GaugeBase* previous_;
    RegistryBatch registry_batch_;
};

}  // namespace host
