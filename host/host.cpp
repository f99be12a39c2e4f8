// The host and its gauges: loading, the lifecycle, the logs, clicks and
// reading back what the gauges showed.
#include "host/host.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/model/aircraft_model.h"
#include "host/gauge_runtime.h"
#include "host/guest_access.h"
#include "host/host_windows.h"
#include "platform/log_text.h"
#include "host/element_listing.h"

namespace host {

namespace {

// Set by the constructor and cleared at the end of the destructor, so it is non-null exactly while
// a Host lives; Host::active reads it for the services.
Host* active_host = nullptr;

// A mouse list longer than this has lost its end record.
constexpr std::size_t longest_mouse_list = 4096;

// Each entry of HOST_SERVICES becomes its own name string, in list order; the Service enum is
// built from the same list, so an enumerator's integer value is its name's index here (the third
// service, value 2, is the third string).
#define HOST_SERVICE_NAME(service) #service,
constexpr const char* service_names_table[] = {HOST_SERVICES(HOST_SERVICE_NAME)};
#undef HOST_SERVICE_NAME

}  // namespace

// Indexes the name table by the enum's value, relying on both expanding HOST_SERVICES in the same
// order.
const char* service_name(Service service) { return service_names_table[static_cast<int>(service)]; }

// Prints the token only for the two variable services and the event and value only for
// trigger_key_event, the services whose calls record those fields.
std::ostream& operator<<(std::ostream& out, const ServiceCall& call) {
    out << call.gauge << ": " << service_name(call.service);
    if (call.service == Service::initialize_var || call.service == Service::lookup_var) out << " token " << call.token;
    if (call.service == Service::trigger_key_event) out << " " << platform::hex(call.event) << " value " << call.value;
    return out;
}

// Prints as {event in hex, value}.
std::ostream& operator<<(std::ostream& out, const SentEvent& event) {
    return out << "{" << platform::hex(event.event) << ", " << event.value << "}";
}

// ---- Host ----

Host::Host() {
    // Aborts rather than throwing: a second live Host would redirect the process-wide pointer the
    // services use away from the first one's gauges.
    if (active_host != nullptr) {
        std::fprintf(stderr, "stand-in host: a second Host while one is live\n");
        std::abort();
    }
    active_host = this;
    // Its main window exists before any gauge is loaded to look for it.
    platform::set_windows(main_window());
}

// Unloads from the back, so gauges go in reverse load order; a successful unload erases the last
// entry, which ends each turn of the loop.
Host::~Host() {
    while (!gauges_.empty()) {
        try {
            unload(*gauges_.back());
        } catch (const std::exception& error) {
            std::fprintf(stderr, "stand-in host: unloading %s: %s\n", gauges_.back()->name().c_str(), error.what());
            // After a failing unload, the entry is dropped without its remaining steps, so the
            // loop still ends and the destructor itself never throws.
            gauges_.pop_back();
        }
    }
    active_host = nullptr;
}

Host& Host::active() {
    if (active_host == nullptr) {
        std::fprintf(stderr, "stand-in host: a gauge called a service with no Host live\n");
        std::abort();
    }
    return *active_host;
}

// Native libraries honour the caller's private_copy; load_windows always passes false to
// GuestAccess::load.
Gauge& Host::load(const std::filesystem::path& file, LoadOptions options) {
    return load_with<NativeAccess>(file, options.private_copy);
}

LoadedGauge<GuestAccess>& Host::load_windows(const std::filesystem::path& file) {
    return load_with<GuestAccess>(file, false);
}

template <class Access>
LoadedGauge<Access>& Host::load_with(const std::filesystem::path& file, bool private_copy) {
    // A failure in Access::load or check_gauge_records throws before anything is added to gauges_,
    // and the runtime is freed with its unique_ptr.
    auto runtime = std::make_unique<GaugeRuntime<Access>>();
    runtime->host = this;
    runtime->path = file;
    runtime->library = Access::load(file, private_copy);
    runtime->records = check_gauge_records<Access>(*runtime->library, file);
    runtime->name = Access::text(runtime->records.header->gauge_name);
    // insert returns the existing node when the name was loaded before; set nodes never move, so
    // logged string_views stay valid after this gauge is unloaded.
    runtime->logged_name = *gauge_names_.insert(runtime->name).first;
    // Set before module_init runs, so any service call made from it goes through this host's
    // table.
    runtime->records.import_table->panels = service_table<Access>();
    // The gauge is already in the list when module_init runs, so a throw from module_init leaves
    // it loaded.
    gauges_.push_back(std::unique_ptr<GaugeBase>(new LoadedGauge<Access>(std::move(runtime))));
    auto& gauge = static_cast<LoadedGauge<Access>&>(*gauges_.back());
    // Held for the duration of module_init, so the services attribute its calls to this gauge.
    CallingGauge calling(*this, &gauge);
    Access::call(gauge.linkage().module_init);
    return gauge;
}

// Linear search by pointer identity.
std::ptrdiff_t Host::place_of(const GaugeBase& gauge) const {
    const auto found = std::find_if(gauges_.begin(), gauges_.end(), [&](const auto& g) { return g.get() == &gauge; });
    return found == gauges_.end() ? -1 : found - gauges_.begin();
}

// Rotates the newest gauge into place and shifts the rest back by one: with A, B, C, D (D just
// loaded) and place 1, the order becomes A, D, B, C.
void Host::move_last_to(std::ptrdiff_t place) { std::rotate(gauges_.begin() + place, gauges_.end() - 1, gauges_.end()); }

// A gauge not in the list is ignored.
void Host::unload(GaugeBase& gauge) {
    const std::ptrdiff_t place = place_of(gauge);
    if (place < 0) return;
    while (gauge.installed()) gauge.kill();
    gauge.deinitialize();
    // Erasing destroys the LoadedGauge and its runtime, so the reference passed in dangles
    // afterwards.
    gauges_.erase(gauges_.begin() + place);
}

Gauge& Host::reload(Gauge& gauge, LoadOptions options) { return reload_as(gauge, options.private_copy); }

GaugeBase& Host::reload(GaugeBase& gauge) { return gauge.reload_in(*this); }

// A count of zero or less does nothing; gauges not installed are skipped but still see the ticks
// advance.
void Host::update(int times) {
    for (int i = 0; i < times; ++i) {
        state_.advance_tick();
        for (const auto& gauge : gauges_)
            if (gauge->installed()) gauge->update();
    }
}

// Logged before the model applies it, so the log keeps the event even if applying it throws.
void Host::send_key_event(KeyEventId event, std::uint32_t value) {
    key_events_.add(SentEvent{event, value});
    apply_key_event(state_, event, value);
}

// Built from the log's kept entries only, so calls counted as dropped are not listed.
std::vector<std::string> Host::service_names() const {
    std::vector<std::string> names;
    for (const ServiceCall& call : calls_.entries()) names.emplace_back(service_name(call.service));
    return names;
}

std::vector<GAUGE_TOKEN> Host::tokens_of(Service service) const {
    std::vector<GAUGE_TOKEN> tokens;
    for (const ServiceCall& call : calls_.entries())
        if (call.service == service) tokens.push_back(call.token);
    return tokens;
}

// ---- LoadedGauge ----

template <class Access>
LoadedGauge<Access>::LoadedGauge(std::unique_ptr<GaugeRuntime<Access>> runtime) : rt_(std::move(runtime)) {}
template <class Access>
LoadedGauge<Access>::~LoadedGauge() = default;

template <class Access>
const std::string& LoadedGauge<Access>::name() const {
    return rt_->name;
}
template <class Access>
const std::filesystem::path& LoadedGauge<Access>::path() const {
    return rt_->path;
}
template <class Access>
GaugeHeaderOf<typename Access::Refs>& LoadedGauge<Access>::header() const {
    return *rt_->records.header;
}
template <class Access>
ElementHeaderOf<typename Access::Refs>& LoadedGauge<Access>::root() const {
    // The header's elements_list is read as an array of element references; its first entry is
    // followed to the root element.
    return *Access::at(*Access::at(header().elements_list));
}
template <class Access>
const LinkageRecordOf<typename Access::Refs>& LoadedGauge<Access>::linkage() const {
    return *rt_->records.linkage;
}
template <class Access>
bool LoadedGauge<Access>::installed() const {
    // True while any appearance is installed and not yet killed.
    return rt_->appearances > 0;
}
template <class Access>
int LoadedGauge<Access>::appearances() const {
    return rt_->appearances;
}

template <class Access>
std::uint32_t LoadedGauge<Access>::query() {
    // Each routine runs with this gauge marked as the caller, so services it calls are attributed
    // to it.
    CallingGauge calling(*rt_->host, this);
    return Access::call(header().query_routine);
}

template <class Access>
void LoadedGauge<Access>::install(std::uint32_t arg) {
    CallingGauge calling(*rt_->host, this);
    Access::call(header().install_routine, arg);
    // Counted only after the routine returns, so an install routine that throws adds no
    // appearance.
    ++rt_->appearances;
}

template <class Access>
void LoadedGauge<Access>::initialize() {
    CallingGauge calling(*rt_->host, this);
    Access::call(header().initialize_routine);
}

template <class Access>
void LoadedGauge<Access>::update() {
    CallingGauge calling(*rt_->host, this);
    Access::call(header().update_routine);
}

template <class Access>
void LoadedGauge<Access>::generate(std::uint32_t arg) {
    CallingGauge calling(*rt_->host, this);
    Access::call(header().generate_routine, arg);
}

template <class Access>
void LoadedGauge<Access>::draw() {
    CallingGauge calling(*rt_->host, this);
    Access::call(header().draw_routine);
}

template <class Access>
void LoadedGauge<Access>::kill() {
    CallingGauge calling(*rt_->host, this);
    // Decremented before the routine runs, so even a kill routine that throws removes an
    // appearance and unload's kill loop still ends; at zero the count stays zero.
    if (rt_->appearances > 0) --rt_->appearances;
    Access::call(header().kill_routine);
}

template <class Access>
void LoadedGauge<Access>::deinitialize() {
    CallingGauge calling(*rt_->host, this);
    Access::call(linkage().module_deinit);
}

template <class Access>
GaugeBase& LoadedGauge<Access>::reload_in(Host& host) {
    // Reloads with the default LoadOptions private_copy, whichever way the gauge was first loaded.
    return host.reload_as(*this, LoadOptions{}.private_copy);
}

template <class Access>
std::vector<ElementHeaderOf<typename Access::Refs>*> LoadedGauge<Access>::elements() const {
    return preorder<Access>(&root(), name());
}

template <class Access>
std::vector<ElementHeaderOf<typename Access::Refs>*> LoadedGauge<Access>::elements_of(ElementType type) const {
    // Filters the pre-order walk, so the k-th needle or string is the k-th of that kind in
    // pre-order.
    std::vector<Element*> found;
    for (Element* element : elements())
        if (element->element_type == type) found.push_back(element);
    return found;
}

template <class Access>
ElementHeaderOf<typename Access::Refs>& LoadedGauge<Access>::element(std::size_t k) const {
    // Walks the whole tree on every call.
    const auto all = elements();
    if (k >= all.size()) throw GaugeError(name() + ": no element " + std::to_string(k));
    return *all[k];
}

template <class Access>
ElementNeedleOf<typename Access::Refs>& LoadedGauge<Access>::needle(std::size_t k) const {
    const auto needles = elements_of(ELEMENT_TYPE_NEEDLE);
    if (k >= needles.size()) throw GaugeError(name() + ": no needle " + std::to_string(k));
    // The cast rests on elements_of having matched ELEMENT_TYPE_NEEDLE.
    return *reinterpret_cast<ElementNeedleOf<Refs>*>(needles[k]);
}

template <class Access>
ElementStringOf<typename Access::Refs>& LoadedGauge<Access>::string_element(std::size_t k) const {
    const auto strings = elements_of(ELEMENT_TYPE_STRING);
    if (k >= strings.size()) throw GaugeError(name() + ": no string element " + std::to_string(k));
    return *reinterpret_cast<ElementStringOf<Refs>*>(strings[k]);
}

template <class Access>
const ElementState& LoadedGauge<Access>::state(const Element& element) const {
    // Keyed by element address; an element has no entry until an install has built the runtime.
    const auto found = rt_->elements.find(&element);
    if (found == rt_->elements.end()) throw GaugeError(name() + ": element is not installed");
    return found->second.state;
}

template <class Access>
std::string LoadedGauge<Access>::text(std::size_t k) const {
    const ElementStringOf<Refs>& string = string_element(k);
    if (string.text_buffer == nullptr) throw GaugeError(name() + ": string " + std::to_string(k) + " has no text buffer");
    const char* buffer = Access::at(string.text_buffer);
    // Reads at most max_chars + 1 bytes: with max_chars 5 and no terminator in the first six
    // bytes, the text is those six characters.
    return {buffer, strnlen(buffer, static_cast<std::size_t>(string.max_chars) + 1)};
}

template <class Access>
double LoadedGauge<Access>::needle_value(std::size_t k) const {
    // values[0] holds the result of the needle's first variable part.
    return state(needle(k).header).values[0];
}
template <class Access>
double LoadedGauge<Access>::needle_angle(std::size_t k) const {
    return state(needle(k).header).angle;
}
template <class Access>
bool LoadedGauge<Access>::hidden(std::size_t k) const {
    return (element(k).image_flags & IMAGE_HIDDEN) != 0;
}

template <class Access>
bool LoadedGauge<Access>::text_guard_intact(std::size_t k) const {
    const ElementStringOf<Refs>& string = string_element(k);
    const auto found = rt_->elements.find(&string.header);
    if (found == rt_->elements.end()) throw GaugeError(name() + ": string " + std::to_string(k) + " is not installed");
    const LibraryBuffer<Access>& text = found->second.text;
    // The guard starts right after the max_chars + 1 text bytes: with max_chars 7 the buffer is 24
    // bytes and bytes 8 to 23 must all be 0xAB.
    const std::size_t guard_at = static_cast<std::size_t>(string.max_chars) + 1;
    return std::all_of(text.data() + guard_at, text.data() + text.size(),
                       [](std::uint8_t c) { return c == text_guard_byte; });
}

template <class Access>
bool LoadedGauge<Access>::text_guards_intact() const {
    // Stops at the first broken guard; a gauge with no string elements reports true.
    const std::size_t count = elements_of(ELEMENT_TYPE_STRING).size();
    for (std::size_t k = 0; k < count; ++k)
        if (!text_guard_intact(k)) return false;
    return true;
}

template <class Access>
int LoadedGauge<Access>::width() const {
    const auto found = rt_->elements.find(&root());
    // The background size comes from the root's first bitmap; 0 before install.
    return found == rt_->elements.end() ? 0 : found->second.bitmaps[0]->image.width;
}

template <class Access>
int LoadedGauge<Access>::height() const {
    const auto found = rt_->elements.find(&root());
    return found == rt_->elements.end() ? 0 : found->second.bitmaps[0]->image.height;
}

template <class Access>
MouseRectOf<typename Access::Refs>* LoadedGauge<Access>::mouse_list() const {
    return rt_->mouse_list;
}
template <class Access>
bool LoadedGauge<Access>::mouse_registered() const {
    return rt_->mouse_registrations > 0;
}

template <class Access>
std::vector<MouseBox> LoadedGauge<Access>::hotspots() const {
    std::vector<MouseBox> boxes;
    if (!mouse_registered() || rt_->mouse_list == nullptr) return boxes;
    // Bounded so that a list without its end record stops after longest_mouse_list entries with
    // the boxes found so far; only child rectangles become boxes.
    for (std::size_t i = 0; i < longest_mouse_list; ++i) {
        const MouseRectOf<Refs>& r = *Access::at(rt_->mouse_list, i);
        if (r.rect_type == MOUSE_RECT_EOL) break;
        if (r.rect_type == MOUSE_RECT_CHILD) boxes.push_back({r.x, r.y, r.w, r.h});
    }
    return boxes;
}

template <class Access>
void LoadedGauge<Access>::set_root_height(int height) {
    const auto found = rt_->elements.find(&root());
    if (found == rt_->elements.end()) throw GaugeError(name() + ": the background is not installed");
    found->second.bitmaps[0]->image.height = height;
}

template <class Access>
ClickResultOf<typename Access::Refs> LoadedGauge<Access>::click(int x, int y, FLAGS32 flags) {
    // Without a registered list the result is empty and converts to false.
    if (!mouse_registered() || rt_->mouse_list == nullptr) return {};
    return deliver(hit_test<Access>(rt_->mouse_list, x, y, flags, name()), x, y, flags);
}

template <class Access>
DragResultOf<typename Access::Refs> LoadedGauge<Access>::drag(int x0, int y0, int x1, int y1, int steps) {
    if (steps < 1 || steps > most_drag_steps)
        throw GaugeError("a drag takes 1 to " + std::to_string(most_drag_steps) + " steps, not " + std::to_string(steps));
    DragResultOf<Refs> result{.press = click(x0, y0, MOUSE_LEFTSINGLE)};
    const MouseRectOf<Refs>* captured = result.press.rect;
    // A missed press, or a rectangle without MOUSE_LEFTDRAG, ends the drag with delivered at 0.
    if (captured == nullptr || (captured->mouse_flags & MOUSE_LEFTDRAG) == 0) return result;
    // Point i of the drag, rounded to the nearest pixel; exact in doubles
    // (|difference x i| < 2^42), and never beyond the two ends.
    const auto along = [steps](int from, int to, int i) {
        // From 0 to 10 in 3 steps: 3.33 rounds to 3, 6.67 to 7 and the last point is exactly 10;
        // the 64-bit difference keeps to - from from overflowing int.
        const double offset = static_cast<double>(std::int64_t{to} - from) * i / steps;
        return static_cast<int>(from + std::llround(offset));
    };
    for (int i = 1; i <= steps; ++i) {
        // Drag points skip hit-testing and always go to the rectangle the press captured.
        deliver(captured, along(x0, x1, i), along(y0, y1, i), MOUSE_LEFTDRAG);
        ++result.delivered;
    }
    return result;
}

template <class Access>
ClickResultOf<typename Access::Refs> LoadedGauge<Access>::deliver(const MouseRectOf<Refs>* rect, int x, int y,
                                                                  FLAGS32 flags) {
    ClickResultOf<Refs> result;
    // A rectangle with neither callback nor event still counts as hit: rect is set, called and
    // sent_event stay false.
    if (rect == nullptr) return result;
    result.rect = rect;
    if (rect->mouse_function != nullptr) {
        CallingGauge calling(*rt_->host, this);
        // The callback reads the point where the library can reach it.
        LibraryBuffer<Access> point(sizeof(PIXPOINT));
        *point.template as<PIXPOINT>() = PIXPOINT{x, y};
        // The flags are masked by the rectangle's own: a MOUSE_LEFTDRAG point to a rectangle
        // taking MOUSE_LEFTSINGLE and MOUSE_LEFTDRAG passes MOUSE_LEFTDRAG alone.
        result.callback_result =
            Access::call(rect->mouse_function, point.template as<PIXPOINT>(), flags & rect->mouse_flags);
        result.called = true;
    } else if (rect->event_id != 0) {
        // The callback takes precedence; the event id is sent with value 0 only when there is no
        // callback.
        rt_->host->send_key_event(rect->event_id, 0);
        result.sent_event = true;
    }
    return result;
}

template <class Access>
_cairo_surface* LoadedGauge<Access>::surface() const {
    return rt_->surface;
}

template <class Access>
std::uint32_t LoadedGauge<Access>::pixel(int x, int y) const {
    // No surface or a point outside it gives 0.
    cairo_surface_t* surface = rt_->surface;
    if (surface == nullptr || x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface))
        return 0;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::uint32_t argb;
    // Rows are stride bytes apart, which can exceed 4 x width; cairo ARGB32 stores each pixel as a
    // native-endian 32-bit word, read here as 0xAARRGGBB. The ptrdiff_t cast keeps y x stride from
    // overflowing int.
    std::memcpy(&argb, data + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface) + 4 * x, 4);
    return argb;
}

