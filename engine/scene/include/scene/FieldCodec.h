/*
 * Turns YAML nodes into typed fields, and copies and remaps those fields, with one FieldCodec
 * specialisation per type. OpsFor<T> packs a codec's functions into a FieldOps, so code that holds
 * only a void* can still work on the field. List and array codecs hand each element to the element
 * type's codec, extending ctx.field as they go so that errors name the exact element. Bad input
 * ends in ctx.Fail, which does not return. References are only queued while reading and are filled
 * in once their targets exist, so a field must keep its address until then.
 */
#pragma once
// How each field type is read from scene data, copied and remapped. Specialise FieldCodec<T>
// to support a new type: static Read(node, value, ctx), Copy(src, dst), Remap(value, ctx),
// and a kName for listings.
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "base/MathUtil.h"
#include "base/Object.h"
#include "scene/AnimationCurve.h"
#include "scene/Enum.h"
#include "scene/GameObject.h"
#include "scene/LoadContext.h"

namespace pl {

// Type-erased operations on one field type; built from FieldCodec<T>.
struct FieldOps {
    // The void* must point at a field of exactly the type the FieldOps was built for; the thunks
    // cast without checking.
    void (*read)(const YAML::Node&, void* field, LoadContext&);
    void (*copy)(const void* src, void* dst);
    void (*remap)(void* field, RemapContext&);
    const char* typeName;
};

// Enable exists so that a whole family of types, such as the reflected enums below, can be matched
// by a condition.
template <class T, class Enable = void>
struct FieldCodec;  // no codec for this type: add a specialisation

// Base for codecs whose values hold no object references: assignment is a complete copy and a
// clone has nothing to remap. The derived codec adds only kName and Read.
template <class T>
struct PlainCopy {
    static void Copy(const T& s, T& d) { d = s; }
    static void Remap(T&, RemapContext&) {}
};

// Plain decimal numbers ("12", "-0.5", "1e3") read without yaml-cpp's stream per scalar, which
// was a third of a scene load; anything else (hex, octal, a leading '+', .inf) goes through
// yaml-cpp as before, so both read the same values.
template <class T>
bool ReadPlainNumber(const std::string& s, T& v) {
    // On false, v is untouched and the caller falls back to yaml-cpp, so a refusal here is not an
    // error.
    if (s.empty()) return false;
    const char* first = s.data();
    const char* last = first + s.size();
    const char* digits = *first == '-' ? first + 1 : first;
    if (digits == last) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars would also accept "inf" and "nan"; requiring a digit or a dot first keeps
        // those words out of this path.
        if (!(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.')) return false;
        T out{};
        auto [end, ec] = std::from_chars(first, last, out, std::chars_format::general);
        // The whole text must be consumed: "12abc" stops at 'a' and is refused, as is a value too
        // large for T.
        if (ec != std::errc() || end != last || !std::isfinite(out)) return false;
        v = out;
        return true;
    } else {
        // A leading zero means octal to yaml-cpp.
        if (!std::isdigit(static_cast<unsigned char>(*digits)) || (*digits == '0' && digits + 1 != last)) return false;
        // By now "0", "-7" and "120" have passed, while "010" and "0x1F" were turned away by the
        // leading-zero test.
        T out{};
        auto [end, ec] = std::from_chars(first, last, out);
        if (ec != std::errc() || end != last) return false;
        v = out;
        return true;
    }
}

// Reads one scalar: the fast path first, then yaml-cpp, then a finiteness check. `what` completes
// the sentence "expected ..." in the error messages.
template <class T>
T ReadScalar(const YAML::Node& n, LoadContext& ctx, const char* what) {
    if (!n.IsScalar()) ctx.Fail(n, std::string("expected ") + what);
    T v{};
    // bool counts as an integral type, so it is excluded by name; otherwise "true" and "false"
    // would be tried as numbers.
    if constexpr ((std::is_floating_point_v<T> || std::is_integral_v<T>) && !std::is_same_v<T, bool>)
        if (ReadPlainNumber(n.Scalar(), v)) return v;
    try {
        v = n.as<T>();
    } catch (const YAML::Exception&) {
        // Rethrown through ctx.Fail so that the message carries the expected kind and the
        // offending text.
        ctx.Fail(n, std::string("expected ") + what + ", got '" + n.Scalar() + "'");
    }
    // .nan and .inf parse as numbers, but no field of a scene means one.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) ctx.Fail(n, std::string("expected ") + what + " (finite), got '" + n.Scalar() + "'");
    return v;
}

template <> struct FieldCodec<bool> : PlainCopy<bool> {
    static constexpr const char* kName = "bool";
    static void Read(const YAML::Node& n, bool& v, LoadContext& c) { v = ReadScalar<bool>(n, c, "true or false"); }
};
template <> struct FieldCodec<int> : PlainCopy<int> {
    static constexpr const char* kName = "int";
    static void Read(const YAML::Node& n, int& v, LoadContext& c) { v = ReadScalar<int>(n, c, "an integer"); }
};
template <> struct FieldCodec<long long> : PlainCopy<long long> {
    static constexpr const char* kName = "int64";
    static void Read(const YAML::Node& n, long long& v, LoadContext& c) { v = ReadScalar<long long>(n, c, "an integer"); }
};
template <> struct FieldCodec<float> : PlainCopy<float> {
    static constexpr const char* kName = "float";
    static void Read(const YAML::Node& n, float& v, LoadContext& c) { v = ReadScalar<float>(n, c, "a number"); }
};
template <> struct FieldCodec<double> : PlainCopy<double> {
    static constexpr const char* kName = "double";
    static void Read(const YAML::Node& n, double& v, LoadContext& c) { v = ReadScalar<double>(n, c, "a number"); }
};
template <> struct FieldCodec<std::string> : PlainCopy<std::string> {
    static constexpr const char* kName = "string";
    static void Read(const YAML::Node& n, std::string& v, LoadContext& c) {
        // A null node means an empty string here, not an error.
        if (n.IsNull()) { v.clear(); return; }
        if (!n.IsScalar()) c.Fail(n, "expected a string");
        // The scalar's text is taken as written, so an unquoted 12 becomes "12".
        v = n.Scalar();
    }
};

// Chosen only for enums that have a PlEnumTable overload, which PL_ENUM defines; a plain enum has
// no codec and fails to compile.
template <class E>
struct FieldCodec<E, std::enable_if_t<ReflectedEnum<E>>> : PlainCopy<E> {
    static constexpr const char* kName = "enum";
    static void Read(const YAML::Node& n, E& v, LoadContext& c) {
        if (!n.IsScalar()) c.Fail(n, "expected an enum member name");
        if (auto e = EnumFromName<E>(n.Scalar())) { v = *e; return; }
        // Reached only for an unknown name; lists the members in table order, as in "A, B, C".
        std::string all;
        for (auto& nm : PlEnumTable(E{}).names()) all += (all.empty() ? "" : ", ") + nm;
        c.Fail(n, "unknown member '" + n.Scalar() + "' (one of: " + all + ")");
    }
};

// Fixed-size float vectors: [x, y] / [x, y, z] / [x, y, z, w].
template <int N>
void ReadFloats(const YAML::Node& n, float* out, LoadContext& c, const char* what) {
    // The length must match exactly. `out` must point at N consecutive floats, which is why
    // callers pass the address of the first component.
    if (!n.IsSequence() || static_cast<int>(n.size()) != N)
        c.Fail(n, std::string("expected ") + what + " as a list of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) out[i] = ReadScalar<float>(n[i], c, "a number");
}
template <> struct FieldCodec<Vec2> : PlainCopy<Vec2> {
    static constexpr const char* kName = "vector2";
    static void Read(const YAML::Node& n, Vec2& v, LoadContext& c) { ReadFloats<2>(n, &v.x, c, "a 2-vector"); }
};
template <> struct FieldCodec<Vec3> : PlainCopy<Vec3> {
    static constexpr const char* kName = "vector3";
    static void Read(const YAML::Node& n, Vec3& v, LoadContext& c) { ReadFloats<3>(n, &v.x, c, "a 3-vector"); }
};
template <> struct FieldCodec<Vec4> : PlainCopy<Vec4> {
    static constexpr const char* kName = "vector4";
    static void Read(const YAML::Node& n, Vec4& v, LoadContext& c) { ReadFloats<4>(n, &v.x, c, "a 4-vector"); }
};
// Rotations: [x, y, z] Euler degrees, or {quat: [x, y, z, w]}.
template <> struct FieldCodec<Quat> : PlainCopy<Quat> {
    static constexpr const char* kName = "rotation";
    static void Read(const YAML::Node& n, Quat& v, LoadContext& c);
};
// Colours: [r, g, b] / [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <> struct FieldCodec<Color> : PlainCopy<Color> {
    static constexpr const char* kName = "color";
    static void Read(const YAML::Node& n, Color& v, LoadContext& c);
};
// Curves: a preset {linear: [t0, v0, t1, v1]} / {easeInOut: [...]}, or a list of keys
// [time, value] or [time, value, inTangent, outTangent].
template <> struct FieldCodec<AnimationCurve> : PlainCopy<AnimationCurve> {
    static constexpr const char* kName = "curve";
    static void Read(const YAML::Node& n, AnimationCurve& v, LoadContext& c);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* kName = "list";
    // Each element is read with the field name extended, so the third entry of ropeList reports as
    // "ropeList[2]", and nested lists add further indexes.
    static void Read(const YAML::Node& n, std::vector<T>& v, LoadContext& c) {
        if (n.IsNull()) { v.clear(); return; }
        if (!n.IsSequence()) c.Fail(n, "expected a list");
        // Clearing before the resize gives every element a fresh default value instead of what the
        // list held before.
        v.clear();
        // The full size is set before any element is read because a reference element records its
        // own address; growing the vector during the loop would leave those addresses dangling.
        v.resize(n.size());
        const std::string base = c.field;
        for (size_t i = 0; i < n.size(); ++i) {
            c.field = base + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(n[i], v[i], c);
        }
        // Restored for the fields that follow. When an element throws, this line is skipped and
        // LoadContext::Recover puts the name back instead.
        c.field = base;
    }
    // Goes through the element codec rather than assigning the vector, so that an element type's
    // own Copy is respected.
    static void Copy(const std::vector<T>& s, std::vector<T>& d) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i]);
    }
    static void Remap(std::vector<T>& v, RemapContext& r) {
        for (auto& e : v) FieldCodec<T>::Remap(e, r);
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static constexpr const char* kName = "array";
    static void Read(const YAML::Node& n, std::array<T, N>& v, LoadContext& c) {
        // Fewer than N entries are allowed, and the elements past the end keep the values they
        // had. Unlike a list, null is refused.
        if (!n.IsSequence() || n.size() > N) c.Fail(n, "expected a list of at most " + std::to_string(N));
        const std::string base = c.field;
        for (size_t i = 0; i < n.size(); ++i) {
            c.field = base + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(n[i], v[i], c);
        }
        c.field = base;
    }
    static void Copy(const std::array<T, N>& s, std::array<T, N>& d) {
        for (size_t i = 0; i < N; ++i) FieldCodec<T>::Copy(s[i], d[i]);
    }
    static void Remap(std::array<T, N>& v, RemapContext& r) {
        for (auto& e : v) FieldCodec<T>::Remap(e, r);
    }
};

