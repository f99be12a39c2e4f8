// element_list_install and element_list_kill: the host's side of each
// element (bitmaps as HostImages, an icon's picture array, a string's text
// buffer with guard bytes) is made at install and dropped at kill, in memory
// the library can read.
#include <cstring>
#include <set>

#include "host/gauge_runtime.h"
#include "host/guest_access.h"
#include "platform/log_text.h"

namespace host {

namespace {

// Element header type as the given access kind addresses library memory.
template <class Access>
using ElementOf = ElementHeaderOf<typename Access::Refs>;

// Depth-first pre-order walk: an element, then each entry of its null-terminated next_element
// array in turn. Reaching any element a second time throws, so an element shared by two lists is
// refused as well as a true cycle.
template <class Access>
void visit(ElementOf<Access>* element, std::vector<ElementOf<Access>*>& out, std::set<const void*>& seen,
           const std::string& gauge_name) {
    if (!seen.insert(element).second) throw GaugeError(gauge_name + ": the element tree loops back on itself");
    out.push_back(element);
    // A null next list marks an element with no children.
    if (element->next_element == nullptr) return;
    for (std::size_t k = 0;; ++k) {
        // Reads the k-th child pointer from library memory; a null entry ends the list.
        const auto next = *Access::at(element->next_element, k);
        if (next == nullptr) return;
        visit<Access>(Access::at(next), out, seen, gauge_name);
    }
}

// The bitmap laid out in the host's image format at its display size.
template <class Access>
void install_bitmap(GaugeRuntime<Access>& gauge, ElementRuntime<Access>& runtime, std::int32_t id) {
    // Throws when the library lacks the resource. A display size set for this id overrides the
    // resource's own size, and format and row padding come from the host's image options.
    auto bitmap = load_bitmap<Access>(Access::bitmap_resource(*gauge.library, id), id, gauge.name);
    const ImageOptions& options = gauge.host->image_options();
    const auto size = options.display_sizes.find(id);
    bitmap->lay_out({.format = options.format,
                     .width = size == options.display_sizes.end() ? bitmap->resource_width : size->second.first,
                     .height = size == options.display_sizes.end() ? bitmap->resource_height : size->second.second,
                     .row_padding = options.row_padding});
    // Appended last; callers take back() to reach the bitmap just installed. The bitmaps are held
    // by unique_ptr, so each HostImage keeps its address as the vector grows.
    runtime.bitmaps.push_back(std::move(bitmap));
}

template <class Access>
void install_icon(GaugeRuntime<Access>& gauge, ElementRuntime<Access>& runtime,
                  ElementIconOf<typename Access::Refs>& icon) {
    using Picture = HostPictureOf<typename Access::Refs>;
    // An icon needs at least one picture.
    if (icon.num_icons <= 0)
        throw GaugeError(gauge.name + ": icon " + platform::hex(icon.header.resource_id) + " has no pictures");
    // One HostPicture per icon picture, in memory the library can read through icon.pictures.
    runtime.pictures = LibraryBuffer<Access>(sizeof(Picture) * static_cast<std::size_t>(icon.num_icons));
    for (std::int32_t k = 0; k < icon.num_icons; ++k) {
        // Picture k comes from resource id resource_id + 3*k: three pictures from id 100 use 100,
        // 103 and 106.
        install_bitmap(gauge, runtime, icon.header.resource_id + 3 * k);
        runtime.pictures.template as<Picture>()[k] =
            Picture{.image = Access::reference_to(&runtime.bitmaps.back()->image), .host_1_3 = {0, 0, 0}};
    }
    icon.pictures = Access::reference_to(runtime.pictures.template as<Picture>());
}

template <class Access>
void install_string(GaugeRuntime<Access>& gauge, ElementRuntime<Access>& runtime,
                    ElementStringOf<typename Access::Refs>& string) {
    if (string.max_chars < 0) throw GaugeError(gauge.name + ": a string element has a negative max_chars");
    // max_chars characters plus a terminator; for example max_chars 10 gives 11 bytes, followed by
    // the guard bytes.
    const std::size_t room = static_cast<std::size_t>(string.max_chars) + 1;
    runtime.text = LibraryBuffer<Access>(room + GaugeBase::text_guard_size);
    // Fills only the guard area past the text room.
    std::memset(runtime.text.data() + room, GaugeBase::text_guard_byte, GaugeBase::text_guard_size);
    string.text_buffer = Access::reference_to(runtime.text.template as<char>());
}

}  // namespace

template <class Access>
std::vector<ElementOf<Access>*> preorder(ElementOf<Access>* root, const std::string& gauge_name) {
    std::vector<ElementOf<Access>*> out;
    std::set<const void*> seen;
    visit<Access>(root, out, seen, gauge_name);
    return out;
}

template <class Access>
void install_elements(GaugeRuntime<Access>& gauge, ElementOf<Access>* root) {
    using Refs = typename Access::Refs;
    for (ElementOf<Access>* element : preorder<Access>(root, gauge.name)) {
        // operator[] creates the entry if needed; it is then reset so that installing again drops
        // any earlier bitmaps and buffers.
        ElementRuntime<Access>& runtime = gauge.elements[element];
        runtime = ElementRuntime<Access>{};
        switch (element->element_type) {
        // Only a static image receives a host_image pointer; the other image kinds keep their
        // bitmap in the runtime, where plotting finds it.
        case ELEMENT_TYPE_STATIC_IMAGE:
            install_bitmap(gauge, runtime, element->resource_id);
            reinterpret_cast<ElementStaticImageOf<Refs>*>(element)->host_image =
                Access::reference_to(&runtime.bitmaps.back()->image);
            break;
        case ELEMENT_TYPE_NEEDLE:
        case ELEMENT_TYPE_SLIDER:
        case ELEMENT_TYPE_MOVING_IMAGE:
        case ELEMENT_TYPE_SPRITE:
            install_bitmap(gauge, runtime, element->resource_id);
            break;
        case ELEMENT_TYPE_ICON:
            install_icon(gauge, runtime, *reinterpret_cast<ElementIconOf<Refs>*>(element));
            break;
        case ELEMENT_TYPE_STRING:
            install_string(gauge, runtime, *reinterpret_cast<ElementStringOf<Refs>*>(element));
            break;
        // Throws partway through: elements earlier in pre-order stay installed.
        default:
            throw GaugeError(gauge.name + ": unknown element type " + std::to_string(element->element_type));
        }
    }
}

// The pointers the library sees are cleared before erase frees the buffers and bitmaps they
// referred to, so no element keeps pointing at freed memory.
template <class Access>
void kill_elements(GaugeRuntime<Access>& gauge, ElementOf<Access>* root) {
    using Refs = typename Access::Refs;
    for (ElementOf<Access>* element : preorder<Access>(root, gauge.name)) {
        switch (element->element_type) {
        case ELEMENT_TYPE_STATIC_IMAGE:
            reinterpret_cast<ElementStaticImageOf<Refs>*>(element)->host_image = {};
            break;
        case ELEMENT_TYPE_ICON:
            reinterpret_cast<ElementIconOf<Refs>*>(element)->pictures = {};
            break;
        case ELEMENT_TYPE_STRING:
            reinterpret_cast<ElementStringOf<Refs>*>(element)->text_buffer = {};
            break;
        // The other kinds hold no pointer into host memory.
        default:
            break;
        }
        gauge.elements.erase(element);
    }
}

// Non-template entry point for native gauges.
std::vector<ELEMENT_HEADER*> preorder(ELEMENT_HEADER* root, const std::string& gauge_name) {
    return preorder<NativeAccess>(root, gauge_name);
}

template std::vector<ELEMENT_HEADER*> preorder<NativeAccess>(ELEMENT_HEADER*, const std::string&);
template void install_elements<NativeAccess>(GaugeRuntime<NativeAccess>&, ELEMENT_HEADER*);
template void kill_elements<NativeAccess>(GaugeRuntime<NativeAccess>&, ELEMENT_HEADER*);
template void install_elements<GuestAccess>(GaugeRuntime<GuestAccess>&, ElementHeaderOf<References32>*);
template void kill_elements<GuestAccess>(GaugeRuntime<GuestAccess>&, ElementHeaderOf<References32>*);
template std::vector<ElementHeaderOf<References32>*> preorder<GuestAccess>(ElementHeaderOf<References32>*,
                                                                          const std::string&);

}  // namespace host
