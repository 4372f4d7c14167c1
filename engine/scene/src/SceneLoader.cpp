/*
 * Turns YAML scene and template files into a tree of game objects in a World. BuildScene walks the
 * object list, and BuildObject creates one object or expands its template, then applies its keys,
 * its components and its children in that order, recursing for the children. LoadContext travels
 * along, carrying the current field for messages and the references to bind later. Problems are
 * raised inside Recover blocks, so one entry's problem is kept apart from its neighbours. Callers
 * suspend waking around a build, and Validate does so itself before throwing the result away.
 */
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

// Counts templates nested in templates, not the depth of the object tree: children are built with
// their parent's depth.
constexpr int kMaxTemplateDepth = 16;
const char* kEnabledKey = "enabled";

// The closed list of keys an object may have. ApplyObjectKeys refuses whatever is missing here, so
// a new key must be added to this set as well as read.
const std::set<std::string>& ObjectKeys() {
    static const std::set<std::string> k = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                            "components", "children", "template", "overrides",
                                            "dontDestroyOnLoad"};
    return k;
}

// A map's entries by key, read once: yaml-cpp finds a key by converting every key of the map to
// a string, so looking up each declared field of a component that way cost more than the parse.
class MapIndex {
public:
    explicit MapIndex(const YAML::Node& map) {
        if (!map.IsMap()) return;
        entries_.reserve(map.size());
        for (auto it = map.begin(); it != map.end(); ++it) {
            const YAML::Node key = it->first;
            // A key that is not a scalar is kept with an empty name and scalarKey false: lookups
            // pass over it, yet the checks for unknown keys still see it and can report its line.
            entries_.push_back({key.IsScalar() ? key.Scalar() : std::string(), key.IsScalar(), key, it->second});
        }
    }
    // The value of the first entry with that key, or an undefined node (false in a test).
    YAML::Node operator[](std::string_view key) const {
        for (const Entry& e : entries_)
            if (e.scalarKey && e.name == key) return e.value;
        return YAML::Node(YAML::NodeType::Undefined);
    }
    struct Entry {
        std::string name;
        bool scalarKey;
        YAML::Node key, value;
    };
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// Reads declared fields from a component's map, refusing keys no field declares.
class FieldReader : public ReflectVisitor {
public:
    FieldReader(const YAML::Node& map, LoadContext& ctx) : map_(map), index_(map), ctx_(ctx) {}
    void OnField(const char* name, void* field, const FieldOps& ops) override {
        YAML::Node v = index_[name];
        if (!v) return;
        // Marked as used before the value is read, so a bad value is not reported a second time as
        // an unknown field. The name enters read_ only when the read succeeds.
        used_.insert(name);
        ctx_.field = name;
        if (ctx_.Recover([&] { ops.read(v, field, ctx_); })) read_.insert(name);
    }
    // Works on fields that OnField has already read well, so a field's range must be described
    // after the field itself. A field absent from the data, or one whose read failed, is not
    // checked, since its value did not come from the file.
    void OnRange(const char* name, double value, const FieldRange& range) override {
        if (!read_.count(name) || range.Holds(value)) return;
        ctx_.field = name;
        ctx_.Recover([&] { ctx_.Fail(map_[name], range.Describe()); });
    }
    const MapIndex& index() const { return index_; }
    // Must run after Describe, which fills used_ through OnField; earlier, the declared fields
    // would look unknown. The enabled key is let through by name because ApplyComponentFields
    // reads it outside Describe.
    void CheckAllUsed(const std::string& type) {
        for (const MapIndex::Entry& e : index_.entries()) {
            const YAML::Node& key = e.key;
            ctx_.Recover([&] {
                ctx_.field.clear();
                const std::string name = ctx_.KeyName(key);
                if (name == kEnabledKey || used_.count(name)) return;
                ctx_.field = name;
                ctx_.Fail(key, "unknown field '" + name + "' on component " + type);
            });
        }
        ctx_.field.clear();
    }

private:
    // A reference, so the node given to the constructor must outlive the reader.
    const YAML::Node& map_;
    MapIndex index_;
    LoadContext& ctx_;
    std::set<std::string> used_;
    std::set<std::string> read_;  // read without a problem
};

// Fills a component from its map in three steps: the enabled flag, the fields the component
// describes, then a check for keys that neither step used. An entry with no fields, such as "-
// Light:", leaves the component as it was made.
void ApplyComponentFields(Component& c, const YAML::Node& fields, LoadContext& ctx) {
    if (!fields || fields.IsNull()) return;
    if (!fields.IsMap()) {
        ctx.field.clear();
        ctx.Fail(fields, std::string("fields of ") + c.TypeName() + " must be a map");
    }
    GameObject* prevOwner = ctx.owner;
    // References deferred while the fields are read record this object as their owner, and paths
    // with "./" or "../" start from it.
    ctx.owner = &c.gameObject();
    FieldReader reader(fields, ctx);
    if (auto e = reader.index()[kEnabledKey]) {
        ctx.field = kEnabledKey;
        ctx.Recover([&] {
            bool on = true;
            FieldCodec<bool>::Read(e, on, ctx);
            c.SetEnabled(on);
        });
    }
    Reflect r(reader);
    c.Describe(r);
    reader.CheckAllUsed(c.TypeName());
    ctx.owner = prevOwner;
}

// "- Type: {fields}" -> (type node, fields node)
std::pair<YAML::Node, YAML::Node> SplitComponentEntry(const YAML::Node& entry, LoadContext& ctx) {
    // Exactly one key is required because the caller takes just the first pair; with two keys in
    // the map the second would be lost.
    if (!entry.IsMap() || entry.size() != 1) {
        ctx.field.clear();
        ctx.Fail(entry, "a component entry is a map with one key, the type: '- Rigidbody: {mass: 10}'");
    }
    auto it = entry.begin();
    return {it->first, it->second};  // copies of the iterator's temporary pair
}

// Reads one object key when the node has it; a problem with it leaves the others to be read.
template <class F>
void ObjectKey(const MapIndex& node, const char* key, LoadContext& ctx, F&& apply) {
    if (auto n = node[key]) {
        ctx.field = key;
        ctx.Recover([&] { apply(n); });
    }
}

// Checks the keys for unknown names, then applies those present in a fixed order, whatever their
// order in the file. Absent keys change nothing, which lets the same method lay an instance's or
// an override's keys over the values a template has set.
void ApplyObjectKeys(GameObject& go, const MapIndex& node, LoadContext& ctx) {
    ctx.field.clear();
    for (const MapIndex::Entry& e : node.entries()) {
        const YAML::Node& k = e.key;
        ctx.Recover([&] {
            const std::string key = ctx.KeyName(k);
            if (!ObjectKeys().count(key)) ctx.Fail(k, "unknown object key '" + key + "'");
        });
    }
    ObjectKey(node, "name", ctx, [&](const YAML::Node& n) { std::string s; FieldCodec<std::string>::Read(n, s, ctx); go.SetName(s); });
    ObjectKey(node, "tag", ctx, [&](const YAML::Node& n) { std::string s; FieldCodec<std::string>::Read(n, s, ctx); go.SetTag(s); });
    ObjectKey(node, "layer", ctx, [&](const YAML::Node& n) {
        if (!n.IsScalar()) ctx.Fail(n, "expected a layer name or number");
        // A layer name is tried before a number, so "7" is read as a number when no layer has that
        // name. Numbers outside the layer range are refused before they reach SetLayer.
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
    });
    Transform& t = go.transform();
    ObjectKey(node, "position", ctx, [&](const YAML::Node& n) { Vec3 v; FieldCodec<Vec3>::Read(n, v, ctx); t.SetLocalPosition(v); });
    ObjectKey(node, "rotation", ctx, [&](const YAML::Node& n) { Quat q; FieldCodec<Quat>::Read(n, q, ctx); t.SetLocalRotation(q); });
    ObjectKey(node, "scale", ctx, [&](const YAML::Node& n) { Vec3 v; FieldCodec<Vec3>::Read(n, v, ctx); t.SetLocalScale(v); });
    ObjectKey(node, "active", ctx, [&](const YAML::Node& n) { bool b = true; FieldCodec<bool>::Read(n, b, ctx); go.SetActive(b); });
    ObjectKey(node, "dontDestroyOnLoad", ctx, [&](const YAML::Node& n) {
        bool b = false;
        FieldCodec<bool>::Read(n, b, ctx);
        // Marks the tree as it stands now. Children built afterwards are covered too, since
        // World::RegisterObject gives a child its parent's scene id.
        if (b) go.world().DontDestroyOnLoad(&go);
    });
    ctx.field.clear();
}

// A component that lays out its object (a RectTransform) replaces the local x and y, so a
// "position" giving them would be lost without a word: that is a problem in the data.
void CheckPlacement(GameObject& go, const MapIndex& node, LoadContext& ctx) {
    const YAML::Node n = node["position"];
    // A malformed position was reported where it was read.
    float x = 0.f, y = 0.f;
    auto number = [](const YAML::Node& v, float& out) {
        return v.IsScalar() && (ReadPlainNumber(v.Scalar(), out) || YAML::convert<float>::decode(v, out));
    };
    // Zeros are accepted: [0, 0, 5] gives just a z and passes, while [3, 0, 5] goes on to the
    // component check. That check needs the components in place, so the method is called after
    // BuildComponents.
    if (!n || !n.IsSequence() || n.size() != 3 || !number(n[0], x) || !number(n[1], y)) return;
    if (x == 0.f && y == 0.f) return;
    for (const auto& c : go.components()) {
        if (!c->PlacesItsObject()) continue;
        ctx.field = "position";
        ctx.Recover([&] {
            ctx.Fail(n, std::string("x and y are set by the ") + c->TypeName() +
                            ": give them as its anchoredPosition (here position gives only z)");
        });
        ctx.field.clear();
        return;
    }
}

// Adds the listed components, or updates those already there when mergeWithExisting is set, as it
// is for template instances and overrides. Without merging, two entries of one type make two
// components.
void BuildComponents(GameObject& go, const YAML::Node& list, LoadContext& ctx, bool mergeWithExisting) {
    if (!list) return;
    if (!list.IsSequence()) { ctx.field = "components"; ctx.Fail(list, "expected a list of components"); }
    for (const auto& entry : list) ctx.Recover([&] {
        auto [typeNode, fields] = SplitComponentEntry(entry, ctx);
        ctx.field.clear();
        const std::string type = ctx.KeyName(typeNode);
        Component* c = nullptr;
        // An object has its Transform from the start, so an entry for it sets fields on that one
        // and does not go through the registry.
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
        // With merging, fields absent from the entry keep the values the template gave them.
        ApplyComponentFields(*c, fields, ctx);
    });
}

// Passes the depth on unchanged, so a deep tree of plain objects does not use up the template
// limit.
void BuildChildren(World& w, GameObject& go, const YAML::Node& list, LoadContext& ctx, int depth) {
    if (!list) return;
    if (!list.IsSequence()) { ctx.field = "children"; ctx.Fail(list, "expected a list of objects"); }
    for (const auto& child : list) ctx.Recover([&] { SceneLoader::BuildObject(w, child, &go.transform(), ctx, depth); });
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

// Wraps BuildObjectInto, which hands out the object through go as soon as it exists, so a throw
// from a later step still leaves a pointer to discard. When a nested template fails, the inner
// call drops its own branch and go is still null here.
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
    const MapIndex keys(node);
    if (auto tpl = keys["template"]) {
        ctx.field = "template";
        if (!tpl.IsScalar()) ctx.Fail(tpl, "expected a template name");
        // Counted from 0, depths 0 to 15 may name a template and depth 16 is refused, which ends a
        // template that includes itself.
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
        // Problems found inside the template go to the same list and follow the same leniency, but
        // carry the template's own path, so their line numbers fit the file they name.
        inner.lenient = ctx.lenient;
        inner.problems = ctx.problems;
        go = BuildObject(w, tf->root, parent, inner, depth + 1);
        inner.roots = {go};
        // Bound before the instance's keys are applied: a new name or an added child on the
        // instance cannot change what the template's references point to.
        inner.ResolveRefs();
        ApplyObjectKeys(*go, keys, ctx);
        BuildComponents(*go, keys["components"], ctx, true);
        CheckPlacement(*go, keys, ctx);
        BuildChildren(w, *go, keys["children"], ctx, depth);
        // Overrides come after the children, so their paths can also reach children this instance
        // has just added. Paths start below the template's root, so "Body/Wheel" means the Wheel
        // under its child Body.
        if (auto ov = keys["overrides"]) {
            ctx.field = "overrides";
            if (!ov.IsMap()) ctx.Fail(ov, "expected a map of child path: object keys");
            for (auto it = ov.begin(); it != ov.end(); ++it) {
                // Copies: the iterator hands out a temporary pair.
                const YAML::Node key = it->first;
                const YAML::Node sub = it->second;
                ctx.Recover([&] {
                    ctx.field = "overrides";
                    const std::string path = ctx.KeyName(key);
                    Transform* t = go->transform().Find(path);
                    if (!t) ctx.Fail(key, "template has no child '" + path + "'");
                    if (!sub.IsMap()) ctx.Fail(sub, "expected object keys");
                    const MapIndex subKeys(sub);
                    // Checked separately because "template" is a known object key: ApplyObjectKeys
                    // would let it pass without doing anything with it.
                    for (auto k = sub.begin(); k != sub.end(); ++k) {
                        const YAML::Node subKey = k->first;
                        if (subKey.IsScalar() && subKey.Scalar() == "template")
                            ctx.Fail(subKey, "an override cannot replace a child's template");
                    }
                    ApplyObjectKeys(t->gameObject(), subKeys, ctx);
                    BuildComponents(t->gameObject(), subKeys["components"], ctx, true);
                    CheckPlacement(t->gameObject(), subKeys, ctx);
                    BuildChildren(w, t->gameObject(), subKeys["children"], ctx, depth);
                });
            }
            ctx.field.clear();
        }
        return go;
    }
    std::string name = "GameObject";
    // CreateObject needs a name before the keys are applied. A name that is not a scalar falls
    // back to the default here and is left to ApplyObjectKeys.
    if (auto n = keys["name"]; n && n.IsScalar()) name = n.Scalar();
    go = w.CreateObject(name, parent);
    ApplyObjectKeys(*go, keys, ctx);
    BuildComponents(*go, keys["components"], ctx, false);
    CheckPlacement(*go, keys, ctx);
    BuildChildren(w, *go, keys["children"], ctx, depth);
    return go;
}

// Builds the top-level objects and returns them in file order, without binding references: the
// caller sets the context's roots and calls ResolveRefs. A missing object list gives an empty
// result, and a "scene" key is accepted but not read here.
std::vector<GameObject*> SceneLoader::BuildScene(World& w, const YAML::Node& root, LoadContext& ctx) {
    if (!root.IsMap()) throw DataError(ctx.file(), LoadContext::LineOf(root), "", "a scene file is a map with 'objects'");
    ctx.field.clear();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const YAML::Node k = it->first;
        ctx.Recover([&] {
            const std::string key = ctx.KeyName(k);
            if (key != "objects" && key != "scene") ctx.Fail(k, "unknown scene key '" + key + "'");
        });
    }
    std::vector<GameObject*> built;
    YAML::Node objs = root["objects"];
    if (!objs) return built;
    if (!objs.IsSequence()) throw DataError(ctx.file(), LoadContext::LineOf(objs), "objects", "expected a list of objects");
    for (const auto& o : objs) ctx.Recover([&] { built.push_back(BuildObject(w, o, nullptr, ctx)); });
    return built;
}

std::vector<DataError> SceneLoader::Validate(World& w, const std::string& path, bool isTemplate) {
    std::vector<DataError> problems;
    LoadContext ctx(w, path);
    ctx.problems = &problems;
    std::vector<GameObject*> built;
    // Whatever is a root afterwards and was not one before came from this call. The built list is
    // not enough for the cleanup, because it stays empty when the build is cut short.
    const std::vector<GameObject*> before = w.roots();
    w.SuspendWake();
    ctx.Recover([&] {
        YAML::Node root = ParseFile(path);
        if (isTemplate) built.push_back(BuildObject(w, root, nullptr, ctx));
        else built = BuildScene(w, root, ctx);
        ctx.roots = built;
        ctx.ResolveRefs();
    });
    w.ResumeWake();
    // Everything built is discarded without waking.
    std::vector<GameObject*> fresh;
    for (GameObject* r : w.roots())
        if (std::find(before.begin(), before.end(), r) == before.end()) fresh.push_back(r);
    for (GameObject* g : fresh) w.DiscardUnwoken(g);
    return problems;
}

}  // namespace pl
