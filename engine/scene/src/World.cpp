/*
 * Owns the game objects and drives their life: creation, waking, starting, frame passes,
 * destruction and scene changes. Objects built by a load or a clone are assembled while waking is
 * suspended and woken as a branch once their references are bound. Destroy requests and scene
 * requests are queued and carried out in EndFrame, so running passes do not lose the components
 * they walk. Scene ids decide which roots go when a scene is replaced, and parsed scenes are
 * shared by the worlds of the process through static caches.
 */
#include "scene/World.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <future>
#include <map>
#include <set>

#include "base/Log.h"
#include "scene/ComponentRegistry.h"
#include "scene/LoadContext.h"
#include "scene/Reflect.h"
#include "scene/Resources.h"
#include "scene/SceneLoader.h"

namespace pl {

namespace {
World* g_current = nullptr;
constexpr int kPersistentSceneId = -1;
const char* kCloneSuffix = "(Clone)";
// The last few parsed scene files, most recent first: reopening a level (a retry) or going back
// from the home or skin scene skips the YAML parse. A parsed scene takes several times its
// file's size, so only a few stay (World::SetParsedScenesKept).
struct ParsedScene {
    std::string path;
    // Compared with the file's present write time, so an edited scene is parsed again.
    std::filesystem::file_time_type mtime;
    YAML::Node root;
};
std::deque<ParsedScene>& ParsedScenes() {
    static std::deque<ParsedScene> scenes;
    return scenes;
}

// A scene file parsed ahead, with the template files it names (and theirs) that parsed.
struct ReadAhead {
    YAML::Node root;
    std::vector<Resources::TemplateFile> templates;
};

// Templates nest no deeper than a scene load follows them.
constexpr int kMaxTemplateReadDepth = 16;

// Collects the templates named anywhere below the node, following each into the templates it names
// in turn. It runs on a worker thread, so it uses the roots and the set passed in and leaves the
// shared lists of Resources alone.
void ReadTemplatesOf(const YAML::Node& node, const std::vector<std::string>& roots, std::set<std::string>& seen,
                     std::vector<Resources::TemplateFile>& out, int depth) {
    if (node.IsSequence()) {
        for (const YAML::Node& item : node) ReadTemplatesOf(item, roots, seen, out, depth);
        return;
    }
    if (!node.IsMap()) return;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const YAML::Node key = it->first;
        const YAML::Node value = it->second;
        if (key.IsScalar() && key.Scalar() == "template" && value.IsScalar()) {
            auto path = Resources::TemplatePath(roots, value.Scalar());
            // The set starts out with the templates already kept, so this one insert skips those,
            // skips repeats and ends cycles.
            if (!path || !seen.insert(*path).second || depth >= kMaxTemplateReadDepth) continue;
            try {
                Resources::TemplateFile file{*path, SceneLoader::ParseFile(*path)};
                // Nested templates are added to the list before the file that names them. A nested
                // one that does not parse is caught in its own call and does not remove this file.
                ReadTemplatesOf(file.root, roots, seen, out, depth + 1);
                out.push_back(std::move(file));
            } catch (const DataError&) {
                // Left to the load, which reports it where the template is used.
            }
        } else {
            ReadTemplatesOf(value, roots, seen, out, depth);
        }
    }
}

// `kept`: the template files already parsed, which are not read again.
ReadAhead ReadScene(const std::string& path, const std::vector<std::string>& roots, std::set<std::string> kept) {
    // A scene that does not parse throws here; on the worker the error is stored in the future and
    // comes out when the result is taken.
    ReadAhead r{SceneLoader::ParseFile(path), {}};
    ReadTemplatesOf(r.root, roots, kept, r.templates, 0);
    return r;
}

// The one scene file being parsed ahead on a worker thread (PreloadScene), until a load takes it.
struct PendingParse {
    std::string path;
    std::filesystem::file_time_type mtime;
    std::future<ReadAhead> read;
};
std::optional<PendingParse>& Preloaded() {
    static std::optional<PendingParse> pending;
    return pending;
}

std::filesystem::file_time_type WriteTime(const std::string& path) {
    // The error code form does not throw: a failed query gives the smallest file time, which is
    // then compared like another time.
    std::error_code ec;
    return std::filesystem::last_write_time(path, ec);
}

// Whether the file at `path`, as last written, is among the kept parses or being read ahead.
bool ParsedOrPending(const std::string& path, std::filesystem::file_time_type mtime) {
    for (const ParsedScene& p : ParsedScenes())
        if (p.path == path && p.mtime == mtime) return true;
    const std::optional<PendingParse>& pending = Preloaded();
    return pending && pending->path == path && pending->mtime == mtime;
}
}  // namespace

