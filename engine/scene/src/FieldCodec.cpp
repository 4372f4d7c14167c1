/*
 * Reads rotations, colours, curves and template names from YAML into field values, accepting a
 * compact and a longer form for some of them. Bad input is reported through LoadContext::Fail with
 * the offending node. The readers count on Fail not returning, since the lines after it go on to
 * use the value just checked.
 */
#include "scene/FieldCodec.h"

#include "scene/Resources.h"

namespace pl {

void FieldCodec<Quat>::Read(const YAML::Node& n, Quat& v, LoadContext& c) {
    if (n.IsMap() && n["quat"]) {
        Vec4 q;
        ReadFloats<4>(n["quat"], &q.x, c, "a quaternion [x, y, z, w]");
        // The file order is x, y, z, w but the Quat constructor takes w first. Normalizing makes
        // up for rounded numbers in the data, as a rotation needs unit length.
        v = glm::normalize(Quat(q.w, q.x, q.y, q.z));
        return;
    }
    Vec3 e;
    ReadFloats<3>(n, &e.x, c, "Euler angles [x, y, z] in degrees");
    v = EulerToQuat(e);
}

namespace {
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
}  // namespace

void FieldCodec<Color>::Read(const YAML::Node& n, Color& v, LoadContext& c) {
    if (n.IsScalar()) {
        const std::string& s = n.Scalar();
        if (s.size() != 7 && s.size() != 9) c.Fail(n, "expected a colour '#rrggbb' or '#rrggbbaa'");
        if (s[0] != '#') c.Fail(n, "expected a colour '#rrggbb' or '#rrggbbaa'");
        // Alpha starts at 1, so '#rrggbb' is opaque.
        float ch[4] = {1, 1, 1, 1};
        // Takes one pair of digits per channel, starting after the '#'. '#ff8000' reads ff, 80, 00
        // at i = 1, 3, 5 and gives 1, 128/255 (about 0.502) and 0. The size check above leaves an
        // even number of digits, so s[i + 1] exists.
        for (size_t i = 1, k = 0; i + 1 < s.size() + 1 && k < 4 && i < s.size(); i += 2, ++k) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) c.Fail(n, "bad hex digit in colour '" + s + "'");
            ch[k] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        v = {ch[0], ch[1], ch[2], ch[3]};
        return;
    }
    if (!n.IsSequence() || (n.size() != 3 && n.size() != 4))
        c.Fail(n, "expected a colour [r, g, b] or [r, g, b, a] in 0..1, or '#rrggbb'");
    v.r = ReadScalar<float>(n[0], c, "a number");
    v.g = ReadScalar<float>(n[1], c, "a number");
    v.b = ReadScalar<float>(n[2], c, "a number");
    // Set in both cases, so a three-number colour does not keep an alpha that v held before.
    v.a = n.size() == 4 ? ReadScalar<float>(n[3], c, "a number") : 1.f;
}

void FieldCodec<AnimationCurve>::Read(const YAML::Node& n, AnimationCurve& v, LoadContext& c) {
    // A map names a preset built from two end points; 'linear' is looked up first and wins if both
    // are present.
    if (n.IsMap()) {
        float k[4];
        if (n["linear"]) {
            ReadFloats<4>(n["linear"], k, c, "[t0, v0, t1, v1]");
            v = AnimationCurve::Linear(k[0], k[1], k[2], k[3]);
        } else if (n["easeInOut"]) {
            ReadFloats<4>(n["easeInOut"], k, c, "[t0, v0, t1, v1]");
            v = AnimationCurve::EaseInOut(k[0], k[1], k[2], k[3]);
        } else {
            c.Fail(n, "expected a curve preset 'linear' or 'easeInOut', or a list of keys");
        }
        return;
    }
    if (!n.IsSequence()) c.Fail(n, "expected a list of curve keys [time, value(, in, out)]");
    std::vector<CurveKey> keys;
    float last = -1e30f;
    for (size_t i = 0; i < n.size(); ++i) {
        const YAML::Node& k = n[i];
        if (!k.IsSequence() || (k.size() != 2 && k.size() != 4))
            c.Fail(k, "expected a curve key [time, value] or [time, value, inTangent, outTangent]");
        CurveKey ck;
        ck.time = ReadScalar<float>(k[0], c, "a number");
        ck.value = ReadScalar<float>(k[1], c, "a number");
        // A two-number key keeps the tangents a new CurveKey starts with.
        if (k.size() == 4) {
            ck.inTangent = ReadScalar<float>(k[2], c, "a number");
            ck.outTangent = ReadScalar<float>(k[3], c, "a number");
        }
        // Evaluate scans forward and needs this order. Equal times are allowed and make a step:
        // with inner keys (1, 0) and (1, 5), t = 1 gives 0 and the curve goes on from 5 just
        // after.
        if (ck.time < last) c.Fail(k, "curve keys must be in time order");
        last = ck.time;
        keys.push_back(ck);
    }
    // An empty list is accepted and gives a curve that evaluates to 0.
    v = AnimationCurve(std::move(keys));
}

void FieldCodec<TemplateRef>::Read(const YAML::Node& n, TemplateRef& v, LoadContext& c) {
    if (n.IsNull()) { v = {}; return; }
    if (!n.IsScalar()) c.Fail(n, "expected a template name");
    v.name = n.Scalar();
    // Outside lenient mode the template must be found while the field is read, so a wrong name is
    // reported at its own node.
    if (!c.lenient && !Resources::FindTemplate(v.name)) c.Fail(n, "no template named '" + v.name + "'");
}

}  // namespace pl
