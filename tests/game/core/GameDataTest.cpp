#include <gtest/gtest.h>
#include <fmt/format.h>

#include <limits>

#include <vector>

#include "GameTestSupport.h"
#include "core/GameData.h"
#include "core/PlayerConfigManager.h"

namespace plumbline::test {
namespace {

constexpr const char* kStoreScene = R"(
objects:
  - name: GameData
    components:
      - GameData: {isDebugVersion: %s, Inser_cd_time: 15, RV_cd_time: 4}
)";

class GameDataTest : public GameTest {
protected:
    GameData& StartStore(bool debug = false) {
        std::string yaml(kStoreScene);
        yaml.replace(yaml.find("%s"), 2, debug ? "true" : "false");
        Load(yaml, "Start");
        GameData* data = GameData::Instance();
        EXPECT_NE(data, nullptr);
        return *data;
    }
    // Every change the store announces, in order.
    void Subscribe(GameData& data) {
        data.GameDataChangeEvent.Add(this, [this](GameDataType t) { raised.push_back(t); });
    }
    std::vector<GameDataType> raised;
};

TEST_F(GameDataTest, FirstLaunchWritesTheMainAndAudioRecordsButNotTheSkinRecord) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug build" : "release build");
        store.DeleteAll();
        GameData& data = StartStore(debug);
        EXPECT_EQ(data.LevelID(), 1);
        EXPECT_EQ(data.CoinAllNum(), debug ? 999999 : 50);
        EXPECT_EQ(data.BonusLevelId(), 1);
        EXPECT_TRUE(data.IsCanPlayBgm() && data.IsCanPlaySounEffect() && data.IsCanShake());
        EXPECT_FALSE(data.CurrentIsInBonusState());
        EXPECT_EQ(store.GetString("GameMainData_Kelvarn"), debug ? "1/999999/1" : "1/50/1");
        EXPECT_EQ(store.GetString("Music"), "True/True/True");
        EXPECT_FALSE(store.HasKey("Skin_SelectedID"));
        EXPECT_FALSE(store.HasKey("Cloth_LockInfoID"));
        EXPECT_TRUE(world.IsPersistent(&data.gameObject())) << "the store survives scene loads";
        world.Clear();
    }
}

TEST_F(GameDataTest, StoredRecordsAreReadBackAtCreation) {
    store.SetString("GameMainData_Kelvarn", "7/320/3");
    store.SetString("Music", "false/TRUE/False");  // flags parse in any letter case
    store.SetString("Skin_SelectedID", "4/2");
    store.SetInt("BonusState", 1);
    GameData& data = StartStore();
    EXPECT_EQ(data.LevelID(), 7);
    EXPECT_EQ(data.CoinAllNum(), 320);
    EXPECT_EQ(data.BonusLevelId(), 3);
    EXPECT_FALSE(data.IsCanPlayBgm());
    EXPECT_TRUE(data.IsCanPlaySounEffect());
    EXPECT_FALSE(data.IsCanShake());
    EXPECT_EQ(data.CurrentClothId(), 4);
    EXPECT_EQ(data.CurrentTailId(), 2);
    EXPECT_TRUE(data.CurrentIsInBonusState());
    EXPECT_EQ(store.GetString("Music"), "false/TRUE/False") << "reading does not rewrite a sound record";
}

TEST_F(GameDataTest, LevelBelowTwoIsStoredAsOneAndRaisesLevel) {
    GameData& data = StartStore();
    data.SetCoinAllNum(80);
    Subscribe(data);
    for (int value : {0, -5, 1}) {
        SCOPED_TRACE(value);
        raised.clear();
        data.SetLevelID(value);
        EXPECT_EQ(data.LevelID(), 1);
        EXPECT_EQ(store.GetString("GameMainData_Kelvarn"), "1/80/1");
        EXPECT_EQ(raised, std::vector<GameDataType>{GameDataType::Level});
    }
    raised.clear();
    data.ChangeLevelID(1);
    data.ChangeLevelID(-3);
    EXPECT_EQ(data.LevelID(), 1) << "a level change stops at the first level";
    EXPECT_EQ(store.GetString("GameMainData_Kelvarn"), "1/80/1");
    EXPECT_TRUE(raised.empty()) << "ChangeLevelID raises nothing";
}

