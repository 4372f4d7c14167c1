/*
 * Plays the game from start button to result screen and prints one line for each finished level.
 * The app's onStarted hook makes the player and onFrame drives it. Frame takes in scene changes
 * first, then lets advert screens go before the game, and then runs LevelFrame, the claw game or
 * BetweenFrame. LevelFrame steps through phase_ while following the game's own state, and
 * OnSceneChanged prints the result and resets what belongs to one scene. The run ends with exit
 * code 0 after enough normal wins, and with 1 when it cannot go on.
 */
#include "level/AutoPlayer.h"

#include <filesystem>
#include <memory>

#include "app/App.h"
#include "claw/WWJManager.h"
#include "app/OptionChecks.h"
#include "base/Log.h"
#include "core/GameData.h"
#include "level/GameManager.h"
#include "level/components/AppReviewPrompt.h"
#include "level/components/OptionFloor.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "ui/Button.h"
#include "ui/Canvas.h"

namespace plumbline {

namespace {

// What the player presses, by place on the level screen.
constexpr const char* kStartButton = "Canvas/MainPanel/DragCheck/StartBtn";
constexpr const char* kReceiveButton = "Canvas/MainPanel/ReceiveBtn";
constexpr const char* kRefuseButton = "Canvas/MainPanel/RefuseBtn";
constexpr const char* kOverPanel = "Canvas/OverPanel";
constexpr const char* kFailedView = "Canvas/OverPanel/Failed";
constexpr const char* kRetryButton = "Canvas/OverPanel/Failed/NoThanks";
constexpr const char* kGetToolButton = "Canvas/OverPanel/Success/GetToolBtn";
constexpr const char* kToolRefusalButton = "Canvas/OverPanel/Success/NoThanksTool";
// This path and kBonusCoins are parents of the coin buttons; payCoins adds the name of the video
// or the plain button to them.
constexpr const char* kLevelCoins = "Canvas/OverPanel/Success/MultiCoin";
constexpr const char* kAwardPanel = "Canvas/AwardPanel";
constexpr const char* kBonusCoins = "Canvas/AwardPanel/MultiCoin";
constexpr const char* kVideoCoinsButton = "MutiCoinBtn";
constexpr const char* kPlainCoinsButton = "PlainBtn";
// A video button's look while a video is ready (its second child).
constexpr int kReadyLookChild = 1;
constexpr const char* kStartScene = "Start";
// The two prefixes only pick the scenes that the validator checks for a plan. While playing, a
// level is recognised by its GameManager instead.
constexpr const char* kLevelScenePrefix = "Scene_";
constexpr const char* kBonusScenePrefix = "Bonus_";
// The store-review prompt's "later" button, below the prompt.
constexpr const char* kReviewLaterButton = "Card/LaterBtn";

// The parser and the hooks use this object after AddCommandLineOptions has returned, so it has to
// outlive that call.
AutoPlayer::Options& CommandLine() {
    static AutoPlayer::Options o;
    return o;
}

// Stays empty unless --autoplay was given, which is how onFrame knows that there is nothing to
// drive.
std::unique_ptr<AutoPlayer>& Running() {
    static std::unique_ptr<AutoPlayer> p;
    return p;
}

// activeInHierarchy also needs the parents to be active, so a button on a hidden panel does not
// count as ready.
bool VideoReady(pl::Transform* button) {
    pl::Transform* ready = button ? button->GetChild(kReadyLookChild) : nullptr;
    return ready && ready->gameObject().activeInHierarchy();
}

// Whether a video button shows either of its video looks (not ready, ready).
bool VideoLook(pl::Transform* button) {
    // Looks at children 0 and 1. A bonus level's receive button that shows neither is taken as
    // free.
    for (int i = 0; i <= kReadyLookChild; ++i) {
        pl::Transform* look = button ? button->GetChild(i) : nullptr;
        if (look && look->gameObject().activeInHierarchy()) return true;
    }
    return false;
}

// The root canvas a UI element is drawn by (the topmost object when none carries a canvas).
pl::Transform* Root(pl::Transform* t) {
    pl::Transform* canvas = nullptr;
    for (pl::Transform* p = t; p; p = p->parent()) {
        // Later hits replace earlier ones on the way up, so with nested canvases the outermost one
        // is returned.
        if (p->gameObject().GetComponent<pl::Canvas>()) canvas = p;
        if (!p->parent()) return canvas ? canvas : p;
    }
    // Only a null `t` gets here, because the loop returns at the topmost object.
    return t;
}

}  // namespace

void AutoPlayer::AddCommandLineOptions(pl::App& app) {
    CLI::App& cli = app.cli();
    Options& o = CommandLine();
    CLI::Option* autoplay = cli.add_flag("--autoplay", o.enabled, "Play the game with the bot from the stored progress");
    cli.add_option("--levels", o.levels, "With --autoplay: how many normal levels to play")
        ->check(pl::PositiveValue())
        ->needs(autoplay);
    // The transformer stores the Policy value for a listed name and refuses any other; upper and
    // lower case are the same to it.
    cli.add_option("--autoplay-policy", o.policy,
                   "With --autoplay: watch (take every video), refuse (take none) or spend (watch, and buy "
                   "skins and house styles between levels)")
        ->transform(CLI::CheckedTransformer(std::map<std::string, Policy>{{"watch", Policy::Watch},
                                                                          {"refuse", Policy::Refuse},
                                                                          {"spend", Policy::Spend}},
                                            CLI::ignore_case))
        ->needs(autoplay);
    cli.add_flag("--autoplay-lose-first", o.loseFirst, "With --autoplay: lose each level once on purpose, then win it")
        ->needs(autoplay);
    cli.add_option("--start-level", o.startLevel, "With --autoplay: play from this level instead of the stored one")
        ->check(pl::PositiveValue())
        ->needs(autoplay);
    // Panels are saved from the window's frames; a headless run has none to save.
    cli.add_option("--autoplay-shots", o.shots, "With --autoplay in a window: save the panels' screenshots here")
        ->needs(autoplay)
        ->excludes(cli.get_option("--headless"));
    cli.add_option_function<std::string>(
           "--autoplay-consent", [&o](const std::string& v) { o.consentYes = v == "yes"; },
           "With --autoplay: the answer to the advert consent dialog (yes|no)")
        ->check(CLI::IsMember({"yes", "no"}))
        ->needs(autoplay);
    app.onStarted = [](pl::App& a) {
        const Options& opts = CommandLine();
        if (!opts.enabled) return;
        // The bot counts frames; a window must step the same fixed time as a headless run.
        a.mutableOptions().fixedStep = true;
        // The bot is the only pointer: the window's own mouse would move it mid-drag.
        a.mutableOptions().pointerFromWindow = false;
        if (!opts.shots.empty()) std::filesystem::create_directories(opts.shots);
        if (opts.startLevel > 0)
            if (GameData* data = GameData::Instance()) data->SetLevelID(opts.startLevel);
        Running() = std::make_unique<AutoPlayer>(opts, stdout);
    };
    app.onFrame = [](pl::App& a) {
        if (Running()) Running()->Frame(a);
    };
    // Every level and bonus scene needs a plan, or the bot cannot play it.
    app.AddValidator([&app](std::vector<pl::ValidationIssue>& issues) {
        for (const std::string& scene : app.world().buildList().names()) {
            // rfind with position 0 tests for a prefix: "Scene_3" is checked for a plan, "Start"
            // is skipped.
            if (scene.rfind(kLevelScenePrefix, 0) != 0 && scene.rfind(kBonusScenePrefix, 0) != 0) continue;
            std::string error;
            if (!LevelPlan::Find(scene, error)) issues.push_back({error});
        }
    });
}

// Gives nullptr before the first Frame has set app_, as well as for a path that is not in the
// scene.
pl::Transform* AutoPlayer::Find(const std::string& path) const {
    pl::GameObject* go = app_ ? app_->world().Find(path) : nullptr;
    return go ? &go->transform() : nullptr;
}

bool AutoPlayer::Shown(pl::Transform* t) const {
    if (!t || !t->gameObject().activeInHierarchy()) return false;
    pl::Transform* root = Root(t);
    const float canvasScale = root ? root->lossyScale().x : 1.f;
    // Dividing by the canvas scale leaves the element's size within its canvas: a world scale of
    // 0.4 under a canvas of 0.5 gives 0.8. A button still growing in stays below kShownScale and
    // is not pressed, and a canvas of scale 0 never reaches the division.
    return canvasScale > 0.f && t->lossyScale().x / canvasScale >= kShownScale;
}

// Meant to be called every frame until it returns true, which it does only in the frame of the
// tap. The first call for an element starts its wait, and later calls tap once kReactSeconds have
// passed. An element that gets hidden, or a busy finger, starts the wait over.
bool AutoPlayer::TapWhenShown(pl::Transform* t, const char* shot) {
    if (!finger_.Idle() || !Shown(t)) {
        if (shownWaitingFor_ == t) shownWaitingFor_ = nullptr;
        return false;
    }
    // There is one wait for all buttons. Asking for two shown buttons in the same frame would
    // restart it each time, and neither would be tapped.
    if (shownWaitingFor_ != t) {
        shownWaitingFor_ = t;
        shownTime_ = 0.f;
        return false;
    }
    if (shownTime_ < kReactSeconds) return false;
    // The picture is asked for before the tap, while the panel has not yet reacted to it.
    if (shot) Shot(shot);
    finger_.Tap(PlayBot::PointOfUi(t));
    shownWaitingFor_ = nullptr;
    return true;
}

void AutoPlayer::Shot(const char* what) {
    if (opts_.shots.empty() || !app_) return;
    // The name is made of scene and panel, such as "Scene_3_start.png", so a replay of the scene
    // uses the same file name again.
    const std::string path = (std::filesystem::path(opts_.shots) / (scene_ + "_" + what + ".png")).string();
    if (app_->RequestScreenshot(path)) pl::log::Info("autoplay: screenshot {}", path);
}

// True only on the first attempt at a level with --autoplay-lose-first. playingToWin_ ends it
// early when the deliberate mistake did not lose the level.
bool AutoPlayer::losingThisAttempt() const { return opts_.loseFirst && attempt_ == 0 && !playingToWin_; }

void AutoPlayer::Frame(pl::App& app) {
    if (!app_) {
        app_ = &app;
        skins_.SetShot([this](const char* what) { Shot(what); });
        // The events only note what happened; Frame acts on it at a fixed point, so OnSceneChanged
        // does not run in the middle of a load.
        app.world().sceneLoaded.Add(this, [this](const std::string& name) { loadedScene_ = name; });
        app.world().sceneLoadFailed.Add(this, [this](const std::string& name, const std::string& error) {
            failedScene_ = "scene '" + name + "' failed to load: " + error;
        });
        // The start scene was loaded before the player was made.
        loadedScene_ = app.world().sceneName();
    }
    const float dt = app.options().dt;
    if (loadedScene_) {
        // Copied and cleared before the call, so a load noted during it is kept for the next
        // frame.
        const std::string name = *loadedScene_;
        loadedScene_.reset();
        OnSceneChanged(app, name);
    }
    // A scene that cannot load ends the run at once: waiting would only run into the stuck timer.
    if (failedScene_) {
        std::fprintf(stderr, "autoplay: %s\n", failedScene_->c_str());
        app.Quit(1);
        return;
    }
    // The clocks run on during adverts too. levelTime_ restarts only with a new scene, so the
    // stuck check covers all phases of a level together.
    phaseTime_ += dt;
    levelTime_ += dt;
    shownTime_ += dt;
    if (levelTime_ > kStuckSeconds) {
        GameManager* gm = levelScene_ ? GameManager::Instance() : nullptr;
        // The state is printed as -1 when there is no level manager to ask.
        std::fprintf(stderr, "autoplay: stuck in %s after %.0f s (level state %d)\n", scene_.c_str(), levelTime_,
                     gm ? static_cast<int>(gm->GameState()) : -1);
        app.Quit(1);
        return;
    }
    // An advert screen over the game is worked first; the game below waits.
    if (ads_.Frame(app.world(), dt)) {
        // LevelFrame is skipped while an advert is up, so phase_ stands still, but phaseTime_ has
        // already moved on: time spent in an advert counts against the patience for videos.
        player_.Tick();
        return;
    }
    if (ads_.TakeVideoUnpaid()) {
        // The offer stays: it is taken again once a video is ready, or turned down.
        coinsTapped_ = toolDecided_ = false;
        // The tap on the receive button had already moved the bonus level to Starting. Without a
        // payout the choice is open again, so the player goes back to the phase that makes it.
        if (levelScene_ && phase_ == Phase::Starting && bonus_) phase_ = Phase::PreStart;
    }
    if (levelScene_) LevelFrame();
    else if (clawScene_) claw_.Frame(dt);
    else if (phase_ == Phase::Between) BetweenFrame();
    player_.Tick();
}

// Closes the account of the scene being left, then sets up the new one. The order matters: the
// result line, the claw line and the attempt count all read fields that are overwritten further
// down.
void AutoPlayer::OnSceneChanged(pl::App& app, const std::string& scene) {
    GameData* data = GameData::Instance();
    // A result is held back until now because only here are the coins paid and the next scene
    // known.
    if (resultPending_) {
        resultPending_ = false;
        std::fprintf(out_, "level=%d scene=%s bonus=%d result=%s coins=%d next=%s\n", playedLevel_,
                     playedScene_.c_str(), playedBonus_ ? 1 : 0, won_.value_or(false) ? "won" : "lost",
                     data ? data->CoinAllNum() : 0, scene.c_str());
        // Flushed line by line, so that someone reading a pipe sees each level as it ends.
        std::fflush(out_);
        // The counter goes up only for a won normal level, since the tests before it stop the
        // expression otherwise. With --levels 2, a loss, a win, a bonus level and a win end the
        // run at the second win.
        if (!playedBonus_ && won_.value_or(false) && ++normalPlayed_ >= opts_.levels) {
            app.Quit(0);
            return;
        }
        if (!playedBonus_ && won_.value_or(false)) skins_.LevelPlayed();
    }
    // clawScene_ still speaks of the scene being left here; it is set for the new one just below.
    if (clawScene_) {
        std::string prizes;
        for (const std::string& p : claw_.prizes()) prizes += (prizes.empty() ? "" : ",") + p;
        std::fprintf(out_, "claw prizes=%s coins=%d next=%s\n", prizes.empty() ? "none" : prizes.c_str(),
                     data ? data->CoinAllNum() : 0, scene.c_str());
        std::fflush(out_);
    }
    clawScene_ = WWJManager::Instance() != nullptr;
    if (clawScene_) claw_.Begin(watching());
    // A level replayed after a loss is the next attempt at it.
    attempt_ = (scene == playedScene_ && won_.has_value() && !*won_) ? attempt_ + 1 : 0;
    // attempt_ is the number of losses in a row: 0 on the first try and 1 after the first loss.
    // Any other scene in between sets it back to 0.
    if (attempt_ >= kMaxAttempts) {
        std::fprintf(stderr, "autoplay: %s lost %d times in a row\n", scene.c_str(), attempt_);
        app.Quit(1);
        return;
    }
    // The finger and the level bot may still be working on objects of the old scene, so both are
    // stopped before anything new starts.
    finger_.Cancel();
    player_.StopBalancing();
    skins_.OnSceneChanged(scene);
    scene_ = scene;
    // Cleared only now, because the attempt count above needs the last result.
    won_.reset();
    phaseTime_ = levelTime_ = 0.f;
    shownWaitingFor_ = nullptr;
    balanceShot_ = coinsTapped_ = toolDecided_ = pressedOffTarget_ = playingToWin_ = false;
    progress_ = 0.f;
    putDownStep_ = 0;
    levelScene_ = GameManager::Instance() != nullptr;
    bonus_ = data && data->CurrentIsInBonusState();
    // A level without a plan ends the run, as the later phases take all their object paths from
    // plan_.
    if (levelScene_) {
        std::string error;
        plan_ = LevelPlan::Find(scene, error);
        if (!plan_) {
            std::fprintf(stderr, "autoplay: %s\n", error.c_str());
            app.Quit(1);
            return;
        }
        // Added again for each level scene, on the manager found there. The progress only decides
        // when the balance screenshot is taken.
        GameManager::Instance()->CalProcessHandleEvent.Add(this, [this](float p) { progress_ = p; });
        phase_ = Phase::PreStart;
    } else {
        plan_.reset();
        // Nothing is pressed on the start scene: Waiting does no work and lasts until the next
        // scene loads or the stuck timer runs out.
        phase_ = scene == kStartScene ? Phase::Waiting : Phase::Between;
        house_.OnScene(scene);
    }
}

// One step of the level's state machine. The usual path is PreStart, Starting, Placing, Rising,
// Playing, Result; put-down levels with several steps loop through Stepping and Rising in between.
void AutoPlayer::LevelFrame() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !plan_) return;
    const StateType state = gm->GameState();
    // Watched from every phase after PreStart, so a level may end at any moment. Once in Result
    // the branch is shut, and each level's result is taken once.
    if (phase_ != Phase::Result && phase_ != Phase::PreStart &&
        (state == StateType::Success || state == StateType::Failed)) {
        won_ = state == StateType::Success;
        player_.StopBalancing();
        finger_.Cancel();
        resultPending_ = true;
        phase_ = Phase::Result;
        phaseTime_ = 0.f;
        return;
    }
    // Restarts phaseTime_ with the phase, because several phases measure a wait from their own
    // start.
    const auto to = [this](Phase p) {
        phase_ = p;
        phaseTime_ = 0.f;
    };
    switch (phase_) {
    case Phase::PreStart: {
        GameData* data = GameData::Instance();
        playedScene_ = scene_;
        playedBonus_ = bonus_;
        // Taken before the level can be won, for the line that OnSceneChanged prints later. Bonus
        // levels have a numbering of their own.
        playedLevel_ = data ? (bonus_ ? data->BonusLevelId() : data->LevelID()) : 0;
        // The store-review prompt comes up over some levels; the player puts it off.
        if (auto* review = app_->world().FindObjectOfType<AppReviewPrompt>()) {
            TapWhenShown(review->transform().Find(kReviewLaterButton));
            // As long as the prompt exists nothing else is pressed, even if its button is not yet
            // shown.
            break;
        }
        if (!bonus_) {
            // Skins first, then the house with what is left.
            if (opts_.policy == Policy::Spend && skins_.LevelFrame(app_->world(), app_->options().dt)) break;
            if (opts_.policy == Policy::Spend && data && house_.WantsToShop(data->LevelID(), data->CoinAllNum())) {
                if (pl::Transform* home = HouseSpendBot::HomeButtonReady(app_->world()); home && TapWhenShown(home))
                    house_.LeftForHome(data->LevelID());
                // Leaves the phase whether or not the home button was pressed, so the level is not
                // started while a shopping trip is due.
                break;
            }
            if (TapWhenShown(Find(kStartButton), "start")) to(Phase::Starting);
            break;
        }
        // A bonus level: its receive button starts it, for a video unless the button shows no
        // video icon at all; a player refusing videos turns a paid one down.
        pl::Transform* receive = Find(kReceiveButton);
        const bool free = Shown(receive) && !VideoLook(receive);
        // A free level is taken under every policy. A watching player otherwise waits up to
        // kNoVideoPatience for a video to be ready, and then refuses like one who takes none.
        if (free || (watching() && phaseTime_ < kNoVideoPatience)) {
            if ((free || VideoReady(receive)) && TapWhenShown(receive, "start")) to(Phase::Starting);
        } else if (TapWhenShown(Find(kRefuseButton))) {
            to(Phase::Waiting);
        }
        break;
    }
    case Phase::Starting:
        if (!finger_.Idle()) break;
        // Two ways on: a level whose console is already up has no ends to place and goes straight
        // to Rising, while one in the Game state first waits for the camera to settle.
        if (state == StateType::OptionFloor) {
            to(Phase::Rising);
        } else if (state == StateType::Game && phaseTime_ >= GameManager::kCameraMoveTime + kCameraSettleExtra) {
            std::vector<pl::Transform*> ends, targets;
            // The lists are matched by position, names[i] being the target of ends[i], so a plan
            // needs a target for each end in whichever list is used.
            const auto& names = losingThisAttempt() && !plan_->loseTargets.empty() ? plan_->loseTargets : plan_->targets;
            for (size_t i = 0; i < plan_->ends.size(); ++i) {
                ends.push_back(Find(plan_->ends[i]));
                targets.push_back(Find(names[i]));
            }
            player_.PlaceEnds(ends, targets);
            to(Phase::Placing);
        }
        break;
    case Phase::Placing:
        // The finger must be done and the game must have moved on to the console; until then
        // nothing more is pressed.
        if (finger_.Idle() && state == StateType::OptionFloor) to(Phase::Rising);
        break;
    case Phase::Rising:
        // The console needs time to come up before its levers are touched. Each further put-down
        // step passes through here as well.
        if (phaseTime_ < kConsoleRiseSeconds) break;
        // Losing to the countdown: hands off the console until the clock runs out.
        if (losingThisAttempt() && plan_->loseByCountdown) {
            // No lever is touched, and Playing simply waits until the check at the top sees the
            // level fail.
            to(Phase::Playing);
            break;
        }
        if (plan_->play == LevelPlan::Play::PutDown) NextPutDown();
        else StartPlaying();
        to(Phase::Playing);
        break;
    case Phase::Playing:
        if (!balanceShot_ && progress_ >= kBalanceShotProgress) {
            balanceShot_ = true;
            Shot("balance");
        }
        // After the press off target the state is still OptionFloor for a while, so seeing it
        // proves nothing. The console has to leave that state first and then return, and only then
        // is the same step steered properly.
        if (pressedOffTarget_) {
            // Some put-downs off target only bring the load back for another try: then steer.
            if (state != StateType::OptionFloor) stepLeftConsole_ = true;
            else if (stepLeftConsole_ && finger_.Idle()) {
                pressedOffTarget_ = false;
                playingToWin_ = true;
                NextPutDown();
            }
            break;
        }
        // With three steps, the first two lead to Stepping; after the last one the player stays
        // here until the result comes.
        if (plan_->play == LevelPlan::Play::PutDown && player_.putDown() && finger_.Idle() &&
            putDownStep_ + 1 < plan_->steps.size()) {
            stepLeftConsole_ = false;
            to(Phase::Stepping);
        }
        break;
    case Phase::Stepping:
        // The console goes down while the put-down plays and comes back for the next step.
        if (state != StateType::OptionFloor) stepLeftConsole_ = true;
        else if (stepLeftConsole_) {
            // The step counts as done only once the console has gone and come back, and Rising
            // then starts the next one.
            ++putDownStep_;
            to(Phase::Rising);
        }
        break;
    case Phase::Result:
        ResultFrame();
        break;
    case Phase::Waiting:
    case Phase::Between:
        break;
    }
}