World::World() {
    // The first world becomes the current one; a later world takes over through SetCurrent, or
    // when it is created while there is no current world.
    if (!g_current) g_current = this;
}

World::~World() {
    // Cleared while this is still the current world, so OnDisable and OnDestroy callbacks can
    // reach it through Current.
    Clear();
    if (g_current == this) g_current = nullptr;
}

// Needs a current world to exist; CurrentOrNull is the one to use when there may be none.
World& World::Current() { return *g_current; }
World* World::CurrentOrNull() { return g_current; }
void World::SetCurrent(World* w) { g_current = w; }

// ---- objects ----

void World::RegisterObject(std::unique_ptr<GameObject> go, Transform* parent) {
    GameObject* raw = go.get();
    // A child belongs to its parent's scene, so objects added under a persistent object persist
    // too. A root gets the present sceneId_, which loads change before they build.
    raw->sceneId_ = parent ? parent->gameObject().sceneId_ : sceneId_;
    objects_.push_back(std::move(go));
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
    } else {
        roots_.push_back(raw);
    }
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = go.get();
    RegisterObject(std::move(go), parent);
    return raw;
}

void World::SetRoot(GameObject* go, bool isRoot) {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    if (isRoot && it == roots_.end()) roots_.push_back(go);
    if (!isRoot && it != roots_.end()) roots_.erase(it);
}

// Wakes a component attached to a live object at once. While waking is suspended, or when the
// object is inactive, nothing happens here and the component keeps awoken_ false for a later
// WakeBranch.
void World::OnComponentAttached(Component* c) {
    if (suspend_ > 0) return;
    GameObject& go = c->gameObject();
    if (!go.activeInHierarchy()) return;
    c->awoken_ = true;
    c->Awake();
    // Tested after Awake, because Awake may disable the component, deactivate the object or
    // destroy either.
    if (c->enabled_ && !c->enabledCalled_ && go.activeInHierarchy() && !c->destroyPending_) {
        c->enabledCalled_ = true;
        c->OnEnable();
        QueueStart(c);
    }
}

// Can run again on a branch that is partly awake: awoken_ and enabledCalled_ are set before their
// callbacks, so a nested call does not repeat them. An object's own components wake before its
// children.
void World::WakeBranch(GameObject* go) {
    if (suspend_ > 0 || go->destroyPending_ || !go->activeInHierarchy()) return;
    // Components may add components or children while waking: walk by index.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyPending_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->enabledCalled_ && go->activeInHierarchy() && !c->destroyPending_) {
            c->enabledCalled_ = true;
            c->OnEnable();
            // A component enabled again after its Start is not queued a second time.
            if (!c->started_) QueueStart(c);
        }
    }
    // A copy, because callbacks may add, move or detach children during the walk.
    std::vector<Transform*> kids = go->transform_.children_;
    for (Transform* t : kids)
        if (t->gameObject().activeSelf_) WakeBranch(&t->gameObject());
}

// The counterpart of WakeBranch for a branch going inactive. awoken_ stays set, so waking again
// calls OnEnable but not Awake. Children inactive in their own right are passed over.
void World::SleepBranch(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->StopOwnedWork();
    }
    std::vector<Transform*> kids = go->transform_.children_;
    for (Transform* t : kids)
        if (t->gameObject().activeSelf_) SleepBranch(&t->gameObject());
}

void World::QueueStart(Component* c) {
    if (c->inStartQueue_ || c->started_) return;
    c->inStartQueue_ = true;
    startQueue_.push_back(c);
}

// Marks and queues the object; FlushDestroys does the work. The mark keeps a second request from
// queueing it twice, and children are marked when the branch is destroyed.
void World::Destroy(GameObject* go) {
    if (!go || go->destroyPending_) return;
    go->destroyPending_ = true;
    destroyQueue_.push_back(go);
}

void World::Destroy(Component* c) {
    if (!c) return;
    // An object cannot be without its transform, so destroying the transform destroys the object.
    if (c == &c->gameObject().transform()) {
        Destroy(&c->gameObject());
        return;
    }
    if (c->destroyPending_) return;
    c->destroyPending_ = true;
    destroyComponentQueue_.push_back(c);
}

