// A gauge's bitmap resource as the host holds it: a HostImage over top-down
// rows that the gauge may read (and a canvas gauge write), and the palette
// kept on the host's side for drawing.
//
// The rows are in the host's image format: 8 bits per pixel (format 1),
// indexes into the palette, or 16 bits per pixel (any other format code),
// X1R5G5B5 colours made from the palette; bit 15 means nothing. Each image
// is laid out at its display size (the bitmap's own unless the host says
// otherwise), its rows padded to 4 bytes plus the host's row padding. An
// empty display size leaves the image without pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <span>

#include "frame/gauge_records.h"
#include "host/cairo_picture.h"
#include "host/library_buffer.h"

namespace host {

struct ImageLayout {
    std::int32_t format = HOST_IMAGE_8BPP;
    int width = 0;
    int height = 0;
    int row_padding = 0;  // bytes after each row's 4-byte rounding
};

template <class Access>
struct Bitmap {
    using Image = HostImageOf<typename Access::Refs>;

    Bitmap() : record(sizeof(Image)), image(*record.template as<Image>()) {}
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    LibraryBuffer<Access> record;        // the HostImage the library reads, in its memory
    Image& image;
    LibraryBuffer<Access> pixels;        // row_pitch bytes per row, top row first
    std::vector<std::uint32_t> palette;  // 256 entries, 0x00RRGGBB
    int rows = 0;  // rows the pixels hold: what is drawn, whatever height a test makes the image report
    std::vector<std::uint8_t> indexes;   // the resource's picture: width x height indexes, top row first
    int resource_width = 0;
    int resource_height = 0;

    // The colour (0x00RRGGBB) the host draws at an image pixel; a 16-bit
    // pixel's channels widened to 8 bits by repeating their top bits.
    std::uint32_t colour(int x, int y) const;
    // The picture as drawn: ARGB32, with transparency palette black left
    // out. Kept between plots and made again only when the pixels, the
    // palette or the layout changed since: a canvas gauge writes its pixels
    // between plots.
    _cairo_surface* drawn(bool transparency) const;
    // Makes `pixels` anew in this layout from the resource's picture (nearest
    // pixel when scaled) and points the HostImage at them.
    void lay_out(const ImageLayout& layout);

private:
    // What a drawn picture was made from.
    struct DrawnPicture {
        Image image{};
        const std::uint8_t* pixel_address = nullptr;
        int rows = 0;
        std::vector<std::uint8_t> pixels;
        std::vector<std::uint32_t> palette;
        CairoPicture surface;
    };
    bool drawn_current(const DrawnPicture& picture) const;
    mutable DrawnPicture drawn_[2];  // without, with transparency
};

// Decodes bitmap resource `id` of a library, its bytes `resource` (a
// BITMAPINFOHEADER, its palette and bottom-up rows; empty when the library
// has no such resource). Throws GaugeError naming the gauge and the id when
// the resource is missing or not an uncompressed 8-bit bitmap.
template <class Access>
std::unique_ptr<Bitmap<Access>> load_bitmap(std::span<const unsigned char> resource, std::int32_t id,
                                            const std::string& gauge_name);

}  // namespace host
