/*
 * Packs rectangles into shelves, tallest first, and tries several atlas widths to find the best
 * one. PackShelves sorts an index list once, runs Layout for each candidate width and copies out
 * the positions of the winner. Positions are stored by input index, so the sorting never shows in
 * the result.
 */
#include "tools/gen_art/atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace tools::art {

namespace {

// Lays out `order` into shelves for one atlas width; returns the height used.
int Layout(const std::vector<std::array<int, 2>>& sizes, const std::vector<std::size_t>& order, int padding, int width,
           std::vector<std::array<int, 2>>& pos) {
    int x = padding, y = padding, shelf = 0;
    for (std::size_t i : order) {
        const int w = sizes[i][0], h = sizes[i][1];
        // The second test keeps a rectangle that opens a shelf from opening another, empty one.
        // With padding 2 and width 64, a 30 wide sprite sits at x 2; the next would need 34 + 30 +
        // 2 = 66, so it starts a new shelf.
        if (x + w + padding > width && x > padding) {
            y += shelf + padding;
            x = padding;
            shelf = 0;
        }
        pos[i] = {x, y};
        x += w + padding;
        shelf = std::max(shelf, h);
    }
    return y + shelf + padding;
}

}  // namespace

PackResult PackShelves(const std::vector<std::array<int, 2>>& sizes, int padding, int maxSide) {
    PackResult best;
    if (sizes.empty()) {
        best.width = best.height = std::max(1, 2 * padding);
        return best;
    }
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Taller first, then wider; full ties keep input order, so equal input gives an equal atlas.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sizes[a][1] != sizes[b][1] ? sizes[a][1] > sizes[b][1] : sizes[a][0] > sizes[b][0];
    });
    int widest = 0;
    for (const auto& s : sizes) widest = std::max(widest, s[0]);
    const int minWidth = widest + 2 * padding;
    // Negative means no layout is kept yet. The first fit needs this, since no side is shorter
    // than the initial 0.
    long long bestArea = -1;
    std::vector<std::array<int, 2>> pos(sizes.size());
    // Candidates are the tightest width, then the larger multiples of 64: widest 100 with padding
    // 2 tries 104, 128, 192 and so on.
    std::vector<int> widths{minWidth};
    for (int w = 64; w <= maxSide; w += 64)
        if (w > minWidth) widths.push_back(w);
    for (int w : widths) {
        if (w > maxSide) continue;
        const int h = Layout(sizes, order, padding, w, pos);
        if (h > maxSide) continue;
        const long long area = static_cast<long long>(w) * h;
        // Prefer the shorter longest side (GPU texture limits), then the smaller area.
        const int side = std::max(w, h), bestSide = std::max(best.width, best.height);
        if (bestArea < 0 || side < bestSide || (side == bestSide && area < bestArea)) {
            bestArea = area;
            best.width = w;
            best.height = h;
            best.pos = pos;
        }
    }
    return best;
}

}  // namespace tools::art
