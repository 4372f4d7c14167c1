/*
 * Registers the analytics command and a validator with the app. The command finds the log file,
 * reads it through EventLog and prints the report built from its events; the validator gathers the
 * messages of three separate checks into one list of issues.
 */
#include "services/FoundationCommands.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/App.h"
#include "core/TableValidator.h"
#include "meta/SkinDataManager.h"
#include "services/AnalyticsReport.h"
#include "services/AnalyticsSettings.h"
#include "services/EventLog.h"

namespace plumbline {

namespace {

int PrintAnalytics(pl::App& app, const std::string& logFile) {
    const std::filesystem::path path =
        logFile.empty() ? app.device().DataDirectory() / EventLog::kFileName : std::filesystem::path(logFile);
    std::error_code ec;
    // A missing file counts as success with exit code 0, since a game that has not run yet has no
    // log; a file that exists but cannot be read as a log gives 1.
    if (!std::filesystem::exists(path, ec)) {
        std::printf("no event log at %s: nothing has been recorded yet\n", path.c_str());
        return 0;
    }
    EventLog log;
    if (!log.OpenForReading(path)) {
        std::printf("%s\n", log.Error().c_str());
        return 1;
    }
    const std::vector<LoggedEvent> events = log.ReadAll();
    std::printf("%zu events in %s\n\n%s", events.size(), path.c_str(), AnalyticsReport::Build(events).Format().c_str());
    return 0;
}

}  // namespace

void InstallFoundationCommands(pl::App& app) {
    // Shared because the option writes into this string during parsing and the command reads it
    // afterwards, both after this function has returned. The callback's copy of the pointer keeps
    // it alive.
    auto logFile = std::make_shared<std::string>();
    CLI::App* cmd = app.AddCommand("analytics", "Print the level funnel and rewarded videos from the event log",
                                   [logFile](pl::App& a) { return PrintAnalytics(a, *logFile); });
    cmd->add_option("--log", *logFile, "Event log file (default: events.db in the data directory)");
    app.AddValidator([](std::vector<pl::ValidationIssue>& issues) {
        for (std::string& m : TableValidator::Check()) issues.push_back({std::move(m)});
        for (std::string& m : SkinDataManager::Check()) issues.push_back({std::move(m)});
        for (std::string& m : AnalyticsSettings::Check()) issues.push_back({std::move(m)});
    });
}

}  // namespace plumbline
