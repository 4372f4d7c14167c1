#include "scene/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "scene/ComponentRegistry.h"
#include "scene/FieldCodec.h"
#include "scene/GameObject.h"
#include "scene/Layers.h"
#include "scene/LoadContext.h"
#include "scene/Reflect.h"
#include "scene/Resources.h"
#include "scene/World.h"

namespace pl {

namespace {

constexpr int kMaxTemplateDepth = 16;
const char* kEnabledKey = "enabled";

const std::set<std::string>& ObjectKeys() {
    static const std::set<std::string> k = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                            "components", "children", "template", "overrides",
                                            "dontDestroyOnLoad"};
    return k;
}

// Reads declared fields from a component's map, refusing keys no field declares.
class FieldReader : public ReflectVisitor {
public:
    FieldReader(const YAML::Node& map, LoadContext& ctx) : map_(map), ctx_(ctx) {}
    void OnField(const char* name, void* field, const FieldOps& ops) override {
        YAML::Node v = map_[name];
        if (!v) return;
        used_.insert(name);
        ctx_.field = name;
        ops.read(v, field, ctx_);
    }
    void CheckAllUsed(const std::string& type) {
        for (auto it = map_.begin(); it != map_.end(); ++it) {
            const std::string key = it->first.as<std::string>();
            if (key == kEnabledKey || used_.count(key)) continue;
            ctx_.field = key;
            ctx_.Fail(it->first, "unknown field '" + key + "' on component " + type);
        }
        ctx_.field.clear();
    }

private:
    const YAML::Node& map_;
    LoadContext& ctx_;
    std::set<std::string> used_;
};

void ApplyComponentFields(Component& c, const YAML::Node& fields, LoadContext& ctx) {
    if (!fields || fields.IsNull()) return;
    if (!fields.IsMap()) {
        ctx.field.clear();
        ctx.Fail(fields, std::string("fields of ") + c.TypeName() + " must be a map");
    }
    GameObject* prevOwner = ctx.owner;
    ctx.owner = &c.gameObject();
    if (auto e = fields[kEnabledKey]) {
        ctx.field = kEnabledKey;
        bool on = true;
        FieldCodec<bool>::Read(e, on, ctx);
        c.SetEnabled(on);
    }
    FieldReader reader(fields, ctx);
    Reflect r(reader);
    c.Describe(r);
    reader.CheckAllUsed(c.TypeName());
    ctx.owner = prevOwner;
}

// "- Type: {fields}" -> (type node, fields node)
std::pair<YAML::Node, YAML::Node> SplitComponentEntry(const YAML::Node& entry, LoadContext& ctx) {
    if (!entry.IsMap() || entry.size() != 1) {
        ctx.field.clear();
        ctx.Fail(entry, "a component entry is a map with one key, the type: '- Rigidbody: {mass: 10}'");
    }
    auto it = entry.begin();
    return {it->first, it->second};
}

void ApplyObjectKeys(GameObject& go, const YAML::Node& node, LoadContext& ctx) {
    ctx.field.clear();
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string key = it->first.as<std::string>();
        if (!ObjectKeys().count(key)) ctx.Fail(it->first, "unknown object key '" + key + "'");
    }
    if (auto n = node["name"]) { ctx.field = "name"; std::string s; FieldCodec<std::string>::Read(n, s, ctx); go.SetName(s); }
    if (auto n = node["tag"]) { ctx.field = "tag"; std::string s; FieldCodec<std::string>::Read(n, s, ctx); go.SetTag(s); }
    if (auto n = node["layer"]) {
        ctx.field = "layer";
        if (!n.IsScalar()) ctx.Fail(n, "expected a layer name or number");
        int l = Layers::NameToLayer(n.Scalar());
        if (l < 0) {
            try {
                l = n.as<int>();
            } catch (const YAML::Exception&) {
                ctx.Fail(n, "unknown layer '" + n.Scalar() + "'");
            }
            if (l < 0 || l >= Layers::kCount) ctx.Fail(n, "layer number must be 0..31");
        }
        go.SetLayer(l);
    }
    Transform& t = go.transform();
    if (auto n = node["position"]) { ctx.field = "position"; Vec3 v; FieldCodec<Vec3>::Read(n, v, ctx); t.SetLocalPosition(v); }
    if (auto n = node["rotation"]) { ctx.field = "rotation"; Quat q; FieldCodec<Quat>::Read(n, q, ctx); t.SetLocalRotation(q); }
    if (auto n = node["scale"]) { ctx.field = "scale"; Vec3 v; FieldCodec<Vec3>::Read(n, v, ctx); t.SetLocalScale(v); }
    if (auto n = node["active"]) { ctx.field = "active"; bool b = true; FieldCodec<bool>::Read(n, b, ctx); go.SetActive(b); }
    if (auto n = node["dontDestroyOnLoad"]) {
        ctx.field = "dontDestroyOnLoad";
        bool b = false;
        FieldCodec<bool>::Read(n, b, ctx);
        if (b) go.world().DontDestroyOnLoad(&go);
    }
    ctx.field.clear();
}

