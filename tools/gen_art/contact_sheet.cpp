/*
 * Draws every sprite of one atlas into a grid of labelled cells and saves the picture as a PNG.
 * The sheet JSON gives each sprite's rectangle and borders, and the pixels come from the atlas
 * image beside it. One cairo context serves the whole picture, so the clip and transform used for
 * a sprite are undone before its guides and labels are drawn in picture coordinates. Bad sheet
 * JSON, an unreadable atlas and a failed write throw ArtError.
 */
#include "tools/gen_art/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tools/gen_art/art_error.h"
#include "tools/gen_art/cairo_ptr.h"

#if defined(__SANITIZE_ADDRESS__)
// Labels are drawn with cairo's text API, which loads fontconfig's configuration once per
// process and keeps it to the end; the leak checker should not count that cache.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace tools::art {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// In pixels: the square for a sprite, the strip below it for two lines of text, the most cells in
// a row, and the title band at the top.
constexpr int kCell = 200, kLabel = 34, kCols = 6, kTitle = 48;
}  // namespace

fs::path WriteContactSheet(const fs::path& sheetJson, const fs::path& outDir) {
    std::ifstream in(sheetJson);
    const json sheet = json::parse(in, nullptr, false);
    if (sheet.is_discarded() || !sheet.contains("sprites")) throw ArtError(sheetJson.string(), "not a sprite sheet");
    const fs::path pngPath = sheetJson.parent_path() / sheet.value("image", "");
    // cairo hands back a surface object even when loading fails, so the status has to be tested,
    // not the pointer.
    SurfacePtr atlas(cairo_image_surface_create_from_png(pngPath.c_str()));
    if (cairo_surface_status(atlas.get()) != CAIRO_STATUS_SUCCESS) throw ArtError(pngPath.string(), "cannot read atlas PNG");
    const double scale = sheet.value("scale", 2.0);
    const auto& sprites = sheet["sprites"];
    const int n = static_cast<int>(sprites.size());
    // At least one column, so the division below works for an empty sheet, which then has no rows
    // and shows only its title.
    const int cols = std::min(kCols, std::max(1, n));
    // Rounds up: 14 sprites in 6 columns make (14 + 5) / 6 = 3 rows, and so a picture of 1200 by
    // 48 + 3 * 234 = 750.
    const int rows = (n + cols - 1) / cols;
    const int W = cols * kCell, H = kTitle + rows * (kCell + kLabel);
    SurfacePtr out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H));
    CairoPtr cr(cairo_create(out.get()));
    cairo_t* c = cr.get();
    cairo_set_source_rgb(c, 0.16, 0.18, 0.24);
    cairo_paint(c);
    cairo_select_font_face(c, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(c, 22);
    cairo_set_source_rgb(c, 1, 1, 1);
    cairo_move_to(c, 12, 32);
    const std::string title = fmt::format("{}  ({} sprites, atlas {}x{})", sheet.value("set", ""), n,
                                          sheet.value("width", 0), sheet.value("height", 0));
    cairo_show_text(c, title.c_str());
    for (int i = 0; i < n; ++i) {
        const auto& s = sprites[i];
        // Sprite 7 of a six-column sheet is in column 1, row 1: cx 200, cy 48 + 234 = 282.
        const int cx = (i % cols) * kCell, cy = kTitle + (i / cols) * (kCell + kLabel);
        // Checkerboard so white and transparent parts can be told apart.
        for (int yy = 0; yy < kCell - 8; yy += 12)
            for (int xx = 0; xx < kCell - 8; xx += 12) {
                // Both offsets go up in steps of 12, so the parity of their sum flips from each
                // square to the next, across and down.
                const bool dark = ((xx + yy) / 12) % 2;
                cairo_set_source_rgb(c, dark ? 0.55 : 0.62, dark ? 0.57 : 0.64, dark ? 0.62 : 0.69);
                cairo_rectangle(c, cx + 4 + xx, cy + 4 + yy, std::min(12, kCell - 8 - xx), std::min(12, kCell - 8 - yy));
                cairo_fill(c);
            }
        const double w = s.at("w"), h = s.at("h"), x = s.at("x"), y = s.at("y");
        // Show sprites at their 1x size, shrunk only when larger than the cell.
        const double fit = std::min({1.0 / scale, (kCell - 16) / w, (kCell - 16) / h});
        const double dw = w * fit, dh = h * fit;
        const double ox = cx + (kCell - dw) / 2, oy = cy + (kCell - dh) / 2;
        cairo_save(c);
        // The clip is set before the transform, in picture coordinates. Without it the paint below
        // would also show the sprite's neighbours in the atlas, since the whole image is the
        // source, shifted so that this sprite's corner lies at the origin.
        cairo_rectangle(c, ox, oy, dw, dh);
        cairo_clip(c);
        cairo_translate(c, ox, oy);
        cairo_scale(c, fit, fit);
        cairo_set_source_surface(c, atlas.get(), -x, -y);
        cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_GOOD);
        cairo_paint(c);
        cairo_restore(c);
        // Nine-slice guides.
        const auto& b = s.at("border");  // left, bottom, right, top
        const int bl = b.at(0), bb = b.at(1), br = b.at(2), bt = b.at(3);
        if (bl || bt || br || bb) {
            cairo_set_source_rgba(c, 1, 0.2, 0.6, 0.8);
            cairo_set_line_width(c, 1);
            // y grows downwards in cairo, so the top border is measured from oy and the bottom
            // border back from the lower edge. Borders are in atlas pixels and need the same
            // factor as the sprite.
            const double gx[2] = {ox + bl * fit, ox + dw - br * fit}, gy[2] = {oy + bt * fit, oy + dh - bb * fit};
            for (double g : gx) {
                // Half a pixel centres the one-pixel line on a pixel column, so it is not smeared
                // over two when g is whole.
                cairo_move_to(c, g + 0.5, oy);
                cairo_line_to(c, g + 0.5, oy + dh);
            }
            for (double g : gy) {
                cairo_move_to(c, ox, g + 0.5);
                cairo_line_to(c, ox + dw, g + 0.5);
            }
            cairo_stroke(c);
        }
        cairo_set_source_rgb(c, 0.95, 0.95, 0.95);
        cairo_set_font_size(c, 13);
        const std::string name = s.at("name");
        cairo_move_to(c, cx + 6, cy + kCell + 6);
        cairo_show_text(c, name.c_str());
        cairo_set_font_size(c, 11);
        cairo_set_source_rgb(c, 0.7, 0.75, 0.8);
        const std::string dims = fmt::format("{}x{} px", static_cast<int>(w), static_cast<int>(h));
        cairo_move_to(c, cx + 6, cy + kCell + 22);
        cairo_show_text(c, dims.c_str());
    }
    // cairo does not create missing folders, so this has to come before the write.
    fs::create_directories(outDir);
    const fs::path dest = outDir / (sheet.value("set", std::string("atlas")) + "_contact.png");
    if (cairo_surface_write_to_png(out.get(), dest.c_str()) != CAIRO_STATUS_SUCCESS)
        throw ArtError(dest.string(), "cannot write contact sheet");
    return dest;
}

}  // namespace tools::art
