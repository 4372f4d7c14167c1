/*
 * Builds a path from folder and name, asks pl::Resources for it and turns a failure into one log
 * line and an empty result. The public getters differ only in the folder they pass to the two
 * loaders.
 */
#include "core/ResourcesManager.h"

#include "base/Log.h"
#include "scene/DataError.h"

namespace plumbline {

ResourcesManager& ResourcesManager::Instance() {
    static ResourcesManager instance;
    return instance;
}

std::optional<std::string> ResourcesManager::GetDataAsset(const std::string& name) const {
    return LoadDataAsset(kDataFolder, name);
}

std::optional<std::string> ResourcesManager::LoadDataAsset(const std::string& folder, const std::string& name) const {
    const std::string path = folder + "/" + name;
    std::optional<std::string> text = pl::Resources::LoadText(path);
    if (!text) pl::log::Error("{}{}", kMissingDataLog, path);
    return text;
}

std::optional<pl::TemplateRef> ResourcesManager::GetTemplate(const std::string& path) const {
    return LoadTemplate(kTemplateFolder, path);
}

std::optional<pl::TemplateRef> ResourcesManager::GetCommonTemplate(const std::string& path) const {
    return LoadTemplate(kCommonTemplateFolder, path);
}

std::optional<pl::TemplateRef> ResourcesManager::LoadTemplate(const std::string& folder, const std::string& path) const {
    const std::string name = folder + "/" + path;
    try {
        // The reference carries just the full name; the lookup serves to show now that the
        // template exists.
        if (pl::Resources::FindTemplate(name)) return pl::TemplateRef{name};
        pl::log::Error("{}{}", kMissingTemplateLog, name);
    } catch (const pl::DataError& e) {
        // A DataError ends here and gives the same empty result as a missing template, with its
        // reason added to the log, so callers have one failure case to handle.
        pl::log::Error("{}{}: {}", kMissingTemplateLog, name, e.what());
    }
    return std::nullopt;
}

}  // namespace plumbline