void AutoPlayer::StartPlaying() {
    OptionFloor* floor = OptionFloor::Instance();
    if (!floor) return;
    std::vector<pl::Transform*> levers, ends;
    for (auto& l : floor->optionSelectTransList) levers.push_back(l.Get());
    for (const std::string& e : plan_->ends) ends.push_back(Find(e));
    // The level is lost by holding one lever too long. Seconds become frames through the fixed
    // step: 3 s at a step of 0.25 s would be 12 frames.
    if (losingThisAttempt()) {
        const size_t lever = static_cast<size_t>(plan_->loseLever);
        // An index outside the list pulls nothing; a negative one becomes a huge number in the
        // cast and fails the same test.
        if (lever < levers.size())
            finger_.TiltLever(levers[lever], LevelBot::kShorten,
                              static_cast<int>(kLosePullSeconds / app_->options().dt));
        return;
    }
    if (plan_->play == LevelPlan::Play::Lift) player_.Lift(Find(plan_->load), Find(plan_->goal), ends, levers);
    else player_.Balance(ends, levers);
}

void AutoPlayer::NextPutDown() {
    OptionFloor* floor = OptionFloor::Instance();
    // The list is checked here because front() below needs at least one lever.
    if (!floor || floor->optionSelectTransList.empty() || putDownStep_ >= plan_->steps.size()) return;
    pl::Transform* stick = floor->optionSelectTransList.front().Get();
    pl::Transform* button = floor->buttonTrans.Get();
    // loseAtStep counts from 1 and putDownStep_ from 0, so a value of 2 means the second step, and
    // 0 matches none.
    if (losingThisAttempt() && static_cast<int>(putDownStep_) + 1 == plan_->loseAtStep) {
        // Off target: the push button pressed before the crane was steered anywhere.
        finger_.Tap(button);
        pressedOffTarget_ = true;
        stepLeftConsole_ = false;
        return;
    }
    player_.SteerAndPutDown(stick, button, Find(plan_->steps[putDownStep_]), Find(plan_->load));
}

