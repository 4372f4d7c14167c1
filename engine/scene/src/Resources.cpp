/*
 * Finds resource files by relative name under an ordered list of roots and keeps parsed templates
 * for the life of the process. Lookups go through FindFileIn, which takes its roots as an
 * argument, so TemplatePath can also work on a copied list away from the shared one. FindTemplate
 * parses on first use, while KeepTemplate accepts files that were parsed elsewhere.
 */
#include "scene/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scene/SceneLoader.h"

namespace fs = std::filesystem;

namespace pl {

namespace {
std::vector<std::string>& RootList() {
    static std::vector<std::string> r;
    return r;
}

std::optional<std::string> FindFileIn(const std::vector<std::string>& roots, const std::string& name,
                                      std::initializer_list<const char*> exts) {
    // Names are relative resource paths; refuse anything that climbs out of the roots.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return std::nullopt;
    // The first hit wins, roots before extensions: a file in an earlier root hides one of the same
    // name in a later root, whatever its extension.
    for (const std::string& root : roots)
        for (const char* ext : exts) {
            fs::path p = fs::path(root) / (name + ext);
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p.string();
        }
    return std::nullopt;
}

std::map<std::string, Resources::TemplateFile>& ParsedTemplates() {
    static std::map<std::string, Resources::TemplateFile> parsed;
    return parsed;
}
}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) {
    RootList() = std::move(roots);
    ClearCache();
}
const std::vector<std::string>& Resources::roots() { return RootList(); }

std::optional<std::string> Resources::FindFile(const std::string& name, std::initializer_list<const char*> exts) {
    return FindFileIn(RootList(), name, exts);
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    // The empty extension comes first, so a name that already carries its extension matches as it
    // stands.
    auto path = FindFile(name, {"", ".xml", ".yaml", ".txt", ".json"});
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::TemplatePath(const std::vector<std::string>& roots, const std::string& name) {
    if (auto path = FindFileIn(roots, name, {".yaml"})) return path;
    return FindFileIn(roots, "Templates/" + name, {".yaml"});
}

std::set<std::string> Resources::KeptTemplatePaths() {
    std::set<std::string> paths;
    for (const auto& [path, file] : ParsedTemplates()) paths.insert(path);
    return paths;
}

void Resources::KeepTemplate(TemplateFile file) {
    // The path is copied out because the next call moves the whole file. An entry already kept for
    // that path stays as it is.
    std::string path = file.path;
    ParsedTemplates().emplace(std::move(path), std::move(file));
}

std::optional<Resources::TemplateFile> Resources::FindTemplate(const std::string& name) {
    auto& parsed = ParsedTemplates();
    auto path = TemplatePath(RootList(), name);
    if (!path) return std::nullopt;
    if (auto it = parsed.find(*path); it != parsed.end()) return it->second;
    // A parse error leaves here before anything is stored, so the next request reads the file
    // again.
    TemplateFile tf{*path, SceneLoader::ParseFile(*path)};
    parsed[*path] = tf;
    return tf;
}

// Parsed templates stay: they live in a map of their own.
void Resources::ClearCache() { cache().clear(); }

std::map<std::type_index, Resources::AnyLoader>& Resources::loaders() {
    static std::map<std::type_index, AnyLoader> l;
    return l;
}
std::map<std::pair<std::type_index, std::string>, Resources::Cached>& Resources::cache() {
    static std::map<std::pair<std::type_index, std::string>, Cached> c;
    return c;
}

}  // namespace pl