TEST_F(GameDataTest, CoinsAndLevelsStopAtTheirLimitsInsteadOfWrapping) {
    GameData& data = StartStore();
    data.SetCoinAllNum(GameData::kMaxCoins - 5);
    data.AddCoins(2'000'000'000);
    EXPECT_EQ(data.CoinAllNum(), GameData::kMaxCoins);
    data.AddCoins(-2'000'000'000);
    EXPECT_EQ(data.CoinAllNum(), 0);
    data.SetLevelID(GameData::kMaxLevel);
    data.ChangeLevelID(1);
    EXPECT_EQ(data.LevelID(), GameData::kMaxLevel);
    data.ChangeLevelID(std::numeric_limits<int>::min());
    EXPECT_EQ(data.LevelID(), 1);
    EXPECT_EQ(GameData::ClampedSum(std::numeric_limits<int>::max(), 1, 0, 10), 10);
}

TEST_F(GameDataTest, EachSetterRewritesItsWholeRecordBeforeItsEventIsRaised) {
    GameData& data = StartStore();
    data.SetLevelID(9);
    data.SetBonusLevelId(4);
    // A subscriber that reads the store inside the event sees the record already written.
    std::vector<std::string> seen;
    data.GameDataChangeEvent.Add(this, [&](GameDataType t) {
        seen.push_back(std::string(pl::EnumName(t)) + " " + store.GetString("GameMainData_Kelvarn") + " " +
                       store.GetString("Music"));
    });
    data.SetCoinAllNum(75);
    data.SetIsCanPlayBgm(false);
    data.SetIsCanPlaySounEffect(false);
    data.SetIsCanShake(false);
    data.SetIsCanPlaySounEffect(true);
    data.SetBonusLevelId(5);          // no event
    data.SetCurrentIsInBonusState(true);  // no event
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Diamond 9/75/4 True/True/True",
                        "Music 9/75/4 False/True/True",
                        "Sound 9/75/4 False/False/True",
                        "Shake 9/75/4 False/False/False",
                        "Sound 9/75/4 False/True/False",
                    }));
    EXPECT_EQ(store.GetString("GameMainData_Kelvarn"), "9/75/5");
    EXPECT_EQ(store.GetInt("BonusState"), 1);
    data.SetCurrentClothId(3);
    EXPECT_EQ(store.GetString("Skin_SelectedID"), "3/0");
    data.SetCurrentTailId(6);
    EXPECT_EQ(store.GetString("Skin_SelectedID"), "3/6");
}

