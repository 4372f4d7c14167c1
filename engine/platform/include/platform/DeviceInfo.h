#pragma once
// Facts about the device the game runs on: the player's language, the screen size and where the
// process keeps its lasting data. Environment reads go through an EnvLookup so tests can supply
// their own environment instead of mutating the process's.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ScreenSize.h"

namespace pl {

class Window;

class DeviceInfo {
public:
    // Value of an environment variable; nullopt when unset.
    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

    static constexpr const char* kDefaultLanguage = "en";
    // Folder under the XDG data home that holds this game's data.
    static constexpr const char* kAppDirName = "plumbline";
    // Screen reported when no window is attached; matches the window's default portrait size.
    static constexpr ScreenSize kDefaultHeadlessScreen{540, 960};

    // Reads the real process environment.
    static EnvLookup ProcessEnv();

    explicit DeviceInfo(EnvLookup env = ProcessEnv());

    // The player's language as a lower-case ISO 639 code ("en", "zh"): the override if set, else
    // the one detected from the environment.
    std::string Language() const;
    // Forces the language (the --lang option). Takes a code or a locale name ("zh_CN.UTF-8").
    // Returns false and keeps the current setting when the text names no language.
    bool OverrideLanguage(std::string_view language);
    void ClearLanguageOverride();

    // Screen size in pixels: the attached window's drawable size, else the headless size.
    ScreenSize Screen() const;
    // Reports this window's size from now on; nullptr detaches. Detach before the window dies.
    void UseWindow(const Window* window);
    void SetHeadlessScreen(ScreenSize size);

    // Folder for the preference store and other lasting data: the override (--data-dir) if set,
    // else the XDG data directory; empty when neither can be resolved.
    std::filesystem::path DataDirectory() const;
    void OverrideDataDirectory(std::filesystem::path dir);

    // Language of the first non-empty of LC_ALL, LC_MESSAGES, LANG (the POSIX precedence for
    // messages); "en" when none is set or it names the C/POSIX locale or no language.
    static std::string DetectLanguage(const EnvLookup& env);
    // The language part of a locale name, lower-cased: "zh_CN.UTF-8" -> "zh", "pt-BR" -> "pt".
    // nullopt for "C", "POSIX" and text whose language part is not 2 or 3 ASCII letters.
    static std::optional<std::string> LanguageOfLocale(std::string_view locale);
    // $XDG_DATA_HOME/plumbline when XDG_DATA_HOME is an absolute path (relative ones are ignored,
    // as the XDG rules require), else $HOME/.local/share/plumbline; nullopt without either.
    static std::optional<std::filesystem::path> ResolveDataDirectory(const EnvLookup& env);

private:
    EnvLookup env_;
    std::optional<std::string> languageOverride_;
    std::optional<std::filesystem::path> dataDirOverride_;
    const Window* window_ = nullptr;
    ScreenSize headlessScreen_ = kDefaultHeadlessScreen;
};

}  // namespace pl
