/*
 * Looks fonts up by name and keeps what it loads in a static map, so later lookups share one Font.
 */
#include "ui/FontLibrary.h"

#include <map>

#include "base/Log.h"
#include "scene/Resources.h"

namespace pl {

std::shared_ptr<Font> FontLibrary::Find(const std::string& name) {
    if (name.empty() || name == kDefaultName) return Font::Default();
    static std::map<std::string, std::shared_ptr<Font>> opened;
    if (auto it = opened.find(name); it != opened.end()) return it->second;
    auto path = Resources::FindFile(std::string(kFontFolder) + "/" + name, {".ttf", ".otf", ".ttc"});
    // A missing file is not remembered, so each later lookup searches and logs again.
    if (!path) {
        log::Error("no font named '{}' under {}/ in the resource roots", name, kFontFolder);
        return nullptr;
    }
    std::string error;
    auto font = Font::Load({{*path, 0}, {Font::kCjkFontPath, 0}}, &error);
    if (!error.empty()) log::Warn("font '{}': {}", name, error);
    // Stored whatever Load returned, so a failed load is not retried.
    opened[name] = font;
    return font;
}

void FontLibrary::RegisterLoader() {
    Resources::RegisterLoader<Font>([](const std::string& n) { return Find(n); });
}

}  // namespace pl