// References: "@path/to/object" or "@path:ComponentType", null for none.
template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr const char* kName = "reference";
    // Only the form of the reference is checked here; whether the target exists is found out when
    // the queue is resolved.
    static void Read(const YAML::Node& n, Ref<T>& v, LoadContext& c) {
        v.Reset();
        if (n.IsNull()) return;
        if (!n.IsScalar() || n.Scalar().empty() || n.Scalar()[0] != '@')
            c.Fail(n, "expected a reference '@path' or null");
        // The raw address outlives this call inside the queued function, so the owning component
        // must not move or go away before ResolveRefs, unless its entry is skipped.
        Ref<T>* slot = &v;
        // The '@' is dropped: "@Car/Wheel" is queued as "Car/Wheel". The returned string is an
        // error text, and empty means success.
        c.DeferRef(n, n.Scalar().substr(1), [slot](GameObject* go, const std::string& comp) -> std::string {
            if constexpr (std::is_same_v<T, GameObject>) {
                slot->Reset(go);
                return {};
            } else if constexpr (std::is_same_v<T, Transform>) {
                // The transform is a member of the object, not an entry in its component list, so
                // it is taken directly.
                slot->Reset(&go->transform());
                return {};
            } else {
                T* t = nullptr;
                // The cast also rejects a component that exists under that name but is not a T; t
                // then stays null and the error below is returned.
                if (!comp.empty()) t = dynamic_cast<T*>(go->GetComponentByName(comp));
                else t = go->GetComponent<T>();
                if (!t) return "object '" + go->name() + "' has no " + (comp.empty() ? "matching component" : comp);
                slot->Reset(t);
                return {};
            }
        });
    }
    static void Copy(const Ref<T>& s, Ref<T>& d) { d = s; }
    static void Remap(Ref<T>& v, RemapContext& r) {
        // Only targets inside the cloned branch have an entry in the map. A reference to anything
        // outside it, or an empty one, is left as copied. The static_cast relies on the map
        // pairing an object with a copy of the same type.
        if (T* t = v.Get())
            if (Object* m = r.Map(t)) v.Reset(static_cast<T*>(m));
    }
};

template <class T>
void CodecRead(const YAML::Node& n, void* f, LoadContext& c) { FieldCodec<T>::Read(n, *static_cast<T*>(f), c); }
template <class T>
void CodecCopy(const void* s, void* d) { FieldCodec<T>::Copy(*static_cast<const T*>(s), *static_cast<T*>(d)); }
template <class T>
void CodecRemap(void* f, RemapContext& r) { FieldCodec<T>::Remap(*static_cast<T*>(f), r); }

template <class T>
const FieldOps& OpsFor() {
    // One table per type for the whole program, built on first use, so the returned reference
    // stays valid and may be kept.
    static const FieldOps ops{&CodecRead<T>, &CodecCopy<T>, &CodecRemap<T>, FieldCodec<T>::kName};
    return ops;
}

}  // namespace pl
