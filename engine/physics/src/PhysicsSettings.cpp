/*
 * Reads physics settings from YAML text laid over a base, and reports bad input as a DataError
 * with source, line and field. Parse() copies the base, walks the top-level keys for the world
 * values, then applies layer names and after them the ignored pairs. Keys missing from the text
 * keep the base's value. Load() reads the file and hands its text to Parse(), and the short
 * overloads start from default settings.
 */
#include "physics/PhysicsSettings.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "scene/DataError.h"

namespace pl {
namespace {

// Turns YAML nodes into typed values; a mismatch ends in Fail(), which throws, so callers can use
// the result without checking it.
class Reader {
public:
    explicit Reader(std::string_view source) : source_(source) {}

    [[noreturn]] void Fail(const YAML::Node& at, const std::string& field, const std::string& what) const {
        const YAML::Mark m = at.Mark();
        // YAML marks count lines from 0, so 4 is reported as 5; a node with no position has a
        // negative line and is reported as 0.
        throw DataError(source_, m.line >= 0 ? m.line + 1 : 0, field, what);
    }

    float Float(const YAML::Node& n, const std::string& field) const {
        if (!n.IsScalar()) Fail(n, field, "expected a number");
        try {
            return n.as<float>();
        } catch (const YAML::Exception&) {
            Fail(n, field, fmt::format("expected a number, got '{}'", n.Scalar()));
        }
    }

    int Int(const YAML::Node& n, const std::string& field) const {
        if (!n.IsScalar()) Fail(n, field, "expected an integer");
        try {
            return n.as<int>();
        } catch (const YAML::Exception&) {
            Fail(n, field, fmt::format("expected an integer, got '{}'", n.Scalar()));
        }
    }

    Vec3 Vector(const YAML::Node& n, const std::string& field) const {
        if (!n.IsSequence() || n.size() != 3) Fail(n, field, "expected a list of three numbers");
        return {Float(n[0], field + "[0]"), Float(n[1], field + "[1]"), Float(n[2], field + "[2]")};
    }

    // A layer named in data: its name, or its index as a number.
    int Layer(const YAML::Node& n, const std::string& field, const CollisionMatrix& m) const {
        if (!n.IsScalar()) Fail(n, field, "expected a layer name or index");
        // Names are tried first, so a layer named "3" wins over the layer with index 3.
        const int named = m.LayerIndex(n.Scalar());
        if (named >= 0) return named;
        int index = -1;
        try {
            index = n.as<int>();
        } catch (const YAML::Exception&) {
            Fail(n, field, fmt::format("unknown layer '{}'", n.Scalar()));
        }
        if (!CollisionMatrix::IsValidLayer(index))
            Fail(n, field, fmt::format("layer {} is outside 0..{}", index, kLayerCount - 1));
        return index;
    }

private:
    std::string source_;
};

}  // namespace

PhysicsSettings PhysicsSettings::Parse(std::string_view text, std::string_view source, const PhysicsSettings& base) {
    const Reader rd(source);
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::ParserException& e) {
        // The parser throws before any node exists, so the position comes from the exception's own
        // mark.
        throw DataError(std::string(source), e.mark.line + 1, "", e.msg);
    }
    PhysicsSettings s = base;
    // Empty text parses to a null node and leaves the base as it is.
    if (root.IsNull()) return s;
    if (!root.IsMap()) rd.Fail(root, "(top level)", "expected a map of settings");

    for (const auto& kv : root) {
        const std::string key = kv.first.Scalar();
        const YAML::Node& v = kv.second;
        if (key == "gravity") {
            s.world.gravity = rd.Vector(v, key);
        } else if (key == "fixedTimestep") {
            s.world.fixedStep = rd.Float(v, key);
            // The negated test also turns down NaN, which YAML can spell as .nan.
            if (!(s.world.fixedStep > 0)) rd.Fail(v, key, "must be positive");
        } else if (key == "substeps") {
            s.world.substeps = rd.Int(v, key);
            if (s.world.substeps < 1) rd.Fail(v, key, "must be at least 1");
        } else if (key == "solverIterations") {
            s.world.solverIterations = rd.Int(v, key);
            if (s.world.solverIterations < 1) rd.Fail(v, key, "must be at least 1");
        } else if (key == "constraintIterations") {
            s.world.constraintIterations = rd.Int(v, key);
            if (s.world.constraintIterations < 1) rd.Fail(v, key, "must be at least 1");
        } else if (key == "layers" || key == "ignoreCollisions") {
            // Read below, layers first, so pairs may name layers declared later in the file.
        } else {
            // Unknown keys are errors, so a misspelled setting does not pass unnoticed.
            rd.Fail(kv.first, key, "unknown setting");
        }
    }

    if (const YAML::Node layers = root["layers"]) {
        if (!layers.IsMap()) rd.Fail(layers, "layers", "expected a map of index: name");
        for (const auto& kv : layers) {
            const int index = rd.Int(kv.first, "layers");
            const std::string field = fmt::format("layers.{}", kv.first.Scalar());
            if (!CollisionMatrix::IsValidLayer(index))
                rd.Fail(kv.first, field, fmt::format("layer index must be 0..{}", kLayerCount - 1));
            if (!kv.second.IsScalar() || kv.second.Scalar().empty())
                rd.Fail(kv.second, field, "expected a layer name");
            // LayerIndex() returns the lowest match, so a name shared by two layers would hide the
            // higher one. Repeating a layer's own name is allowed; the check sees the names set so
            // far, including those from the base.
            const int existing = s.matrix.LayerIndex(kv.second.Scalar());
            if (existing >= 0 && existing != index)
                rd.Fail(kv.second, field, fmt::format("name '{}' is already layer {}", kv.second.Scalar(), existing));
            s.matrix.SetLayerName(index, kv.second.Scalar());
        }
    }

    if (const YAML::Node pairs = root["ignoreCollisions"]) {
        if (!pairs.IsSequence()) rd.Fail(pairs, "ignoreCollisions", "expected a list of layer pairs");
        for (size_t i = 0; i < pairs.size(); ++i) {
            const std::string field = fmt::format("ignoreCollisions[{}]", i);
            const YAML::Node p = pairs[i];
            if (!p.IsSequence() || p.size() != 2) rd.Fail(p, field, "expected a pair [layerA, layerB]");
            // Pairs are switched off here and never back on, so pairs ignored in the base stay
            // ignored. Layer() sees the names set above, and [2, 5] clears the bit in both rows.
            s.matrix.SetCollide(rd.Layer(p[0], field, s.matrix), rd.Layer(p[1], field, s.matrix), false);
        }
    }
    return s;
}

PhysicsSettings PhysicsSettings::Load(const std::string& path, const PhysicsSettings& base) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path, 0, "", "cannot open physics settings");
    std::stringstream buf;
    buf << in.rdbuf();
    return Parse(buf.str(), path, base);
}

PhysicsSettings PhysicsSettings::Parse(std::string_view text, std::string_view source) {
    return Parse(text, source, PhysicsSettings{});
}

PhysicsSettings PhysicsSettings::Load(const std::string& path) { return Load(path, PhysicsSettings{}); }

}  // namespace pl
