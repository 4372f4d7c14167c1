/*
 * Turns the command line into options and then runs one of three things: the validation, a command
 * of the game's own, or the main loop. Main picks the path, and all three go through Boot, which
 * sets the asset roots, seeds the random source, opens the preferences, reads the settings files
 * and makes the systems. Run adds the replay, the window and the start scene around that, then
 * repeats input, Frame and present until the frame count is reached or something quits. Resources,
 * Time, Input, the routine scheduler and the tween engine are reached through static calls, so the
 * order of setup and tear-down matters.
 */
#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <set>
#include <sstream>

#include "app/OptionChecks.h"
#include "base/Log.h"
#include "base/Random.h"
#include "input/Input.h"
#include "render/Rect.h"
#include "render/Screen.h"
#include "scene/Layers.h"
#include "scene/Resources.h"
#include "scene/SceneLoader.h"
#include "time/RoutineScheduler.h"
#include "tween/AnimatorController.h"
#include "tween/TweenEngine.h"
#include "time/Time.h"
#include "ui/UiLayoutAudit.h"
#include "ui/UiSystem.h"

namespace fs = std::filesystem;

namespace pl {

namespace {
App* g_app = nullptr;
// Paths under an asset root without their extension, which is handed to FindFile separately.
constexpr const char* kLayersFile = "Settings/Layers";
constexpr const char* kBuildListFile = "Scenes/BuildList";

// Puts ", " between items: "en" and "zh" give "en, zh". An empty list gives an empty text, which
// LanguageProblem uses to leave out its list of languages.
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& i : items) text += (text.empty() ? "" : ", ") + i;
    return text;
}
}  // namespace

// The options are bound to the fields of opts_, so parsing writes straight into them and an option
// not given keeps its default. The product name is read back from product_, which works because
// that member is declared before cli_.
App::App(std::string productName, std::string version)
    : product_(std::move(productName)), version_(std::move(version)), cli_(product_) {
    g_app = this;
    World::SetCurrent(&world_);
    cli_.set_version_flag("--version", product_ + " " + version_);
    cli_.add_flag("--headless", opts_.headless, "Run without a window at a fixed frame time");
    cli_.add_option("--frames", opts_.frames, "Run this many frames, then exit 0")->check(PositiveValue());
    cli_.add_option("--dt", opts_.dt, "Frame time in seconds for headless runs")->check(PositiveValue());
    cli_.add_option("--scene", opts_.scene, "Start in this scene instead of the first in the build list");
    cli_.add_option("--data-dir", opts_.dataDir, "Directory of the preference store and event log");
    cli_.add_option("--assets", opts_.assetsDir, "Asset sources instead of the build's (generated atlases and sounds still come from it)");
    cli_.add_option("--seed", opts_.seed, "Seed of the random source")->check(NonNegativeWhole());
    // The lambda runs during parsing, so it sees the languages set by then: SetLanguages has to be
    // called before Main. An empty result accepts the value.
    cli_.add_option("--lang", opts_.lang, "Language instead of the environment's")
        ->check(CLI::Validator([this](std::string& text) { return LanguageProblem(text); }, "LANG"));
    cli_.add_option("--record", opts_.record, "Write this run's pointer input to FILE");
    cli_.add_option("--replay", opts_.replay, "Play back the pointer input recorded in FILE");
    cli_.add_option("--screenshot", opts_.screenshot, "Write the last frame to FILE as PNG");
    cli_.add_flag("--fast", opts_.fast, "Windowed: step at the fixed frame time as fast as frames draw, unpaced");
    cli_.add_flag("--frame-stats", opts_.frameStats,
                  "At exit, print the frame count and the mean, median, 99th percentile and worst frame time");
    cli_.add_option("--frame-stats-skip", opts_.frameStatsSkip, "Leave the first N frames out of --frame-stats")
        ->check(NonNegativeWhole());
    cli_.add_option("--width", opts_.width, "Window width")->check(PositiveValue());
    cli_.add_option("--height", opts_.height, "Window height")->check(PositiveValue());
    cli_.add_flag("--check-layout", opts_.checkLayout,
                  "Check the UI at every press and once a second: buttons on screen and 48 dp tall, no text "
                  "overlapping another or off screen; exit 1 on a problem");
    cli_.add_flag("-v,--verbose", opts_.verbose, "Log debug lines");
    // Giving both is a parse error, so a run either records or plays back.
    cli_.get_option("--record")->excludes(cli_.get_option("--replay"));
    validateCmd_ = cli_.add_subcommand("validate", "Check every scene, template and table; exit 1 on a problem");
    // Lets the app's own options follow the subcommand, as in `validate --assets DIR`.
    validateCmd_->fallthrough();
    InstallEngine();
}

