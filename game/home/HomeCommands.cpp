/*
 * Adds the house table check to the app's validators, turning each returned message into one
 * validation issue.
 */
#include "home/HomeCommands.h"

#include "app/App.h"
#include "home/HouseDataManager.h"

namespace plumbline {

void InstallHomeCommands(pl::App& app) {
    app.AddValidator([](std::vector<pl::ValidationIssue>& issues) {
        for (std::string& m : HouseDataManager::Check()) issues.push_back({std::move(m)});
    });
}

}  // namespace plumbline
