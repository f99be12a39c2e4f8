// Decoding 8-bit bitmap resources into HostImages.
#include "host/bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "host/host.h"
#include "host/guest_access.h"
#include "host/native_access.h"
#include "platform/log_text.h"

namespace host {

namespace {

// The smallest header accepted; the last field read, the colour count at offset 32, ends at byte
// 36, inside these 40 bytes.
constexpr std::uint32_t info_header_size = 40;
constexpr std::uint16_t eight_bits = 8;
constexpr std::uint32_t bi_rgb = 0;
// Compared with palette entries in 0x00RRGGBB form, so with transparency on only entries that are
// exactly black drop out.
constexpr std::uint32_t transparent_colour = 0x000000;  // pure black

// Copies sizeof(T) bytes from any offset without an aligned load; the bytes are taken in the
// host's own order.
template <typename T>
T read_le(const unsigned char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Builds the message from the gauge name, the id in hex and the reason, and always throws, so a
// failed check needs no else branch.
[[noreturn]] void refuse(const std::string& gauge_name, std::int32_t id, const std::string& why) {
    throw GaugeError(gauge_name + ": bitmap " + platform::hex(id) + " " + why);
}

}  // namespace

// The checks run in order (missing, too short, header size, format, dimensions, row data length)
// before anything is allocated. The palette and rows are then copied, and the image is laid out
// once at the resource's own size as 8-bit indexes.
template <class Access>
std::unique_ptr<Bitmap<Access>> load_bitmap(std::span<const unsigned char> resource, std::int32_t id,
                                            const std::string& gauge_name) {
    if (resource.empty()) refuse(gauge_name, id, "is not among the library's resources");
    const unsigned char* data = resource.data();
    const std::size_t size = resource.size();
    if (size < info_header_size) refuse(gauge_name, id, "is too short for a bitmap header");

    const auto header_size = read_le<std::uint32_t>(data);
    const auto width = read_le<std::int32_t>(data + 4);
    const auto height = read_le<std::int32_t>(data + 8);
    const auto bit_count = read_le<std::uint16_t>(data + 14);
    const auto compression = read_le<std::uint32_t>(data + 16);
    const auto colours_used = read_le<std::uint32_t>(data + 32);
    if (header_size < info_header_size || header_size > size) refuse(gauge_name, id, "has a bad header size");
    if (bit_count != eight_bits || compression != bi_rgb)
        refuse(gauge_name, id, "is not an uncompressed 8-bit bitmap");
    // A colour count of 0 means a full 256-entry palette, following the BITMAPINFOHEADER rule.
    const std::uint32_t colours = colours_used == 0 ? 256 : colours_used;
    // Height may have either sign but not be zero; its sign gives the row order.
    if (width <= 0 || height == 0 || colours > 256) refuse(gauge_name, id, "has a bad size or palette");

    const bool bottom_up = height > 0;
    // A negative height means top-down rows, so for example -30 gives 30 rows read in stored
    // order.
    const int rows = bottom_up ? height : -height;
    // Each stored row is padded to a multiple of 4 bytes: width 13 gives (13+3)/4*4 = 16, and
    // width 16 stays 16.
    const int pitch = (width + 3) / 4 * 4;
    const std::size_t palette_at = header_size;
    // The palette follows the header directly at 4 bytes an entry: a 40-byte header with 256
    // colours puts the pixels at 40 + 1024 = 1064.
    const std::size_t pixels_at = palette_at + 4 * colours;
    // The product is formed in size_t so a large pitch times rows does not overflow int before the
    // comparison.
    if (pixels_at + static_cast<std::size_t>(pitch) * rows > size) refuse(gauge_name, id, "is shorter than its rows");

    auto bitmap = std::make_unique<Bitmap<Access>>();
    // Always 256 entries, so any index byte is valid; entries past the bitmap's own colour count
    // stay 0, black.
    bitmap->palette.assign(256, 0);
    for (std::uint32_t i = 0; i < colours; ++i) {
        const unsigned char* quad = data + palette_at + 4 * i;  // blue, green, red, unused
        // Stored blue, green, red; shifted into 0x00RRGGBB.
        bitmap->palette[i] = std::uint32_t{quad[2]} << 16 | std::uint32_t{quad[1]} << 8 | quad[0];
    }
    // The padding is dropped here: indexes hold exactly width bytes per row.
    bitmap->indexes.resize(static_cast<std::size_t>(width) * rows);
    for (int row = 0; row < rows; ++row) {
        // Bottom-up files store the top row last, so with 3 rows output row 0 takes source row 2.
        const int source_row = bottom_up ? rows - 1 - row : row;
        std::memcpy(&bitmap->indexes[static_cast<std::size_t>(row) * width],
                    data + pixels_at + static_cast<std::size_t>(source_row) * pitch, width);
    }
    // The resource's size is kept so later lay_out calls can scale from the original picture.
    bitmap->resource_width = width;
    bitmap->resource_height = rows;
    bitmap->lay_out({.format = HOST_IMAGE_8BPP, .width = width, .height = rows, .row_padding = 0});
    return bitmap;
}

// 8-bit pixels look up the palette. Otherwise the two bytes form a little-endian X1R5G5B5 word,
// and each 5-bit channel is widened by appending its top 3 bits: 0x1F gives 0xF8|0x07 = 0xFF, and
// 0x10 gives 0x80|0x04 = 0x84.
template <class Access>
std::uint32_t Bitmap<Access>::colour(int x, int y) const {
    // Rows are stepped by row_pitch, so the host's row padding is skipped.
    const std::uint8_t* at = Access::at(image.pixels) + static_cast<std::ptrdiff_t>(y) * image.row_pitch;
    if (image.format == HOST_IMAGE_8BPP) return palette[at[x]];
    const std::uint32_t pixel = at[2 * x] | std::uint32_t{at[2 * x + 1]} << 8;
    const auto widen = [](std::uint32_t five) { return five << 3 | five >> 2; };
    return widen(pixel >> 10 & 0x1F) << 16 | widen(pixel >> 5 & 0x1F) << 8 | widen(pixel & 0x1F);
}

// The cached surface is reused only when it exists and every input matches the snapshot: layout,
// pixel address, rows, palette, and the pixel bytes themselves. Comparing the bytes catches a
// canvas gauge's writes between plots.
template <class Access>
bool Bitmap<Access>::drawn_current(const DrawnPicture& picture) const {
    const Image& was = picture.image;
    const std::uint8_t* now = Access::at(image.pixels);
    return picture.surface != nullptr && was.format == image.format && was.width == image.width &&
           was.height == image.height && was.row_pitch == image.row_pitch && picture.pixel_address == now &&
           picture.rows == rows && picture.palette == palette &&
           std::equal(picture.pixels.begin(), picture.pixels.end(), now);
}

template <class Access>
cairo_surface_t* Bitmap<Access>::drawn(bool transparency) const {
    // One cache slot for drawing without transparency and one with it, so switching the flag does
    // not rebuild the other.
    DrawnPicture& picture = drawn_[transparency ? 1 : 0];
    if (drawn_current(picture)) return picture.surface.get();

    const std::uint8_t* pixel_address = Access::at(image.pixels);
    // An image without pixels gets a 0x0 surface, and the row loop below does nothing.
    const int width = pixel_address == nullptr ? 0 : image.width;
    const int height = pixel_address == nullptr ? 0 : rows;
    const auto argb = [transparency](std::uint32_t colour) {
        // Transparent black becomes fully clear (0); every other colour gets full alpha.
        return transparency && colour == transparent_colour ? 0 : 0xFF000000 | colour;
    };
    // Precomputing all 256 ARGB values lets 8-bit rows convert with one table lookup per pixel.
    std::uint32_t by_index[256];
    for (int i = 0; i < 256; ++i) by_index[i] = argb(palette[i]);
    picture.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Flush before writing the surface's data directly and mark it dirty afterwards, as cairo
    // requires for direct pixel access.
    cairo_surface_flush(picture.surface.get());
    unsigned char* data = cairo_image_surface_get_data(picture.surface.get());
    // cairo chooses the stride, so rows are addressed by it rather than by width*4.
    const int stride = cairo_image_surface_get_stride(picture.surface.get());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const std::uint8_t* from = pixel_address + static_cast<std::ptrdiff_t>(y) * image.row_pitch;
        for (int x = 0; x < width; ++x)
            row[x] = image.format == HOST_IMAGE_8BPP ? by_index[from[x]] : argb(colour(x, y));
    }
    cairo_surface_mark_dirty(picture.surface.get());

