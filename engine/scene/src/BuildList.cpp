/*
 * Holds the ordered scene names read from a YAML list and converts between a name and its
 * position, the build index. Lookups that miss answer -1 or an empty name instead of failing.
 */
#include "scene/BuildList.h"

#include "scene/DataError.h"
#include "scene/SceneLoader.h"

namespace pl {

void BuildList::LoadFile(const std::string& path) {
    YAML::Node root = SceneLoader::ParseFile(path);
    YAML::Node scenes = root["scenes"];
    if (!scenes || !scenes.IsSequence())
        throw DataError(path, scenes ? scenes.Mark().line + 1 : 0, "scenes", "expected a list of scene names");
    std::vector<std::string> names;
    for (const auto& n : scenes) {
        if (!n.IsScalar()) throw DataError(path, n.Mark().line + 1, "scenes", "expected a scene name");
        for (auto& existing : names)
            if (existing == n.Scalar())
                throw DataError(path, n.Mark().line + 1, "scenes", "scene '" + existing + "' listed twice");
        names.push_back(n.Scalar());
    }
    // Replaced only after every entry has passed, so a file that throws leaves the earlier list in
    // place.
    names_ = std::move(names);
}

int BuildList::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& BuildList::NameAt(int index) const {
    static const std::string none;
    if (index < 0 || index >= count()) return none;
    return names_[static_cast<size_t>(index)];
}

}  // namespace pl