// Runs the callbacks and frees the branch before returning, so pointers to its objects and
// components are invalid afterwards.
void World::DestroyImmediate(GameObject* go) {
    if (!go) return;
    go->destroyPending_ = true;
    DestroyNow(go);
    Compact();
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // Marks the entire tree from the root down, even when go is a child, because UnloadScene
    // decides by the scene id of the roots.
    Transform* root = go->transform_.root();
    std::vector<GameObject*> stack{&root->gameObject()};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->sceneId_ = kPersistentSceneId;
        for (Transform* c : g->transform_.children_) stack.push_back(&c->gameObject());
    }
}

bool World::IsPersistent(const GameObject* go) const { return go->sceneId_ == kPersistentSceneId; }

// Runs the shutdown callbacks for a branch and unlinks it, but frees nothing: the objects stay
// allocated until Compact. OnDisable runs across the whole branch before the first OnDestroy, so
// an OnDestroy finds the other components disabled but not yet freed.
void World::DestroyNow(GameObject* go) {
    // Collect the branch, parents first.
    std::vector<GameObject*> branch;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        branch.push_back(g);
        g->destroyPending_ = true;
        // Pushed in reverse so that siblings come off the stack in their own order.
        for (auto it = g->transform_.children_.rbegin(); it != g->transform_.children_.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    for (GameObject* g : branch)
        for (auto& c : g->components_) {
            if (c->enabledCalled_) {
                // The flag is cleared before the callback, so a component reached a second time,
                // through its own queue entry or a nested destroy, gets no second call.
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->StopOwnedWork();
        }
    for (GameObject* g : branch)
        for (auto& c : g->components_) {
            c->destroyPending_ = true;
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
        }
    // Unlink the branch root; the rest goes with it.
    if (go->transform_.parent_) go->transform_.DetachFromParent();
    else SetRoot(go, false);
    listsDirty_ = true;
}

void World::DestroyComponentNow(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->StopOwnedWork();
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
    }
    listsDirty_ = true;
}

// Repeats until both queues are empty, since OnDisable and OnDestroy may ask for more destroys.
// Memory is freed once, at the end, so the pointers in a batch stay valid when a component and its
// object were both queued.
void World::FlushDestroys() {
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        // The batch is moved out first, so requests made by callbacks go into a fresh queue
        // instead of the list being walked.
        auto comps = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (Component* c : comps) DestroyComponentNow(c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* g : objs) DestroyNow(g);
    }
    if (listsDirty_) Compact();
}

// Frees what is marked as destroyed. The start queue and pass lists are purged first, because
// their test reads the component and its owner, which must still exist. Components marked
// noUpdate_, noLateUpdate_ or noFixedUpdate_ leave just the matching list and live on.
void World::Compact() {
    auto dead = [](Component* c) { return c->destroyPending_ || c->owner_->destroyPending_; };
    std::erase_if(startQueue_, dead);
    std::erase_if(updateList_, [&](Component* c) { return dead(c) || c->noUpdate_; });
    std::erase_if(lateList_, [&](Component* c) { return dead(c) || c->noLateUpdate_; });
    std::erase_if(fixedList_, [&](Component* c) { return dead(c) || c->noFixedUpdate_; });
    for (auto& o : objects_)
        if (!o->destroyPending_)
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyPending_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
    listsDirty_ = false;
}

// Removes a branch without calling OnDisable, OnDestroy or StopOwnedWork, so it suits branches
// whose components have not been woken. The objects are freed before it returns.
void World::DiscardUnwoken(GameObject* go) {
    go->destroyPending_ = true;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroyPending_ = true;
        for (auto& c : g->components_) c->destroyPending_ = true;
        for (Transform* t : g->transform_.children_) stack.push_back(&t->gameObject());
    }
    if (go->transform_.parent_) go->transform_.DetachFromParent();
    else SetRoot(go, false);
    Compact();
}