template <class Access>
Bitmap<Access>& LoadedGauge<Access>::image_bitmap(const Element& element, int picture) const {
    const auto found = rt_->elements.find(&element);
    // Throws for an element without an install entry or a picture index outside its bitmaps.
    if (found == rt_->elements.end() || picture < 0 || static_cast<std::size_t>(picture) >= found->second.bitmaps.size())
        throw GaugeError(name() + ": no such picture of the element");
    return *found->second.bitmaps[picture];
}

template <class Access>
const std::vector<std::uint32_t>& LoadedGauge<Access>::palette(const Element& element, int picture) const {
    return image_bitmap(element, picture).palette;
}

template <class Access>
const HostImageOf<typename Access::Refs>* LoadedGauge<Access>::image(const Element& element, int picture) const {
    return &image_bitmap(element, picture).image;
}

template <class Access>
void LoadedGauge<Access>::resize_image(const Element& element, int picture, int width, int height) {
    Bitmap<Access>& bitmap = image_bitmap(element, picture);
    // Keeps the current format and takes the host's current row padding.
    bitmap.lay_out({.format = bitmap.image.format, .width = width, .height = height,
                    .row_padding = rt_->host->image_options().row_padding});
}

template <class Access>
void LoadedGauge<Access>::reformat_image(const Element& element, int picture, std::int32_t format) {
    Bitmap<Access>& bitmap = image_bitmap(element, picture);
    // Keeps the current size and takes the host's current row padding.
    bitmap.lay_out({.format = format, .width = bitmap.image.width, .height = bitmap.image.height,
                    .row_padding = rt_->host->image_options().row_padding});
}

template <class Access>
void LoadedGauge<Access>::list_texts(std::ostream& out, const std::string& file_name) const {
    // Qualified so the call reaches the namespace function rather than this member.
    host::list_texts(out, file_name, *this);
}

template <class Access>
void LoadedGauge<Access>::list_elements(std::ostream& out, const std::string& file_name) const {
    host::list_elements(out, file_name, *this);
}

template <class Access>
LoadedGauge<Access>& Host::reload_as(LoadedGauge<Access>& gauge, bool private_copy) {
    const std::ptrdiff_t place = place_of(gauge);
    if (place < 0) throw GaugeError(gauge.name() + ": not loaded");
    // Copied before unload, which destroys the gauge that owns the path.
    const std::filesystem::path file = gauge.path();
    unload(gauge);
    // If this load throws, the old gauge is already unloaded and nothing takes its place.
    LoadedGauge<Access>& fresh = load_with<Access>(file, private_copy);
    // Puts the freshly appended gauge back at its former place in the load order.
    move_last_to(place);
    return fresh;
}

// Explicit instantiations: the member templates are defined only in this file, so both access
// policies are built here.
template class LoadedGauge<NativeAccess>;
template class LoadedGauge<GuestAccess>;

}  // namespace host
