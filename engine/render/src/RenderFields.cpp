/*
 * Reads layer masks, colour gradients and particle bursts from YAML. Bad input goes to
 * LoadContext::Fail, and the code after those calls relies on it not returning: LayerBit would
 * otherwise shift by a negative layer.
 */
#include "render/RenderFields.h"

#include "scene/Layers.h"

namespace pl {

namespace {

constexpr const char* kEverything = "Everything";
constexpr const char* kNothing = "Nothing";

// Layer 3 becomes the mask 8.
uint32_t LayerBit(const YAML::Node& n, LoadContext& c) {
    const int layer = Layers::NameToLayer(n.Scalar());
    if (layer < 0) c.Fail(n, "no layer named '" + n.Scalar() + "'");
    return 1u << layer;
}

}  // namespace

void FieldCodec<LayerMask>::Read(const YAML::Node& n, LayerMask& v, LoadContext& c) {
    if (n.IsSequence()) {
        // Bits are combined with OR, so repeated names do no harm and an empty list selects no
        // layer. Entries are looked up as layer names only.
        v.bits = 0;
        for (const YAML::Node& e : n) {
            if (!e.IsScalar()) c.Fail(e, "expected a layer name");
            v.bits |= LayerBit(e, c);
        }
        return;
    }
    if (!n.IsScalar()) c.Fail(n, "expected a layer name, a list of layer names, Everything, Nothing or a number");
    const std::string& s = n.Scalar();
    if (s == kEverything) {
        v.bits = LayerMask::kEverything;
        return;
    }
    if (s == kNothing) {
        v.bits = 0;
        return;
    }
    try {
        // Going through a signed 64-bit value lets both -1 and 4294967295 mean all 32 bits. A
        // scalar that is not a number throws and falls through to the name lookup.
        v.bits = static_cast<uint32_t>(n.as<long long>());
        return;
    } catch (const YAML::Exception&) {
    }
    v.bits = LayerBit(n, c);
}

void FieldCodec<ColorGradient>::Read(const YAML::Node& n, ColorGradient& v, LoadContext& c) {
    if (n.IsNull()) {
        v = {};
        return;
    }
    if (!n.IsSequence()) c.Fail(n, "expected a list of [time, colour] keys");
    std::vector<ColorKey> keys;
    for (const YAML::Node& k : n) {
        if (!k.IsSequence() || k.size() != 2) c.Fail(k, "expected a key [time, colour]");
        ColorKey key;
        key.time = ReadScalar<float>(k[0], c, "a time from 0 to 1");
        FieldCodec<Color>::Read(k[1], key.color, c);
        keys.push_back(key);
    }
    // Replaced only once the whole list has been read, so a bad key does not leave half a
    // gradient.
    v = ColorGradient(std::move(keys));
}

void FieldCodec<ParticleBurst>::Read(const YAML::Node& n, ParticleBurst& v, LoadContext& c) {
    if (!n.IsSequence() || n.size() != 2) c.Fail(n, "expected a burst [time, count]");
    v.time = ReadScalar<float>(n[0], c, "a time in seconds");
    v.count = ReadScalar<int>(n[1], c, "a particle count");
    if (v.count < 0) c.Fail(n[1], "a burst cannot have a negative count");
}

}  // namespace pl