// Works in two ways. With a slash, the first part must name an active root and the rest is a path
// below it, so "Level/Door" tries each root called Level. Without one, the whole hierarchy is
// searched depth first for the name, and inactive branches are skipped with everything under them.
GameObject* World::Find(std::string_view path) const {
    if (path.find('/') != std::string_view::npos) {
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (GameObject* r : roots_)
            if (r->activeInHierarchy() && r->name() == first)
                if (Transform* t = r->transform_.Find(path.substr(slash + 1));
                    t && t->gameObject().activeInHierarchy())
                    return &t->gameObject();
        return nullptr;
    }
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!g->activeSelf_ || g->destroyPending_) continue;
        if (g->name() == path) return g;
        auto& ch = g->transform_.children_;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    return nullptr;
}

void World::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!g->activeSelf_ || g->destroyPending_) continue;
        // Appends to the caller's list without clearing it, in depth-first order, so FindWithTag's
        // first entry is the topmost match.
        if (g->tag() == tag) out.push_back(g);
        auto& ch = g->transform_.children_;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
}

GameObject* World::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> all;
    FindAllWithTag(tag, all);
    return all.empty() ? nullptr : all.front();
}

// ---- instantiate ----

namespace {
// Lists a component's fields as addresses with their operations. CloneBranch pairs two such lists
// by position, so Describe must visit the fields of a type in the same order for both instances.
// The addresses hold as long as the component does.
class FieldCollector : public ReflectVisitor {
public:
    void OnField(const char*, void* f, const FieldOps& ops) override { fields.emplace_back(f, &ops); }
    std::vector<std::pair<void*, const FieldOps*>> fields;
};
class FieldRemapper : public ReflectVisitor {
public:
    explicit FieldRemapper(RemapContext& r) : remap(r) {}
    void OnField(const char*, void* f, const FieldOps& ops) override { ops.remap(f, remap); }
    RemapContext& remap;
};
}  // namespace

// Copies one object and its children, and records original and copy for the objects, transforms
// and components in remap. Fields are copied as they are, so references still point into the
// original until Instantiate remaps them.
GameObject* World::CloneBranch(GameObject& src, Transform* parent, RemapContext& remap, bool isRoot) {
    GameObject* go = CreateObject(isRoot ? src.name() + kCloneSuffix : src.name(), parent);
    go->tag_ = src.tag_;
    go->layer_ = src.layer_;
    // Written directly, like the other copied state, so no activation callbacks run on a
    // half-copied branch.
    go->activeSelf_ = src.activeSelf_;
    go->transform_.localPosition_ = src.transform_.localPosition_;
    go->transform_.localRotation_ = src.transform_.localRotation_;
    go->transform_.localScale_ = src.transform_.localScale_;
    go->transform_.MarkDirty();
    remap.map[&src] = go;
    remap.map[&src.transform_] = &go->transform_;
    for (auto& sc : src.components_) {
        // Components and children waiting to be destroyed are left out of the copy.
        if (sc->destroyPending_) continue;
        auto cc = ComponentRegistry::Instance().Create(sc->TypeName());
        if (!cc) {
            log::Error("Instantiate: component '{}' on '{}' is not registered; not copied", sc->TypeName(), src.name());
            continue;
        }
        FieldCollector a, b;
        Reflect ra(a), rb(b);
        sc->Describe(ra);
        cc->Describe(rb);
        for (size_t i = 0; i < a.fields.size() && i < b.fields.size(); ++i)
            a.fields[i].second->copy(a.fields[i].first, b.fields[i].first);
        cc->enabled_ = sc->enabled_;
        remap.map[sc.get()] = cc.get();
        // Attached after the fields are copied. With waking suspended by Instantiate, the
        // component does not awaken here.
        go->Attach(std::move(cc));
    }
    std::vector<Transform*> kids = src.transform_.children_;
    for (Transform* k : kids)
        if (!k->gameObject().destroyPending_) CloneBranch(k->gameObject(), &go->transform_, remap, false);
    return go;
}

// Clones a branch in three steps: copy it with waking suspended, remap its references, then wake
// it. Awake therefore sees references that already lead into the clone.
GameObject* World::Instantiate(GameObject& original, Transform* parent) {
    RemapContext remap;
    SuspendWake();
    GameObject* clone = CloneBranch(original, nullptr, remap, true);
    // The local values are kept, so the clone sits relative to the new parent as the original does
    // to its own.
    if (parent) clone->transform_.SetParent(parent, false);
    // Keep the original's world pose when it was placed under a different parent.
    if (!parent) clone->transform_.SetPositionAndRotation(original.transform_.position(), original.transform_.rotation());
    // Remapping waits for the whole branch, because a field may refer to an object copied after
    // its own component. Transforms are skipped, having no described fields.
    for (auto& [from, to] : remap.map) {
        if (auto* c = dynamic_cast<Component*>(to); c && c != &c->gameObject().transform()) {
            FieldRemapper r(remap);
            Reflect rr(r);
            c->Describe(rr);
        }
    }
    // Waking is resumed first because WakeBranch returns at once while it is suspended.
    ResumeWake();
    WakeBranch(clone);
    return clone;
}

