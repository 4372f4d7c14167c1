#pragma once
// Resource kinds by folder: tables in "Config", object templates in "Templates" and shared
// templates in "Templates/common". Missing resources log one line and yield nothing.
#include <optional>
#include <string>

#include "scene/Resources.h"

namespace plumbline {

class ResourcesManager {
public:
    static constexpr const char* kDataFolder = "Config";
    static constexpr const char* kTemplateFolder = "Templates";
    static constexpr const char* kCommonTemplateFolder = "Templates/common";
    static constexpr const char* kMissingDataLog = "加载资源没成功，请检查路径：";
    static constexpr const char* kMissingTemplateLog = "资源加载错误：";

    static ResourcesManager& Instance();

    // The text of table `name` in the data folder.
    std::optional<std::string> GetDataAsset(const std::string& name) const;
    // The text resource folder + "/" + name.
    std::optional<std::string> LoadDataAsset(const std::string& folder, const std::string& name) const;
    // The object template at the template folder + "/" + path, ready for World::InstantiateTemplate.
    std::optional<pl::TemplateRef> GetTemplate(const std::string& path) const;
    // The same below the shared template folder.
    std::optional<pl::TemplateRef> GetCommonTemplate(const std::string& path) const;

private:
    std::optional<pl::TemplateRef> LoadTemplate(const std::string& folder, const std::string& path) const;
};

}  // namespace plumbline
