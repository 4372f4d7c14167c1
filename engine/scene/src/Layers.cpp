/*
 * Holds the process-wide tables of layer names and tags, which start with built-in entries and can
 * be extended from a YAML file. A layer is a slot number with an optional name, while tags form a
 * plain list without duplicates. Lookups read the same tables that LoadFile, SetName and AddTag
 * change, so a name resolves only after it has been added.
 */
#include "scene/Layers.h"

#include "scene/DataError.h"
#include "scene/SceneLoader.h"

namespace pl {

namespace {
// The position is the layer number; the empty entry holds slot 3 open so that Water stays 4 and UI
// stays 5.
const char* kBuiltinLayers[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
const char* kBuiltinTags[] = {"Untagged", "MainCamera", "Player", "Respawn", "Finish", "EditorOnly", "GameController"};
}  // namespace

std::array<std::string, Layers::kCount>& Layers::names() {
    // Filled on first use, so code running during static initialization can already call it.
    static std::array<std::string, kCount> n = [] {
        std::array<std::string, kCount> a;
        for (size_t i = 0; i < std::size(kBuiltinLayers); ++i) a[i] = kBuiltinLayers[i];
        return a;
    }();
    return n;
}

std::vector<std::string>& Layers::tags() {
    static std::vector<std::string> t(std::begin(kBuiltinTags), std::end(kBuiltinTags));
    return t;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    auto& n = names();
    for (int i = 0; i < kCount; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return names()[static_cast<size_t>(layer)];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> list) {
    uint32_t m = 0;
    // Unknown names are skipped. "Default" and "UI" are layers 0 and 5, giving 1 | 32 = 33.
    for (auto n : list)
        if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names()[static_cast<size_t>(layer)] = std::move(name);
}

bool Layers::IsKnownTag(std::string_view tag) {
    for (auto& t : tags())
        if (t == tag) return true;
    return false;
}

void Layers::AddTag(std::string tag) {
    if (!IsKnownTag(tag)) tags().push_back(std::move(tag));
}

// Both sections are optional. Entries take effect as they are read, so those before a bad one
// remain when this throws.
void Layers::LoadFile(const std::string& path) {
    YAML::Node root = SceneLoader::ParseFile(path);
    if (auto l = root["layers"]) {
        if (!l.IsMap()) throw DataError(path, l.Mark().line + 1, "layers", "expected a map of number: name");
        for (auto it = l.begin(); it != l.end(); ++it) {
            // A key that is not an integer leaves idx at -1 and so gets the same error as a number
            // out of range.
            int idx = -1;
            try {
                idx = it->first.as<int>();
            } catch (const YAML::Exception&) {
            }
            if (idx < 0 || idx >= kCount)
                throw DataError(path, it->first.Mark().line + 1, "layers", "layer number must be 0..31");
            const YAML::Node name = it->second;
            if (!name.IsScalar()) throw DataError(path, name.Mark().line + 1, "layers", "expected a layer name");
            SetName(idx, name.Scalar());
        }
    }
    if (auto t = root["tags"]) {
        if (!t.IsSequence()) throw DataError(path, t.Mark().line + 1, "tags", "expected a list of tag names");
        for (const auto& n : t) {
            if (!n.IsScalar()) throw DataError(path, n.Mark().line + 1, "tags", "expected a tag name");
            // Adds to the tags already known; one listed again is ignored.
            AddTag(n.Scalar());
        }
    }
}

void Layers::Reset() {
    auto& n = names();
    // All slots are cleared first, because the built-in list covers only the lowest ones and names
    // set above it would otherwise remain.
    for (auto& s : n) s.clear();
    for (size_t i = 0; i < std::size(kBuiltinLayers); ++i) n[i] = kBuiltinLayers[i];
    tags().assign(std::begin(kBuiltinTags), std::end(kBuiltinTags));
}

}  // namespace pl
