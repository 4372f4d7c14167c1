#pragma once
// A component base for the one live instance of a manager class:
//   class GameManager : public Singleton<GameManager> { ... };
//   if (GameManager* gm = GameManager::Instance()) ...
// Awake registers the instance, OnDestroy clears it. A derived class that overrides either
// calls the base step first (Singleton<GameManager>::Awake()).
// The instance is held as a generation-checked reference, so Instance() reads as nullptr once
// the registered object is gone, even if its OnDestroy never ran (an object that never woke).
#include "base/Log.h"
#include "base/Object.h"
#include "time/Behaviour.h"

namespace plumbline {

template <class T>
class Singleton : public pl::Behaviour {
public:
    // The registered instance, or nullptr.
    static T* Instance() { return instance.Get(); }

    void Awake() override {
        if (instance) {
            // The newcomer stays alive but is not the instance.
            pl::log::Warn("instance is aleady exist");
            return;
        }
        instance.Reset(static_cast<T*>(this));
    }

    void OnDestroy() override {
        // Clears whatever is registered, as the managers expect: a scene that unloads its
        // manager leaves no instance behind, even when a duplicate is the one going.
        if (instance) instance.Reset();
    }

protected:
    static inline pl::Ref<T> instance;
};

}  // namespace plumbline
