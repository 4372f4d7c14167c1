#pragma once
// The main loop, headless or windowed, and the command line.
//   plumbline [--scene NAME] [--headless [--frames N] [--dt S]] [--seed N] [--lang L]
//             [--data-dir DIR] [--record FILE | --replay FILE] [--screenshot FILE --frames N] [--fast]
//             [--width W --height H] [--check-layout]
//             [--frame-stats [--frame-stats-skip N]]
//   plumbline validate        checks every scene, template and table
#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/FrameStats.h"
#include "app/ReplayFile.h"
#include "platform/DeviceInfo.h"
#include "platform/FrameClock.h"
#include "platform/Haptics.h"
#include "platform/PreferenceStore.h"
#include "scene/EngineSystem.h"
#include "scene/World.h"
#include "ui/UiLayoutAudit.h"

namespace pl {

struct AppOptions {
    static constexpr float kDefaultDt = 1.f / 60.f;
    bool headless = false;
    int frames = -1;  // -1: until quit
    float dt = kDefaultDt;
    std::string scene;
    std::string dataDir;
    std::string assetsDir;
    uint64_t seed = 0;
    std::string lang;
    std::string record;
    std::string replay;
    std::string screenshot;
    bool verbose = false;
    int width = 540;
    int height = 960;
    // Windowed runs step at `dt` instead of the measured frame time (bots and demos that must
    // play the same in a window as headless).
    bool fixedStep = false;
    // Windowed: step at `dt` and draw as fast as possible, without pacing to the display.
    bool fast = false;
    // Print the run's frame times at exit, leaving out the first `frameStatsSkip` frames.
    bool frameStats = false;
    int frameStatsSkip = 0;
    // Windowed: the window's mouse and touches feed the pointer. A bot that drives the pointer
    // turns this off, so a real pointer over the window cannot move it mid-drag.
    bool pointerFromWindow = true;
    // `--check-layout`: audit the UI (see ui/UiLayoutAudit.h) at every press and once a second;
    // each problem is logged once and the run exits 1.
    bool checkLayout = false;
};

// One validation problem found by `plumbline validate`.
struct ValidationIssue {
    std::string message;  // "file:line: field 'x': what"
};
using Validator = std::function<void(std::vector<ValidationIssue>&)>;

class App {
public:
    App(std::string productName, std::string version);
    ~App();

    static App* Current();

    // The command line, for the game to add its own options before Main.
    CLI::App& cli() { return cli_; }
    const AppOptions& options() const { return opts_; }
    // Sets the options without a command line (tests that drive Boot and Frame themselves).
    void SetOptions(const AppOptions& o) { opts_ = o; }
    // Options the game changes after the command line was read (before the loop starts).
    AppOptions& mutableOptions() { return opts_; }
    World& world() { return world_; }
    // The player's preference store (open once Boot has run), device facts and haptics.
    PreferenceStore& prefs() { return prefs_; }
    DeviceInfo& device() { return device_; }
    // What the loop measures and paces frames by; tests set their own before Main.
    FrameClock& clock() { return *clock_; }
    void SetClock(FrameClock& clock) { clock_ = &clock; }
    // The frame times measured by the loop so far (recorded with `--frame-stats`).
    const FrameStats& frameStats() const { return frameStats_; }
    Haptics& haptics() { return haptics_; }

    // Parses the command line and runs; returns the process exit code.
    int Main(int argc, char** argv);

    // A subcommand of the game's own (`plumbline analytics`); the handler runs after Boot and
    // returns the exit code. Returns the CLI11 subcommand so it can take options.
    CLI::App* AddCommand(const std::string& name, const std::string& description, std::function<int(App&)> run);
    // The languages the game has text for; `--lang` refuses any other. Empty: any language code.
    void SetLanguages(std::vector<std::string> codes);
    // Extra checks for `plumbline validate` (tables and the like).
    void AddValidator(Validator v) { validators_.push_back(std::move(v)); }
    // Adds a system the loop drives (physics, rendering, audio).
    EngineSystem* AddSystem(std::unique_ptr<EngineSystem> s);
    template <class T> T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // Called once the start scene is loaded (the game's own start-up, bots).
    std::function<void(App&)> onStarted;
    // Called at the start of every frame before input is read (bots feed the pointer here).
    std::function<void(App&)> onFrame;
    // Systems made once the options are known (the window exists when windowed).
    using SystemFactory = std::function<void(App&)>;
    void AddSystemFactory(SystemFactory f) { factories_.push_back(std::move(f)); }

