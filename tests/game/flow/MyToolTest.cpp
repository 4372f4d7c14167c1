// The claw machine's skin offer and the completion queries.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/GameData.h"
#include "core/MyTool.h"

namespace plumbline::test {
namespace {

class MyToolTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // Six skins: 0 and 3 are coin-only, the others can be won.
        MyTool::SetSkinTableSource([] {
            // Each pair is a skin ID and its kind. Kind 0 can be won, while 1 and 2 are both
            // coin-only.
            return std::vector<MyTool::SkinKind>{{0, 1}, {1, 0}, {2, 0}, {3, 2}, {4, 0}, {5, 0}};
        });
    }
    void TearDown() override {
        // Both hooks are static and one captures a test's local variable, so they are cleared
        // before the next test can call them.
        MyTool::SetSkinTableSource({});
        MyTool::SetHomeAllUnlockedCheck({});
        FlowFixture::TearDown();
    }
    GameData* StartStore(const std::string& ownership) {
        // An empty string leaves the key unwritten, which is the state of a new player. The key
        // has to be stored before GameData is loaded.
        if (!ownership.empty()) store_.SetString("Cloth_LockInfoID", ownership);
        LoadScene("objects:\n  - name: GameData\n    components: [{GameData: {}}]\n", "Start");
        return GameData::Instance();
    }
};

TEST_F(MyToolTest, OfferWalksTheUnownedClawSkinsAndWrapsToTheFirst) {
    StartStore("1/0/1/0/0/1");  // unowned: 1, 3, 4; skin 3 is coin-only
    EXPECT_EQ(MyTool::GetRanSkinIndex(), 1);
    MyTool::ModifySkinRanIndex();
    EXPECT_EQ(MyTool::GetRanSkinIndex(), 4);
    MyTool::ModifySkinRanIndex();
    EXPECT_EQ(MyTool::GetRanSkinIndex(), 1) << "past the last candidate the offer starts again";
    // This is a position in the list of candidates, not a skin ID. With candidates {1, 4},
    // position 0 offers skin 1, position 1 offers skin 4, and the next step returns to 0.
    EXPECT_EQ(MyTool::currentSelectSkinIndex, 0);
}

TEST_F(MyToolTest, FirstReadBuildsTheOwnershipListForTheWholeTable) {
    GameData* data = StartStore("");
    // The offer is asked for first because that read fills the list, one entry for each of the
    // table's six skins.
    EXPECT_EQ(MyTool::GetRanSkinIndex(), 1) << "a new player owns only the worn skin 0";
    EXPECT_EQ(data->Cloth_lock_list(), (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(MyTool::clothInfoList, data->Cloth_lock_list());
}

TEST_F(MyToolTest, WonSkinIsOwnedAndWornAtOnce) {
    GameData* data = StartStore("1/0/0/0/0/0");
    const int won = MyTool::GetRanSkinIndex();
    MyTool::TellGameDataSkinId(won);
    EXPECT_EQ(data->Cloth_lock_list(), (std::vector<int>{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(store_.GetString("Cloth_LockInfoID"), "1/1/0/0/0/0");
    EXPECT_EQ(data->CurrentClothId(), won);
    // Skin 1 has left the candidates, so the offer moves on to 2 without a call to
    // ModifySkinRanIndex.
    EXPECT_EQ(MyTool::GetRanSkinIndex(), 2);
}

TEST_F(MyToolTest, AllUnlockedStaysTrueForTheLaunch) {
    GameData* data = StartStore("1/1/1/0/1/1");  // only coin-only skin 3 is left
    EXPECT_EQ(MyTool::GetRanSkinIndex(), MyTool::kNoSkin);
    EXPECT_TRUE(MyTool::IsSkinAllUnlocked());
    // Skin 1 is taken away again, so a fresh count would say false. The true answer comes from the
    // query just before, which has to run first.
    data->SetCloth_lock_list({1, 0, 1, 0, 1, 1});
    EXPECT_TRUE(MyTool::IsSkinAllUnlocked()) << "remembered for the rest of the launch";

    bool homeDone = false;
    MyTool::SetHomeAllUnlockedCheck([&] { return homeDone; });
    // A false answer is not remembered, so the check is asked again until it first says true.
    EXPECT_FALSE(MyTool::IsHomeAllUnlocked());
    homeDone = true;
    EXPECT_TRUE(MyTool::IsHomeAllUnlocked());
    homeDone = false;
    EXPECT_TRUE(MyTool::IsHomeAllUnlocked()) << "and so is the finished house";
}

}  // namespace
}  // namespace plumbline::test
