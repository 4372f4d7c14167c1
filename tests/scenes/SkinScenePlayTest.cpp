// The skin scene played through the pointer: the lasting game state is made as the start scene
// leaves it, the level opens, its skin button opens "Game_2", and the finger taps tiles and
// buttons there; what the player sees (frames, marks, badges, the coin button's colour, the
// preview) and what is stored are checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/GameData.h"
#include "core/LoadSceneManager.h"
#include "audio/AudioSource.h"
#include "presentation/AudioManager.h"
#include "meta/SkinChangeManager.h"
#include "meta/SkinItem.h"
#include "meta/SkinPanel.h"
#include "platform/PreferenceStore.h"
#include "level/components/OptionFloor.h"
#include "services/AnalyticsServices.h"
#include "services/EventLog.h"
#include "services/EventLogAnalytics.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"
#include "input/Input.h"

namespace plumbline::test {
namespace {

constexpr const char* kPanel = "Canvas/SkinPanel";
// The skin table's price of skin 2.
constexpr int kPrice2 = 800;

class SkinSceneTest : public SceneFixture {
protected:
    // The game starts, a new player at level 3 (its in-level panel shows the skin button and no
    // review prompt) with `coins`, wearing skin 0; once the level is open its skin button is
    // tapped and the skin scene opens.
    void OpenFromLevel(int coins) {
        ASSERT_NO_FATAL_FAILURE(Load("Start"));
        data = GameData::Instance();
        ASSERT_NE(data, nullptr);
        data->SetLevelID(3);
        data->SetCoinAllNum(coins);
        ASSERT_GT(RunUntil([&] { return world().sceneName().starts_with("Scene_"); }, 10 * kFramesPerSecond), 0)
            << "the loading screen opens the level";
        level = world().sceneName();
        EXPECT_EQ(level, LoadSceneManager::Instance()->GetLevelId_SceneIndex());
        Seconds(0.6f);  // the in-level buttons slide in
        ASSERT_TRUE(TapUntilScene("Canvas/MainPanel/SkinBtn", "Game_2"));
        panel = Find(kPanel)->GetComponent<SkinPanel>();
        ASSERT_NE(panel, nullptr);
        Seconds(0.3f);
    }
    // Taps a UI element and runs frames until `scene` is open.
    bool TapUntilScene(const std::string& path, const std::string& scene) {
        pl::Transform* t = T(path);
        if (!t) return false;
        bot().Tap(PlayBot::PointOfUi(t));
        return RunUntil([&] { return world().sceneName() == scene; }, 60) > 0;
    }
    void Tap(const std::string& path) {
        pl::Transform* t = T(path);
        ASSERT_NE(t, nullptr) << path;
        bot().Tap(PlayBot::PointOfUi(t));
        ASSERT_TRUE(RunBot());
        Frames(2);
    }
    void TapTile(int id) {
        SkinItem* item = panel->Item(id);
        ASSERT_NE(item, nullptr);
        bot().Tap(PlayBot::PointOfUi(&item->transform()));
        ASSERT_TRUE(RunBot());
        Frames(2);
    }

