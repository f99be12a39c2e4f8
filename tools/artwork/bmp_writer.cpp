/*
 * Encodes a canvas as an uncompressed 8-bit indexed bitmap. A map from 0xRRGGBB to palette index
 * is built first, either from the canvas's own colours or from a caller's fixed table. Both
 * builders walk every pixel, so an unsupported colour throws before any byte is written.
 * ByteWriter then collects the file header, info header, 256 palette slots and pixel rows
 * little-endian in memory, and the whole buffer goes to disk in one write at the end.
 */
#include "tools/artwork/bmp_writer.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

namespace artwork {
namespace {

constexpr int palette_entries = 256;
constexpr std::uint32_t file_header_bytes = 14;
constexpr std::uint32_t info_header_bytes = 40;
constexpr std::uint32_t pixels_per_metre = 2835;  // 72 dpi

// Packs a colour as 0xRRGGBB; written as a little-endian u32 this gives the blue, green, red, 0
// byte order of a palette entry.
std::uint32_t rgb(Colour c) { return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b; }

class ByteWriter {
public:
    void u16(std::uint32_t v) { bytes_.insert(bytes_.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
    // Low half first, so every u32 lands little-endian.
    void u32(std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); }
    void byte(std::uint8_t v) { bytes_.push_back(v); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Colour (0xRRGGBB) to palette index: black first, then ascending.
std::map<std::uint32_t, std::uint8_t> palette_of(Canvas& canvas) {
    // Black is seeded at index 0 so the transparent colour keeps that slot even when no pixel is
    // black. emplace ignores repeats, and the map's ascending key order assigns the indices, with
    // black as the smallest key.
    std::map<std::uint32_t, std::uint8_t> index{{0, 0}};
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) index.emplace(rgb(canvas.pixel(x, y)), 0);
    if (index.size() > palette_entries) throw std::runtime_error("more than 256 colours on one canvas");
    std::uint8_t next = 0;
    for (auto& [colour, i] : index) i = next++;
    return index;
}

// Colour to the lowest index of the fixed table that holds it.
std::map<std::uint32_t, std::uint8_t> palette_of(Canvas& canvas, const std::vector<Colour>& table) {
    if (table.size() > palette_entries) throw std::runtime_error("a colour table of more than 256 entries");
    std::map<std::uint32_t, std::uint8_t> index;
    // emplace keeps the first index seen, so a colour listed twice maps to its lowest slot.
    for (std::size_t i = 0; i < table.size(); ++i) index.emplace(rgb(table[i]), static_cast<std::uint8_t>(i));
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (!index.contains(rgb(canvas.pixel(x, y)))) throw std::runtime_error("a colour outside the table");
    return index;
}

}  // namespace

void write_bmp8(Canvas& canvas, const std::filesystem::path& path, const std::vector<Colour>& fixed_palette) {
    const auto palette = fixed_palette.empty() ? palette_of(canvas) : palette_of(canvas, fixed_palette);
    // Rows are padded to a multiple of 4 bytes: a 283-pixel row takes 284.
    const std::uint32_t row_bytes = (canvas.width() + 3) & ~3u;
    const std::uint32_t pixel_bytes = row_bytes * canvas.height();
    // The palette always has 256 slots, so pixels start at 14 + 40 + 1024 = 1078 bytes.
    const std::uint32_t pixel_offset = file_header_bytes + info_header_bytes + 4 * palette_entries;

    ByteWriter out;
    out.byte('B'), out.byte('M');
    // File size: headers, palette and padded rows.
    out.u32(pixel_offset + pixel_bytes);
    out.u32(0);
    out.u32(pixel_offset);

    out.u32(info_header_bytes);
    out.u32(canvas.width());
    out.u32(canvas.height());  // positive: rows run bottom-up
    out.u16(1);
    out.u16(8);
    out.u32(0);  // BI_RGB
    out.u32(pixel_bytes);
    out.u32(pixels_per_metre);
    out.u32(pixels_per_metre);
    // Colours used, then important colours, where 0 means all.
    out.u32(palette_entries);
    out.u32(0);

    std::vector<std::uint32_t> entries(palette_entries, 0);
    for (const auto& [colour, i] : palette) entries[i] = colour;
    // With a fixed table, its entries are written in table order, including the duplicates the
    // index map dropped.
    for (std::size_t i = 0; i < fixed_palette.size(); ++i) entries[i] = rgb(fixed_palette[i]);
    for (std::uint32_t colour : entries) out.u32(colour);  // RGBQUAD: blue, green, red, 0

    // Rows go out from the bottom of the canvas up, matching the positive height; padding bytes
    // are zero.
    for (int y = canvas.height() - 1; y >= 0; --y) {
        int x = 0;
        for (; x < canvas.width(); ++x) out.byte(palette.at(rgb(canvas.pixel(x, y))));
        for (; x < static_cast<int>(row_bytes); ++x) out.byte(0);
    }

    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.bytes().data()), out.bytes().size());
    // The stream state after the write reflects both a failed open and a failed write.
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace artwork
