// Owning pointers for the cairo, librsvg and glib objects the art tools draw with.
#pragma once

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

namespace tools::art {

struct CairoFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_t* c) const { cairo_destroy(c); }
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
    void operator()(GError* e) const { g_error_free(e); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoFree>;
using CairoPtr = std::unique_ptr<cairo_t, CairoFree>;
using RsvgPtr = std::unique_ptr<RsvgHandle, CairoFree>;
using GErrorPtr = std::unique_ptr<GError, CairoFree>;

}  // namespace tools::art
