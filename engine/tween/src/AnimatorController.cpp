/*
 * Reads animator controllers from YAML and samples their keys. Load and Check share one parser:
 * without a problem list the first error is thrown, with one each error is recorded and reading
 * goes on with the next independent part. States are read before the default state and the
 * transitions, because those are checked against the state names. Load hands the same parsed
 * controller to all callers until the file's modification time changes, so a controller must not
 * be modified after parsing.
 */
#include "tween/AnimatorController.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <initializer_list>

#include "base/Log.h"
#include "scene/DataError.h"
#include "scene/Resources.h"
#include "scene/SceneLoader.h"

namespace pl {

namespace {

// YAML marks count lines from 0 and messages from 1, so mark 11 is reported as 12; a node without
// a position gives 0.
int Line(const YAML::Node& n) { return n.Mark().line >= 0 ? n.Mark().line + 1 : 0; }

// Reads one controller file, reporting each problem and reading on past it when collecting.
class ControllerReader {
public:
    // A null list selects throwing on the first problem; otherwise the list must outlive the
    // reader.
    ControllerReader(std::string file, std::vector<DataError>* problems) : file_(std::move(file)), problems_(problems) {}

    // Never returns. The nearest enclosing Part catches the error, so where a Part begins decides
    // how much of the file is skipped after a failure.
    [[noreturn]] void Fail(const YAML::Node& at, const std::string& field, const std::string& what) const {
        throw DataError(file_, Line(at), field, what);
    }
    // Runs one independent part of the file; a problem in it is collected or thrown on.
    template <class F>
    bool Part(const YAML::Node& at, const std::string& field, F&& step) {
        // Parts nest. When collecting, the innermost one records the problem and the outer ones
        // carry on; otherwise the error passes through them all to the caller. YAML errors are
        // turned into DataError on the way, so callers have one type to handle.
        try {
            step();
            return true;
        } catch (const DataError& e) {
            if (!problems_) throw;
            problems_->push_back(e);
        } catch (const YAML::Exception& e) {
            DataError d(file_, e.mark.line >= 0 ? e.mark.line + 1 : Line(at), field, "YAML error: " + e.msg);
            if (!problems_) throw d;
            problems_->push_back(d);
        }
        return false;
    }

    // Each key of `map` that is not one of `known` is a problem of its own.
    void KnownKeys(const YAML::Node& map, std::initializer_list<const char*> known, const std::string& field) {
        for (auto it = map.begin(); it != map.end(); ++it) {
            const YAML::Node k = it->first;
            // A Part for each key lets two misspelt keys give two problems instead of stopping at
            // the first.
            Part(k, field, [&] {
                const std::string key = Key(k, field);
                std::string all;
                for (const char* n : known) {
                    // Leaves only the lambda, so the loop goes on to the next key.
                    if (key == n) return;
                    all += (all.empty() ? "" : ", ") + std::string(n);
                }
                Fail(k, field, "unknown key '" + key + "' (one of: " + all + ")");
            });
        }
    }

