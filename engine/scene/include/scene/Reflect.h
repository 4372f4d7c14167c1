#pragma once
// Reflection: a component's Describe(Reflect&) names its fields and invokable methods once.
// The same declaration drives loading from scene data, copying for Instantiate, reference
// remapping in clones, listing for the validator, and calling methods by name.
//
//   void OptionFloor::Describe(Reflect& r) {
//       r.Field("trans_wrong_right", trans_wrong_right);
//       r.Method("ChangeSkin", &OptionFloor::ChangeSkin);
//   }
#include <functional>
#include <string>
#include <vector>

#include "scene/Component.h"
#include "scene/FieldCodec.h"

namespace pl {

using MethodThunk = std::function<bool(Component&, const MethodArg&)>;

class ReflectVisitor {
public:
    virtual ~ReflectVisitor() = default;
    virtual void OnField(const char* name, void* field, const FieldOps& ops) = 0;
    virtual void OnMethod(const char*, const MethodThunk&) {}
    // Visitors that look for one name stop the walk early by returning true.
    virtual bool Done() const { return false; }
};

namespace detail {
template <class A>
bool ArgAs(const MethodArg& arg, A& out) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int> || std::is_same_v<D, float> || std::is_same_v<D, bool> ||
                  std::is_same_v<D, std::string>) {
        if (auto* p = std::get_if<D>(&arg)) { out = *p; return true; }
    }
    if constexpr (std::is_same_v<D, float>) {
        if (auto* i = std::get_if<int>(&arg)) { out = static_cast<float>(*i); return true; }
    }
    if constexpr (std::is_same_v<D, int>) {
        if (auto* f = std::get_if<float>(&arg)) { out = static_cast<int>(*f); return true; }
    }
    if constexpr (std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&arg)) { out = static_cast<D>(*i); return true; }
    }
    return false;
}
}  // namespace detail

class Reflect {
public:
    explicit Reflect(ReflectVisitor& v) : v_(v) {}

    template <class T>
    void Field(const char* name, T& value) {
        if (!v_.Done()) v_.OnField(name, &value, OpsFor<T>());
    }

    // A method with no argument or one int, float, bool, enum or string argument.
    template <class C>
    void Method(const char* name, void (C::*m)()) {
        if (v_.Done()) return;
        v_.OnMethod(name, [m](Component& c, const MethodArg&) {
            (static_cast<C&>(c).*m)();
            return true;
        });
    }
    template <class C, class A>
    void Method(const char* name, void (C::*m)(A)) {
        if (v_.Done()) return;
        v_.OnMethod(name, [m](Component& c, const MethodArg& arg) {
            std::decay_t<A> a{};
            if (!detail::ArgAs(arg, a)) {
                if (!std::holds_alternative<std::monostate>(arg)) return false;
            }
            (static_cast<C&>(c).*m)(a);
            return true;
        });
    }

private:
    ReflectVisitor& v_;
};

// Field names of a component in declaration order with their type names.
std::vector<std::pair<std::string, std::string>> ListFields(Component& c);

}  // namespace pl