void BuildComponents(GameObject& go, const YAML::Node& list, LoadContext& ctx, bool mergeWithExisting) {
    if (!list) return;
    if (!list.IsSequence()) { ctx.field = "components"; ctx.Fail(list, "expected a list of components"); }
    for (const auto& entry : list) {
        auto [typeNode, fields] = SplitComponentEntry(entry, ctx);
        const std::string type = typeNode.as<std::string>();
        Component* c = nullptr;
        if (type == Transform::kTypeName) c = &go.transform();
        if (!c && mergeWithExisting) c = go.GetComponentByName(type);
        if (!c) {
            auto made = ComponentRegistry::Instance().Create(type);
            if (!made) {
                ctx.field.clear();
                ctx.Fail(typeNode, "unknown component '" + type + "'");
            }
            c = go.Attach(std::move(made));
        }
        ApplyComponentFields(*c, fields, ctx);
    }
}

void BuildChildren(World& w, GameObject& go, const YAML::Node& list, LoadContext& ctx, int depth) {
    if (!list) return;
    if (!list.IsSequence()) { ctx.field = "children"; ctx.Fail(list, "expected a list of objects"); }
    for (const auto& child : list) SceneLoader::BuildObject(w, child, &go.transform(), ctx, depth);
}

}  // namespace

YAML::Node SceneLoader::Parse(const std::string& text, const std::string& file) {
    try {
        return YAML::Load(text);
    } catch (const YAML::ParserException& e) {
        throw DataError(file, e.mark.line + 1, "", "YAML syntax error: " + e.msg);
    } catch (const YAML::Exception& e) {
        throw DataError(file, e.mark.line >= 0 ? e.mark.line + 1 : 0, "", std::string("YAML error: ") + e.msg);
    }
}

YAML::Node SceneLoader::ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path, 0, "", "cannot open file");
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path);
}

GameObject* SceneLoader::BuildObject(World& w, const YAML::Node& node, Transform* parent, LoadContext& ctx,
                                     int depth) {
    GameObject* go = nullptr;
    try {
        return BuildObjectInto(w, node, parent, ctx, depth, go);
    } catch (...) {
        // A half-built branch never woke: drop it so a failed load leaves nothing behind.
        if (go) w.DiscardUnwoken(go);
        throw;
    }
}

