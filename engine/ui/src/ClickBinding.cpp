/*
 * Reads method calls for a button from YAML and runs them on a click. Reading checks the shape of
 * each call at once, but its target is only queued, because the object is looked up when
 * references resolve. That later step also checks that the component has the method. Invoke then
 * runs the calls in list order through the stored references.
 */
#include "ui/ClickBinding.h"

#include <set>

#include "base/Log.h"

namespace pl {

namespace {

const std::set<std::string>& Keys() {
    static const std::set<std::string> k{"target", "method", "arg"};
    return k;
}

// An argument in data: plain true/false, an integer, a number, else (or when quoted) a string.
MethodArg ReadArg(const YAML::Node& n, LoadContext& c) {
    // A missing or null arg becomes the empty alternative, which ArgText prints as "no argument".
    if (!n || n.IsNull()) return {};
    if (!n.IsScalar()) c.Fail(n, "expected 'arg' to be a number, true/false or a string");
    const std::string& s = n.Scalar();
    // yaml-cpp tags quoted scalars "!", so a quoted "5" or "true" stays a string.
    if (n.Tag() == "!") return s;  // quoted
    if (s == "true") return true;
    if (s == "false") return false;
    int i = 0;
    // Integers are tried before floats, as every integer would also decode as a float: 3 stays an
    // int, 3.5 becomes a float.
    if (YAML::convert<int>::decode(n, i)) return i;
    float f = 0.f;
    if (YAML::convert<float>::decode(n, f)) return f;
    return s;
}

// Reads call `index` of the binding. The queued reference finds its call by index, so it stays
// valid however the list is resized before references resolve.
void ReadCall(const YAML::Node& n, ClickBinding& binding, size_t index, LoadContext& c) {
    PersistentCall& call = binding.calls[index];
    if (!n.IsMap()) c.Fail(n, "expected {target: \"@Path:Component\", method: Name, arg: value}");
    // Keys are checked first, so a misspelt "args" is reported instead of the call quietly running
    // without its argument.
    for (auto it = n.begin(); it != n.end(); ++it) {
        const YAML::Node k = it->first;
        const std::string key = c.KeyName(k);
        if (!Keys().count(key)) c.Fail(k, "unknown key '" + key + "' (one of: arg, method, target)");
    }
    const YAML::Node target = n["target"];
    const YAML::Node method = n["method"];
    if (!method || !method.IsScalar() || method.Scalar().empty()) c.Fail(n, "missing 'method'");
    if (!target || !target.IsScalar() || target.Scalar().empty() || target.Scalar()[0] != '@')
        c.Fail(target ? target : n, "missing 'target' (a reference \"@Path\" or \"@Path:Component\")");
    call.method = method.Scalar();
    call.arg = ReadArg(n["arg"], c);
    // Drops the target of an earlier read, so the call points at nothing until the queued lookup
    // succeeds.
    call.target.Reset();
    ClickBinding* owner = &binding;
    // The leading '@' is cut off before queueing. The lambda holds the binding's address, so the
    // binding must stay where it is until references resolve. An empty string returned means
    // success, other text is the error.
    c.DeferRef(target, target.Scalar().substr(1), [owner, index](GameObject* go, const std::string& type) -> std::string {
        if (index >= owner->calls.size()) return {};  // the field was read again, shorter
        PersistentCall* slot = &owner->calls[index];
        if (!type.empty()) {
            Component* comp = go->GetComponentByName(type);
            if (!comp) return "object '" + go->name() + "' has no " + type;
            if (!comp->HasMethod(slot->method)) return type + " has no method '" + slot->method + "'";
            slot->target.Reset(comp);
            return {};
        }
        // With no component named, the first component on the object that has the method is taken,
        // so component order matters when several have it.
        for (const auto& comp : go->components())
            if (comp->HasMethod(slot->method)) {
                slot->target.Reset(comp.get());
                return {};
            }
        return "object '" + go->name() + "' has no component with a method '" + slot->method + "'";
    });
}

std::string ArgText(const MethodArg& a) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // bool needs its own branch, since std::to_string would print it as 1 or 0.
            if constexpr (std::is_same_v<T, std::monostate>) return "no argument";
            else if constexpr (std::is_same_v<T, std::string>) return "'" + v + "'";
            else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else return std::to_string(v);
        },
        a);
}

}  // namespace

void FieldCodec<ClickBinding>::Read(const YAML::Node& n, ClickBinding& v, LoadContext& c) {
    v.calls.clear();
    if (n.IsNull()) return;
    if (n.IsMap()) {
        v.calls.resize(1);
        ReadCall(n, v, 0, c);
        return;
    }
    if (!n.IsSequence()) c.Fail(n, "expected a method binding {target, method, arg} or a list of them");
    // All calls exist before the first is read, so the list does not move while ReadCall holds a
    // reference into it.
    v.calls.resize(n.size());
    // Errors name the entry, such as "onClick[1]" for the second call; the plain field name is put
    // back after the loop.
    const std::string base = c.field;
    for (size_t i = 0; i < n.size(); ++i) {
        c.field = base + "[" + std::to_string(i) + "]";
        ReadCall(n[i], v, i, c);
    }
    c.field = base;
}

void ClickBinding::Invoke(const std::string& who) const {
    for (const PersistentCall& call : calls) {
        // A target may have been destroyed since loading; its call is skipped with a warning and
        // the remaining ones still run.
        Component* target = call.target.Get();
        if (!target) {
            log::Warn("button '{}': the target of '{}' is gone", who, call.method);
            continue;
        }
        if (!target->InvokeMethod(call.method, call.arg))
            log::Warn("button '{}': {}.{} refused {}", who, target->TypeName(), call.method, ArgText(call.arg));
    }
}

}  // namespace pl
