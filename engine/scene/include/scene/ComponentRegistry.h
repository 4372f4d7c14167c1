#pragma once
// Component types by the name scene data uses. Each library registers its own types
// (Register<T>() in a RegisterXxxComponents() function the app calls at start-up).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/Component.h"

namespace pl {

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    static ComponentRegistry& Instance();

    template <class T>
    void Register() {
        factories_[T::kTypeName] = [] { return std::unique_ptr<Component>(new T()); };
    }
    // A new component of the named type, or nullptr when no such type is registered.
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

// Registers the scene library's own components (none but Transform, which is built in).
void RegisterSceneComponents();

}  // namespace pl
