#pragma once
// Owns and advances the tweens of one world. The app calls Update once a frame, after the
// routines and before the LateUpdate pass; tweens created during Update (from callbacks) first
// move on the next frame. Killed tweens are freed at the start and end of Update.
#include <memory>
#include <string_view>
#include <vector>

#include "tween/Tween.h"

namespace pl {

class TweenEngine {
public:
    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The running engine: the one set last, else the first one made, else a process-wide one.
    static TweenEngine& Current();
    static TweenEngine* CurrentOrNull();
    static void SetCurrent(TweenEngine* engine);

    // Takes a new tween and plays it from the next Update.
    Tween* Add(std::unique_ptr<Tween> t);
    template <class T, class... Args>
    T* Create(Args&&... args) {
        return static_cast<T*>(Add(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    // Advances every playing tween: scaled time, or unscaled for tweens that ignore the scale.
    void Update(float scaledDt, float unscaledDt);

    // Kills every tween bound to `target`, nested ones included; returns how many.
    int KillTweensOf(const Object* target, bool complete = false);
    // Kills every tween with this id, nested ones included; returns how many.
    int Kill(std::string_view id, bool complete = false);
    void KillAll(bool complete = false);
    // Whether a live tween (nested ones included) is bound to `target`.
    bool IsTweening(const Object* target) const;
    // Live top-level tweens (sequences count as one).
    size_t activeCount() const;
    // Frees every tween at once, without callbacks (shutdown, tests).
    void Clear();

private:
    friend class Tween;
    friend class Sequence;
    // Hands a tween over to a sequence.
    std::unique_ptr<Tween> Detach(Tween* t);
    void MarkDirty() { dirty_ = true; }
    void Sweep();

    std::vector<std::unique_ptr<Tween>> tweens_;  // empty slots: handed to a sequence
    int depth_ = 0;                               // Update (or a kill pass) is running
    bool dirty_ = false;                          // something to sweep
};

}  // namespace pl