    // Saves the frame being drawn to `path` once it is presented; false (nothing saved) when
    // the run has no window. A failed save is logged.
    bool RequestScreenshot(const std::string& path);
    bool windowed() const { return presenter_ != nullptr; }

    // With this set, `--scene NAME` for a scene of the build list other than the first opens the
    // first scene (which makes the run's lasting objects) and leaves NAME for the game to open
    // when its start-up is done: TakeRequestedScene hands it over once.
    void SetBootThroughFirstScene(bool on) { bootThroughFirst_ = on; }
    std::string TakeRequestedScene() { return std::exchange(requestedScene_, std::string()); }
    const std::string& requestedScene() const { return requestedScene_; }

    // Ends the loop after this frame with the given exit code.
    void Quit(int code = 0) { quit_ = true; exitCode_ = code; }
    int frameIndex() const { return frameIndex_; }
    const std::string& productName() const { return product_; }
    const std::string& version() const { return version_; }

    // Runs one frame of `dt` seconds (public for tests that drive the loop themselves).
    void Frame(float dt);
    // Sets up resources, layers, build list and systems without opening the start scene.
    bool Boot(std::string& error);
    // Starts reading the scene a run opens first on a worker thread (World::PreloadScene), so
    // that its parse overlaps the window's creation and Boot. Problems are left to the load.
    void ReadAheadStartScene();

    // Hooks the windowed build installs (platform window and renderer live above this file).
    struct Presenter {
        virtual ~Presenter() = default;
        // Pumps window events into Input; false when the window asked to close.
        virtual bool Pump() = 0;
        virtual void Present() = 0;
        virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
        // Waits out the rest of the frame at the display's rate; not called with `--fast`.
        virtual void Pace() = 0;
    };
    using PresenterFactory = std::function<std::unique_ptr<Presenter>(App&, std::string& error)>;
    void SetPresenterFactory(PresenterFactory f) { presenterFactory_ = std::move(f); }

private:
    // Registers the engine libraries' components and the systems the loop drives.
    void InstallEngine();
    int Run();
    int Validate();
    // --check-layout's audit after a frame.
    void CheckLayout();
    void DefaultRoots();
    // Why `--lang TEXT` is refused; empty when it names one of the game's languages.
    std::string LanguageProblem(const std::string& text) const;
    // Every scene that `--scene` can open: the build list in order, then the other scene files.
    std::vector<std::string> SceneNames();

    std::string product_, version_;
    CLI::App cli_;
    CLI::App* validateCmd_ = nullptr;
    AppOptions opts_;
    World world_;
    PreferenceStore prefs_;
    DeviceInfo device_;
    Haptics haptics_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<SystemFactory> factories_;
    std::vector<Validator> validators_;
    std::vector<std::string> languages_;
    std::vector<std::pair<CLI::App*, std::function<int(App&)>>> commands_;
    PresenterFactory presenterFactory_;
    std::unique_ptr<Presenter> presenter_;
    std::vector<std::string> pendingShots_;
    bool bootThroughFirst_ = false;
    std::string requestedScene_;
    bool quit_ = false;
    int exitCode_ = 0;
    int frameIndex_ = 0;
    Replay recording_;
    // --check-layout: the scene last seen (and whether it was just loaded), the problems logged.
    std::string layoutScene_;
    bool layoutSceneFresh_ = false, layoutHooked_ = false;
    std::set<std::string> layoutProblems_;
    UiLayoutAudit layoutAudit_;
    FrameClock* clock_ = &FrameClock::System();
    FrameStats frameStats_;
};

}  // namespace pl
