/*
 * Owns the top-level tweens and advances them once per Update. Kill and Detach leave dead or empty
 * slots, which Sweep removes later. depth_ counts the loops under way over tweens_, so an Update
 * called from a callback cannot compact the list beneath them. Each tween keeps its index in
 * slot_, which Detach needs to hand it to a sequence.
 */
#include "tween/TweenEngine.h"

namespace pl {
namespace {
TweenEngine* g_current = nullptr;
}

TweenEngine::TweenEngine() {
    // The first engine becomes current by itself; a later one needs SetCurrent while the first is
    // alive.
    if (!g_current) g_current = this;
}

TweenEngine::~TweenEngine() {
    if (g_current == this) g_current = nullptr;
    tweens_.clear();
}

TweenEngine& TweenEngine::Current() {
    if (g_current) return *g_current;
    // Sets itself current on construction. Never destroyed: its tweens would outlive the
    // object table they are registered in at process exit.
    static TweenEngine* fallback = new TweenEngine;
    return *fallback;
}

TweenEngine* TweenEngine::CurrentOrNull() { return g_current; }

void TweenEngine::SetCurrent(TweenEngine* engine) { g_current = engine; }

Tween* TweenEngine::Add(std::unique_ptr<Tween> t) {
    Tween* raw = t.get();
    raw->engine_ = this;
    raw->slot_ = tweens_.size();
    tweens_.push_back(std::move(t));
    return raw;
}

void TweenEngine::Update(float scaledDt, float unscaledDt) {
    // Clears what was killed or detached between frames, so the loop starts on a compact list.
    Sweep();
    ++depth_;
    // Tweens added from callbacks wait for the next frame: only the first n move now.
    const size_t n = tweens_.size();
    // By index, since a callback may add tweens and reallocate the vector. The tweens themselves
    // do not move.
    for (size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].get();
        // A callback may have moved this tween into a sequence, which empties its slot.
        if (!t) continue;
        t->Advance(t->ignoresTimeScale() ? unscaledDt : scaledDt);
    }
    --depth_;
    Sweep();
}

// Returns the number of kills, counting children inside sequences. The killed tweens stay in the
// list until the next Sweep, so this may be called from a tween's own callback.
int TweenEngine::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    const Handle h = target->handle();
    int killed = 0;
    ++depth_;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i)
        if (Tween* t = tweens_[i].get()) killed += t->KillBound(h, complete);
    --depth_;
    return killed;
}

int TweenEngine::Kill(std::string_view id, bool complete) {
    int killed = 0;
    ++depth_;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i)
        if (Tween* t = tweens_[i].get()) killed += t->KillById(id, complete);
    --depth_;
    return killed;
}

void TweenEngine::KillAll(bool complete) {
    ++depth_;
    // Tweens that a callback adds during the loop lie beyond n and survive.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i)
        if (Tween* t = tweens_[i].get()) t->Kill(complete);
    --depth_;
}

bool TweenEngine::IsTweening(const Object* target) const {
    if (!target) return false;
    const Handle h = target->handle();
    for (const auto& t : tweens_)
        if (t && t->IsBoundTo(h)) return true;
    return false;
}

size_t TweenEngine::activeCount() const {
    size_t n = 0;
    for (const auto& t : tweens_) n += t && !t->killed();
    return n;
}

void TweenEngine::Clear() {
    // Inside a loop the running tween must not be freed, so the tweens are only ended and a later
    // Sweep drops them. Neither branch runs kill callbacks.
    if (depth_ > 0) {
        for (auto& t : tweens_)
            if (t) t->EndQuietly();
        return;
    }
    tweens_.clear();
    dirty_ = false;
}

std::unique_ptr<Tween> TweenEngine::Detach(Tween* t) {
    // Confirms that the slot really holds t; a tween this engine does not own gives null.
    if (t->slot_ >= tweens_.size() || tweens_[t->slot_].get() != t) return {};
    dirty_ = true;
    t->engine_ = nullptr;
    return std::move(tweens_[t->slot_]);
}

// Closes the gaps in place and keeps the update order. With A, an empty slot and C, C moves to
// index 1, its slot_ becomes 1 and the size drops to 2.
void TweenEngine::Sweep() {
    if (!dirty_ || depth_ > 0) return;
    dirty_ = false;
    size_t w = 0;
    for (size_t r = 0; r < tweens_.size(); ++r) {
        if (!tweens_[r] || tweens_[r]->killed()) {
            tweens_[r].reset();
            continue;
        }
        if (w != r) tweens_[w] = std::move(tweens_[r]);
        tweens_[w]->slot_ = w;
        ++w;
    }
    tweens_.resize(w);
}

}  // namespace pl
