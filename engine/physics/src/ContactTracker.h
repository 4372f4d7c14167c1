#pragma once
// Which collider pairs touch, step by step. The world adds this step's touching pairs (in any
// order, duplicates allowed); End() sorts them, keeps the deepest record of each pair, and
// reports the pairs that began and ended since the previous step. Order depends only on
// collider slot numbers, never on addresses.
#include <cstdint>
#include <vector>

#include "base/MathUtil.h"

namespace pl {

struct ContactKey {
    uint8_t trigger = 0;  // 1 for a trigger pair (a is the trigger), 0 for a collision (a < b)
    uint32_t a = 0;
    uint32_t b = 0;
    auto operator<=>(const ContactKey&) const = default;
};

struct ContactRecord {
    ContactKey key;
    float distance = 0.0f;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    Vec3 relativeVelocity{0.0f};
};

class ContactTracker {
public:
    void Begin() { current_.clear(); }
    void Add(const ContactRecord& r) { current_.push_back(r); }
    // Ends the step: fills the pairs that started and the pairs that ended, each sorted by key.
    void End(std::vector<ContactRecord>& entered, std::vector<ContactRecord>& exited);
    // Drops every pair that involves `collider` (gone or disabled) and hands them back.
    void Forget(uint32_t collider, std::vector<ContactRecord>& dropped);
    // Pairs touching after the last step.
    const std::vector<ContactRecord>& Touching() const { return previous_; }

private:
    std::vector<ContactRecord> current_;
    std::vector<ContactRecord> previous_;
};

}  // namespace pl
