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
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "scene/Component.h"
#include "scene/FieldCodec.h"

namespace pl {

using MethodThunk = std::function<bool(Component&, const MethodArg&)>;

// The values a numeric field can plainly take; a value read from data outside them is a problem
// (a negative mass, a volume of 3). Declared with the field: r.Field("mass", mass, FieldRange::AtLeast(0)).
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExcluded = false;

    static FieldRange AtLeast(double m) { return {m, std::numeric_limits<double>::infinity(), false}; }
    static FieldRange Above(double m) { return {m, std::numeric_limits<double>::infinity(), true}; }
    static FieldRange Within(double lo, double hi) { return {lo, hi, false}; }

    bool Holds(double v) const { return (minExcluded ? v > min : v >= min) && v <= max; }
    std::string Describe() const {
        if (max == std::numeric_limits<double>::infinity())
            return fmt::format("must be {} {}", minExcluded ? "above" : "at least", min);
        return fmt::format("must be within {}..{}", min, max);
    }
};

class ReflectVisitor {
public:
    virtual ~ReflectVisitor() = default;
    virtual void OnField(const char* name, void* field, const FieldOps& ops) = 0;
    // Right after OnField for a field declared with a range, with its value.
    virtual void OnRange(const char*, double, const FieldRange&) {}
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
    template <class T>
        requires std::is_arithmetic_v<T>
    void Field(const char* name, T& value, const FieldRange& range) {
        if (v_.Done()) return;
        v_.OnField(name, &value, OpsFor<T>());
        v_.OnRange(name, static_cast<double>(value), range);
    }
    // A vector's every component must lie in the range; a value outside it is the one reported.
    template <int N>
    void Field(const char* name, glm::vec<N, float>& value, const FieldRange& range) {
        if (v_.Done()) return;
        v_.OnField(name, &value, OpsFor<glm::vec<N, float>>());
        double worst = value[0];
        for (int i = 0; i < N; ++i)
            if (!range.Holds(value[i])) { worst = value[i]; break; }
        v_.OnRange(name, worst, range);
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
