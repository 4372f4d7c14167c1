#pragma once
// The game's one door to the key-value preference store. Game code reads and writes lasting
// state only through here, so tests can point it at a store of their own.
#include <string>
#include <string_view>

namespace pl { class PreferenceStore; }

namespace plumbline {

class PlayerPrefs {
public:
    // Uses this store from now on; nullptr goes back to the running app's store.
    static void Use(pl::PreferenceStore* store);

    // The stored integer, or `defaultValue` when the key is missing or holds a string.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    // The stored string, or `defaultValue` when the key is missing or holds an integer.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Erases every key.
    static void DeleteAll();

private:
    // The store in use, or nullptr (then reads give defaults and writes are dropped with a log line).
    static pl::PreferenceStore* Store(std::string_view forKey);
};

}  // namespace plumbline
