#pragma once
// Builds objects from scene and template YAML.
//
// A scene file:                       An object node:
//   objects:                            name: Car            tag, layer (name or number),
//     - <object node>                   active: true         position [x,y,z],
//     - ...                             rotation: [x,y,z]    (Euler degrees) or {quat: [...]},
//                                       scale: [1,1,1]       dontDestroyOnLoad: false
//                                       components:
//                                         - Rigidbody: {mass: 10}
//                                       children: [<object node>, ...]
//   A node with "template: Name" builds that template, then applies the node's own keys:
//   name, transform, active, component fields by type (the first component of that type on
//   the template's root, added when absent), extra children, and "overrides: {path: node}"
//   for descendants.
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "scene/DataError.h"

namespace pl {

class GameObject;
class Transform;
class World;
class LoadContext;

class SceneLoader {
public:
    // Builds a scene's root objects from a parsed file; throws DataError. Objects are created
    // with waking suspended; the caller resolves references and wakes them.
    static std::vector<GameObject*> BuildScene(World& w, const YAML::Node& root, LoadContext& ctx);
    // Builds one object node (and its branch) under `parent`; throws DataError.
    static GameObject* BuildObject(World& w, const YAML::Node& node, Transform* parent, LoadContext& ctx,
                                   int templateDepth = 0);
    // Parses YAML text, turning a syntax error into a DataError with file and line.
    static YAML::Node Parse(const std::string& text, const std::string& file);
    static YAML::Node ParseFile(const std::string& path);
    // Checks a scene or template file without keeping anything; returns every problem found
    // (each field, component, object and reference is read on past a problem).
    static std::vector<DataError> Validate(World& w, const std::string& path, bool isTemplate);

private:
    static GameObject* BuildObjectInto(World& w, const YAML::Node& node, Transform* parent, LoadContext& ctx,
                                       int depth, GameObject*& go);
};

}  // namespace pl