// The order is written out because that of the members would differ: the presenter, declared after
// the systems, would go before them, and the systems before the world. Here routines end while the
// objects they run on exist, objects go while the systems exist, and the presenter goes last.
App::~App() {
    RoutineScheduler::Current().Clear();
    world_.Clear();
    systems_.clear();
    presenter_.reset();
    // Cleared only when they still point here, so an App created later keeps its own registration.
    if (World::CurrentOrNull() == &world_) World::SetCurrent(nullptr);
    if (g_app == this) g_app = nullptr;
}

App* App::Current() { return g_app; }

// The subcommand belongs to cli_; the handler is kept beside it until Main finds the subcommand on
// the command line.
CLI::App* App::AddCommand(const std::string& name, const std::string& description, std::function<int(App&)> run) {
    CLI::App* c = cli_.add_subcommand(name, description);
    c->fallthrough();  // `plumbline analytics --data-dir D` reaches the app's own options
    commands_.emplace_back(c, std::move(run));
    return c;
}

// Systems run in the order they were added, in each phase of Frame. The returned pointer stays
// good when more are added, since the vector moves the owning pointers and not the systems.
EngineSystem* App::AddSystem(std::unique_ptr<EngineSystem> s) {
    systems_.push_back(std::move(s));
    return systems_.back().get();
}

int App::Main(int argc, char** argv) {
    try {
        cli_.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports --help and --version this way; exit prints the text and gives the
        // matching code, 0 for those two.
        return cli_.exit(e);
    }
    log::Init(opts_.verbose);
    // Commands read and print; they open no window and no sound device.
    if (*validateCmd_ || std::any_of(commands_.begin(), commands_.end(), [](auto& c) { return bool(*c.first); }))
        opts_.headless = true;
    // Boot is left to Validate, which turns its failure into listed problems instead of stopping.
    if (*validateCmd_) {
        std::string err;
        DefaultRoots();
        return Validate();
    }
    // Runs the first registered command that was given and returns its result; the main loop is
    // not entered.
    for (auto& [cmd, run] : commands_) {
        if (!*cmd) continue;
        std::string err;
        if (!Boot(err)) {
            log::Error("{}", err);
            return 1;
        }
        return run(*this);
    }
    // Unusable option combinations exit with 2, while failures at run time exit with 1.
    if (!opts_.screenshot.empty() && opts_.headless) {
        log::Error("--screenshot renders a real frame and needs a window; drop --headless");
        return 2;
    }
    // The frame saved is the last one; without a count (given, or a replay's length) the run
    // would neither end nor save.
    if (!opts_.screenshot.empty() && opts_.frames < 0 && opts_.replay.empty()) {
        log::Error("--screenshot saves the last frame: give --frames N (or --replay FILE)");
        return 2;
    }
    return Run();
}

void App::DefaultRoots() {
    // A copy of the asset sources still finds what the build generated from them (atlases,
    // sounds) in the build's output; anything the copy holds itself comes first.
    if (!opts_.assetsDir.empty()) {
        Resources::SetRoots({opts_.assetsDir, PLUMBLINE_GENERATED_ASSET_DIR});
        return;
    }
    Resources::SetRoots({PLUMBLINE_ASSET_DIR, PLUMBLINE_GENERATED_ASSET_DIR});
}

void App::SetLanguages(std::vector<std::string> codes) {
    languages_ = std::move(codes);
    cli_.get_option("--lang")->description("Language instead of the environment's (" + Joined(languages_) + ")");
}

// The text is first reduced to a language code, and that code is what the game's list is compared
// with. The messages quote the text as typed. With no list set, any text that yields a code is
// accepted.
std::string App::LanguageProblem(const std::string& text) const {
    const std::optional<std::string> code = DeviceInfo::LanguageOfLocale(text);
    const std::string known = Joined(languages_);
    if (!code) return "'" + text + "' is not a language code" + (known.empty() ? "" : " (" + known + ")");
    if (languages_.empty() || std::find(languages_.begin(), languages_.end(), *code) != languages_.end()) return {};
    return "the game has no text in '" + text + "' (" + known + ")";
}