    std::string Key(const YAML::Node& k, const std::string& field) const {
        if (!k.IsScalar()) Fail(k, field, k.IsMap() ? "a key must be a name, not a map" : "a key must be a name, not a list");
        return k.Scalar();
    }
    float Float(const YAML::Node& n, const std::string& field) const {
        float v = 0;
        try {
            // Thrown only to reach the handler below, so a list and unreadable text give the same
            // message with the field's name.
            if (!n.IsScalar()) throw YAML::Exception(n.Mark(), "not a scalar");
            v = n.as<float>();
        } catch (const YAML::Exception&) {
            Fail(n, field, "expected a number");
        }
        // YAML can spell infinity and NaN. NaN would slip through the range and order checks made
        // later, as every comparison with it is false.
        if (!std::isfinite(v)) Fail(n, field, "expected a finite number");
        return v;
    }
    bool Bool(const YAML::Node& n, const std::string& field) const {
        try {
            if (n.IsScalar()) return n.as<bool>();
        } catch (const YAML::Exception&) {
        }
        Fail(n, field, "expected true or false");
    }
    std::string Name(const YAML::Node& n, const std::string& field) const {
        if (!n.IsScalar()) Fail(n, field, "expected a state name");
        return n.Scalar();
    }
    // Returns the keys of one channel; an undefined node gives an empty list, which the samplers
    // treat as "leave this channel alone".
    std::vector<Vec3Key> Keys(const YAML::Node& n, const std::string& field) const {
        std::vector<Vec3Key> keys;
        if (!n) return keys;
        if (!n.IsSequence()) Fail(n, field, "expected a list of [time, [x, y, z]] keys");
        float last = -1;
        for (const auto& k : n) {
            if (!k.IsSequence() || k.size() != 2 || !k[1].IsSequence() || k[1].size() != 3)
                Fail(k, field, "a key is [time, [x, y, z]]");
            Vec3Key key;
            key.time = Float(k[0], field);
            for (std::size_t i = 0; i < 3; ++i) key.value[static_cast<int>(i)] = Float(k[1][i], field);
            // The samplers search forward and rely on this order. Equal times are allowed and make
            // a step: with keys at 0, 1, 1 and 2, the value jumps just after 1.
            if (key.time < last) Fail(k, field, "keys must be in time order");
            last = key.time;
            keys.push_back(key);
        }
        return keys;
    }

private:
    std::string file_;
    std::vector<DataError>* problems_;
};

}  // namespace

// When collecting, the controller is returned even if problems were found, and may then be
// incomplete; without a list, a returned controller has passed every check here.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const YAML::Node& root, const std::string& file,
                                                             std::vector<DataError>* problems) {
    auto c = std::make_shared<AnimatorController>();
    ControllerReader rd(file, problems);
    rd.Part(root, "", [&] {
        if (!root.IsMap()) rd.Fail(root, "", "an animator controller is a map with 'states'");
        rd.KnownKeys(root, {"defaultState", "states", "transitions"}, "");
        const YAML::Node states = root["states"];
        // Failing here leaves the outermost Part, so the default state and transitions are not
        // looked at: without states, each name in them would fail as well.
        if (!states || !states.IsMap() || states.size() == 0)
            rd.Fail(states ? states : root, "states", "expected a map of named states");
        std::string first;
        for (auto it = states.begin(); it != states.end(); ++it) {
            // Copies: the iterator hands out a temporary pair.
            const YAML::Node nameNode = it->first;
            const YAML::Node n = it->second;
            rd.Part(nameNode, "states", [&] {
                AnimState s;
                s.name = rd.Key(nameNode, "states");
                // Remembers the state listed first in the file, the default when none is named.
                if (first.empty()) first = s.name;
                // Known before its parts are read, so a bad track does not also fail the transitions.
                c->states_[s.name] = s;
                if (!n.IsMap()) rd.Fail(n, s.name, "a state is a map (length, loop, tracks)");
                rd.KnownKeys(n, {"length", "loop", "tracks"}, s.name);
                // Length and loop have Parts of their own, so a bad length does not hide a bad
                // loop value or bad tracks.
                rd.Part(n, s.name, [&] {
                    if (n["length"]) s.length = rd.Float(n["length"], s.name + ".length");
                    // Checked even when the key is absent. Playback divides by the length and
                    // takes remainders with it, so zero would give NaN times.
                    if (s.length <= 0) rd.Fail(n["length"] ? n["length"] : n, s.name + ".length", "must be above 0");
                });
                rd.Part(n, s.name, [&] {
                    if (n["loop"]) s.loop = rd.Bool(n["loop"], s.name + ".loop");
                });
                if (const YAML::Node tracks = n["tracks"]) {
                    if (!tracks.IsMap()) rd.Fail(tracks, s.name + ".tracks", "expected a map of part paths");
                    for (auto t = tracks.begin(); t != tracks.end(); ++t) {
                        const YAML::Node pathNode = t->first;
                        const YAML::Node channels = t->second;
                        rd.Part(pathNode, s.name + ".tracks", [&] {
                            AnimTrack tr;
                            tr.path = rd.Key(pathNode, s.name + ".tracks");
                            // Field path for messages, such as "Walk.tracks.Arm", to which the
                            // channel name is added.
                            const std::string f = s.name + ".tracks." + tr.path;
                            if (!channels.IsMap()) rd.Fail(channels, f, "expected a map of channels (position, rotation, scale)");
                            for (auto ch = channels.begin(); ch != channels.end(); ++ch) {
                                const YAML::Node chKey = ch->first;
                                const YAML::Node chKeys = ch->second;
                                rd.Part(chKey, f, [&] {
                                    const std::string key = rd.Key(chKey, f);
                                    if (key == "position") tr.position = rd.Keys(chKeys, f + ".position");
                                    else if (key == "rotation") tr.rotation = rd.Keys(chKeys, f + ".rotation");
                                    else if (key == "scale") tr.scale = rd.Keys(chKeys, f + ".scale");
                                    else rd.Fail(chKey, f, "unknown channel '" + key + "'");
                                });
                            }
                            s.tracks.push_back(std::move(tr));
                        });
                    }
                }
                // Replaces the bare entry made above with the full state. If reading the state
                // failed before this point, the bare entry stays and keeps its name known.
                c->states_[s.name] = std::move(s);
            });
        }
        const YAML::Node def = root["defaultState"];
        rd.Part(def ? def : root, "defaultState", [&] {
            // Only a name given in the file is looked up; the fallback comes from the states just
            // read.
            c->defaultState_ = def ? rd.Name(def, "defaultState") : first;
            if (def && !c->State(c->defaultState_))
                rd.Fail(def, "defaultState", "no state named '" + c->defaultState_ + "'");
        });
        if (const YAML::Node tr = root["transitions"]) {
            if (!tr.IsSequence()) rd.Fail(tr, "transitions", "expected a list");
            for (const auto& t : tr) {
                rd.Part(t, "transitions", [&] {
                    if (!t.IsMap()) rd.Fail(t, "transitions", "a transition is a map (from, to, trigger, exitTime, duration)");
                    rd.KnownKeys(t, {"from", "to", "trigger", "exitTime", "duration"}, "transitions");
                    AnimTransition x;
                    // Leaving out "from" makes the transition available in every state.
                    x.from = t["from"] ? rd.Name(t["from"], "transitions.from") : AnimTransition::kAnyState;
                    // A missing target becomes an empty name, which the state lookup below then
                    // reports.
                    x.to = t["to"] ? rd.Name(t["to"], "transitions.to") : "";
                    if (t["trigger"]) x.trigger = rd.Name(t["trigger"], "transitions.trigger");
                    if (t["exitTime"]) x.exitTime = rd.Bool(t["exitTime"], "transitions.exitTime");
                    if (t["duration"]) x.duration = rd.Float(t["duration"], "transitions.duration");
                    if (x.duration < 0) rd.Fail(t["duration"], "transitions.duration", "must be at least 0");
                    if (!c->State(x.to)) rd.Fail(t, "transitions.to", "no state named '" + x.to + "'");
                    if (x.from != AnimTransition::kAnyState && !c->State(x.from))
                        rd.Fail(t, "transitions.from", "no state named '" + x.from + "'");
                    // Animator::Advance could never take a transition with neither. When both are
                    // given the trigger alone decides, as exitTime is only looked at when the
                    // trigger is empty.
                    if (x.trigger.empty() && !x.exitTime)
                        rd.Fail(t, "transitions", "a transition needs a trigger or exitTime: true");
                    // Reached only after every check, so a faulty transition is reported but never
                    // stored.
                    c->transitions_.push_back(x);
                });
            }
        }
    });
    return c;
}

