/*
 * Gives CairoPicture its deleter, so dropping the owner destroys the cairo surface.
 */
#include "host/cairo_picture.h"

#include <cairo.h>

namespace host {

void SurfaceRelease::operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }

}  // namespace host