// Needs the build list, so it is useful after Boot. The other scenes are sorted, because a
// directory is read in no fixed order, and a name found under two roots is listed once.
std::vector<std::string> App::SceneNames() {
    std::vector<std::string> names = world_.buildList().names();
    std::vector<std::string> others;
    for (const std::string& root : Resources::roots()) {
        // With an error code the iterator does not throw: a root without a Scenes folder just
        // yields nothing.
        std::error_code ec;
        for (auto& e : fs::directory_iterator(fs::path(root) / "Scenes", ec)) {
            const fs::path& p = e.path();
            if (p.extension() != ".yaml" || p.stem() == "BuildList") continue;
            const std::string n = p.stem().string();
            if (std::find(names.begin(), names.end(), n) == names.end() &&
                std::find(others.begin(), others.end(), n) == others.end())
                others.push_back(n);
        }
    }
    std::sort(others.begin(), others.end());
    names.insert(names.end(), others.begin(), others.end());
    return names;
}

// The roots come first because the file lookups below depend on them. A bad language or a
// preference store that won't open returns at once, while problems in settings files are gathered
// and returned together.
bool App::Boot(std::string& error) {
    DefaultRoots();
    world_.SetReadAhead(!opts_.headless);
    world_.SetParsedScenesKept(opts_.headless ? World::kHeadlessParsedScenesKept : World::kParsedScenesKept);
    Random::Seed(opts_.seed);
    Time::Reset();
    Input::Reset();
    // The window size asked for; a window's presenter sets its drawable's at every pump.
    Screen::SetSize(opts_.width, opts_.height);
    Input::SetScreenSize(Screen::width(), Screen::height());
    if (!opts_.lang.empty()) {
        // Checked again here because options set through SetOptions or mutableOptions skip the
        // command line's check.
        if (std::string problem = LanguageProblem(opts_.lang); !problem.empty()) {
            error = "--lang: " + problem;
            return false;
        }
        device_.OverrideLanguage(opts_.lang);
    }
    // Has to precede Open, which is given the directory this changes.
    if (!opts_.dataDir.empty()) device_.OverrideDataDirectory(opts_.dataDir);
    // A store that is already open is kept, so a second Boot does not reopen it.
    if (!prefs_.IsOpen() && !prefs_.Open(device_.DataDirectory())) {
        error = "cannot open the preference store: " + prefs_.Error();
        return false;
    }
    // Each settings file is read even when one before it failed, so validate names them all;
    // `error` then holds one line per problem.
    std::vector<std::string> problems;
    // Catches DataError alone; any other exception leaves Boot.
    auto step = [&](auto&& read) {
        try {
            read();
        } catch (const DataError& e) {
            problems.push_back(e.what());
        }
    };
    step([&] {
        // The layers file may be absent, unlike the build list, whose absence is thrown as a
        // DataError so that it is reported like a faulty file.
        if (auto p = Resources::FindFile(kLayersFile, {".yaml"})) Layers::LoadFile(*p);
    });
    step([&] {
        auto bl = Resources::FindFile(kBuildListFile, {".yaml"});
        if (!bl) throw DataError(std::string(kBuildListFile) + ".yaml", 0, "", "no build list under the asset roots");
        world_.buildList().LoadFile(*bl);
    });
    // Systems read their settings files (physics) as they are made.
    for (auto& f : factories_) step([&] { f(*this); });
    // Adds to whatever `error` holds, so callers pass in an empty string. Validate splits the text
    // at these line breaks again.
    for (const std::string& p : problems) error += (error.empty() ? "" : "\n") + p;
    return problems.empty();
}

// Runs before Boot, so it sets the roots itself and reads the build list into a local copy. Its
// choice of scene has to match the one in Run, or the file read ahead is not the one opened.
void App::ReadAheadStartScene() {
    DefaultRoots();
    world_.SetReadAhead(!opts_.headless);
    std::string start = opts_.scene;
    // A level asked for by name still opens after the first scene of the build list.
    if (start.empty() || bootThroughFirst_) {
        BuildList list;
        try {
            if (auto bl = Resources::FindFile(kBuildListFile, {".yaml"})) list.LoadFile(*bl);
        } catch (const DataError&) {
            // Boot reads the same file again and reports the problem.
            return;
        }
        // With a list of Intro, L1, L2 and a request for L2, the index is 2, so Intro is read
        // ahead. A request for Intro has index 0 and stays as it is.
        if (start.empty() || list.IndexOf(start) > 0) start = list.NameAt(0);
    }
    if (!start.empty()) world_.PreloadScene(start);
}

