#pragma once
// The enabled components of one type, in the order they were enabled. Components add
// themselves in OnEnable and leave in OnDisable (and on destruction), so systems find them
// without walking the scene.
#include <algorithm>
#include <vector>

namespace pl {

template <class T>
class EnabledList {
public:
    static void Add(T* c) {
        if (std::find(items().begin(), items().end(), c) == items().end()) items().push_back(c);
    }
    static void Remove(T* c) { std::erase(items(), c); }
    static const std::vector<T*>& All() { return items(); }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> v;
        return v;
    }
};

}  // namespace pl