    // Records what this surface was made from, for drawn_current to compare against on the next
    // call.
    picture.image = image;
    picture.pixel_address = pixel_address;
    picture.rows = rows;
    picture.palette = palette;
    // rows * row_pitch bytes, padding included, which is what drawn_current compares from the
    // pixel address.
    const std::size_t bytes = pixel_address == nullptr ? 0 : static_cast<std::size_t>(rows) * image.row_pitch;
    picture.pixels.assign(pixel_address, pixel_address + bytes);
    return picture.surface.get();
}

template <class Access>
void Bitmap<Access>::lay_out(const ImageLayout& layout) {
    // Any format code other than 8-bit is laid out as 16 bits per pixel.
    const bool sixteen = layout.format != HOST_IMAGE_8BPP;
    const int width = std::max(layout.width, 0);
    const int height = std::max(layout.height, 0);
    // Pitch example: 16-bit width 5 is 10 bytes, rounded up to 12, plus a row padding of 2 gives
    // 14. Negative sizes and padding are clamped to 0.
    const int pitch = ((sixteen ? 2 * width : width) + 3) / 4 * 4 + std::max(layout.row_padding, 0);
    // The old pixel buffer is replaced; the HostImage is pointed at the new one below.
    pixels = LibraryBuffer<Access>(static_cast<std::size_t>(pitch) * height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * pitch;
        // Nearest-pixel scaling: resource height 10 shown at height 5 maps y = 3 to source row
        // 30/5 = 6. When height or width is 0 the loops never run, so nothing is divided by zero.
        const int source_y = y * resource_height / height;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t index = indexes[static_cast<std::size_t>(source_y) * resource_width + x * resource_width / width];
            if (!sixteen) {
                row[x] = index;
                continue;
            }
            const std::uint32_t rgb = palette[index];
            // Keeps the top 5 bits of each 8-bit channel in X1R5G5B5 order, leaving bit 15 at 0.
            const std::uint32_t pixel = (rgb >> 19 & 0x1F) << 10 | (rgb >> 11 & 0x1F) << 5 | (rgb >> 3 & 0x1F);
            // The word is stored little-endian, low byte first, matching how colour() reads it
            // back.
            row[2 * x] = static_cast<std::uint8_t>(pixel);
            row[2 * x + 1] = static_cast<std::uint8_t>(pixel >> 8);
        }
    }
    image = Image{
        .format = layout.format,
        .width = width,
        .height = height,
        .row_pitch = pitch,
        .host_4_5 = {0, 0},
        .pixels = width > 0 && height > 0 ? Access::reference_to(pixels.data()) : decltype(image.pixels){},
    };
    // rows records the height actually laid out, which drawing uses even if the image is later
    // made to report another height.
    rows = height;
}

// Instantiated for both the native and the 32-bit guest access kinds.
template struct Bitmap<NativeAccess>;
template struct Bitmap<GuestAccess>;
template std::unique_ptr<Bitmap<NativeAccess>> load_bitmap<NativeAccess>(std::span<const unsigned char>, std::int32_t,
                                                                         const std::string&);
template std::unique_ptr<Bitmap<GuestAccess>> load_bitmap<GuestAccess>(std::span<const unsigned char>, std::int32_t,
                                                                       const std::string&);

}  // namespace host
