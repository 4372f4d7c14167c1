#pragma once
// Methods a button calls, bound in data to a component and a method it declares in Describe:
//   onClick: {target: "@Canvas/MainPanel:MainPanel", method: OnClickBtn, arg: 3}
//   onClick: [{target: "@../Panel", method: Close}, {target: "@.:Sfx", method: Play, arg: "tap"}]
// The target names an object and optionally a component type; without one, the object's first
// component that declares the method. `arg` is optional: an integer, a number, true/false, or a
// string (quote it to keep "3" a string). Unknown keys, a missing target or method, and a
// target without that method are load errors.
#include <string>
#include <vector>

#include "scene/FieldCodec.h"

namespace pl {

struct PersistentCall {
    Ref<Component> target;
    std::string method;
    MethodArg arg;
};

class ClickBinding {
public:
    std::vector<PersistentCall> calls;

    // Calls each bound method in order. A target that is gone or refuses the call is logged
    // under `who` (the button's object name) and skipped.
    void Invoke(const std::string& who) const;
    bool empty() const { return calls.empty(); }
};

template <>
struct FieldCodec<ClickBinding> {
    static constexpr const char* kName = "method binding";
    static void Read(const YAML::Node& n, ClickBinding& v, LoadContext& c);
    static void Copy(const ClickBinding& s, ClickBinding& d) { d = s; }
    static void Remap(ClickBinding& v, RemapContext& r) {
        for (PersistentCall& call : v.calls) FieldCodec<Ref<Component>>::Remap(call.target, r);
    }
};

}  // namespace pl
