/*
 * Tracks live objects in a slot table whose freed slots are reused, with a generation per slot to
 * tell successive occupants apart.
 */
#include "base/Object.h"

#include <vector>

namespace pl {
namespace {
struct Slot {
    Object* obj = nullptr;
    uint32_t generation = 1;
};
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is "none"
    std::vector<uint32_t> free;
    size_t live = 0;
};
Table& table() {
    // Built on first use, so objects constructed during static initialization find it ready.
    static Table t;
    return t;
}
}  // namespace

Object::Object() {
    Table& t = table();
    uint32_t idx;
    if (!t.free.empty()) {
        idx = t.free.back();
        t.free.pop_back();
    } else {
        idx = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[idx].obj = this;
    handle_ = {idx, t.slots[idx].generation};
    ++t.live;
}

Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[handle_.index];
    s.obj = nullptr;
    // Invalidates old handles before the slot is reused: after {3, 1} dies, the next occupant is
    // {3, 2}, and {3, 1} resolves to nullptr.
    ++s.generation;
    t.free.push_back(handle_.index);
    --t.live;
}

Object* Object::Resolve(Handle h) {
    Table& t = table();
    if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.obj : nullptr;
}

size_t Object::LiveCount() { return table().live; }

}  // namespace pl