std::optional<std::string> AnimatorController::Find(const std::string& name) {
    // The Animations folder wins over a file found under the bare name.
    if (auto path = Resources::FindFile("Animations/" + name, {".yaml"})) return path;
    return Resources::FindFile(name, {".yaml"});
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& name) {
    auto path = Find(name);
    if (!path) return nullptr;
    // A controller never changes once parsed, so every animator of it shares one; parsing it for
    // each animator that woke was a tenth of a scene load. A file changed on disk is read again.
    struct Parsed {
        std::filesystem::file_time_type mtime;
        std::shared_ptr<AnimatorController> controller;
    };
    static std::map<std::string, Parsed> parsed;
    std::error_code ec;
    const auto mtime = std::filesystem::last_write_time(*path, ec);
    // If the modification time can't be read, the cache is neither used nor filled and the file is
    // parsed anew.
    if (auto it = parsed.find(*path); it != parsed.end() && !ec && it->second.mtime == mtime)
        return it->second.controller;
    try {
        auto controller = Parse(SceneLoader::ParseFile(*path), *path);
        // A newer file replaces the entry here, while animators already holding the old controller
        // keep it alive and go on using it. Failed parses are not stored, so the next Load tries
        // again and logs again.
        if (!ec) parsed[*path] = {mtime, controller};
        return controller;
    } catch (const DataError& e) {
        log::Error("{}", e.what());
        return nullptr;
    }
}

std::vector<DataError> AnimatorController::Check(const std::string& path) {
    std::vector<DataError> problems;
    try {
        Parse(SceneLoader::ParseFile(path), path, &problems);
    } catch (const DataError& e) {
        // Catches what is thrown outside any Part, such as a DataError from ParseFile before Parse
        // has begun.
        problems.push_back(e);
    }
    return problems;
}

// The pointer leads into the controller's own map, so it is valid only while the controller is
// kept alive. Unknown names give null.
const AnimState* AnimatorController::State(const std::string& name) const {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

// Times outside the keys hold the first or last value; an empty list gives no value, so the caller
// leaves the channel untouched.
std::optional<Vec3> AnimatorController::Sample(const std::vector<Vec3Key>& keys, float t) {
    if (keys.empty()) return std::nullopt;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Here t lies strictly between the first and last key times, so there are at least two keys
    // and the search stops before the end of the list.
    size_t i = 1;
    while (keys[i].time < t) ++i;
    const Vec3Key& a = keys[i - 1];
    const Vec3Key& b = keys[i];
    const float span = b.time - a.time;
    // With keys at 1 and 3, t = 1.5 gives 0.25, a quarter of the way from a to b.
    const float s = span > 0 ? (t - a.time) / span : 1.f;
    return glm::mix(a.value, b.value, s);
}

// Same search as Sample, but the angles are mixed before the conversion to a quaternion. A pair
// 350 -> 10 therefore turns back through 180 rather than the short way over 360, and 0 -> 720
// makes two full turns.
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