// Each phase finishes for all systems before the next begins. In a fixed step the world goes
// first, then the systems. After Update come routines, tweens and the systems' late work, so the
// world's late update sees the positions all of these left, and rendering follows it.
void App::Frame(float dt) {
    const int steps = Time::BeginFrame(dt);
    for (auto& s : systems_) s->BeginFrame();
    for (int i = 0; i < steps; ++i) {
        world_.RunFixedUpdate();
        for (auto& s : systems_) s->FixedStep(Time::fixedDeltaTime());
    }
    world_.RunUpdate();
    RoutineScheduler::Current().Update();
    TweenEngine::Current().Update(Time::deltaTime(), Time::unscaledDeltaTime());
    for (auto& s : systems_) s->LateFrame(Time::deltaTime());
    world_.RunLateUpdate();
    for (auto& s : systems_) s->Render();
    for (auto& s : systems_) s->EndFrame();
    world_.EndFrame();
    // Counts finished frames: during the first it is 0, after it 1. The checks in Run after Frame
    // rely on this.
    ++frameIndex_;
}

void App::CheckLayout() {
    // Besides every press, once a second: panels that open by themselves have settled by then.
    constexpr int kAuditFrames = 60;
    UiSystem* ui = GetSystem<UiSystem>();
    if (!ui) return;
    // Hooked on the first call, by which time Run has loaded the start scene. That scene is
    // noticed by its name instead, since layoutScene_ is still empty.
    if (!layoutHooked_) {
        layoutHooked_ = true;
        world_.sceneLoaded.Add(this, [this](const std::string&) { layoutSceneFresh_ = true; });
    }
    const UiFrame& frame = ui->BuildFrame();
    // A scene that has not run a frame yet is not what the player sees.
    if (layoutSceneFresh_ || world_.sceneName() != layoutScene_) {
        // The flag catches the same scene being loaded again, which a comparison of names would
        // miss. The audit drops what it knew of the old scene and starts from this frame.
        layoutSceneFresh_ = false;
        layoutScene_ = world_.sceneName();
        layoutAudit_.Forget();
        layoutAudit_.Note(frame);
        return;
    }
    const PointerFrame& f = Input::frame();
    // Counted in frames, so it is one second at 60 frames a second. Frames that are not checked
    // are still noted, so the audit gets every one after the scene's first.
    if (!f.down && frameIndex_ % kAuditFrames != 0) {
        layoutAudit_.Note(frame);
        return;
    }
    const Vec2 screen(static_cast<float>(ui->screenWidth()), static_cast<float>(ui->screenHeight()));
    std::vector<UiLayoutProblem> problems = layoutAudit_.Check(frame, screen);
    // A bot's finger can press where a player's cannot: beyond the screen.
    if (f.down && !Rect{0.f, 0.f, screen.x, screen.y}.Contains(f.position))
        problems.push_back({"pointer", fmt::format("pressed at ({:.0f}, {:.0f}), off the screen", f.position.x,
                                                   f.position.y)});
    for (const UiLayoutProblem& p : problems) {
        // The key is scene, object and the start of the text up to the first space at or after
        // position 5. "pressed at (1200, 50)..." is cut to "pressed", so presses at different
        // points off the screen are logged once per scene. The set also decides the exit code in
        // Run.
        if (!layoutProblems_.insert(layoutScene_ + " " + p.object + " " + p.what.substr(0, p.what.find(' ', 5)))
                 .second)
            continue;
        log::Error("layout: {} at {}x{}: {}: {}", layoutScene_, screen.x, screen.y, p.object, p.what);
    }
}

// Only queues the path. Run saves the queue after Frame and before Present, so a request made
// during a frame gets that same frame.
bool App::RequestScreenshot(const std::string& path) {
    if (!presenter_) return false;
    pendingShots_.push_back(path);
    return true;
}

