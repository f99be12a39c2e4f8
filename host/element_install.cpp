// element_list_install and element_list_kill: the host's side of each
// element (bitmaps as HostImages, an icon's picture array, a string's text
// buffer with guard bytes) is made at install and dropped at kill.
#include <set>

#include "host/gauge_runtime.h"
#include "host/text_format.h"

namespace host {

namespace {

void visit(ELEMENT_HEADER* element, std::vector<ELEMENT_HEADER*>& out, std::set<const ELEMENT_HEADER*>& seen,
           const std::string& gauge_name) {
    if (!seen.insert(element).second) throw GaugeError(gauge_name + ": the element tree loops back on itself");
    out.push_back(element);
    if (element->next_element == nullptr) return;
    for (ELEMENT_HEADER** next = element->next_element; *next != nullptr; ++next) visit(*next, out, seen, gauge_name);
}

// The bitmap laid out in the host's image format at its display size.
void install_bitmap(GaugeRuntime& gauge, ElementRuntime& runtime, std::int32_t id) {
    std::unique_ptr<Bitmap> bitmap = load_bitmap(gauge.module, id, gauge.name);
    const ImageOptions& options = gauge.host->image_options();
    const auto size = options.display_sizes.find(id);
    bitmap->lay_out({.format = options.format,
                     .width = size == options.display_sizes.end() ? bitmap->resource_width : size->second.first,
                     .height = size == options.display_sizes.end() ? bitmap->resource_height : size->second.second,
                     .row_padding = options.row_padding});
    runtime.bitmaps.push_back(std::move(bitmap));
}

void install_icon(GaugeRuntime& gauge, ElementRuntime& runtime, ELEMENT_ICON& icon) {
    if (icon.num_icons <= 0)
        throw GaugeError(gauge.name + ": icon " + hex(icon.header.resource_id) + " has no pictures");
    for (std::int32_t k = 0; k < icon.num_icons; ++k) {
        install_bitmap(gauge, runtime, icon.header.resource_id + 3 * k);
        runtime.pictures.push_back(HostPicture{.image = &runtime.bitmaps.back()->image, .host_1_3 = {0, 0, 0}});
    }
    icon.pictures = runtime.pictures.data();
}

void install_string(GaugeRuntime& gauge, ElementRuntime& runtime, ELEMENT_STRING& string) {
    if (string.max_chars < 0) throw GaugeError(gauge.name + ": a string element has a negative max_chars");
    const std::size_t room = static_cast<std::size_t>(string.max_chars) + 1;
    runtime.text.assign(room, '\0');
    runtime.text.insert(runtime.text.end(), Gauge::text_guard_size, static_cast<char>(Gauge::text_guard_byte));
    string.text_buffer = runtime.text.data();
}

}  // namespace

std::vector<ELEMENT_HEADER*> preorder(ELEMENT_HEADER* root, const std::string& gauge_name) {
    std::vector<ELEMENT_HEADER*> out;
    std::set<const ELEMENT_HEADER*> seen;
    visit(root, out, seen, gauge_name);
    return out;
}

void install_elements(GaugeRuntime& gauge, ELEMENT_HEADER* root) {
    for (ELEMENT_HEADER* element : preorder(root, gauge.name)) {
        ElementRuntime& runtime = gauge.elements[element];
        runtime = ElementRuntime{};
        switch (element->element_type) {
        case ELEMENT_TYPE_STATIC_IMAGE:
            install_bitmap(gauge, runtime, element->resource_id);
            reinterpret_cast<ELEMENT_STATIC_IMAGE*>(element)->host_image = &runtime.bitmaps.back()->image;
            break;
        case ELEMENT_TYPE_NEEDLE:
        case ELEMENT_TYPE_SLIDER:
        case ELEMENT_TYPE_MOVING_IMAGE:
        case ELEMENT_TYPE_SPRITE:
            install_bitmap(gauge, runtime, element->resource_id);
            break;
        case ELEMENT_TYPE_ICON:
            install_icon(gauge, runtime, *reinterpret_cast<ELEMENT_ICON*>(element));
            break;
        case ELEMENT_TYPE_STRING:
            install_string(gauge, runtime, *reinterpret_cast<ELEMENT_STRING*>(element));
            break;
        default:
            throw GaugeError(gauge.name + ": unknown element type " + std::to_string(element->element_type));
        }
    }
}

void kill_elements(GaugeRuntime& gauge, ELEMENT_HEADER* root) {
    for (ELEMENT_HEADER* element : preorder(root, gauge.name)) {
        switch (element->element_type) {
        case ELEMENT_TYPE_STATIC_IMAGE:
            reinterpret_cast<ELEMENT_STATIC_IMAGE*>(element)->host_image = nullptr;
            break;
        case ELEMENT_TYPE_ICON:
            reinterpret_cast<ELEMENT_ICON*>(element)->pictures = nullptr;
            break;
        case ELEMENT_TYPE_STRING:
            reinterpret_cast<ELEMENT_STRING*>(element)->text_buffer = nullptr;
            break;
        default:
            break;
        }
        gauge.elements.erase(element);
    }
}

}  // namespace host
