#pragma once
// Slot table behind the world's ids. A removed slot is reused last-in first-out (so the same
// calls always produce the same ids) and its generation moves on, so old ids stop resolving.
#include <cstdint>
#include <optional>
#include <vector>

namespace pl {

template <class T>
class SlotPool {
public:
    template <class Id>
    Id Insert(T&& value) {
        uint32_t i;
        if (!free_.empty()) {
            i = free_.back();
            free_.pop_back();
        } else {
            i = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[i];
        s.value.emplace(std::move(value));
        if (++s.generation == 0) s.generation = 1;
        ++count_;
        return Id{i, s.generation};
    }

    template <class Id>
    T* Find(Id id) {
        if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
        Slot& s = slots_[id.index];
        return (s.value && s.generation == id.generation) ? &*s.value : nullptr;
    }
    template <class Id>
    const T* Find(Id id) const {
        return const_cast<SlotPool*>(this)->Find(id);
    }

    template <class Id>
    Id IdOf(uint32_t index) const { return Id{index, slots_[index].generation}; }

    bool Alive(uint32_t index) const { return index < slots_.size() && slots_[index].value.has_value(); }
    T& operator[](uint32_t index) { return *slots_[index].value; }
    const T& operator[](uint32_t index) const { return *slots_[index].value; }

    void Erase(uint32_t index) {
        slots_[index].value.reset();
        free_.push_back(index);
        --count_;
    }

    // Number of slots ever made; iterate 0..Slots() and skip the dead ones.
    uint32_t Slots() const { return static_cast<uint32_t>(slots_.size()); }
    size_t Count() const { return count_; }

private:
    struct Slot {
        std::optional<T> value;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t count_ = 0;
};

}  // namespace pl
