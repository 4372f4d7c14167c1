// The command line's build flags reach GameData and GameBridge before they wake.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/BuildFlags.h"
#include "core/GameData.h"

namespace plumbline::test {
namespace {

// The flags live in one process-wide options object, so they are put back to their defaults after
// the test; otherwise the last case's settings would carry over into whatever test runs next in
// the same process.
class BuildFlagsTest : public FlowFixture {
protected:
    void TearDown() override {
        BuildFlags::options() = {};
        FlowFixture::TearDown();
    }
};

TEST_F(BuildFlagsTest, FlagsDefaultToAReleaseBuildAndEachOptionTurnsOneOn) {
    BuildFlags::AddCommandLineOptions(app_);
    struct Case {
        const char* args;
        bool debug, ab, zh, zarn;
    };
    const Case cases[] = {
        {"", false, false, false, false},
        {"--debug-build", true, false, false, false},
        {"--ab-panel --zh-version", false, true, true, false},
        {"--debug-zarn", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // GameData and GameBridge survive scene loads, so the world is emptied to make both wake
        // anew. The preferences go too, because the starting coins are handed out on a store's
        // first run.
        world().Clear();
        store_.DeleteAll();
        // Resetting before the parse makes each row start with all flags off. The parse has to
        // come before LoadScene, since the components take the flags over as they wake.
        BuildFlags::options() = {};
        app_.cli().parse(c.args, false);
        LoadScene(R"(objects:
  - name: BuildFlags
    components: [{BuildFlags: {}}]
  - name: GameData
    components: [{GameData: {}}]
  - name: GameBridge
    components: [{GameBridge: {}}]
)",
                  "Start");
        GameData* data = GameData::Instance();
        GameBridge* bridge = GameBridge::Instance();
        ASSERT_TRUE(data && bridge);
        EXPECT_EQ(data->isDebugVersion, c.debug);
        EXPECT_EQ(data->CoinAllNum(), c.debug ? GameData::kDebugFirstRunCoins : GameData::kFirstRunCoins)
            << "the store's first run already sees the flag";
        EXPECT_EQ(bridge->IsNeedOpenABTestPanel, c.ab);
        EXPECT_EQ(bridge->IsChineseVersion, c.zh);
        EXPECT_EQ(bridge->IsDebugForZarn, c.zarn);
    }
}

}  // namespace
}  // namespace plumbline::test