int App::Run() {
    std::optional<Replay> replay;
    if (!opts_.replay.empty()) {
        std::string err;
        replay = ReplayFile::Read(opts_.replay, err);
        if (!replay) {
            log::Error("--replay refused: {}", err);
            return 2;
        }
        // Set before Boot, which seeds the random source from it. The recorded seed replaces any
        // given one, while --scene and --frames win over the recording.
        opts_.seed = replay->seed;
        if (opts_.scene.empty()) opts_.scene = replay->scene;
        if (opts_.frames < 0) opts_.frames = static_cast<int>(replay->frames.size());
        // A replay runs without a window unless a screenshot is wanted, which needs one.
        opts_.headless = opts_.headless || opts_.screenshot.empty();
    }
    // The first scene's file is read while the window opens.
    ReadAheadStartScene();
    if (!opts_.headless) {
        if (!presenterFactory_) {
            log::Error("this build has no window support; run with --headless");
            return 1;
        }
        std::string err;
        // Made before Boot so that the system factories called there already see windowed() as
        // true.
        presenter_ = presenterFactory_(*this, err);
        if (!presenter_) {
            log::Error("{}", err);
            return 1;
        }
    }
    std::string err;
    if (!Boot(err)) {
        log::Error("{}", err);
        return 1;
    }
    std::string start = opts_.scene.empty() ? world_.buildList().NameAt(0) : opts_.scene;
    // The requested scene is set aside for TakeRequestedScene, and the first one opens in its
    // place.
    if (bootThroughFirst_ && !opts_.scene.empty() && world_.buildList().IndexOf(opts_.scene) > 0) {
        requestedScene_ = opts_.scene;
        start = world_.buildList().NameAt(0);
    }
    if (start.empty()) {
        log::Error("the build list names no scenes");
        return 1;
    }
    // Looks for the scene asked for, not the one about to open. Otherwise a listed scene without a
    // file would be found missing only after the first scene had started.
    if (const std::string& asked = opts_.scene.empty() ? start : opts_.scene;
        !Resources::FindFile("Scenes/" + asked, {".yaml"})) {
        log::Error("--scene: no scene named '{}'; the scenes are: {}", asked, Joined(SceneNames()));
        return 2;
    }
    if (auto e = world_.LoadSceneNow(start)) {
        log::Error("cannot open scene '{}': {}", start, *e);
        return 1;
    }
    // The scene asked for, so a replay boots the same way.
    recording_ = Replay{opts_.seed, opts_.scene.empty() ? start : opts_.scene, {}};
    if (onStarted) onStarted(*this);

    FrameClock::TimePoint last = clock_->Now();
    // A negative count means no limit. With --frames 3 the passes run at index 0, 1 and 2.
    while (!quit_ && (opts_.frames < 0 || frameIndex_ < opts_.frames)) {
        const FrameClock::TimePoint frameStart = clock_->Now();
        // Closing the window leaves the loop like a normal end, so the statistics and the
        // recording are still written.
        if (presenter_ && !presenter_->Pump()) break;
        float dt = opts_.dt;
        // Screenshot runs use the fixed frame time so the frame they save is the same every run.
        if (presenter_ && !replay && opts_.screenshot.empty() && !opts_.fixedStep && !opts_.fast) {
            // Measured from the same point of one frame to the next, so drawing and pacing are
            // included. The first frame has nothing before it and takes the fixed time.
            const FrameClock::TimePoint now = clock_->Now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (frameIndex_ == 0) dt = opts_.dt;
        }
        if (onFrame) onFrame(*this);
        if (replay) {
            // The recording decides the input; anything a hook fed is dropped.
            const ReplayFrame& f = replay->frames[static_cast<size_t>(frameIndex_)];
            dt = f.dt;
            Input::SetFrame(f.pointer);
        } else {
            Input::BeginFrame();
        }
        // Stores the time step and the input this frame will really use, which are the two things
        // a replay puts back.
        if (!opts_.record.empty()) recording_.frames.push_back({dt, Input::frame()});
        // The layout as the player sees it when the press lands, before anything answers it.
        if (opts_.checkLayout) CheckLayout();
        Frame(dt);
        if (presenter_) {
            // Frame has already raised the index, so with --frames 3 this is true after the third
            // pass.
            const bool last_frame = opts_.frames >= 0 && frameIndex_ >= opts_.frames;
            if (last_frame && !opts_.screenshot.empty()) {
                std::string serr;
                // Saved before Present, while the frame just drawn is still at hand. A failure
                // here fails the run; one in the queued shots below is only logged.
                if (!presenter_->SaveScreenshot(opts_.screenshot, serr)) {
                    log::Error("screenshot: {}", serr);
                    exitCode_ = 1;
                }
            }
            for (const std::string& path : pendingShots_) {
                std::string serr;
                if (!presenter_->SaveScreenshot(path, serr)) log::Error("screenshot {}: {}", path, serr);
            }
            pendingShots_.clear();
            presenter_->Present();
            if (!opts_.fast) presenter_->Pace();
        }
        // A frame runs from one frame's start to the next's: update, draw, present and pacing.
        if (opts_.frameStats && frameIndex_ > opts_.frameStatsSkip)
            frameStats_.Add(std::chrono::duration<double, std::milli>(clock_->Now() - frameStart).count());
    }
    // Goes to standard output, not the log. If the skip covers the whole run, the figures are all
    // zero.
    if (opts_.frameStats) std::printf("%s\n", FrameStats::Format(frameStats_.Summarize()).c_str());
    if (!opts_.record.empty()) {
        if (std::string e = ReplayFile::Write(opts_.record, recording_); !e.empty()) {
            log::Error("{}", e);
            // Returns without clearing the world; the destructor does that.
            return 1;
        }
        log::Info("recorded {} frames to {}", recording_.frames.size(), opts_.record);
    }
    // Routines before objects, as in the destructor.
    RoutineScheduler::Current().Clear();
    world_.Clear();
    // A layout problem fails the run even when the game itself ends well.
    return exitCode_ == 0 && !layoutProblems_.empty() ? 1 : exitCode_;
}

