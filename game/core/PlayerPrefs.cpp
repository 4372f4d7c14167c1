/*
 * Passes each read and write to the store that Store picks at that moment, so a change of store
 * takes effect with the next call. With no store at all, reads fall back to their defaults and
 * writes do nothing.
 */
#include "core/PlayerPrefs.h"

#include "app/App.h"
#include "base/Log.h"
#include "platform/PreferenceStore.h"

namespace plumbline {

namespace {
// Not owned: nothing here deletes it, so it must outlive its use or be replaced through Use first.
pl::PreferenceStore* g_store = nullptr;
}  // namespace

void PlayerPrefs::Use(pl::PreferenceStore* store) { g_store = store; }

pl::PreferenceStore* PlayerPrefs::Store(std::string_view forKey) {
    // A store set through Use wins over the running app's own.
    if (g_store) return g_store;
    if (pl::App* app = pl::App::Current()) return &app->prefs();
    pl::log::Error("PlayerPrefs: no preference store for key '{}'", forKey);
    return nullptr;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    pl::PreferenceStore* s = Store(key);
    return s ? s->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (pl::PreferenceStore* s = Store(key)) s->SetInt(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    pl::PreferenceStore* s = Store(key);
    return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (pl::PreferenceStore* s = Store(key)) s->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    pl::PreferenceStore* s = Store(key);
    return s && s->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (pl::PreferenceStore* s = Store(key)) s->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    // The star is no key; it only fills the key's place in the log line when there is no store.
    if (pl::PreferenceStore* s = Store("*")) s->DeleteAll();
}

}  // namespace plumbline
