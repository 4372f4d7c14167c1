/*
 * Turns a list of named images into atlas pages plus the text index that describes them. Pack
 * checks the input, then fills one page per round from the sprites still waiting: it tries several
 * orders and widths to get all of them on one small page, and falls back to a full-size page when
 * none takes them all. Chosen placements are drawn with repeated edges and recorded as entries,
 * each tested for whether its half-size form is good enough. Index only formats that result, so it
 * needs the file names the pages are saved under.
 */
#include "AtlasBuilder.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "render/RectPacker.h"

namespace pl {

namespace {

// Whether halving `img` loses nothing: the half image, scaled back up bilinearly, is within
// kSmoothTolerance of it at every pixel (colour weighted by alpha, so clear pixels' colour is moot).
bool IsSmooth(const Image& img) {
    const Image half = img.Halved();
    // Coordinates are clamped because the samples around an edge pixel reach one texel outside the
    // half image. Colour comes back multiplied by alpha, as `own` is below.
    auto texel = [&](int x, int y, int c) {
        const uint8_t* p = half.At(std::clamp(x, 0, half.width() - 1), std::clamp(y, 0, half.height() - 1));
        return c == 3 ? p[3] / 255.f : p[c] / 255.f * (p[3] / 255.f);
    };
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // The full pixel's centre in half-image texels.
            const float hx = (x + 0.5f) / 2.f - 0.5f, hy = (y + 0.5f) / 2.f - 0.5f;
            // floor, not a plain cast: pixel 0 maps to -0.25, which must give texel -1 with weight
            // 0.75 on texel 0. A cast would give texel 0 and a negative weight.
            const int x0 = static_cast<int>(std::floor(hx)), y0 = static_cast<int>(std::floor(hy));
            const float fx = hx - x0, fy = hy - y0;
            const uint8_t* p = img.At(x, y);
            for (int c = 0; c < Image::kChannels; ++c) {
                const float up = (texel(x0, y0, c) * (1 - fx) + texel(x0 + 1, y0, c) * fx) * (1 - fy) +
                                 (texel(x0, y0 + 1, c) * (1 - fx) + texel(x0 + 1, y0 + 1, c) * fx) * fy;
                const float own = c == 3 ? p[3] / 255.f : p[c] / 255.f * (p[3] / 255.f);
                // One channel of one pixel over the tolerance settles it; a difference of exactly
                // the tolerance still passes.
                if (std::fabs(up - own) * 255.f > kSmoothTolerance) return false;
            }
        }
    }
    return true;
}

// `input` indexes the list given to Pack. `x` and `y` are the sprite's own top-left corner, inside
// its extruded border.
struct Placement {
    size_t input;
    int x, y;
};

// Tries to place every remaining input on one page of w x h; returns the ones that fit.
std::vector<Placement> TryPage(const std::vector<AtlasInput>& in, const std::vector<size_t>& remaining, int w, int h,
                               const AtlasSettings& s) {
    RectPacker packer(w, h, s.gap);
    std::vector<Placement> placed;
    // Inputs are offered in the order of `remaining`. One that does not fit is skipped rather than
    // ending the loop, since a smaller one may still find room.
    for (size_t i : remaining) {
        const Image& img = in[i].image;
        // The packer sees the sprite with its border, so the position it returns is the border's
        // corner; adding `extrude` moves it to the sprite.
        if (auto pos = packer.Insert(img.width() + 2 * s.extrude, img.height() + 2 * s.extrude))
            placed.push_back({i, pos->x + s.extrude, pos->y + s.extrude});
    }
    return placed;
}

