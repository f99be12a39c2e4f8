// Decoding 8-bit bitmap resources into HostImages.
#include "host/bitmap.h"

#include <cstring>

#include "host/host.h"
#include "host/text_format.h"

namespace host {

namespace {

constexpr std::uint32_t info_header_size = 40;
constexpr std::uint16_t eight_bits = 8;
constexpr std::uint32_t bi_rgb = 0;

template <typename T>
T read_le(const unsigned char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

[[noreturn]] void refuse(const std::string& gauge_name, std::int32_t id, const std::string& why) {
    throw GaugeError(gauge_name + ": bitmap " + hex(id) + " " + why);
}

}  // namespace

std::unique_ptr<Bitmap> load_bitmap(HMODULE module, std::int32_t id, const std::string& gauge_name) {
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), RT_BITMAP);
    if (found == nullptr) refuse(gauge_name, id, "is not among the library's resources");
    const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module, found)));
    const std::size_t size = SizeofResource(module, found);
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
    const std::uint32_t colours = colours_used == 0 ? 256 : colours_used;
    if (width <= 0 || height == 0 || colours > 256) refuse(gauge_name, id, "has a bad size or palette");

    const bool bottom_up = height > 0;
    const int rows = bottom_up ? height : -height;
    const int pitch = (width + 3) / 4 * 4;
    const std::size_t palette_at = header_size;
    const std::size_t pixels_at = palette_at + 4 * colours;
    if (pixels_at + static_cast<std::size_t>(pitch) * rows > size) refuse(gauge_name, id, "is shorter than its rows");

    auto bitmap = std::make_unique<Bitmap>();
    bitmap->palette.assign(256, 0);
    for (std::uint32_t i = 0; i < colours; ++i) {
        const unsigned char* quad = data + palette_at + 4 * i;  // blue, green, red, unused
        bitmap->palette[i] = std::uint32_t{quad[2]} << 16 | std::uint32_t{quad[1]} << 8 | quad[0];
    }
    bitmap->pixels.resize(static_cast<std::size_t>(pitch) * rows);
    for (int row = 0; row < rows; ++row) {
        const int source_row = bottom_up ? rows - 1 - row : row;
        std::memcpy(&bitmap->pixels[static_cast<std::size_t>(row) * pitch], data + pixels_at + static_cast<std::size_t>(source_row) * pitch,
                    pitch);
    }
    bitmap->image = HostImage{
        .format = HOST_IMAGE_8BPP,
        .width = width,
        .height = rows,
        .row_pitch = pitch,
        .host_4_5 = {0, 0},
        .pixels = bitmap->pixels.data(),
    };
    bitmap->rows = rows;
    return bitmap;
}

}  // namespace host
