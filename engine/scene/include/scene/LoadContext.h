#pragma once
// State shared while one scene or template file is read: where we are (for error messages),
// which objects paths resolve against, and the references waiting for their targets.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "base/Object.h"
#include "scene/DataError.h"

namespace pl {

class GameObject;
class Object;
class World;

class LoadContext {
public:
    // Assigns a resolved target; returns an error text, or empty on success.
    using Assign = std::function<std::string(GameObject* target, const std::string& componentType)>;

    LoadContext(World& world, std::string file) : world_(world), file_(std::move(file)) {}

    World& world() const { return world_; }
    const std::string& file() const { return file_; }
    // The object whose component fields are being read (relative paths start here).
    GameObject* owner = nullptr;
    // The field being read, for error messages ("ropeList[2]").
    std::string field;
    // Objects that absolute paths ("@Car/Wheel") resolve their first name against.
    std::vector<GameObject*> roots;
    // When set, references are checked but not required to resolve (validator dry runs).
    bool lenient = false;
    // When set, problems are collected here and reading goes on past each one (validate reports
    // every problem of a file); otherwise the first problem throws.
    std::vector<DataError>* problems = nullptr;

    // Runs one independent step of reading. A DataError it throws (or a yaml-cpp error, given
    // this file and the node's line) is collected when collecting, else thrown on; false then.
    template <class F>
    bool Recover(F&& step);

    [[noreturn]] void Fail(const YAML::Node& at, const std::string& what) const;
    // A map key as a name; a key that is a list or a map (`[]: x`) is a problem at the key.
    std::string KeyName(const YAML::Node& key) const;
    static int LineOf(const YAML::Node& n) { return n.Mark().line >= 0 ? n.Mark().line + 1 : 0; }

    // Queues a reference "@path[:Component]" to be resolved once every object exists.
    void DeferRef(const YAML::Node& at, const std::string& text, Assign assign);
    // Resolves queued references; throws DataError for the first that fails (collects each
    // when collecting).
    void ResolveRefs();

    // The object a path names, or nullptr. Paths: "A/B" from the roots, "./B" and "../B"
    // relative to `from`, "." for `from` itself.
    GameObject* FindPath(const std::string& path, GameObject* from) const;

private:
    struct Pending {
        std::string text;
        int line;
        std::string field;
        // Generation-checked: a branch dropped after a problem takes the field it would fill
        // with it, and its references are then skipped.
        Ref<GameObject> owner;
        bool hadOwner;
        Assign assign;
    };
    World& world_;
    std::string file_;
    std::vector<Pending> pending_;
};

template <class F>
bool LoadContext::Recover(F&& step) {
    const std::string savedField = field;
    try {
        step();
        return true;
    } catch (const DataError& e) {
        if (!problems) throw;
        problems->push_back(e);
    } catch (const YAML::Exception& e) {
        DataError d(file_, e.mark.line >= 0 ? e.mark.line + 1 : 0, field, "YAML error: " + e.msg);
        if (!problems) throw d;
        problems->push_back(d);
    }
    field = savedField;
    return false;
}

// Maps objects of a cloned branch onto their copies.
class RemapContext {
public:
    std::unordered_map<const Object*, Object*> map;
    Object* Map(const Object* o) const {
        auto it = map.find(o);
        return it == map.end() ? nullptr : it->second;
    }
};

}  // namespace pl