int App::Validate() {
    std::vector<ValidationIssue> issues;
    // A settings file that fails to load is one problem; the other files are still checked.
    if (std::string err; !Boot(err)) {
        // Undoes the joining in Boot, so each faulty settings file counts as a problem of its own.
        std::istringstream lines(err);
        for (std::string line; std::getline(lines, line);) issues.push_back({line});
    }
    int files = 0;
    // The data folders a run reads, with how each file is checked. A file the first root holds
    // hides the same file under a later root, as it does for the game.
    struct Folder {
        const char* dir;
        bool isTemplate;
        bool isAnimation;
    };
    constexpr Folder kFolders[] = {{"Scenes", false, false}, {"Templates", true, false}, {"Animations", false, true}};
    std::set<std::string> seen;
    for (const Folder& folder : kFolders) {
        for (const std::string& root : Resources::roots()) {
            fs::path base = fs::path(root) / folder.dir;
            std::error_code ec;
            if (!fs::is_directory(base, ec)) continue;
            std::vector<fs::path> paths;
            for (auto& e : fs::recursive_directory_iterator(base, ec))
                if (e.is_regular_file() && e.path().extension() == ".yaml") paths.push_back(e.path());
            // Directory order is not fixed; sorting gives the same report on each run.
            std::sort(paths.begin(), paths.end());
            for (auto& p : paths) {
                // The build list lies among the scenes but is not one. Boot has already read it.
                if (!folder.isTemplate && !folder.isAnimation && p.stem() == "BuildList") continue;
                // The key is the path below the root, such as Scenes/A.yaml, so the copy under a
                // later root is neither checked nor counted.
                if (!seen.insert(fs::relative(p, root, ec).string()).second) continue;
                ++files;
                const std::vector<DataError> found = folder.isAnimation
                                                         ? AnimatorController::Check(p.string())
                                                         : SceneLoader::Validate(world_, p.string(), folder.isTemplate);
                for (const DataError& e : found) issues.push_back({e.what()});
            }
        }
    }
    // The loop above starts from the files and cannot notice a listed scene that has none.
    for (const std::string& name : world_.buildList().names())
        if (!Resources::FindFile("Scenes/" + name, {".yaml"}))
            issues.push_back({"build list names scene '" + name + "' but Scenes/" + name + ".yaml does not exist"});
    // Run after Boot, so the game's checks can look up files under the asset roots.
    for (auto& v : validators_) v(issues);
    // A template's problem shows again in every scene that uses it: say it once.
    std::set<std::string> said;
    std::vector<ValidationIssue> unique;
    // Keeps the first of equal messages and the order they were found in. The set takes its copy
    // before the message is moved out.
    for (auto& i : issues)
        if (said.insert(i.message).second) unique.push_back(std::move(i));
    for (auto& i : unique) std::printf("%s\n", i.message.c_str());
    std::printf("validate: %d scene, template and animation files, %zu problem%s\n", files, unique.size(),
                unique.size() == 1 ? "" : "s");
    return unique.empty() ? 0 : 1;
}

}  // namespace pl
