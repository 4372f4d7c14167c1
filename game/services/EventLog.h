#pragma once
// The local analytics event log: every event the desktop build would send, with its service,
// kind, name, parameters and time, in an SQLite file ("events.db" in the data directory).
// Values are always bound, never spliced into SQL. Each append is its own transaction.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/EventParams.h"

namespace plumbline {

struct LoggedEvent {
    long long id = 0;
    std::string time;     // UTC, "2024-05-01T12:00:00.123Z"
    std::string service;  // "product", "missions", "attribution"
    std::string kind;     // what the service was asked to do ("progression", "custom", ...)
    std::string name;     // the event's own name (a level text, a custom event name, a token)
    EventParams params;

    // The value of parameter `key`, or empty text.
    std::string Param(std::string_view key) const;
    bool HasParam(std::string_view key) const;
};

class EventLog {
public:
    static constexpr const char* kFileName = "events.db";

    EventLog();
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Opens (creating if needed) dir/events.db. False, with Error() saying why, when it cannot.
    bool Open(const std::filesystem::path& dir);
    // Opens an existing log file for reading only.
    bool OpenForReading(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const;
    const std::filesystem::path& FilePath() const { return path_; }
    const std::string& Error() const { return error_; }

    // Appends one event stamped with the current time. False (logged once) when not stored.
    bool Append(std::string_view service, std::string_view kind, std::string_view name, const EventParams& params);
    // Every event in the order appended.
    std::vector<LoggedEvent> ReadAll() const;

private:
    struct Db;
    bool Fail(std::string message);

    std::unique_ptr<Db> db_;
    std::filesystem::path path_;
    std::string error_;
    bool warnedClosed_ = false;
};

}  // namespace plumbline
