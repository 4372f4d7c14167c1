/*
 * Turns a step's unordered contact records into enter and exit lists by comparing them with the
 * previous step's sorted list. End() then swaps the lists, so previous_ stays sorted and free of
 * duplicate keys.
 */
#include "ContactTracker.h"

#include <algorithm>

namespace pl {

void ContactTracker::End(std::vector<ContactRecord>& entered, std::vector<ContactRecord>& exited) {
    std::sort(current_.begin(), current_.end(), [](const ContactRecord& x, const ContactRecord& y) {
        if (x.key != y.key) return x.key < y.key;
        return x.distance < y.distance;  // deepest first, so unique() keeps it
    });
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const ContactRecord& x, const ContactRecord& y) { return x.key == y.key; }),
                   current_.end());

    // Walks two sorted lists side by side: with previous keys 1, 2 and current keys 2, 3, key 1
    // exits, 2 is silent and 3 enters.
    size_t i = 0, j = 0;
    while (i < current_.size() || j < previous_.size()) {
        if (j == previous_.size() || (i < current_.size() && current_[i].key < previous_[j].key)) {
            entered.push_back(current_[i++]);
        } else if (i == current_.size() || previous_[j].key < current_[i].key) {
            exited.push_back(previous_[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    previous_.swap(current_);
    current_.clear();
}

void ContactTracker::Forget(uint32_t collider, std::vector<ContactRecord>& dropped) {
    auto involved = [collider](const ContactRecord& r) { return r.key.a == collider || r.key.b == collider; };
    for (const ContactRecord& r : previous_)
        if (involved(r)) dropped.push_back(r);
    // Order is kept, as End() needs; a pair that still touches next step enters again.
    std::erase_if(previous_, involved);
}

}  // namespace pl
