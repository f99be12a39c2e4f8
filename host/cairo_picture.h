// A cairo image surface owned by one holder and freed when dropped.
#pragma once

#include <memory>

struct _cairo_surface;

namespace host {

struct SurfaceRelease {
    void operator()(_cairo_surface* surface) const;
};
using CairoPicture = std::unique_ptr<_cairo_surface, SurfaceRelease>;

}  // namespace host