// Builds a template as a live branch under parent. A missing file, a parse error or a bad
// reference is logged and gives null, so callers must check the result.
GameObject* World::InstantiateTemplate(const std::string& name, Transform* parent) {
    std::optional<Resources::TemplateFile> tf;
    try {
        tf = Resources::FindTemplate(name);
    } catch (const DataError& e) {
        log::Error("{}", e.what());
        return nullptr;
    }
    if (!tf) {
        log::Error("Instantiate: no template named '{}'", name);
        return nullptr;
    }
    LoadContext ctx(*this, tf->path);
    SuspendWake();
    GameObject* go = nullptr;
    try {
        go = SceneLoader::BuildObject(*this, tf->root, parent, ctx);
        // The template's own root is the sole starting point for its references; names elsewhere
        // in the world are not searched.
        ctx.roots = {go};
        ctx.ResolveRefs();
    } catch (const DataError& e) {
        ResumeWake();
        // go is set here when binding the references failed. When the build itself failed,
        // BuildObject has already discarded its branch and go is null.
        if (go) DiscardUnwoken(go);
        log::Error("{}", e.what());
        return nullptr;
    }
    ResumeWake();
    WakeBranch(go);
    return go;
}

// ---- scenes ----

void World::LoadScene(const std::string& name) { pendingScene_ = name; }

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= buildList_.count()) {
        log::Error("LoadScene: no scene at build index {}", buildIndex);
        return;
    }
    // The request is just remembered: EndFrame carries it out, and a later request in the same
    // frame replaces it. A bad index leaves an earlier request in place.
    pendingScene_ = buildList_.NameAt(buildIndex);
}

void World::UnloadScene(int keepSceneId) {
    // Raised before anything is destroyed, so listeners still find the old scene's objects.
    sceneUnloading(sceneName_);
    std::vector<GameObject*> doomed;
    // Keeps the persistent roots and those of keepSceneId, which LoadSceneFromNode gives as the id
    // of the scene it has just built.
    for (GameObject* r : roots_)
        if (r->sceneId_ != kPersistentSceneId && r->sceneId_ != keepSceneId) doomed.push_back(r);
    // Tested again for each root, since a callback of an earlier one may have destroyed it
    // already.
    for (GameObject* g : doomed)
        if (!g->destroyPending_) { g->destroyPending_ = true; DestroyNow(g); }
    FlushDestroys();
    Compact();
}

// Starts parsing a scene and its templates on a worker thread, for TakeParse to pick up. Nothing
// starts when read-ahead is off, the file is missing, or the same version is already parsed or
// pending.
void World::PreloadScene(const std::string& name) {
    if (!readAhead_) return;
    auto path = Resources::FindFile("Scenes/" + name, {".yaml"});
    if (!path) return;  // the load itself reports it
    const auto mtime = WriteTime(*path);
    if (ParsedOrPending(*path, mtime)) return;
    std::optional<PendingParse>& pending = Preloaded();
    // A guess that did not come true is dropped (its destructor waits for its thread).
    pending.reset();
    // The path, the roots and the kept template paths are copied on this thread, so the worker
    // does not read lists that may change meanwhile.
    pending = PendingParse{*path, mtime, std::async(std::launch::async, [p = *path, roots = Resources::roots(),
                                                                     kept = Resources::KeptTemplatePaths()]() mutable {
                               return ReadScene(p, roots, std::move(kept));
                           })};
}

// Also true while the parse is still running, in which case a load waits for the rest of it.
bool World::ScenePreloaded(const std::string& name) const {
    auto path = Resources::FindFile("Scenes/" + name, {".yaml"});
    return path && ParsedOrPending(*path, WriteTime(*path));
}

