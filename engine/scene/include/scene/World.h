#pragma once
// The live object tree, its scenes, and the lifecycle passes the app loop runs each frame:
//   RunFixedUpdate (per physics step), RunUpdate (Start for newcomers, then Update),
//   RunLateUpdate, EndFrame (deferred destroys, then a pending scene load).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "scene/BuildList.h"
#include "scene/GameObject.h"

namespace YAML { class Node; }

namespace pl {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world components run in (set by the app; tests make their own).
    static World& Current();
    static World* CurrentOrNull();
    static void SetCurrent(World* w);

    // ---- objects ----
    // Creates an active object in the current scene, under `parent` when given.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Destroys at the end of the frame (with its children); delay in seconds is not supported
    // here: timed destroys go through delayed calls.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    // Destroys at once, with OnDisable / OnDestroy.
    void DestroyImmediate(GameObject* go);
    // Keeps a root object (and its branch) alive across scene loads.
    void DontDestroyOnLoad(GameObject* go);
    bool IsPersistent(const GameObject* go) const;

    // First active object with this name (or "A/B/C" path from a root), or nullptr.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // Clones a live object and its branch; references into the branch point at the copies.
    GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);
    // Builds an object from a template file by name (see Resources::FindTemplate).
    // Returns nullptr and logs when the template is missing or malformed.
    GameObject* InstantiateTemplate(const std::string& name, Transform* parent = nullptr);

    // ---- scenes ----
    BuildList& buildList() { return buildList_; }
    // Loads a scene by name at the end of this frame; everything but persistent objects goes.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    // Loads at once; on a data error the current scene stays and the error is returned.
    std::optional<std::string> LoadSceneNow(const std::string& name);
    // Starts reading the named scene's file on a worker thread, so the load that opens it later
    // skips the parse (one scene ahead at a time; a newer guess replaces an older one). A missing
    // or broken file is reported by that load, as without a preload.
    void PreloadScene(const std::string& name);
    // Whether PreloadScene reads ahead at all (on by default). A headless run turns it off: no
    // frame of it waits for a parse, and the worker thread's own heap would cost it a mebibyte.
    void SetReadAhead(bool on) { readAhead_ = on; }
    // Parsed scene files kept for reopening: by default the current scene and the one before it,
    // so a retry or a way back from the home or skin scene skips the parse. A headless run keeps
    // only the current one: it shows no frame that could wait, and its memory budget is tight.
    static constexpr size_t kParsedScenesKept = 2;
    static constexpr size_t kHeadlessParsedScenesKept = 1;
    void SetParsedScenesKept(size_t n) { parsedScenesKept_ = n > 0 ? n : 1; }
    // True when the named scene's file is parsed or being parsed ahead (tests).
    bool ScenePreloaded(const std::string& name) const;
    // Builds the named scene aside without waking any of it, raises scenePreparing with its
    // roots so the systems take what its first frame needs (meshes and textures uploaded while
    // the current scene still shows), then drops it. Problems are left to the load.
    void PrepareScene(const std::string& name);
    Event<void(const std::vector<GameObject*>&)> scenePreparing;
    // Loads a scene from YAML text (tests, tools); `file` names it in messages.
    std::optional<std::string> LoadSceneFromText(const std::string& text, const std::string& file,
                                                 const std::string& sceneName);
    std::optional<std::string> LoadSceneFromNode(const YAML::Node& root, const std::string& file,
                                                 const std::string& sceneName);
    const std::string& sceneName() const { return sceneName_; }
    int sceneBuildIndex() const { return buildList_.IndexOf(sceneName_); }
    bool sceneLoadPending() const { return pendingScene_.has_value(); }
    // Raised after a scene's objects have woken.
    Event<void(const std::string&)> sceneLoaded;
    // Raised before a scene's objects are destroyed.
    Event<void(const std::string&)> sceneUnloading;
    // Raised when a load asked for with LoadScene fails (the current scene stays): the scene's
    // name and the problem, with file and line.
    Event<void(const std::string&, const std::string&)> sceneLoadFailed;

    // ---- frame passes ----
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void EndFrame();
    // Destroys everything, persistent objects included (shutdown, test teardown).
    void Clear();

    // ---- used by GameObject / Component / loaders ----
    void OnComponentAttached(Component* c);
    void WakeBranch(GameObject* go);
    void SleepBranch(GameObject* go);
    void QueueStart(Component* c);
    // While suspended, new objects do not wake; the loader wakes them once references resolve.
    void SuspendWake() { ++suspend_; }
    void ResumeWake() { --suspend_; }
    bool wakeSuspended() const { return suspend_ > 0; }
    void RegisterObject(std::unique_ptr<GameObject> go, Transform* parent);
    void SetRoot(GameObject* go, bool isRoot);
    // Frees objects that never woke (a failed load) without any callbacks.
    void DiscardUnwoken(GameObject* go);

private:
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void FlushDestroys();
    void RunStarts();
    void UnloadScene(int keepSceneId);
    GameObject* CloneBranch(GameObject& src, Transform* parent, class RemapContext& remap, bool isRoot);
    void Compact();

    BuildList buildList_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> destroyComponentQueue_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> updateList_, lateList_, fixedList_;
    std::optional<std::string> pendingScene_;
    std::string sceneName_;
    int sceneId_ = 1;
    int suspend_ = 0;
    bool listsDirty_ = false;
    bool readAhead_ = true;
    size_t parsedScenesKept_ = kParsedScenesKept;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (GameObject* r : roots_)
        if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace pl
