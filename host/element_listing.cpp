// The texts and elements listings.
#include "host/element_listing.h"

#include <charconv>
#include <cstdio>

#include "host/guest_access.h"
#include "platform/log_text.h"

namespace host {

namespace {

// Indexed by the element type's value; a type outside the table prints as type_<n>.
constexpr const char* kind_names[] = {"static_image", "needle", "string", "slider", "icon", "moving_image", "sprite"};

std::string kind_name(std::int32_t type) {
    return type >= 0 && type < std::ssize(kind_names) ? kind_names[type] : "type_" + std::to_string(type);
}

// The shortest text that reads back as the same double.
std::string number(double value) {
    // 32 characters hold any double; to_chars without a precision writes the shortest form that
    // reads back exactly.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return {text, end};
}

std::string value_read(std::int32_t element_type, const ElementState& state) {
    // Before the first update every kind prints "-".
    if (!state.updated) return "-";
    switch (element_type) {
    case ELEMENT_TYPE_NEEDLE:
        return number(state.values[0]);
    case ELEMENT_TYPE_ICON:
        return std::to_string(state.picture);
    case ELEMENT_TYPE_SLIDER:
    case ELEMENT_TYPE_MOVING_IMAGE:
        return number(state.values[0]) + " " + number(state.values[1]);
    case ELEMENT_TYPE_SPRITE:
        return number(state.values[0]) + " " + number(state.values[1]) + " " + number(state.values[2]);
    default:
        return "-";
    }
}

}  // namespace

std::string listing_quoted(const std::string& text) {
    // Appended rather than a literal plus a temporary, which GCC's optimiser
    // takes for an overlapping copy.
    return std::string("\"").append(platform::escaped(text)).append("\"");
}

template <class Access>
void list_texts(std::ostream& out, const std::string& file_name, const LoadedGauge<Access>& gauge) {
    // n counts strings only, matching the index that gauge.text takes.
    const std::size_t count = gauge.elements_of(ELEMENT_TYPE_STRING).size();
    for (std::size_t n = 0; n < count; ++n) out << file_name << ' ' << n << ' ' << listing_quoted(gauge.text(n)) << '\n';
}

template <class Access>
void list_elements(std::ostream& out, const std::string& file_name, const LoadedGauge<Access>& gauge) {
    // n counts every element in pre-order, so the root is 0.
    std::size_t n = 0;
    for (const auto* element : gauge.elements()) {
        // Hidden elements are still listed, marked hidden.
        const bool hidden = (element->image_flags & IMAGE_HIDDEN) != 0;
        out << file_name << ' ' << n++ << ' ' << kind_name(element->element_type) << ' '
            << (hidden ? "hidden" : "shown") << ' ' << platform::hex(element->image_flags) << ' '
            << value_read(element->element_type, gauge.state(*element)) << '\n';
    }
}

// Instantiated for native and guest gauges.
template void list_texts<NativeAccess>(std::ostream&, const std::string&, const Gauge&);
template void list_elements<NativeAccess>(std::ostream&, const std::string&, const Gauge&);
template void list_texts<GuestAccess>(std::ostream&, const std::string&, const GuestGauge&);
template void list_elements<GuestAccess>(std::ostream&, const std::string&, const GuestGauge&);

}  // namespace host
