#include "tween/AnimatorController.h"

#include "base/Log.h"
#include "scene/DataError.h"
#include "scene/Resources.h"
#include "scene/SceneLoader.h"

namespace pl {

namespace {

int Line(const YAML::Node& n) { return n.Mark().line >= 0 ? n.Mark().line + 1 : 0; }

float ReadFloat(const YAML::Node& n, const std::string& file, const std::string& field) {
    try {
        return n.as<float>();
    } catch (const YAML::Exception&) {
        throw DataError(file, Line(n), field, "expected a number");
    }
}

std::vector<Vec3Key> ReadKeys(const YAML::Node& n, const std::string& file, const std::string& field) {
    std::vector<Vec3Key> keys;
    if (!n) return keys;
    if (!n.IsSequence()) throw DataError(file, Line(n), field, "expected a list of [time, [x, y, z]] keys");
    float last = -1;
    for (const auto& k : n) {
        if (!k.IsSequence() || k.size() != 2 || !k[1].IsSequence() || k[1].size() != 3)
            throw DataError(file, Line(k), field, "a key is [time, [x, y, z]]");
        Vec3Key key;
        key.time = ReadFloat(k[0], file, field);
        for (int i = 0; i < 3; ++i) key.value[i] = ReadFloat(k[1][i], file, field);
        if (key.time < last) throw DataError(file, Line(k), field, "keys must be in time order");
        last = key.time;
        keys.push_back(key);
    }
    return keys;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(const YAML::Node& root, const std::string& file) {
    auto c = std::make_shared<AnimatorController>();
    if (!root.IsMap()) throw DataError(file, Line(root), "", "an animator controller is a map with 'states'");
    const YAML::Node states = root["states"];
    if (!states || !states.IsMap() || states.size() == 0)
        throw DataError(file, Line(root), "states", "expected a map of named states");
    for (auto it = states.begin(); it != states.end(); ++it) {
        AnimState s;
        s.name = it->first.as<std::string>();
        const YAML::Node& n = it->second;
        if (!n.IsMap()) throw DataError(file, Line(n), s.name, "a state is a map (length, loop, tracks)");
        if (n["length"]) s.length = ReadFloat(n["length"], file, s.name + ".length");
        if (s.length <= 0) throw DataError(file, Line(n), s.name + ".length", "must be above 0");
        if (n["loop"]) s.loop = n["loop"].as<bool>();
        if (const YAML::Node tracks = n["tracks"]) {
            if (!tracks.IsMap()) throw DataError(file, Line(tracks), s.name + ".tracks", "expected a map of part paths");
            for (auto t = tracks.begin(); t != tracks.end(); ++t) {
                AnimTrack tr;
                tr.path = t->first.as<std::string>();
                const std::string f = s.name + ".tracks." + tr.path;
                for (auto ch = t->second.begin(); ch != t->second.end(); ++ch) {
                    const std::string key = ch->first.as<std::string>();
                    if (key == "position") tr.position = ReadKeys(ch->second, file, f + ".position");
                    else if (key == "rotation") tr.rotation = ReadKeys(ch->second, file, f + ".rotation");
                    else if (key == "scale") tr.scale = ReadKeys(ch->second, file, f + ".scale");
                    else throw DataError(file, Line(ch->first), f, "unknown channel '" + key + "'");
                }
                s.tracks.push_back(std::move(tr));
            }
        }
        c->states_[s.name] = std::move(s);
    }
    c->defaultState_ = root["defaultState"] ? root["defaultState"].as<std::string>() : states.begin()->first.as<std::string>();
    if (!c->State(c->defaultState_))
        throw DataError(file, Line(root["defaultState"]), "defaultState", "no state named '" + c->defaultState_ + "'");
    if (const YAML::Node tr = root["transitions"]) {
        if (!tr.IsSequence()) throw DataError(file, Line(tr), "transitions", "expected a list");
        for (const auto& t : tr) {
            AnimTransition x;
            x.from = t["from"] ? t["from"].as<std::string>() : AnimTransition::kAnyState;
            x.to = t["to"] ? t["to"].as<std::string>() : "";
            if (t["trigger"]) x.trigger = t["trigger"].as<std::string>();
            if (t["exitTime"]) x.exitTime = t["exitTime"].as<bool>();
            if (t["duration"]) x.duration = ReadFloat(t["duration"], file, "transitions.duration");
            if (!c->State(x.to)) throw DataError(file, Line(t), "transitions.to", "no state named '" + x.to + "'");
            if (x.from != AnimTransition::kAnyState && !c->State(x.from))
                throw DataError(file, Line(t), "transitions.from", "no state named '" + x.from + "'");
            if (x.trigger.empty() && !x.exitTime)
                throw DataError(file, Line(t), "transitions", "a transition needs a trigger or exitTime: true");
            c->transitions_.push_back(x);
        }
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& name) {
    auto path = Resources::FindFile("Animations/" + name, {".yaml"});
    if (!path) path = Resources::FindFile(name, {".yaml"});
    if (!path) return nullptr;
    try {
        return Parse(SceneLoader::ParseFile(*path), *path);
    } catch (const DataError& e) {
        log::Error("{}", e.what());
        return nullptr;
    }
}

const AnimState* AnimatorController::State(const std::string& name) const {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

std::optional<Vec3> AnimatorController::Sample(const std::vector<Vec3Key>& keys, float t) {
    if (keys.empty()) return std::nullopt;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    size_t i = 1;
    while (keys[i].time < t) ++i;
    const Vec3Key& a = keys[i - 1];
    const Vec3Key& b = keys[i];
    const float span = b.time - a.time;
    const float s = span > 0 ? (t - a.time) / span : 1.f;
    return glm::mix(a.value, b.value, s);
}

std::optional<Quat> AnimatorController::SampleRotation(const std::vector<Vec3Key>& keys, float t) {
    if (keys.empty()) return std::nullopt;
    if (t <= keys.front().time) return EulerToQuat(keys.front().value);
    if (t >= keys.back().time) return EulerToQuat(keys.back().value);
    size_t i = 1;
    while (keys[i].time < t) ++i;
    const Vec3Key& a = keys[i - 1];
    const Vec3Key& b = keys[i];
    const float span = b.time - a.time;
    const float s = span > 0 ? (t - a.time) / span : 1.f;
    // Euler keys interpolate as angles, so a key pair 0 -> 90 turns through 45 in between.
    return EulerToQuat(glm::mix(a.value, b.value, s));
}

}  // namespace pl
