#pragma once
// Slot storage for a backend's voices: ids carry the slot's generation, so an id kept after its
// voice was destroyed (and the slot reused) finds nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include "audio/AudioDevice.h"

namespace pl {

template <class T>
class VoiceTable {
public:
    VoiceId Insert(T value) {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        slots_[slot].value.emplace(std::move(value));
        return {slot + 1, slots_[slot].generation};
    }

    // The live entry an id names, or nullptr.
    T* Find(VoiceId id) {
        if (id.index == 0 || id.index > slots_.size()) return nullptr;
        Slot& s = slots_[id.index - 1];
        return s.generation == id.generation && s.value ? &*s.value : nullptr;
    }
    const T* Find(VoiceId id) const { return const_cast<VoiceTable*>(this)->Find(id); }

    // Removes an entry; returns false for a stale id.
    bool Erase(VoiceId id) {
        if (!Find(id)) return false;
        Slot& s = slots_[id.index - 1];
        s.value.reset();
        ++s.generation;
        free_.push_back(id.index - 1);
        return true;
    }

    // Calls f(T&) for every live entry.
    template <class F>
    void ForEach(F&& f) {
        for (Slot& s : slots_)
            if (s.value) f(*s.value);
    }

private:
    struct Slot {
        std::optional<T> value;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace pl
