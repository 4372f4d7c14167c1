/*
 * Answers questions about the device by checking an explicit setting first and falling back to a
 * detected value. Nothing detected is cached: Language and DataDirectory go through the stored
 * lookup on each call unless an override is set, so a changed environment shows up at once. The
 * detection itself sits in static functions that take the lookup as an argument, which lets them
 * run without a DeviceInfo. The window is a borrowed pointer.
 */
#include "platform/DeviceInfo.h"

#include <array>
#include <cstdlib>

#include "platform/Window.h"

namespace pl {

namespace {

// Locale variables that decide the message language, strongest first.
constexpr std::array<const char*, 3> kLocaleVars{"LC_ALL", "LC_MESSAGES", "LANG"};
// ISO 639-1 codes have two letters, ISO 639-2/3 codes three.
constexpr size_t kMinLanguageLength = 2;
constexpr size_t kMaxLanguageLength = 3;
// The XDG fallback for the data home, relative to $HOME.
constexpr const char* kHomeDataSuffix = ".local/share";

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Treats a variable set to the empty string as unset, so LC_ALL="" lets LC_MESSAGES or LANG
// decide.
std::optional<std::string> NonEmpty(const DeviceInfo::EnvLookup& env, const char* name) {
    auto v = env(name);
    if (v && v->empty()) return std::nullopt;
    return v;
}

}  // namespace

DeviceInfo::EnvLookup DeviceInfo::ProcessEnv() {
    return [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (!v) return std::nullopt;
        return std::string(v);
    };
}

DeviceInfo::DeviceInfo(EnvLookup env) : env_(std::move(env)) {}

std::string DeviceInfo::Language() const {
    if (languageOverride_) return *languageOverride_;
    return DetectLanguage(env_);
}

bool DeviceInfo::OverrideLanguage(std::string_view language) {
    auto code = LanguageOfLocale(language);
    if (!code) return false;
    languageOverride_ = std::move(code);
    return true;
}

void DeviceInfo::ClearLanguageOverride() { languageOverride_.reset(); }

ScreenSize DeviceInfo::Screen() const {
    if (window_) return window_->DrawableSize();
    return headlessScreen_;
}

void DeviceInfo::UseWindow(const Window* window) { window_ = window; }

void DeviceInfo::SetHeadlessScreen(ScreenSize size) { headlessScreen_ = size; }

std::filesystem::path DeviceInfo::DataDirectory() const {
    if (dataDirOverride_) return *dataDirOverride_;
    return ResolveDataDirectory(env_).value_or(std::filesystem::path{});
}

// An empty path still counts as an override: DataDirectory then returns it and does not consult
// the environment.
void DeviceInfo::OverrideDataDirectory(std::filesystem::path dir) { dataDirOverride_ = std::move(dir); }

std::string DeviceInfo::DetectLanguage(const EnvLookup& env) {
    for (const char* var : kLocaleVars) {
        auto value = NonEmpty(env, var);
        if (!value) continue;
        // The first set variable decides, even when it names no language: LC_ALL=C means C.
        return LanguageOfLocale(*value).value_or(kDefaultLanguage);
    }
    return kDefaultLanguage;
}

std::optional<std::string> DeviceInfo::LanguageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or the BCP 47 form language-region.
    const size_t end = locale.find_first_of("_.@-");
    // Without a separator, end is npos and substr keeps the whole text. "zh_CN.UTF-8" is cut at
    // index 2, giving "zh"; "C" (1 letter) and "POSIX" (5) then fail the length check, so neither
    // needs a case of its own.
    const std::string_view lang = locale.substr(0, end);
    if (lang.size() < kMinLanguageLength || lang.size() > kMaxLanguageLength) return std::nullopt;
    std::string code;
    for (char c : lang) {
        if (!IsAsciiLetter(c)) return std::nullopt;
        code += AsciiLower(c);
    }
    return code;
}

std::optional<std::filesystem::path> DeviceInfo::ResolveDataDirectory(const EnvLookup& env) {
    if (auto xdg = NonEmpty(env, "XDG_DATA_HOME")) {
        std::filesystem::path p(*xdg);
        // A relative path falls through to HOME instead of failing the lookup.
        if (p.is_absolute()) return p / kAppDirName;
    }
    if (auto home = NonEmpty(env, "HOME")) {
        return std::filesystem::path(*home) / kHomeDataSuffix / kAppDirName;
    }
    return std::nullopt;
}

}  // namespace pl
