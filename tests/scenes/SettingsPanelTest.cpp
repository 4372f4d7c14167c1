// The settings panel of a level, worked through the pointer: the sound button switches music
// and sound effects together and shows the sound-effects switch, the vibration button its own,
// and both switches hold across a restart of the game.
#include <gtest/gtest.h>

#include "LevelPlayFixture.h"
#include "core/GameData.h"
#include "presentation/SetPanel.h"
#include "ui/UiImage.h"

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>

namespace plumbline::test {
namespace {

// The tests take a null Find(kPanel) to mean the panel is closed, so the button paths beneath it
// are looked up only after OpenSettings.
constexpr const char* kSettingsButton = "Canvas/MainPanel/SetBg/SetBtn";
constexpr const char* kPanel = "Canvas/SetPanel";
constexpr const char* kSoundButton = "Canvas/SetPanel/Card/SoundSlot/SoundBtn";
constexpr const char* kVibrationButton = "Canvas/SetPanel/Card/VibrateSlot/VibrateBtn";
constexpr const char* kCloseButton = "Canvas/SetPanel/Card/CloseBtn";

class SettingsPanelTest : public LevelPlayFixture {
protected:
    // Queues a tap at the widget's screen point, then RunBot plays frames until the bot is idle,
    // giving up after 20 * 60 = 1200. The two extra frames let the click take effect before the
    // caller looks at the result.
    void Tap(const char* path) {
        pl::Transform* t = T(path);
        ASSERT_NE(t, nullptr) << path;
        bot().Tap(PlayBot::PointOfUi(t));
        ASSERT_TRUE(RunBot());
        Frames(2);
    }
    void OpenSettings() {
        Tap(kSettingsButton);
        ASSERT_NE(Find(kPanel), nullptr) << "the settings button opens the panel";
    }
    // A switch button shows its icon when on, and its crossed-out overlay when off.
    void ExpectLook(const char* button, bool on) {
        SCOPED_TRACE(button);
        pl::Transform* t = T(button);
        ASSERT_NE(t, nullptr);
        // The off state is alpha 0 on the button's own image, which still takes the tap that
        // switches it on again. The crossed-out overlay must stay the button's first child, since
        // it is fetched by index.
        EXPECT_EQ(t->gameObject().GetComponent<pl::UiImage>()->color.a, on ? 1.f : 0.f);
        EXPECT_EQ(t->GetChild(0)->gameObject().GetComponent<pl::UiImage>()->enabled(), !on);
    }
};

TEST_F(SettingsPanelTest, SoundAndVibrationSwitchedOffInALevelStayOffAfterARestart) {
    OpenLevel("Scene_1");
    OpenSettings();
    ExpectLook(kSoundButton, true);
    ExpectLook(kVibrationButton, true);
    Tap(kSoundButton);
    Tap(kVibrationButton);
    GameData* data = GameData::Instance();
    EXPECT_FALSE(data->IsCanPlaySounEffect());
    EXPECT_FALSE(data->IsCanPlayBgm());
    EXPECT_FALSE(data->IsCanShake());
    ExpectLook(kSoundButton, false);
    ExpectLook(kVibrationButton, false);
    Tap(kCloseButton);
    EXPECT_EQ(Find(kPanel), nullptr) << "closed";

    // A restart: everything goes, the store is read again from disk.
    world().Clear();
    // The scratch data directory lasts until TearDown, so preferences written before the clear can
    // be read back here. Instance() is asked again instead of reusing the earlier pointer.
    OpenLevel("Scene_1");
    data = GameData::Instance();
    EXPECT_FALSE(data->IsCanPlaySounEffect());
    EXPECT_FALSE(data->IsCanPlayBgm());
    EXPECT_FALSE(data->IsCanShake());
    OpenSettings();
    ExpectLook(kSoundButton, false);
    ExpectLook(kVibrationButton, false);
}

TEST_F(SettingsPanelTest, TheSoundButtonShowsTheSoundEffectsSwitchAndSetsMusicWithIt) {
    struct Case {
        const char* name;
        bool sound, music;  // the switches before the panel opens
        bool shownOn;       // what the button shows
    };
    // The middle case tells the two switches apart: with sound on and music off, a button that
    // followed music would show off.
    const Case cases[] = {
        {"both on", true, true, true},
        {"music switched off elsewhere", true, false, true},
        {"both off", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world().Clear();
        OpenLevel("Scene_1");
        GameData* data = GameData::Instance();
        // Both switches are set in each case because the previous case's choices outlive the
        // clear, and before the panel opens so that its first look is tested.
        data->SetIsCanPlaySounEffect(c.sound);
        data->SetIsCanPlayBgm(c.music);
        OpenSettings();
        ExpectLook(kSoundButton, c.shownOn);
        // Two taps go through both states and back. With sound on and music off, the first tap
        // turns both off and the second turns both on, so music ends up following sound.
        for (bool expected : {!c.shownOn, c.shownOn}) {
            Tap(kSoundButton);
            EXPECT_EQ(data->IsCanPlaySounEffect(), expected);
            EXPECT_EQ(data->IsCanPlayBgm(), expected);
            ExpectLook(kSoundButton, expected);
        }
        Tap(kCloseButton);
    }
}

TEST_F(SettingsPanelTest, ThePublishersLinksAreLoggedInAHeadlessRunAndOtherNumbersDoNothing) {
    OpenLevel("Scene_1");
    OpenSettings();
    std::ostringstream text;
    // The capturing sink keeps a reference to the local stream, so the previous logger is kept and
    // put back before the stream goes out of scope.
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_st>(text)));
    Tap("Canvas/SetPanel/Card/Links/Link3");
    Tap("Canvas/SetPanel/Card/Links/Link5");
    // Number 6 is passed straight to the handler; it must neither log a missing address nor close
    // the panel.
    world().FindObjectOfType<SetPanel>()->OpenWebURLBtn(6);
    spdlog::set_default_logger(previous);
    const std::string log = text.str();
    EXPECT_NE(log.find("SetPanel: open https://plumbline.example.com"), std::string::npos) << log;
    EXPECT_NE(log.find("SetPanel: open https://photos.example.com/plumbline"), std::string::npos) << log;
    EXPECT_EQ(log.find("no address"), std::string::npos) << log;
    EXPECT_NE(Find(kPanel), nullptr) << "the panel stays open";
}

}  // namespace
}  // namespace plumbline::test
