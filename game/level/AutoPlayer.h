#pragma once
// `--autoplay`: plays the game from the stored progress the way a player would, through the
// pointer only: taps the start (or a bonus level's receive) button, plays each level with the
// level bot after the scene's plan (Bot/LevelPlans.yaml), then works the result panels: takes
// or refuses the new tool and the coin multiplier's video, retries a lost level with the
// refusal button, and taps the back button of the scenes between levels. One line per level
// played goes to standard output:
//   level=<n> scene=<scene> bonus=<0|1> result=<won|lost> coins=<coins after payout> next=<scene>
// where n is the level number played (the bonus level number on a bonus level), and one per claw
// machine visit:
//   claw prizes=<each prize: its coins or "skin", comma-joined> coins=<coins after> next=<scene>
// A lost level is
// retried. The run ends with exit code 0 once `levels` normal levels are won, or 1 when a level
// gets stuck or is lost kMaxAttempts times in a row.
#include <cstdio>
#include <optional>
#include <string>

#include "claw/ClawBot.h"
#include "level/AdvertBot.h"
#include "level/HouseSpendBot.h"
#include "level/LevelBot.h"
#include "level/LevelPlan.h"
#include "level/PlayBot.h"
#include "level/SkinSpender.h"

namespace pl {
class App;
class Transform;
}  // namespace pl

namespace plumbline {

class AutoPlayer {
public:
    // Spend: watch every video, and spend coins between levels (SkinSpender, HouseSpendBot).
    enum class Policy { Watch, Refuse, Spend };

    struct Options {
        bool enabled = false;
        int levels = 1;
        Policy policy = Policy::Watch;
        // Lose the first attempt of every level on purpose (the retry then plays to win).
        bool loseFirst = false;
        // Level to start from instead of the stored one (0 = stored).
        int startLevel = 0;
        // Folder for screenshots of the panels (windowed runs only).
        std::string shots;
        // The answer to both questions of the advert consent dialog.
        bool consentYes = true;
    };

    // Seconds of game time a level may take before the run is called stuck.
    static constexpr float kStuckSeconds = 240.f;
    static constexpr int kMaxAttempts = 5;
    // Game time a button must stay fully shown before the bot taps it (a player's reaction).
    static constexpr float kReactSeconds = 0.3f;
    // Wait after the start before the ends are dragged: the camera's move plus a little.
    static constexpr float kCameraSettleExtra = 0.2f;
    // Wait for the console to rise and the load to hang before the levers are worked.
    static constexpr float kConsoleRiseSeconds = 1.5f;
    // How long a wrong rope's lever is pulled when losing on purpose.
    static constexpr float kLosePullSeconds = 2.f;
    // A button counts as shown once its scale is this share of its canvas's.
    static constexpr float kShownScale = 0.97f;
    // Game time in a scene between levels before its back button is tapped.
    static constexpr float kBackButtonWait = 1.f;
    // Balancing progress at which the balancing screenshot is taken.
    static constexpr float kBalanceShotProgress = 0.4f;
    // Game time a watching player waits for a video to load before taking the no-video path.
    static constexpr float kNoVideoPatience = 20.f;

    // Adds --autoplay, --levels, --autoplay-policy, --autoplay-lose-first, --start-level and
    // --autoplay-shots to the command line and hooks the player into the app's loop when
    // --autoplay is given. Call before App::Main.
    static void AddCommandLineOptions(pl::App& app);

    AutoPlayer(Options o, std::FILE* out) : opts_(std::move(o)), out_(out), ads_(finger_, opts_.consentYes) {
        ads_.shot = [this](const char* what) { Shot(what); };
    }

    // The app's start-of-frame hook: decides, then feeds the pointer.
    void Frame(pl::App& app);
    // Normal levels won so far.
    int normalLevelsPlayed() const { return normalPlayed_; }

private:
    enum class Phase { Waiting, PreStart, Starting, Placing, Rising, Playing, Stepping, Result, Between };

    void OnSceneChanged(pl::App& app, const std::string& scene);
    void LevelFrame();
    void BetweenFrame();
    void StartPlaying();
    void NextPutDown();
    void ResultFrame();
    // Taps `t` once it has been fully shown for kReactSeconds; true when tapped.
    bool TapWhenShown(pl::Transform* t, const char* shot = nullptr);
    bool Shown(pl::Transform* t) const;
    void Shot(const char* what);
    pl::Transform* Find(const std::string& path) const;
    bool losingThisAttempt() const;
    bool watching() const { return opts_.policy != Policy::Refuse; }

    Options opts_;
    std::FILE* out_;
    pl::App* app_ = nullptr;
    PlayBot finger_;
    LevelBot player_{finger_};
    // The claw machine is played by its own bot; one line per visit reports its prizes.
    ClawBot claw_{finger_};
    bool clawScene_ = false;
    HouseSpendBot house_;
    AdvertBot ads_;
    SkinSpender skins_{finger_, out_};

    std::string scene_;
    std::optional<std::string> failedScene_;
    bool levelScene_ = false, bonus_ = false;
    std::optional<LevelPlan> plan_;
    Phase phase_ = Phase::Waiting;
    float phaseTime_ = 0.f, levelTime_ = 0.f, shownTime_ = 0.f;
    pl::Transform* shownWaitingFor_ = nullptr;
    size_t putDownStep_ = 0;
    bool stepLeftConsole_ = false;
    bool balanceShot_ = false, coinsTapped_ = false, toolDecided_ = false, pressedOffTarget_ = false;
    // The level did not fail when it was meant to; the rest of the attempt plays to win.
    bool playingToWin_ = false;
    std::optional<std::string> loadedScene_;
    float progress_ = 0.f;

    // The level being reported.
    int playedLevel_ = 0;
    std::string playedScene_;
    bool playedBonus_ = false;
    std::optional<bool> won_;
    bool resultPending_ = false;
    int attempt_ = 0;

    int normalPlayed_ = 0;
};

}  // namespace plumbline