TEST_F(GameDataTest, OwnershipList) {
    struct Case {
        const char* name;
        const char* stored;  // nullptr: absent
        int selected;
        int skins;
        std::vector<int> expected;
        const char* storedAfter;  // nullptr: absent
    };
    const Case cases[] = {
        {"stored list is padded with unowned skins, not rewritten", "1/0/1", 0, 5, {1, 0, 1, 0, 0}, "1/0/1"},
        {"stored list longer than the table is cut to the table", "1/1/0/1", 0, 2, {1, 1}, "1/1/0/1"},
        {"absent list is built with the worn skin owned and stored", nullptr, 2, 4, {0, 0, 1, 0}, "0/0/1/0"},
        {"unreadable entry reads as not owned", "1/x/1", 0, 3, {1, 0, 1}, "1/x/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        if (c.stored) store.SetString("Cloth_LockInfoID", c.stored);
        if (c.selected) store.SetString("Skin_SelectedID", std::to_string(c.selected) + "/0");
        GameData& data = StartStore();
        EXPECT_EQ(data.AnalysisClothLockData(c.skins), c.expected);
        if (c.storedAfter) EXPECT_EQ(store.GetString("Cloth_LockInfoID"), c.storedAfter);
        else EXPECT_FALSE(store.HasKey("Cloth_LockInfoID"));
        world.Clear();
    }
}

TEST_F(GameDataTest, OwnershipListOnceReadIsKeptAndWrittenOnlyWithEntries) {
    GameData& data = StartStore();
    data.SetCloth_lock_list({});
    EXPECT_FALSE(store.HasKey("Cloth_LockInfoID")) << "an empty list is never written";
    std::vector<int>& list = data.AnalysisClothLockData(3);
    ASSERT_EQ(list, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(&data.AnalysisClothLockData(8), &list);
    EXPECT_EQ(list.size(), 3u) << "a list that has entries is returned unchanged";
    list[2] = 1;
    data.SaveClothLockListData();
    EXPECT_EQ(store.GetString("Cloth_LockInfoID"), "1/0/1");
    data.SetCloth_lock_list({0, 1});
    EXPECT_EQ(store.GetString("Cloth_LockInfoID"), "0/1");
}

TEST_F(GameDataTest, MalformedRecordIsLoggedKeptAsideAndKeepsWhatStillReads) {
    struct Case {
        const char* key;
        const char* stored;
        int level, coins, bonus;  // read back from a malformed main record
    };
    const Case cases[] = {
        {"GameMainData_Kelvarn", "5/7", 5, 7, 1},
        {"GameMainData_Kelvarn", "5/7/1/2", 5, 7, 1},
        {"GameMainData_Kelvarn", "five/7/1", 1, 7, 1},
        {"GameMainData_Kelvarn", "5/7/", 5, 7, 1},
        {"GameMainData_Kelvarn", "99999999999/1/1", 1, 1, 1},
        // Within int but out of range: no negative or near-limit counts are played.
        {"GameMainData_Kelvarn", "2147483647/2147483647/3", 1, 50, 3},
        {"GameMainData_Kelvarn", "-4/-100/0", 1, 50, 1},
        {"GameMainData_Kelvarn", "garbage", 1, 50, 1},
        {"Music", "True/False"},
        {"Music", "True/maybe/False"},
        {"Skin_SelectedID", "3/x"},
        {"Skin_SelectedID", "garbage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        store.DeleteAll();
        // The other records are sound and must come through untouched.
        store.SetString("GameMainData_Kelvarn", "12/400/2");
        store.SetString("Music", "False/False/True");
        store.SetString("Skin_SelectedID", "2/1");
        store.SetString(c.key, c.stored);
        LogCapture log;
        GameData& data = StartStore();
        EXPECT_NE(log.Text().find("数据有误"), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(c.key), std::string::npos) << "the line names the key: " << log.Text();
        EXPECT_EQ(store.GetString(c.key), c.stored) << "a malformed record is not rewritten";
        EXPECT_EQ(store.GetString(std::string(c.key) + "_Malformed"), c.stored) << "its text is kept aside";
        const std::string key = c.key;
        if (key == "GameMainData_Kelvarn") {
            EXPECT_EQ(data.LevelID(), c.level);
            EXPECT_EQ(data.CoinAllNum(), c.coins);
            EXPECT_EQ(data.BonusLevelId(), c.bonus);
            // The next change rewrites the record, and the kept-aside text survives it, also
            // after the store is opened again.
            data.AddCoins(1);
            EXPECT_EQ(store.GetString(c.key), fmt::format("{}/{}/{}", c.level, c.coins + 1, c.bonus));
            store.Close();
            ASSERT_TRUE(store.Open(dir.path()));
            EXPECT_EQ(store.GetString(std::string(c.key) + "_Malformed"), c.stored);
        } else {
            EXPECT_EQ(data.LevelID(), 12);
            EXPECT_EQ(data.CoinAllNum(), 400);
        }
        if (key == "Music") {
            EXPECT_TRUE(data.IsCanPlayBgm() && data.IsCanPlaySounEffect() && data.IsCanShake());
        } else {
            EXPECT_FALSE(data.IsCanPlayBgm());
            EXPECT_TRUE(data.IsCanShake());
        }
        if (key == "Skin_SelectedID") {
            EXPECT_EQ(data.CurrentClothId(), 0);
        } else {
            EXPECT_EQ(data.CurrentClothId(), 2);
            EXPECT_EQ(data.CurrentTailId(), 1);
        }
        world.Clear();
    }
}

TEST_F(GameDataTest, RemoveStoreDataErasesTheStoreButNotMemory) {
    GameData& data = StartStore();
    data.SetLevelID(6);
    data.RemoveStoreData();
    EXPECT_FALSE(store.HasKey("GameMainData_Kelvarn"));
    EXPECT_FALSE(store.HasKey("Music"));
    EXPECT_EQ(data.LevelID(), 6);
}

// ---- advert cool-downs ----

constexpr const char* kNextScene = R"(
objects:
  - name: Level
)";

TEST_F(GameDataTest, InterstitialCoolDownContinuesAcrossASceneLoad) {
    Load(R"(
objects:
  - name: GameData
    components:
      - GameData: {Inser_cd_time: 15}
  - name: GameBridge
    components:
      - GameBridge: {}
)",
         "Start");
    GameData* data = GameData::Instance();
    GameBridge* bridge = GameBridge::Instance();
    ASSERT_TRUE(data && bridge);
    bridge->CallBackEvent.Add(this, [](CallBackType, const std::string&) {});
    Frame();

    const float shownAt = pl::Time::time();
    bridge->OnClickPlayInserAd();
    Frame(0.f);  // the simulated interstitial closes in the bridge's next update
    EXPECT_FALSE(data->IsCanPlayInserAds()) << "an interstitial that closed starts the cool-down";
    RunFor(5);
    Load(kNextScene, "Scene_1");
    EXPECT_EQ(GameData::Instance(), data) << "the store survived the load";
    RunFor(9.8f);
    EXPECT_FALSE(data->IsCanPlayInserAds());
    data->SetIsCanPlayInserAds(false);  // already false: starts no second cool-down
    RunFor(0.3f);
    EXPECT_TRUE(data->IsCanPlayInserAds());
    EXPECT_NEAR(pl::Time::time() - shownAt, 15.1f, 0.05f);
    EXPECT_TRUE(bridge->SureIsCanPlayInserAds()) << "off the phone every interstitial may play";
}

TEST_F(GameDataTest, RewardedCoolDownUsesItsOwnLength) {
    GameData& data = StartStore();  // RV_cd_time 4
    Frame();
    data.SetIsCanPlayRVAds(false);
    RunFor(3.9f);
    EXPECT_FALSE(data.IsCanPlayRVAds());
    EXPECT_TRUE(data.IsCanPlayInserAds());
    RunFor(0.2f);
    EXPECT_TRUE(data.IsCanPlayRVAds());
}

// ---- loading the order tables ----

constexpr const char* kLoadScene = R"(
objects:
  - name: GameData
    components:
      - GameData: {gameStatsObj: "@Stats"}
  - name: Stats
    active: false
  - name: GameBridge
    components:
      - GameBridge: {IsNeedOpenABTestPanel: %s}
  - name: PlayerConfigManager
    components:
      - PlayerConfigManager: {}
)";

