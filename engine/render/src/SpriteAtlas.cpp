/*
 * Loads a sprite atlas from a YAML index and looks sprites up by name. Load reads the pages first,
 * fetching each texture through TextureCache, then checks every sprite's rect against its page and
 * derives its texture coordinates. Problems found inside are thrown and caught in Load, which
 * returns null with a message, so callers never receive a partly filled atlas. Sprites live in a
 * vector, and a map from name to index serves Find.
 */
#include "render/SpriteAtlas.h"

#include <yaml-cpp/yaml.h>

#include <array>

#include <fmt/format.h>

#include "base/Log.h"
#include "render/TextureCache.h"

namespace pl {

namespace {

// Thrown inside Load only, turned into the error message.
struct IndexError {
    std::string message;
};

[[noreturn]] void Fail(const std::string& file, const YAML::Node& at, const std::string& what) {
    const int line = at.Mark().is_null() ? 0 : at.Mark().line + 1;
    throw IndexError{line > 0 ? fmt::format("{}:{}: {}", file, line, what) : fmt::format("{}: {}", file, what)};
}

template <size_t N>
std::array<float, N> Numbers(const std::string& file, const YAML::Node& n, const char* field,
                             const std::string& owner) {
    // The count must match exactly; extra items are rejected just like missing ones.
    if (!n.IsSequence() || n.size() != N)
        Fail(file, n, fmt::format("{}: '{}' must be a list of {} numbers", owner, field, N));
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) {
        try {
            out[i] = n[i].as<float>();
        } catch (const YAML::Exception&) {
            Fail(file, n[i], fmt::format("{}: '{}' item {} is not a number", owner, field, i + 1));
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& indexPath, std::string* error) {
    const std::string file = indexPath.string();
    // The message goes to the caller's string if one was given, otherwise to the log. The null it
    // returns becomes Load's result.
    auto report = [&](const std::string& msg) {
        if (error)
            *error = msg;
        else
            log::Error("{}", msg);
        return nullptr;
    };
    YAML::Node root;
    try {
        root = YAML::LoadFile(file);
    } catch (const YAML::BadFile&) {
        return report(file + ": cannot be read");
    } catch (const YAML::ParserException& e) {
        return report(fmt::format("{}:{}: {}", file, e.mark.line + 1, e.msg));
    }

    auto atlas = std::make_shared<SpriteAtlas>();
    try {
        if (!root.IsMap()) Fail(file, root, "an atlas index must be a map with 'atlas', 'pages' and 'sprites'");
        // Without an 'atlas' entry the name is the file name minus its extension: ui.yaml gives
        // "ui".
        atlas->name_ = root["atlas"] ? root["atlas"].as<std::string>() : indexPath.stem().string();
        const YAML::Node pages = root["pages"];
        if (!pages || !pages.IsSequence() || pages.size() == 0) Fail(file, root, "'pages' must list at least one page");
        std::vector<std::array<float, 2>> pageSizes;
        for (const YAML::Node& p : pages) {
            if (!p.IsMap() || !p["file"]) Fail(file, p, "a page needs 'file'");
            // Page paths are relative to the index file's folder, not to the working directory.
            const std::filesystem::path png = indexPath.parent_path() / p["file"].as<std::string>();
            std::string why;
            auto tex = TextureCache::Get(png, {}, &why);
            if (!tex) Fail(file, p["file"], why);
            // The optional size is a consistency check against the loaded texture, catching an
            // index that no longer matches its image.
            if (p["size"]) {
                const auto size = Numbers<2>(file, p["size"], "size", "page " + png.filename().string());
                if (size[0] != tex->width() || size[1] != tex->height())
                    Fail(file, p["size"],
                         fmt::format("page {} is {}x{}, the index says {}x{}", png.filename().string(), tex->width(),
                                     tex->height(), size[0], size[1]));
            }
            if (p["half"]) {
                const std::filesystem::path half = indexPath.parent_path() / p["half"].as<std::string>();
                if (!tex->SetHalfSource(half, &why)) Fail(file, p["half"], why);
            }
            // Sizes come from the texture itself and are pushed in step with pages_, so one page
            // number indexes both.
            pageSizes.push_back({static_cast<float>(tex->width()), static_cast<float>(tex->height())});
            atlas->pages_.push_back(std::move(tex));
        }
        const YAML::Node sprites = root["sprites"];
        if (!sprites || !sprites.IsSequence()) Fail(file, root, "'sprites' must be a list");
        for (const YAML::Node& s : sprites) {
            if (!s.IsMap() || !s["name"]) Fail(file, s, "a sprite needs 'name'");
            Sprite sp;
            sp.name = s["name"].as<std::string>();
            const std::string owner = "sprite '" + sp.name + "'";
            if (atlas->byName_.count(sp.name)) Fail(file, s["name"], owner + " is listed twice");
            // The page defaults to the first one, and its range must be checked before it indexes
            // the arrays below.
            const int page = s["page"] ? s["page"].as<int>() : 0;
            if (page < 0 || page >= static_cast<int>(atlas->pages_.size()))
                Fail(file, s, fmt::format("{}: page {} does not exist ({} pages)", owner, page, atlas->pages_.size()));
            if (!s["rect"]) Fail(file, s, owner + " needs 'rect'");
            const auto r = Numbers<4>(file, s["rect"], "rect", owner);
            const auto [pw, ph] = pageSizes[static_cast<size_t>(page)];
            // Touching the far edge is allowed: on a 256 wide page, x 224 with width 32 ends at
            // 256 and passes, while x 225 fails. Empty rects are refused.
            if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > pw || r[1] + r[3] > ph)
                Fail(file, s["rect"],
                     fmt::format("{}: rect [{}, {}, {}, {}] lies outside page {} ({}x{})", owner, r[0], r[1], r[2],
                                 r[3], page, pw, ph));
            sp.texture = atlas->pages_[static_cast<size_t>(page)];
            sp.pixelRect = {r[0], r[1], r[2], r[3]};
            sp.size = {r[2], r[3]};
            // Normalised as left, far y edge, right, near y edge, so v is flipped. Rect [64, 32,
            // 32, 16] on a 256x128 page gives 0.25, 0.375, 0.375, 0.25.
            sp.uv = {r[0] / pw, (r[1] + r[3]) / ph, (r[0] + r[2]) / pw, r[1] / ph};
            if (s["border"]) {
                const auto b = Numbers<4>(file, s["border"], "border", owner);
                sp.border = {b[0], b[1], b[2], b[3]};
            }
            if (s["pivot"]) {
                const auto p = Numbers<2>(file, s["pivot"], "pivot", owner);
                sp.pivot = {p[0], p[1]};
            }
            if (s["smooth"]) {
                // Compares the raw text, so other YAML spellings of a boolean, such as "yes" or
                // "on", are rejected.
                if (!s["smooth"].IsScalar() || (s["smooth"].Scalar() != "true" && s["smooth"].Scalar() != "false"))
                    Fail(file, s["smooth"], owner + ": 'smooth' must be true or false");
                sp.smooth = s["smooth"].Scalar() == "true";
            }
            // The size before the push is the index this sprite is about to get, so the order of
            // these two lines matters.
            atlas->byName_.emplace(sp.name, atlas->sprites_.size());
            atlas->sprites_.push_back(std::move(sp));
        }
    } catch (const IndexError& e) {
        return report(e.message);
    } catch (const YAML::Exception& e) {
        return report(fmt::format("{}:{}: {}", file, e.mark.line + 1, e.msg));
    }
    return atlas;
}

// Returns null for an unknown name. The pointer refers into the atlas's own vector, so it must not
// outlive the atlas.
const Sprite* SpriteAtlas::Find(std::string_view spriteName) const {
    auto it = byName_.find(std::string(spriteName));
    return it == byName_.end() ? nullptr : &sprites_[it->second];
}

// Names come out in index file order, not sorted.
std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> out;
    out.reserve(sprites_.size());
    for (const Sprite& s : sprites_) out.push_back(s.name);
    return out;
}

}  // namespace pl