// Works whichever result panel is up, one button at a time: the bonus award first, then a failure,
// then the offer of a tool, and the coins last.
void AutoPlayer::ResultFrame() {
    // A watching player who waited long enough for a video goes on without one.
    const bool watch = watching() && phaseTime_ < kNoVideoPatience;
    const auto payCoins = [&](const std::string& multiplier) {
        // One tap is enough. The flag stays set until the next scene, or until a video ends unpaid
        // and the offer is open again.
        if (coinsTapped_) return;
        pl::Transform* video = Find(multiplier + "/" + kVideoCoinsButton);
        if (watch ? VideoReady(video) && TapWhenShown(video, "coins")
                  : TapWhenShown(Find(multiplier + "/" + kPlainCoinsButton), "coins"))
            coinsTapped_ = true;
    };
    pl::Transform* award = Find(kAwardPanel);
    if (award && award->gameObject().activeInHierarchy()) {
        payCoins(kBonusCoins);
        return;
    }
    pl::Transform* over = Find(kOverPanel);
    if (!over || !over->gameObject().activeInHierarchy()) return;
    pl::Transform* failed = Find(kFailedView);
    if (failed && failed->gameObject().activeInHierarchy()) {
        TapWhenShown(Find(kRetryButton), "failed");
        return;
    }
    if (!toolDecided_) {
        pl::Transform* get = Find(kGetToolButton);
        // With neither button shown there is no offer, and the coins below are next.
        if (Shown(get) || Shown(Find(kToolRefusalButton))) {
            // The new tool is offered: a watching player takes it for a video.
            if (watch ? VideoReady(get) && TapWhenShown(get, "new_tool")
                      : TapWhenShown(Find(kToolRefusalButton), "new_tool"))
                toolDecided_ = true;
            // Returns even when nothing was tapped, so the coins wait until the tool has been
            // taken or refused.
            return;
        }
    }
    payCoins(kLevelCoins);
}

// Handles scenes that are neither a level nor the claw game. With the spend policy the house and
// skin scenes have their own players, which also find the way out; any other scene is left by its
// button.
void AutoPlayer::BetweenFrame() {
    if (!app_) return;
    if (opts_.policy == Policy::Spend && HouseSpendBot::Plays(scene_)) {
        house_.Frame(app_->world(), finger_, app_->options().dt);
        return;
    }
    if (opts_.policy == Policy::Spend && scene_ == SkinSpender::kSkinScene) {
        skins_.SkinSceneFrame(app_->world(), app_->options().dt);
        return;
    }
    // phaseTime_ was reset when the scene came up, so this wait is counted from there.
    if (phaseTime_ < kBackButtonWait) return;
    // The scenes between levels offer one way back: their only button.
    pl::Button* back = app_->world().FindObjectOfType<pl::Button>();
    // If no button is found, the search is repeated every frame until one turns up or the stuck
    // timer ends the run.
    if (back) TapWhenShown(&back->gameObject().transform(), "scene");
}

}  // namespace plumbline