TEST_F(GameDataTest, NormalStartSettlesVariantOneAndLoadsTheOrderTables) {
    std::string yaml(kLoadScene);
    yaml.replace(yaml.find("%s"), 2, "false");
    Load(yaml, "Start");
    GameData* data = GameData::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->allNum(), 16) << "the default before loading";
    Frame();
    EXPECT_EQ(store.GetInt("player_ab_1", -1), 1);
    EXPECT_EQ(store.GetInt("bonus_ab_1", -1), 1);
    EXPECT_EQ(store.GetInt("GetABDone_1", -1), 1);
    EXPECT_EQ(data->allNum(), 16);
    EXPECT_EQ(data->bonusLevelAllNum, 5);
    EXPECT_EQ(data->ToolNum(), 10);
    struct Receiver {
        std::vector<int> got;
        void SetSomeToolAwardSorderData(int a, int b, int c, int d, int e, int f, int g, int h) {
            got = {a, b, c, d, e, f, g, h};
        }
    } receiver;
    data->SetLevelBonusInterValue(receiver);
    EXPECT_EQ(receiver.got, (std::vector<int>{4, 2, 4, 4, 2, 16, 4, 2}));
    EXPECT_TRUE(world.Find("Stats")) << "StartLoadData activates gameStatsObj";

    // Running it again (the loading panel's time cap) changes nothing.
    data->StartLoadData();
    data->SetLevelBonusInterValue(receiver);
    EXPECT_EQ(receiver.got, (std::vector<int>{4, 2, 4, 4, 2, 16, 4, 2}));
    EXPECT_EQ(data->allNum(), 16);
}

TEST_F(GameDataTest, WithTheABPanelNothingIsSettledUntilTheTesterConfirms) {
    std::string yaml(kLoadScene);
    yaml.replace(yaml.find("%s"), 2, "true");
    Load(yaml, "Start");
    RunFor(1);
    EXPECT_FALSE(store.HasKey("GetABDone_1"));
    EXPECT_FALSE(store.HasKey("player_ab_1"));
    EXPECT_FALSE(world.Find("Stats"));

    // The A/B panel's confirm: level variant 0, bonus variant 1.
    PlayerConfigManager* config = PlayerConfigManager::Instance();
    ASSERT_NE(config, nullptr);
    config->SetSorderIndex(0, 1);
    GameData::Instance()->StartLoadData();
    EXPECT_EQ(store.GetInt("player_ab_1", -1), 0);
    EXPECT_EQ(store.GetInt("bonus_ab_1", -1), 1);
    EXPECT_EQ(store.GetInt("GetABDone_1", -1), 1);
    struct Receiver {
        std::vector<int> got;
        void SetSomeToolAwardSorderData(int a, int b, int c, int d, int e, int f, int g, int h) {
            got = {a, b, c, d, e, f, g, h};
        }
    } receiver;
    GameData::Instance()->SetLevelBonusInterValue(receiver);
    EXPECT_EQ(receiver.got, (std::vector<int>{2, 1, 2, 3, 1, 14, 4, 2})) << "variant 0 keeps the defaults";
}

}  // namespace
}  // namespace plumbline::test