// Draws `img` at x, y and repeats its edge pixels `e` deep around it. The page must have `e`
// pixels free on every side, which the offsets from TryPage provide.
void Extrude(Image& page, const Image& img, int x, int y, int e) {
    page.Blit(img, x, y);
    for (int k = 1; k <= e; ++k) {
        for (int yy = 0; yy < img.height(); ++yy) {
            std::copy_n(img.At(0, yy), 4, page.At(x - k, y + yy));
            std::copy_n(img.At(img.width() - 1, yy), 4, page.At(x + img.width() - 1 + k, y + yy));
        }
        // Starts at -e so that the rows above and below also fill the corners, which the column
        // copies leave out; clamping gives those the sprite's corner pixel.
        for (int xx = -e; xx < img.width() + e; ++xx) {
            const int sx = std::clamp(xx, 0, img.width() - 1);
            std::copy_n(img.At(sx, 0), 4, page.At(x + xx, y - k));
            std::copy_n(img.At(sx, img.height() - 1), 4, page.At(x + xx, y + img.height() - 1 + k));
        }
    }
}

}  // namespace

// Images are addressed by index throughout, so sorting and retrying move no pixels. An empty list
// succeeds with no pages.
std::optional<AtlasPages> AtlasBuilder::Pack(std::vector<AtlasInput> in, const AtlasSettings& s, std::string* error) {
    std::set<std::string> names;
    for (const AtlasInput& a : in) {
        if (!names.insert(a.name).second) {
            if (error) *error = "sprite name '" + a.name + "' appears twice";
            return std::nullopt;
        }
        // The longer side plus both borders must fit: 252 + 2 * 2 = 256 just passes for a 256
        // page. The page loop relies on this, as a sprite too big for the largest page would stay
        // in `remaining` forever.
        const int need = std::max(a.image.width(), a.image.height()) + 2 * s.extrude;
        if (a.image.empty() || need > s.maxPageSize) {
            if (error)
                *error = fmt::format("sprite '{}' is {}x{}, it must be non-empty and fit a {} page", a.name,
                                     a.image.width(), a.image.height(), s.maxPageSize);
            return std::nullopt;
        }
    }
    // Tallest first packs a skyline tightest; names break ties so output is reproducible.
    std::vector<size_t> remaining(in.size());
    for (size_t i = 0; i < in.size(); ++i) remaining[i] = i;
    std::sort(remaining.begin(), remaining.end(), [&](size_t a, size_t b) {
        if (in[a].image.height() != in[b].image.height()) return in[a].image.height() > in[b].image.height();
        if (in[a].image.width() != in[b].image.width()) return in[a].image.width() > in[b].image.width();
        return in[a].name < in[b].name;
    });

    AtlasPages out;
    // At least 1, because it is both a divisor and the step of the width loop.
    const int align = std::max(1, s.pageAlign);
    // With an alignment of 4, 41 becomes 44. The cap wins over the alignment when the two
    // disagree.
    auto roundUp = [&](int v) { return std::min(s.maxPageSize, (v + align - 1) / align * align); };
    // The page that just holds a set of placements: up to the far edge of their extruded pixels.
    auto usedSize = [&](const std::vector<Placement>& placed) {
        // Starting from the minimum keeps a page of tiny sprites from going below it.
        int w = s.minPageSize, h = s.minPageSize;
        for (const Placement& p : placed) {
            w = std::max(w, p.x + in[p.input].image.width() + s.extrude);
            h = std::max(h, p.y + in[p.input].image.height() + s.extrude);
        }
        return std::pair{roundUp(w), roundUp(h)};
    };
    while (!remaining.empty()) {
        // Of every page width that takes everything left, the one whose packing covers the least
        // area; else a largest page, cut to what it holds, and go on.
        std::vector<Placement> placed;
        int pw = 0, ph = 0;
        // Negative until some width has taken every remaining sprite.
        long long bestArea = -1;
        int widest = 0;
        // No page narrower than the widest extruded sprite can hold them all, so the search starts
        // there.
        for (size_t i : remaining) widest = std::max(widest, in[i].image.width() + 2 * s.extrude);
        // Tallest first usually packs a skyline tightest, but not always: widest and largest
        // first are tried too (stable sorts over the name order, so output is reproducible).
        std::vector<std::vector<size_t>> orders(3, remaining);
        auto side = [&](size_t i, bool wide) { return wide ? in[i].image.width() : in[i].image.height(); };
        std::stable_sort(orders[1].begin(), orders[1].end(),
                         [&](size_t a, size_t b) { return side(a, true) > side(b, true); });
        std::stable_sort(orders[2].begin(), orders[2].end(), [&](size_t a, size_t b) {
            return static_cast<long long>(side(a, true)) * side(a, false) >
                   static_cast<long long>(side(b, true)) * side(b, false);
        });
        for (const std::vector<size_t>& order : orders) {
            for (int w = roundUp(std::max(widest, s.minPageSize)); w <= s.maxPageSize; w += align) {
                // The height is left at the maximum, so only the width constrains the packing;
                // usedSize then cuts the page to the rows really used.
                std::vector<Placement> tryPlaced = TryPage(in, order, w, s.maxPageSize, s);
                if (tryPlaced.size() != order.size()) continue;
                const auto [uw, uh] = usedSize(tryPlaced);
                const long long area = static_cast<long long>(uw) * uh;
                // On equal area the page with the shorter long side wins: 128 x 128 beats 256 x
                // 64. On a full tie the earlier try stays, which keeps the output repeatable.
                if (bestArea < 0 || area < bestArea || (area == bestArea && std::max(uw, uh) < std::max(pw, ph))) {
                    bestArea = area;
                    pw = uw;
                    ph = uh;
                    placed = std::move(tryPlaced);
                }
            }
        }
        // No order and width took everything, so this page keeps what fits and the rest goes to
        // the next round.
        if (bestArea < 0) {
            placed = TryPage(in, remaining, s.maxPageSize, s.maxPageSize, s);
            std::tie(pw, ph) = usedSize(placed);
        }
        Image page(pw, ph);
        const int pageIndex = static_cast<int>(out.pages.size());
        std::vector<size_t> left;
        std::vector<bool> done(in.size(), false);
        for (const Placement& p : placed) {
            const AtlasInput& a = in[p.input];
            Extrude(page, a.image, p.x, p.y, s.extrude);
            // The rect leaves out the extruded border, so UVs made from it cover the sprite alone.
            out.entries.push_back(
                {a.name, pageIndex, p.x, p.y, a.image.width(), a.image.height(), IsSmooth(a.image)});
            done[p.input] = true;
        }
        // Walking `remaining` rather than `placed` keeps the leftovers sorted for the next round.
        for (size_t i : remaining)
            if (!done[i]) left.push_back(i);
        out.pages.push_back(std::move(page));
        remaining = std::move(left);
    }
    // Sorting by name makes the entry order independent of which page or order won.
    std::sort(out.entries.begin(), out.entries.end(),
              [](const AtlasEntry& a, const AtlasEntry& b) { return a.name < b.name; });
    return out;
}

