/*
 * Lays out a sprite set as rectangles, draws each SVG into its rectangle and stores the image with
 * a JSON sheet describing it. BuildAtlas drives the other steps and skips them when the stored
 * hash still matches. Layout and drawing are tied together by index: sprite i of the set is entry
 * i of the sheet, so both must come from the same unchanged set. Image and sheet are each written
 * under a temporary name and then renamed into place.
 */
#include "tools/gen_art/atlas_builder.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "tools/gen_art/art_error.h"
#include "tools/gen_art/atlas_packer.h"
#include "tools/gen_art/cairo_ptr.h"

namespace tools::art {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Rounds up so that no part of a sprite is cut off: 10.2 pixels become 11. The small subtraction
// absorbs floating-point noise: 1.1 * 50 comes out slightly above 55 and would otherwise give 56.
// A zero size still gets one pixel.
int Px(double units, double scale) { return std::max(1, static_cast<int>(std::ceil(units * scale - 1e-6))); }

void WriteFile(const fs::path& p, const std::string& text) {
    const fs::path tmp = p.string() + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename below puts the
        // file in place of the old one.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) throw ArtError(p.string(), "cannot write");
    }
    fs::rename(tmp, p);
}

}  // namespace

json LayoutAtlas(const SpriteSet& set) {
    std::vector<std::array<int, 2>> sizes;
    for (const auto& s : set.sprites) sizes.push_back({Px(s.width, set.scale), Px(s.height, set.scale)});
    const PackResult pack = PackShelves(sizes, set.padding);
    // A width of 0 is how the packer reports that the sizes do not fit.
    if (pack.width == 0) throw ArtError(set.name, "sprites do not fit into one atlas of 8192 pixels a side");
    json sprites = json::array();
    for (std::size_t i = 0; i < set.sprites.size(); ++i) {
        const auto& s = set.sprites[i];
        // Borders are rounded to the nearest pixel, unlike sizes, which are rounded up. The set
        // holds them as left, top, right, bottom, so the indices are reordered below: at scale 2,
        // {4, 6, 4, 8} becomes [8, 16, 8, 12].
        auto b = [&](int k) { return static_cast<int>(std::lround(s.border[k] * set.scale)); };
        sprites.push_back({{"name", s.name},
                           {"x", pack.pos[i][0]},
                           {"y", pack.pos[i][1]},
                           {"w", sizes[i][0]},
                           {"h", sizes[i][1]},
                           {"pivot", {s.pivot[0], s.pivot[1]}},
                           // left, bottom, right, top: the order the engine's sprites use
                           {"border", {b(0), b(3), b(2), b(1)}},
                           {"pixelsPerUnit", set.pixelsPerUnit}});
    }
    return {{"set", set.name},     {"image", set.name + ".png"}, {"scale", set.scale},
            {"width", pack.width}, {"height", pack.height},      {"hash", set.hash},
            {"sprites", sprites}};
}

void RenderAtlas(const SpriteSet& set, const json& sheet, const fs::path& png) {
    const int W = sheet.at("width"), H = sheet.at("height");
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H));
    // Cairo returns a surface in an error state rather than null, so the status has to be asked
    // for.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw ArtError(set.name, "cannot make a drawing surface of the atlas size");
    CairoPtr cr(cairo_create(surface.get()));
    const auto& rects = sheet.at("sprites");
    for (std::size_t i = 0; i < set.sprites.size(); ++i) {
        const auto& s = set.sprites[i];
        const auto& r = rects.at(i);
        GError* raw = nullptr;
        RsvgPtr handle(
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(s.svg.data()), s.svg.size(), &raw));
        // Takes ownership of the error, if there is one, so that it is freed even when the next
        // line throws.
        GErrorPtr err(raw);
        if (!handle) throw ArtError(s.file, std::string("not readable SVG: ") + (err ? err->message : "unknown error"));
        const double x = r.at("x"), y = r.at("y"), w = r.at("w"), h = r.at("h");
        // Clipping keeps a drawing that overflows its rectangle off its neighbours. A clip can
        // only shrink, so without the save and restore the second sprite would be limited to the
        // overlap with the first and vanish.
        cairo_save(cr.get());
        cairo_rectangle(cr.get(), x, y, w, h);
        cairo_clip(cr.get());
        RsvgRectangle viewport{x, y, w, h};
        // GLib expects an empty error pointer on entry; the earlier error, if any, already belongs
        // to err.
        raw = nullptr;
        const gboolean ok = rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &raw);
        err.reset(raw);
        cairo_restore(cr.get());
        if (!ok) throw ArtError(s.file, std::string("cannot draw: ") + (err ? err->message : "unknown error"));
        // A cairo context keeps its first error, so checking after each sprite ties the failure to
        // the right file.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            throw ArtError(s.file, std::string("cannot draw: ") + cairo_status_to_string(cairo_status(cr.get())));
    }
    cairo_surface_flush(surface.get());
    const fs::path tmp = png.string() + ".tmp";
    if (cairo_surface_write_to_png(surface.get(), tmp.c_str()) != CAIRO_STATUS_SUCCESS)
        throw ArtError(png.string(), "cannot write the atlas image");
    fs::rename(tmp, png);
}

BuildOutcome BuildAtlas(const SpriteSet& set, const fs::path& outDir, bool force) {
    fs::create_directories(outDir);
    const fs::path png = outDir / (set.name + ".png");
    const fs::path sheetFile = outDir / (set.name + ".json");
    if (!force && fs::exists(png) && fs::exists(sheetFile)) {
        std::ifstream in(sheetFile);
        // With exceptions turned off, a damaged sheet gives a discarded value and leads to a
        // rebuild instead of stopping the tool.
        const json old = json::parse(in, nullptr, false);
        if (!old.is_discarded() && old.is_object() && old.value("hash", "") == set.hash) {
            const auto now = fs::file_time_type::clock::now();
            fs::last_write_time(png, now);
            fs::last_write_time(sheetFile, now);
            return BuildOutcome::UpToDate;
        }
    }
    const json sheet = LayoutAtlas(set);
    // If drawing throws after the set has changed, the old sheet keeps its old hash, so the next
    // run tries again.
    RenderAtlas(set, sheet, png);
    WriteFile(sheetFile, sheet.dump(1) + "\n");
    return BuildOutcome::Written;
}

}  // namespace tools::art
