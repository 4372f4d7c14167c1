#pragma once
// Resources by folder and name ("Config/LevelData", "Prefabs/APPReview"), looked up under the
// asset roots (the source assets and the assets generated at build time). A missing resource
// yields nothing; callers log their own message.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "scene/FieldCodec.h"

namespace pl {

class Resources {
public:
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& roots();

    // Full path of the first existing file "<root>/<name><ext>" for ext in `exts`.
    static std::optional<std::string> FindFile(const std::string& name,
                                               std::initializer_list<const char*> exts = {""});
    // A text resource (tried as given, then with .xml, .yaml, .txt, .json).
    static std::optional<std::string> LoadText(const std::string& name);

    // A parsed template: "<root>/<name>.yaml" or "<root>/Templates/<name>.yaml". Throws
    // DataError when the file exists but is not valid YAML; nullopt when missing.
    struct TemplateFile {
        std::string path;
        YAML::Node root;
    };
    static std::optional<TemplateFile> FindTemplate(const std::string& name);
    // The file FindTemplate reads for `name` under `roots` (a copy of roots() lets a worker
    // thread look it up).
    static std::optional<std::string> TemplatePath(const std::vector<std::string>& roots, const std::string& name);
    // Keeps a template parsed elsewhere (with a scene read ahead), unless that file is kept already.
    static void KeepTemplate(TemplateFile file);
    // The files of the templates kept (a read-ahead skips them).
    static std::set<std::string> KeptTemplatePaths();

    // Typed assets (sprites, clips, models) by name through a loader the owning library registers.
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& name)>;
    // How long the cache keeps an asset: for the whole run, or while something still holds it
    // (large assets such as atlases, so a scene switch frees what the next scene does not share).
    enum class Keep { Always, WhileUsed };
    template <class T>
    static void RegisterLoader(Loader<T> loader, Keep keep = Keep::Always) {
        loaders()[std::type_index(typeid(T))] = {[loader](const std::string& n) -> std::shared_ptr<void> {
            return loader(n);
        }, keep};
    }
    template <class T>
    static bool HasLoader() { return loaders().count(std::type_index(typeid(T))) > 0; }
    // The asset, cached by name; nullptr when there is no loader or the loader finds nothing.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        auto key = std::make_pair(std::type_index(typeid(T)), name);
        auto& c = cache();
        if (auto it = c.find(key); it != c.end()) {
            if (auto live = it->second.weak.lock()) return std::static_pointer_cast<T>(live);
            c.erase(it);
        }
        auto l = loaders().find(std::type_index(typeid(T)));
        if (l == loaders().end()) return nullptr;
        auto p = l->second.load(name);
        if (p) c[key] = {l->second.keep == Keep::Always ? p : nullptr, p};
        return std::static_pointer_cast<T>(p);
    }
    static void ClearCache();

private:
    struct AnyLoader {
        std::function<std::shared_ptr<void>(const std::string&)> load;
        Keep keep = Keep::Always;
    };
    struct Cached {
        std::shared_ptr<void> strong;  // set for Keep::Always
        std::weak_ptr<void> weak;
    };
    static std::map<std::type_index, AnyLoader>& loaders();
    static std::map<std::pair<std::type_index, std::string>, Cached>& cache();
};

// A typed asset named in data ("sprite: tool_1_0"); resolved through Resources::Load<T>.
template <class T>
struct Asset {
    std::string name;
    std::shared_ptr<T> ptr;
    T* get() const { return ptr.get(); }
    T* operator->() const { return ptr.get(); }
    explicit operator bool() const { return ptr != nullptr; }
    void Set(const std::string& n) { name = n; ptr = n.empty() ? nullptr : Resources::Load<T>(n); }
};

template <class T>
struct FieldCodec<Asset<T>> : PlainCopy<Asset<T>> {
    static constexpr const char* kName = "asset";
    static void Read(const YAML::Node& n, Asset<T>& v, LoadContext& c) {
        if (n.IsNull()) { v = {}; return; }
        if (!n.IsScalar()) c.Fail(n, "expected an asset name");
        v.name = n.Scalar();
        v.ptr = Resources::Load<T>(v.name);
        if (!v.ptr && Resources::HasLoader<T>()) c.Fail(n, "no asset named '" + v.name + "'");
    }
};

// A template named in data ("prefab: Templates/Coin"); instantiated with World::InstantiateTemplate.
struct TemplateRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

template <>
struct FieldCodec<TemplateRef> : PlainCopy<TemplateRef> {
    static constexpr const char* kName = "template";
    static void Read(const YAML::Node& n, TemplateRef& v, LoadContext& c);
};

}  // namespace pl