// `pageFiles` must hold a name for each page, in page order. `halfFiles` may be shorter or empty;
// pages beyond its end get no `half` key.
std::string AtlasBuilder::Index(const std::string& atlasName, const AtlasPages& atlas,
                                const std::vector<std::string>& pageFiles, const std::vector<std::string>& halfFiles) {
    std::string y = "# Generated by plumbline-atlas. Rects are x, y, width, height in page pixels from the top-left.\n";
    y += fmt::format("atlas: {}\npages:\n", atlasName);
    for (size_t i = 0; i < atlas.pages.size(); ++i) {
        const std::string half = i < halfFiles.size() ? fmt::format(", half: {}", halfFiles[i]) : "";
        // Doubled braces are fmt's escape for single ones, so a line reads like `- {file:
        // ui_0.rgba.lz4, size: [104, 64]}`.
        y += fmt::format("  - {{file: {}, size: [{}, {}]{}}}\n", pageFiles[i], atlas.pages[i].width(),
                         atlas.pages[i].height(), half);
    }
    y += "sprites:\n";
    // The `smooth` key is written only when true, so a reader has to take its absence as false.
    for (const AtlasEntry& e : atlas.entries)
        y += fmt::format("  - {{name: \"{}\", page: {}, rect: [{}, {}, {}, {}]{}}}\n", e.name, e.page, e.x, e.y, e.width,
                         e.height, e.smooth ? ", smooth: true" : "");
    return y;
}

}  // namespace pl