namespace {
// The parsed file at `path`, from the kept parses or the one read ahead, else parsed now; it
// becomes the most recent kept parse. Empty with the problem in `error` when it does not parse.
std::optional<YAML::Node> TakeParse(const std::string& path, size_t kept, std::string& error) {
    std::deque<ParsedScene>& cache = ParsedScenes();
    const auto mtime = WriteTime(path);
    auto it = std::find_if(cache.begin(), cache.end(), [&](const ParsedScene& p) { return p.path == path; });
    ParsedScene entry;
    if (it != cache.end() && it->mtime == mtime) {
        entry = std::move(*it);
        cache.erase(it);
    } else {
        // The same path with another write time means the file has changed, so the old parse is
        // dropped.
        if (it != cache.end()) cache.erase(it);
        // Make room first: the one that would be dropped after the parse is not held through it.
        while (cache.size() >= kept) cache.pop_back();
        std::optional<PendingParse>& pending = Preloaded();
        try {
            if (pending && pending->path == path && pending->mtime == mtime) {
                // Parsed ahead: at most the rest of that parse is waited for.
                PendingParse taken = std::move(*pending);
                // Emptied before the result is taken: if the parse failed, get throws and no
                // used-up entry is left behind.
                pending.reset();
                ReadAhead read = taken.read.get();
                // Templates are handed over on the loading thread, which keeps the worker out of
                // the shared map. The build that follows then finds them parsed.
                for (Resources::TemplateFile& t : read.templates) Resources::KeepTemplate(std::move(t));
                entry = ParsedScene{path, mtime, std::move(read.root)};
            } else {
                entry = ParsedScene{path, mtime, SceneLoader::ParseFile(path)};
            }
        } catch (const DataError& e) {
            error = e.what();
            return std::nullopt;
        }
    }
    cache.push_front(std::move(entry));
    while (cache.size() > kept) cache.pop_back();
    return cache.front().root;
}
}  // namespace

// Returns nothing on success and the message on failure. The file is parsed before the world is
// touched, so a missing or malformed file leaves the running scene as it was.
std::optional<std::string> World::LoadSceneNow(const std::string& name) {
    auto path = Resources::FindFile("Scenes/" + name, {".yaml"});
    if (!path) return "no scene named '" + name + "' (looked for Scenes/" + name + ".yaml)";
    std::string error;
    const std::optional<YAML::Node> root = TakeParse(*path, parsedScenesKept_, error);
    if (!root) return error;
    return LoadSceneFromNode(*root, *path, name);
}

// Builds a scene aside so that scenePreparing listeners can look at its objects ahead of the real
// load, then drops it. The parse stays among the kept ones for that load to reuse. References are
// not bound, so listeners must not rely on them.
void World::PrepareScene(const std::string& name) {
    if (name == sceneName_) return;
    auto path = Resources::FindFile("Scenes/" + name, {".yaml"});
    if (!path) return;
    std::string error;
    const std::optional<YAML::Node> root = TakeParse(*path, parsedScenesKept_, error);
    if (!root) return;  // the load reports it
    // Built aside under a scene id of its own, never woken, then dropped without a callback.
    const int oldId = sceneId_;
    const int asideId = sceneId_ + 1;
    sceneId_ = asideId;
    LoadContext ctx(*this, *path);
    SuspendWake();
    std::vector<GameObject*> built;
    try {
        built = SceneLoader::BuildScene(*this, *root, ctx);
    } catch (const DataError&) {
        built.clear();  // the load reports it; what was built goes below
    }
    ResumeWake();
    // The objects are discarded right after this call, so listeners must not hold on to the
    // pointers.
    if (!built.empty()) scenePreparing(built);
    std::vector<GameObject*> aside;
    // Found by scene id and not through the built list, which is emptied when the build fails
    // although earlier objects remain in the world.
    for (GameObject* r : roots_)
        if (r->sceneId_ == asideId) aside.push_back(r);
    for (GameObject* g : aside) DiscardUnwoken(g);
    sceneId_ = oldId;
}

std::optional<std::string> World::LoadSceneFromText(const std::string& text, const std::string& file,
                                                   const std::string& sceneName) {
    YAML::Node root;
    try {
        root = SceneLoader::Parse(text, file);
    } catch (const DataError& e) {
        return std::string(e.what());
    }
    return LoadSceneFromNode(root, file, sceneName);
}