    bool Shown(pl::Transform* t) { return t && t->gameObject().activeInHierarchy(); }
    // Tiles showing the selection frame, the check mark, or the lock (shade, padlock and badge).
    enum class Mark { Framed, Checked, Locked };
    std::vector<int> Tiles(Mark mark) {
        std::vector<int> out;
        for (size_t i = 0; i < panel->skinItemList.size(); ++i) {
            SkinItem& s = *panel->skinItemList[i].Get();
            bool has = false;
            if (mark == Mark::Framed) has = Shown(s.trans_select.Get());
            if (mark == Mark::Checked) has = Shown(s.trans_right.Get());
            if (mark == Mark::Locked) {
                has = Shown(s.trans_lockMask.Get());
                EXPECT_EQ(Shown(s.trans_lockIcon.Get()), has) << "tile " << i;
                EXPECT_EQ(Shown(s.text_unlockNum->transform().parent()), has) << "tile " << i;
            }
            if (has) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    std::string CoinButtonSprite() {
        auto* img = Find(std::string(kPanel) + "/UnlockBtn")->GetComponent<pl::UiImage>();
        return img->sprite ? img->sprite->name : "";
    }
    // The look a console wears: the name of its base copy, or "" for its own look.
    static std::string LookOf(pl::Transform* console) {
        pl::Transform* base = console ? console->Find("Floor/Kind180/Base") : nullptr;
        if (base && !base->gameObject().activeInHierarchy()) base = console->Find("Floor/Kind360/Base");
        return base && base->childCount() > 0 ? base->GetChild(0)->gameObject().name() : "";
    }
    // The sound effects started since the last call, by clip name.
    std::vector<std::string> NewSounds() {
        std::vector<std::string> out;
        AudioManager* audio = AudioManager::Instance();
        if (!audio) return {"(no audio manager)"};
        for (; soundsHeard_ != audio->nextSoundEffectsAudioIndex; soundsHeard_ = (soundsHeard_ + 1) % AudioManager::kEffectPoolSize) {
            pl::AudioSource* src = audio->soundEffectsAudio[static_cast<size_t>(soundsHeard_)].Get();
            out.push_back(src && src->clip ? src->clip->name() : "(none)");
        }
        return out;
    }
    std::string PreviewLook() { return LookOf(SkinChangeManager::Instance()->currentOptionTrans.Get()); }
    std::string Stored(const char* key) { return app_.prefs().GetString(key); }
    // The analytics custom events so far, as "name level place".
    std::vector<std::string> Missions() {
        std::vector<std::string> out;
        for (const LoggedEvent& e : events.ReadAll())
            if (e.service == "missions" && e.kind == "custom")
                out.push_back(e.name + " " + e.Param("level") + " " + e.Param("place"));
        return out;
    }

    // The last custom event, or "(none)".
    std::string LastMission() {
        const std::vector<std::string> m = Missions();
        return m.empty() ? "(none)" : m.back();
    }

    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_TRUE(events.Open(dataDir_ / "events")) << events.Error();
        AnalyticsServices::Use(&analytics, &analytics, &analytics);
        analytics.StartService("test", "test");  // as a build for the Chinese market starts it
    }
    void TearDown() override {
        AnalyticsServices::Use(nullptr, nullptr, nullptr);
        SceneFixture::TearDown();
    }

    EventLog events;
    EventLogAnalytics analytics{events};
    GameData* data = nullptr;
    SkinPanel* panel = nullptr;
    std::string level;
    int soundsHeard_ = 0;
};

TEST_F(SkinSceneTest, OpensWithATilePerSkinTheWornOneFramedAndCheckedTheRestLocked) {
    ASSERT_NO_FATAL_FAILURE(OpenFromLevel(50));
    ASSERT_EQ(panel->skinItemList.size(), 9u);
    EXPECT_EQ(Tiles(Mark::Framed), std::vector<int>{0});
    EXPECT_EQ(Tiles(Mark::Checked), std::vector<int>{0});
    EXPECT_EQ(Tiles(Mark::Locked), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(panel->Item(3)->text_unlockNum->text, "1000");
    EXPECT_EQ(panel->Item(5)->image_icon->sprite->name, "skinIndex_5");
    EXPECT_EQ(panel->text_coinAllNum->text, "50");
    EXPECT_EQ(panel->text_video->text, "+1000");
    EXPECT_EQ(CoinButtonSprite(), "skin_btn_gray");
    EXPECT_EQ(PreviewLook(), "") << "the preview wears the worn skin";
    // Every tile lies on screen and apart from the others: the finger reaches each one.
    std::vector<pl::Rect> rects;
    for (auto& item : panel->skinItemList) {
        const pl::Rect r = pl::RectTransform::Of(item->gameObject()).ScreenRect();
        EXPECT_GE(r.x, 0.f);
        EXPECT_GE(r.y, 0.f);
        EXPECT_LE(r.x + r.width, pl::Input::screenWidth());
        EXPECT_LE(r.y + r.height, pl::Input::screenHeight());
        for (const pl::Rect& o : rects)
            EXPECT_TRUE(r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height || o.y >= r.y + r.height)
                << "tiles overlap";
        rects.push_back(r);
    }
}

TEST_F(SkinSceneTest, RetappingTheSelectedTileOnlyClicks) {
    ASSERT_NO_FATAL_FAILURE(OpenFromLevel(50));
    pl::Transform* preview = SkinChangeManager::Instance()->currentOptionTrans.Get();
    NewSounds();
    TapTile(0);
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"ClickBtnUI"});
    EXPECT_EQ(SkinChangeManager::Instance()->currentOptionTrans.Get(), preview) << "no new preview";
    EXPECT_FLOAT_EQ(panel->Item(0)->transform().localScale().x, SkinItem::kRestScale) << "no click animation";
    EXPECT_EQ(Tiles(Mark::Framed), std::vector<int>{0});
    EXPECT_EQ(Tiles(Mark::Checked), std::vector<int>{0});
    // A locked tile tapped twice: the second tap changes nothing either.
    TapTile(4);
    preview = SkinChangeManager::Instance()->currentOptionTrans.Get();
    Seconds(0.3f);
    TapTile(4);
    EXPECT_EQ(SkinChangeManager::Instance()->currentOptionTrans.Get(), preview);
    EXPECT_EQ(PreviewLook(), "GZT_4");
}

TEST_F(SkinSceneTest, PreviewingALockedSkinAndLeavingKeepsTheWornOne) {
    ASSERT_NO_FATAL_FAILURE(OpenFromLevel(600));
    const std::string worn = Stored("Skin_SelectedID");
    TapTile(2);  // 800: more than the player has
    EXPECT_EQ(PreviewLook(), "GZT_2");
    EXPECT_EQ(Tiles(Mark::Framed), std::vector<int>{2});
    EXPECT_EQ(Tiles(Mark::Checked), std::vector<int>{0}) << "the worn skin keeps its mark";
    EXPECT_TRUE(Shown(panel->text_unlockNum->transform().parent()));
    EXPECT_EQ(panel->text_unlockNum->text, std::to_string(kPrice2));
    EXPECT_EQ(CoinButtonSprite(), "skin_btn_gray");
    // Too few coins: the coin button does nothing.
    Tap(std::string(kPanel) + "/UnlockBtn");
    EXPECT_EQ(data->CoinAllNum(), 600);
    EXPECT_EQ(Tiles(Mark::Locked), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    TapTile(1);  // 500: affordable, still only previewed
    EXPECT_EQ(CoinButtonSprite(), "skin_btn_blue");
    EXPECT_EQ(PreviewLook(), "GZT_1");
    EXPECT_EQ(data->CurrentClothId(), 0);

    ASSERT_TRUE(TapUntilScene(std::string(kPanel) + "/BackBtn", level));
    Frame();
    EXPECT_EQ(data->CurrentClothId(), 0);
    EXPECT_EQ(Stored("Skin_SelectedID"), worn);
    EXPECT_EQ(data->CoinAllNum(), 600);
    ASSERT_NE(OptionFloor::Instance(), nullptr);
    EXPECT_EQ(LookOf(&OptionFloor::Instance()->transform()), "") << "the level's console wears skin 0";
    EXPECT_EQ(LastMission(), "BackSkinOrHome Level0003 Skin");
}

TEST_F(SkinSceneTest, BuyingWearsTheSkinAndMovesTheCheckMark) {
    ASSERT_NO_FATAL_FAILURE(OpenFromLevel(900));
    TapTile(2);
    ASSERT_EQ(CoinButtonSprite(), "skin_btn_blue");
    NewSounds();
    Tap(std::string(kPanel) + "/UnlockBtn");
    EXPECT_EQ(NewSounds(), (std::vector<std::string>{"ClickBtnUI", "SuccessDlower"}));
    EXPECT_EQ(data->CoinAllNum(), 900 - kPrice2);
    EXPECT_EQ(panel->text_coinAllNum->text, "100");
    EXPECT_EQ(data->CurrentClothId(), 2);
    EXPECT_EQ(Stored("Skin_SelectedID").substr(0, 2), "2/");
    EXPECT_EQ(Stored("Cloth_LockInfoID"), "1/0/1/0/0/0/0/0/0");
    EXPECT_EQ(Tiles(Mark::Checked), std::vector<int>{2});
    EXPECT_EQ(Tiles(Mark::Framed), std::vector<int>{2});
    EXPECT_EQ(Tiles(Mark::Locked), (std::vector<int>{1, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(CoinButtonSprite(), "skin_btn_gray");
    EXPECT_NE(world().Find("Confetti(Clone)"), nullptr) << "the celebration plays";
    EXPECT_EQ(LastMission(), "UnlockSkin Level0002 ") << "the level of the report is the skin bought";
    // A second press buys nothing more.
    Tap(std::string(kPanel) + "/UnlockBtn");
    EXPECT_EQ(data->CoinAllNum(), 100);

    // An owned tile is worn at the tap.
    TapTile(0);
    EXPECT_EQ(data->CurrentClothId(), 0);
    EXPECT_EQ(Tiles(Mark::Checked), std::vector<int>{0});
    EXPECT_EQ(Tiles(Mark::Framed), std::vector<int>{0});
    EXPECT_EQ(PreviewLook(), "");
    TapTile(2);
    EXPECT_EQ(data->CurrentClothId(), 2);
    EXPECT_EQ(PreviewLook(), "GZT_2");

    // The level's console wears what was bought.
    ASSERT_TRUE(TapUntilScene(std::string(kPanel) + "/BackBtn", level));
    Frame();
    EXPECT_EQ(LookOf(&OptionFloor::Instance()->transform()), "GZT_2");
}

TEST_F(SkinSceneTest, AVideoPaysExactlyAThousandAndTheCoinButtonTurnsBlueOnceTheyLand) {
    ASSERT_NO_FATAL_FAILURE(OpenFromLevel(50));
    TapTile(3);  // 1000
    ASSERT_EQ(CoinButtonSprite(), "skin_btn_gray");
    ASSERT_TRUE(Shown(T(std::string(kPanel) + "/VideoBtn/Inner/Ready")));
    pl::Transform* video = T(std::string(kPanel) + "/VideoBtn");
    bot().Tap(PlayBot::PointOfUi(video));
    std::vector<int> totals{data->CoinAllNum()};
    int framesToBlue = -1, tileTapped = 0, lastLanding = -1;
    for (int f = 0; f < 2 * kFramesPerSecond; ++f) {
        Frame();
        if (data->CoinAllNum() != totals.back()) {
            totals.push_back(data->CoinAllNum());
            lastLanding = f;
        }
        if (framesToBlue < 0 && CoinButtonSprite() == "skin_btn_blue") framesToBlue = f;
        // While the coins fly every tap is refused.
        if (!panel->isCanClick && tileTapped == 0 && bot().Idle()) {
            bot().Tap(PlayBot::PointOfUi(&panel->Item(1)->transform()));
            tileTapped = f;
        }
    }
    EXPECT_GT(tileTapped, 0) << "the flight blocked taps";
    EXPECT_EQ(PreviewLook(), "GZT_3") << "the tile tapped during the flight was ignored";
    EXPECT_EQ(data->CoinAllNum(), 1050);
    EXPECT_EQ(panel->text_coinAllNum->text, "1050");
    // 15 parts of 66 and one of 10, each landing on its own or with others at once.
    int tens = 0;
    for (size_t i = 1; i < totals.size(); ++i) {
        const int step = totals[i] - totals[i - 1];
        const int rest = step % 66;
        EXPECT_TRUE(rest == 0 || rest == 10) << "a landing added " << step;
        tens += rest == 10;
    }
    EXPECT_EQ(tens, 1);
    EXPECT_GE(framesToBlue, 0) << "the coin button turns blue once the skin is affordable";
    EXPECT_TRUE(panel->isCanClick);
    // Blue once the flight is over (1.1 s), after the last coin has landed.
    EXPECT_GT(framesToBlue, lastLanding);
    EXPECT_GE(framesToBlue, static_cast<int>(1.0f * kFramesPerSecond));
    const std::vector<std::string> m = Missions();
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[m.size() - 2], "RV_start Level0003 SkinPanel_GetCoin");
    EXPECT_EQ(m.back(), "RV_complete Level0003 SkinPanel_GetCoin");

    // Now the coin button buys it.
    Tap(std::string(kPanel) + "/UnlockBtn");
    EXPECT_EQ(data->CoinAllNum(), 50);
    EXPECT_EQ(data->CurrentClothId(), 3);
}

TEST_F(SkinSceneTest, LeavingWhileTheCoinsFlyKeepsThemAll) {
    ASSERT_NO_FATAL_FAILURE(OpenFromLevel(50));
    bot().Tap(PlayBot::PointOfUi(T(std::string(kPanel) + "/VideoBtn")));
    ASSERT_TRUE(RunBot());
    ASSERT_FALSE(panel->isCanClick);
    ASSERT_LT(data->CoinAllNum(), 1050) << "the coins are still in the air";
    ASSERT_TRUE(TapUntilScene(std::string(kPanel) + "/BackBtn", level));
    Seconds(1.5f);
    EXPECT_EQ(data->CoinAllNum(), 1050);
}

}  // namespace
}  // namespace plumbline::test
