/*
 * Reads one scene's entry from the plan file and checks it before the bot may use it. Find loads
 * the text and resolves the file's path, and Parse picks the entry, fills a LevelPlan through the
 * small readers and tests the fields against each other. Failed checks throw a DataError with
 * file, line and field, which Parse turns into the error text and an empty result.
 */
#include "level/LevelPlan.h"

#include <yaml-cpp/yaml.h>

#include "scene/DataError.h"
#include "scene/Resources.h"
#include "scene/SceneLoader.h"

namespace plumbline {

namespace {

// yaml-cpp counts lines from 0, people and editors from 1. The node must exist, as asking a
// missing one for its mark throws.
int LineOf(const YAML::Node& n) { return n.Mark().line + 1; }

std::vector<std::string> Names(const YAML::Node& n, const std::string& file, const std::string& field) {
    std::vector<std::string> out;
    // A missing key is an empty list, not an error; which lists a plan needs is decided in Parse,
    // where the kind of play is known.
    if (!n) return out;
    if (!n.IsSequence()) throw pl::DataError(file, LineOf(n), field, "expected a list of object paths");
    for (const YAML::Node& item : n) {
        if (!item.IsScalar() || item.Scalar().empty())
            throw pl::DataError(file, LineOf(item), field, "expected an object path");
        out.push_back(item.Scalar());
    }
    return out;
}

std::string Name(const YAML::Node& n, const std::string& file, const std::string& field) {
    if (!n) return {};
    if (!n.IsScalar() || n.Scalar().empty()) throw pl::DataError(file, LineOf(n), field, "expected an object path");
    return n.Scalar();
}

int Number(const YAML::Node& n, const std::string& file, const std::string& field, int min) {
    // An absent key gives 0 without passing the minimum. That is how loseAtStep, whose minimum is
    // 1, can still be 0 when no losing step is named.
    if (!n) return 0;
    int v = 0;
    try {
        v = n.as<int>();
    } catch (const YAML::Exception&) {
        throw pl::DataError(file, LineOf(n), field, "expected a whole number");
    }
    if (v < min) throw pl::DataError(file, LineOf(n), field, "must be at least " + std::to_string(min));
    return v;
}

}  // namespace

std::optional<LevelPlan> LevelPlan::Parse(const std::string& text, const std::string& file, const std::string& scene,
                                          std::string& error) {
    try {
        const YAML::Node root = pl::SceneLoader::Parse(text, file);
        const YAML::Node entry = root.IsMap() ? root[scene] : YAML::Node();
        if (!entry) {
            error = file + ": no plan for scene '" + scene + "'";
            return std::nullopt;
        }
        if (!entry.IsMap()) throw pl::DataError(file, LineOf(entry), scene, "expected a map");
        LevelPlan plan;
        const std::string play = Name(entry["play"], file, scene + ".play");
        // A missing key arrives here as an empty name and falls through to the error, which then
        // takes the entry's line because there is no play node to ask.
        if (play == "Balance") plan.play = Play::Balance;
        else if (play == "Lift") plan.play = Play::Lift;
        else if (play == "PutDown") plan.play = Play::PutDown;
        else
            throw pl::DataError(file, entry["play"] ? LineOf(entry["play"]) : LineOf(entry), scene + ".play",
                                "expected Balance, Lift or PutDown, not '" + play + "'");
        plan.ends = Names(entry["ends"], file, scene + ".ends");
        plan.targets = Names(entry["targets"], file, scene + ".targets");
        // Ends and targets are paired by position, so two ends with one target are refused here;
        // PlaceEnds would otherwise leave the second end where it is.
        if (plan.ends.size() != plan.targets.size())
            throw pl::DataError(file, LineOf(entry), scene + ".targets", "needs one target per rope end");
        plan.load = Name(entry["load"], file, scene + ".load");
        plan.goal = Name(entry["goal"], file, scene + ".goal");
        plan.steps = Names(entry["steps"], file, scene + ".steps");
        if (plan.play == Play::Lift && (plan.load.empty() || plan.goal.empty()))
            throw pl::DataError(file, LineOf(entry), scene, "a Lift plan needs a load and a goal");
        if (plan.play == Play::PutDown && (plan.load.empty() || plan.steps.empty()))
            throw pl::DataError(file, LineOf(entry), scene, "a PutDown plan needs a load and its steps");
        // Balance and Lift choose a lever by looking at the ends, so without ends they would have
        // nothing to pull. A PutDown plan may leave them out.
        if (plan.play != Play::PutDown && plan.ends.empty())
            throw pl::DataError(file, LineOf(entry), scene + ".ends", "a rope plan needs its rope ends");
        if (const YAML::Node lose = entry["lose"]) {
            if (!lose.IsMap()) throw pl::DataError(file, LineOf(lose), scene + ".lose", "expected a map");
            plan.loseTargets = Names(lose["targets"], file, scene + ".lose.targets");
            // Losing targets are optional, but once given they replace the whole list and must
            // pair up with the ends just as the winning ones do.
            if (!plan.loseTargets.empty() && plan.loseTargets.size() != plan.ends.size())
                throw pl::DataError(file, LineOf(lose), scene + ".lose.targets", "needs one target per rope end");
            plan.loseLever = Number(lose["lever"], file, scene + ".lose.lever", 0);
            // Levers count from 0: with two ends, 0 and 1 pass and 2 is refused. Without ends
            // there is nothing to check against. A failing value is at least 1, so the key is
            // present and has a line to report.
            if (!plan.ends.empty() && plan.loseLever >= static_cast<int>(plan.ends.size()))
                throw pl::DataError(file, LineOf(lose["lever"]), scene + ".lose.lever", "no such lever");
            plan.loseAtStep = Number(lose["atStep"], file, scene + ".lose.atStep", 1);
            if (const YAML::Node countdown = lose["countdown"]) {
                try {
                    plan.loseByCountdown = countdown.as<bool>();
                } catch (const YAML::Exception&) {
                    throw pl::DataError(file, LineOf(countdown), scene + ".lose.countdown", "expected true or false");
                }
            }
            // Steps count from 1: with three steps, 3 is the last and 4 is refused. The 0 of an
            // absent key never fails, so here too the key exists when its line is asked for.
            if (plan.loseAtStep > static_cast<int>(plan.steps.size()))
                throw pl::DataError(file, LineOf(lose["atStep"]), scene + ".lose.atStep", "no such put-down step");
        }
        return plan;
    } catch (const pl::DataError& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<LevelPlan> LevelPlan::Find(const std::string& scene, std::string& error) {
    const std::optional<std::string> text = pl::Resources::LoadText(kFile);
    if (!text) {
        error = std::string(kFile) + ": not found in the asset folders";
        return std::nullopt;
    }
    // The resolved path makes error messages point at the file actually found; the relative name
    // stands in when there is none.
    const std::string file = pl::Resources::FindFile(kFile).value_or(kFile);
    return Parse(*text, file, scene, error);
}

}  // namespace plumbline
