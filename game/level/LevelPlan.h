#pragma once
// How the play bot plays one level scene, read from the data file Bot/LevelPlans.yaml: which
// rope end goes on which target, and what to do with the console afterwards (see the file's
// header). The plan names objects by path, as a player names what they see; it never carries
// the level controller's own rules.
#include <optional>
#include <string>
#include <vector>

namespace plumbline {

struct LevelPlan {
    static constexpr const char* kFile = "Bot/LevelPlans.yaml";

    enum class Play { Balance, Lift, PutDown };

    Play play = Play::Balance;
    std::vector<std::string> ends, targets;
    std::string load, goal;
    // PutDown: the target of each put-down, in order.
    std::vector<std::string> steps;
    // Losing on purpose: the ends go on `loseTargets` and lever `loseLever` is pulled short, or
    // the push button is pressed off target in put-down step `loseAtStep` (1-based).
    std::vector<std::string> loseTargets;
    int loseLever = 0;
    int loseAtStep = 0;
    // Or by leaving the console alone until the level's countdown runs out.
    bool loseByCountdown = false;

    // The plan of `scene`; nothing, with `error` naming the file, line and field, when the file
    // is missing or malformed or has no entry for the scene.
    static std::optional<LevelPlan> Find(const std::string& scene, std::string& error);
    // Parses one scene's entry from YAML text (tests); `file` names it in errors.
    static std::optional<LevelPlan> Parse(const std::string& text, const std::string& file, const std::string& scene,
                                          std::string& error);
};

}  // namespace plumbline