GameObject* SceneLoader::BuildObjectInto(World& w, const YAML::Node& node, Transform* parent, LoadContext& ctx,
                                         int depth, GameObject*& go) {
    if (!node.IsMap()) {
        ctx.field.clear();
        ctx.Fail(node, "an object must be a map (name, components, children, ...)");
    }
    if (auto tpl = node["template"]) {
        ctx.field = "template";
        if (!tpl.IsScalar()) ctx.Fail(tpl, "expected a template name");
        if (depth >= kMaxTemplateDepth) ctx.Fail(tpl, "templates nest too deep (a template that includes itself?)");
        std::optional<Resources::TemplateFile> tf;
        try {
            tf = Resources::FindTemplate(tpl.Scalar());
        } catch (const DataError&) {
            throw;
        }
        if (!tf) ctx.Fail(tpl, "no template named '" + tpl.Scalar() + "'");
        // The template's own references resolve inside the template, against its root.
        LoadContext inner(w, tf->path);
        inner.lenient = ctx.lenient;
        go = BuildObject(w, tf->root, parent, inner, depth + 1);
        inner.roots = {go};
        inner.ResolveRefs();
        ApplyObjectKeys(*go, node, ctx);
        BuildComponents(*go, node["components"], ctx, true);
        BuildChildren(w, *go, node["children"], ctx, depth);
        if (auto ov = node["overrides"]) {
            ctx.field = "overrides";
            if (!ov.IsMap()) ctx.Fail(ov, "expected a map of child path: object keys");
            for (auto it = ov.begin(); it != ov.end(); ++it) {
                const std::string path = it->first.as<std::string>();
                Transform* t = go->transform().Find(path);
                if (!t) { ctx.field = "overrides"; ctx.Fail(it->first, "template has no child '" + path + "'"); }
                const YAML::Node& sub = it->second;
                if (!sub.IsMap()) ctx.Fail(sub, "expected object keys");
                for (auto k = sub.begin(); k != sub.end(); ++k)
                    if (k->first.as<std::string>() == "template")
                        ctx.Fail(k->first, "an override cannot replace a child's template");
                ApplyObjectKeys(t->gameObject(), sub, ctx);
                BuildComponents(t->gameObject(), sub["components"], ctx, true);
                BuildChildren(w, t->gameObject(), sub["children"], ctx, depth);
            }
        }
        return go;
    }
    std::string name = "GameObject";
    if (auto n = node["name"]; n && n.IsScalar()) name = n.Scalar();
    go = w.CreateObject(name, parent);
    ApplyObjectKeys(*go, node, ctx);
    BuildComponents(*go, node["components"], ctx, false);
    BuildChildren(w, *go, node["children"], ctx, depth);
    return go;
}

std::vector<GameObject*> SceneLoader::BuildScene(World& w, const YAML::Node& root, LoadContext& ctx) {
    if (!root.IsMap()) throw DataError(ctx.file(), LoadContext::LineOf(root), "", "a scene file is a map with 'objects'");
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string key = it->first.as<std::string>();
        if (key != "objects" && key != "scene")
            throw DataError(ctx.file(), LoadContext::LineOf(it->first), "", "unknown scene key '" + key + "'");
    }
    std::vector<GameObject*> built;
    YAML::Node objs = root["objects"];
    if (!objs) return built;
    if (!objs.IsSequence()) throw DataError(ctx.file(), LoadContext::LineOf(objs), "objects", "expected a list of objects");
    for (const auto& o : objs) built.push_back(BuildObject(w, o, nullptr, ctx));
    return built;
}

std::string SceneLoader::Validate(World& w, const std::string& path, bool isTemplate) {
    LoadContext ctx(w, path);
    std::vector<GameObject*> built;
    const std::vector<GameObject*> before = w.roots();
    w.SuspendWake();
    std::string err;
    try {
        YAML::Node root = ParseFile(path);
        if (isTemplate) built.push_back(BuildObject(w, root, nullptr, ctx));
        else built = BuildScene(w, root, ctx);
        ctx.roots = built;
        ctx.ResolveRefs();
    } catch (const DataError& e) {
        err = e.what();
    }
    w.ResumeWake();
    // Everything built is discarded without waking.
    std::vector<GameObject*> fresh;
    for (GameObject* r : w.roots())
        if (std::find(before.begin(), before.end(), r) == before.end()) fresh.push_back(r);
    for (GameObject* g : fresh) w.DiscardUnwoken(g);
    return err;
}

}  // namespace pl
