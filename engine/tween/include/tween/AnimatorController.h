#pragma once
// Keyframed animation of an object's named parts, described in data (assets/Animations/*.yaml):
//
//   defaultState: Idle
//   states:
//     Idle:
//       length: 2          # seconds
//       loop: true
//       tracks:
//         ArmL:            # path of a part below the animated object ("." for the object itself)
//           rotation: [[0, [0, 0, 0]], [1, [0, 0, 20]], [2, [0, 0, 0]]]   # [time, Euler degrees]
//           position: [[0, [0, 1, 0]], [2, [0, 1.1, 0]]]
//           scale:    [[0, [1, 1, 1]]]
//   transitions:
//     - {from: Any, to: Walk, trigger: tri_walk, duration: 0.2}
//     - {from: Win1, to: Idle, exitTime: true, duration: 0.25}
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "base/MathUtil.h"
#include "scene/DataError.h"

namespace pl {

struct Vec3Key {
    float time = 0;
    Vec3 value{0};
};

// One part's animated channels; an empty channel leaves that property alone.
struct AnimTrack {
    std::string path;
    std::vector<Vec3Key> position, rotation, scale;
};

struct AnimState {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<AnimTrack> tracks;
};

struct AnimTransition {
    static constexpr const char* kAnyState = "Any";
    std::string from;  // a state name or "Any"
    std::string to;
    std::string trigger;   // empty: taken on exit time
    bool exitTime = false; // taken once `from` has played to its end
    float duration = 0.2f; // cross-fade seconds
};

class AnimatorController {
public:
    // Parses a controller; throws DataError naming file, line and field. With `problems`, every
    // problem is collected there instead and the parse reads on (the result is then incomplete).
    static std::shared_ptr<AnimatorController> Parse(const YAML::Node& root, const std::string& file,
                                                     std::vector<DataError>* problems = nullptr);
    // Every problem of the controller file at `path` (validate).
    static std::vector<DataError> Check(const std::string& path);
    // The file of the controller `name` ("Animations/<name>.yaml", else "<name>.yaml"), if any.
    static std::optional<std::string> Find(const std::string& name);
    // Loads "Animations/<name>.yaml" from the asset roots; nullptr (logged) when missing or bad.
    static std::shared_ptr<AnimatorController> Load(const std::string& name);

    const AnimState* State(const std::string& name) const;
    const std::string& defaultState() const { return defaultState_; }
    const std::vector<AnimTransition>& transitions() const { return transitions_; }

    // Samples a channel at time t (linear; rotations through quaternions), or nullopt if empty.
    static std::optional<Vec3> Sample(const std::vector<Vec3Key>& keys, float t);
    static std::optional<Quat> SampleRotation(const std::vector<Vec3Key>& keys, float t);

private:
    std::map<std::string, AnimState> states_;
    std::string defaultState_;
    std::vector<AnimTransition> transitions_;
};

}  // namespace pl
