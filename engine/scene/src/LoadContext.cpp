/*
 * Reports problems in scene data with their file, line and current field, and binds references
 * between objects once the objects exist. References met during a build are queued by DeferRef;
 * ResolveRefs later looks up each target through FindPath and hands it to the stored callback. The
 * roots must be filled in before that, because paths without a leading dot start there.
 */
#include "scene/LoadContext.h"

#include "scene/GameObject.h"

namespace pl {

void LoadContext::Fail(const YAML::Node& at, const std::string& what) const {
    throw DataError(file_, LineOf(at), field, what);
}

std::string LoadContext::KeyName(const YAML::Node& key) const {
    if (!key.IsScalar()) {
        throw DataError(file_, LineOf(key), field,
                        std::string("a key must be a name, not ") +
                            (key.IsMap() ? "a map" : key.IsSequence() ? "a list" : "empty"));
    }
    return key.Scalar();
}

void LoadContext::DeferRef(const YAML::Node& at, const std::string& text, Assign assign) {
    // Keeps whether there was an owner, so that ResolveRefs can tell an owner destroyed since
    // then, whose reference is dropped, from a reference that had none.
    pending_.push_back({text, LineOf(at), field, Ref<GameObject>(owner), owner != nullptr, std::move(assign)});
}

GameObject* LoadContext::FindPath(const std::string& path, GameObject* from) const {
    std::string_view p = path;
    Transform* cur = nullptr;
    if (p == ".") return from;
    if (p.starts_with("./") || p.starts_with("../")) {
        if (!from) return nullptr;
        cur = &from->transform();
        while (p.starts_with("./") || p.starts_with("../")) {
            if (p.starts_with("../")) {
                cur = cur->parent();
                if (!cur) return nullptr;
                p.remove_prefix(3);
            } else {
                p.remove_prefix(2);
            }
        }
        if (p.empty()) return &cur->gameObject();
        Transform* t = cur->Find(p);
        return t ? &t->gameObject() : nullptr;
    }
    size_t slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    // Root names may repeat: when the rest of the path is not found under one match, the next root
    // of that name is tried.
    for (GameObject* r : roots) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform().Find(p.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void LoadContext::ResolveRefs() {
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) Recover([&] {
        if (p.hadOwner && !p.owner) return;
        std::string path = p.text, comp;
        // The last colon splits off the component: "Door/Hinge:Light" gives the path "Door/Hinge"
        // and comp "Light".
        if (size_t colon = path.rfind(':'); colon != std::string::npos) {
            comp = path.substr(colon + 1);
            path = path.substr(0, colon);
        }
        GameObject* target = FindPath(path, p.owner.Get());
        if (!target) {
            if (lenient) return;
            throw DataError(file_, p.line, p.field, "unresolved reference '@" + p.text + "'");
        }
        std::string err = p.assign(target, comp);
        if (!err.empty() && !lenient) throw DataError(file_, p.line, p.field, "reference '@" + p.text + "': " + err);
    });
}

}  // namespace pl