// Builds the new scene beside the old one, binds its references, and then unloads the old scene
// and wakes the new one. With old id 4 the new objects get 5: on failure the roots with 5 are
// discarded and 4 is restored, and on success the other roots that are not persistent go.
std::optional<std::string> World::LoadSceneFromNode(const YAML::Node& root, const std::string& file,
                                                   const std::string& sceneName) {
    // Build into a fresh scene id so a failure can be discarded without touching the old scene.
    const int oldId = sceneId_;
    const int newId = sceneId_ + 1;
    sceneId_ = newId;
    LoadContext ctx(*this, file);
    SuspendWake();
    std::vector<GameObject*> built;
    try {
        built = SceneLoader::BuildScene(*this, root, ctx);
        // Set before ResolveRefs, so paths are looked up among the new objects and not in the old
        // scene that is still present.
        ctx.roots = built;
        ctx.ResolveRefs();
    } catch (const DataError& e) {
        ResumeWake();
        std::vector<GameObject*> doomed;
        for (GameObject* r : roots_)
            if (r->sceneId_ == newId) doomed.push_back(r);
        for (GameObject* g : doomed) DiscardUnwoken(g);
        sceneId_ = oldId;
        return std::string(e.what());
    }
    // The old scene goes only once the new one is known to be sound.
    (void)oldId;
    // The old scene's OnDestroy callbacks run before the new scene's first Awake. The name changes
    // afterwards because UnloadScene reports the old one.
    UnloadScene(newId);
    sceneName_ = sceneName;
    ResumeWake();
    for (GameObject* g : built)
        if (!g->destroyPending_) WakeBranch(g);
    // Raised after the objects are awake, but their Start waits for RunStarts.
    sceneLoaded(sceneName_);
    return std::nullopt;
}

// ---- frame passes ----

void World::RunStarts() {
    // Works in batches until the queue stays empty, so a component enabled by another's Start is
    // started in the same call.
    while (!startQueue_.empty()) {
        auto batch = std::move(startQueue_);
        startQueue_.clear();
        for (Component* c : batch) {
            // Cleared before the tests: a component skipped for being inactive leaves the queue
            // and can be queued again when it is next enabled.
            c->inStartQueue_ = false;
            if (c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
            // Joining the pass lists happens here, so no component gets an update before its
            // Start.
            updateList_.push_back(c);
            lateList_.push_back(c);
            fixedList_.push_back(c);
        }
    }
}

void World::RunFixedUpdate() {
    // The count is fixed at the start, so a component added during the pass waits for the next
    // one, and walking by index survives growth of the list.
    const size_t n = fixedList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = fixedList_[i];
        if (c->noFixedUpdate_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
        c->FixedUpdate();
        // The flag may be set by the call itself. Removal is left to Compact, because erasing now
        // would shift the entries still to be visited.
        if (c->noFixedUpdate_) listsDirty_ = true;
    }
}

void World::RunUpdate() {
    // Starts come first and the count is taken after them, so a component started in this frame
    // also gets its first Update in it.
    RunStarts();
    const size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c->noUpdate_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
        c->Update();
        if (c->noUpdate_) listsDirty_ = true;
    }
}

void World::RunLateUpdate() {
    const size_t n = lateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateList_[i];
        if (c->noLateUpdate_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
        c->LateUpdate();
        if (c->noLateUpdate_) listsDirty_ = true;
    }
}

// Closes the frame: destroys first, then a requested scene change, so the load begins without
// objects that are already due to go.
void World::EndFrame() {
    FlushDestroys();
    if (pendingScene_) {
        std::string name = *pendingScene_;
        // Taken out before loading, so a LoadScene call made by a callback during the load is kept
        // for the next EndFrame.
        pendingScene_.reset();
        if (auto err = LoadSceneNow(name)) {
            log::Error("LoadScene '{}': {}", name, *err);
            sceneLoadFailed(name, *err);
        }
    }
}

// Destroys the roots of the world, persistent ones included, with their callbacks, and then drops
// whatever is left in the lists. It walks a copy because DestroyNow takes each root out of roots_.
void World::Clear() {
    std::vector<GameObject*> all = roots_;
    for (GameObject* g : all)
        if (!g->destroyPending_) { g->destroyPending_ = true; DestroyNow(g); }
    FlushDestroys();
    Compact();
    objects_.clear();
    roots_.clear();
    startQueue_.clear();
    updateList_.clear();
    lateList_.clear();
    fixedList_.clear();
    pendingScene_.reset();
}

}  // namespace pl
