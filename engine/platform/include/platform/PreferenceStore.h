#pragma once
// The player's lasting key-value store of integers and strings, kept in an SQLite file.
//
// Every setter is its own transaction and is durable when it returns: a process killed at any
// moment keeps every value whose setter had returned, and the file still opens.
//
// Each key holds one value of one type; the last setter decides it. Reading a key through the
// other type's getter (GetInt on a key last set with SetString, or the reverse) returns the
// caller's default, as does reading a missing key. HasKey is true for either type.
//
// A file that is not a valid store (garbage, truncated, foreign tables) is moved aside to
// "<name>.corrupt-<timestamp>" with a warning, and a fresh store is started in its place.
// Reads are served from memory: the store is small and loaded whole at Open, and each setter
// updates memory only once the file holds the value. A file is meant for one process at a time;
// changes another process makes while it is open are not seen. Not thread-safe.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pl {

class PreferenceStore {
public:
    // File name of the store inside its directory.
    static constexpr const char* kFileName = "prefs.db";

    // A closed store: getters return defaults, setters fail until Open succeeds.
    PreferenceStore();
    // Opens the store in dir (see Open).
    explicit PreferenceStore(const std::filesystem::path& dir);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens (creating if needed) dir/prefs.db, creating dir too. Returns false and logs why when
    // the store cannot be used; Error() then says the same.
    bool Open(const std::filesystem::path& dir);
    // Opens the store in the XDG data directory (DeviceInfo::ResolveDataDirectory).
    bool OpenDefault();
    void Close();
    bool IsOpen() const;
    // Path of the open store's file; empty when closed.
    const std::filesystem::path& FilePath() const;
    // Why the last Open or write failed; empty after a success.
    const std::string& Error() const;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Stores an integer under key, replacing any value of either type. False if it was not stored.
    bool SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // Stores a string under key, replacing any value of either type. False if it was not stored.
    bool SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    // Removes key; a missing key is not an error.
    bool DeleteKey(std::string_view key);
    // Removes every key.
    bool DeleteAll();
    // Does nothing: every setter is already durable. Kept for callers written against stores
    // that batch writes.
    void Save();

private:
    struct Db;
    // Records a failed write or open, logs it and returns false.
    bool Fail(std::string message);
    // Turns a write's error text (empty on success) into the setter's result.
    bool Finish(std::string_view op, std::string_view key, const std::string& error);

    std::unique_ptr<Db> db_;
    std::filesystem::path path_;
    std::string error_;
};

}  // namespace pl
