/*
 * Checks how SDK_Event turns game moments into events for the product, mission and attribution
 * services, and when it sends rewarded-video and retention milestones. Each fixture test loads the
 * start scene as a Chinese or other build, acts, and then reads what was added to the event log
 * since the last look. Milestone state lives in the store, which outlasts a cleared world, so a
 * test can play a second launch. A replaceable clock lets the retention test move through days
 * without waiting.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "core/GameData.h"
#include "services/AttributionEx.h"
#include "services/EventLog.h"
#include "services/EventLogAnalytics.h"
#include "services/SDK_Event.h"
#include "services/SDK_GameStats.h"

namespace plumbline::test {
namespace {

// The start scene's analytics objects: the store, whose StartLoadData activates the mission
// service's starter, and the bridge carrying SDK_Event.
constexpr const char* kScene = R"(
objects:
  - name: GameData
    components:
      - GameData: {gameStatsObj: "@Stats"}
  - name: Stats
    active: false
    components:
      - SDK_GameStats: {}
  - name: GameBridge
    components:
      - GameBridge: {IsChineseVersion: %s, sDK_Event: "@GameBridge:SDK_Event"}
      - SDK_Event: {}
  - name: PlayerConfigManager
    components:
      - PlayerConfigManager: {}
)";

// One logged event as "service kind name key=value ...".
std::string Line(const LoggedEvent& e) {
    // An event without a name leaves two spaces in a row, as in "attribution start
    // app_token=...", and an empty parameter ends in a bare "=".
    std::string s = e.service + " " + e.kind + " " + e.name;
    for (const auto& [k, v] : e.params) s += " " + k + "=" + v;
    return s;
}

// Builds a moment in the local time zone, because the stored retention dates are local midnights.
// The tm structure counts years from 1900 and months from 0, hence the subtractions, and tm_isdst
// = -1 leaves it to mktime to decide on daylight saving.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

class SDK_EventTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(log.Open(dir.path()));
        AnalyticsServices::Use(&analytics, &analytics, &analytics);
    }
    // Loads the scene with %s replaced by the build flag and steps one frame. The returned
    // reference belongs to the loaded scene and must not be used after world.Clear().
    SDK_Event& Start(bool chineseBuild) {
        std::string yaml(kScene);
        yaml.replace(yaml.find("%s"), 2, chineseBuild ? "true" : "false");
        Load(yaml, "Start");
        Frame();
        SDK_Event* events = GameBridge::Instance()->sDK_Event.Get();
        EXPECT_NE(events, nullptr);
        // Events logged while the scene starts lie before the mark, so Sent leaves them out.
        mark = log.ReadAll().size();
        return *events;
    }
    // The events logged since the last call (or since Start).
    std::vector<std::string> Sent() {
        const auto all = log.ReadAll();
        std::vector<std::string> out;
        for (size_t i = mark; i < all.size(); ++i) out.push_back(Line(all[i]));
        mark = all.size();
        return out;
    }

    // The log is declared first because analytics is constructed from it.
    EventLog log;
    EventLogAnalytics analytics{log};
    size_t mark = 0;
};

TEST_F(SDK_EventTest, ServicesStartWithTheStartScene) {
    Start(false);
    const auto all = log.ReadAll();
    std::vector<std::string> lines;
    for (const auto& e : all) lines.push_back(e.service + " " + e.kind);
    // The attribution service is missing here because nothing has called AttributionEx::Init,
    // which the tests below do themselves.
    EXPECT_EQ(lines, (std::vector<std::string>{"product start", "missions start", "missions account"}));
    EXPECT_EQ(all[1].Param("app_id"), "00000000000000000000000000000002") << "the id of the non-Chinese build";
    EXPECT_EQ(all[1].Param("channel"), PLUMBLINE_VERSION) << "no A/B letters without the A/B panel";
}

TEST(SDK_GameStats, ChannelTagCarriesTheVariantsOnlyInAnABTestBuild) {
    // The last two arguments choose the variants: 0 or 1 gives a or b for the first and A or B for
    // the second. So 1, 0 yields "_b_A", and with the A/B flag off both are ignored.
    EXPECT_EQ(SDK_GameStats::ChannelTag("1.2.0", false, 1, 1), "1.2.0");
    EXPECT_EQ(SDK_GameStats::ChannelTag("1.2.0", true, 1, 0), "1.2.0_b_A");
    EXPECT_EQ(SDK_GameStats::ChannelTag("1.2.0", true, 0, 1), "1.2.0_a_B");
}

// Calls Mission_Custom with raw numbers, so the table fixes the meaning of each kind and place
// number. Renumbering a constant would break the reports even if all callers still compiled.
TEST_F(SDK_EventTest, MissionCustomTurnsKindLevelAndPlaceIntoServiceEvents) {
    SDK_Event& events = Start(false);
    struct Case {
        int kind, level, place;
        std::vector<std::string> sent;
    };
    // Level numbers are padded to four digits, so 12 becomes 0012, while 12345 is kept whole.
    // Mission events write Level_0012 and product events Level0012. Bonus places such as 6 and 10
    // change the key to level_Bonus. For kind 6 the place is the reason for failing, and for kind
    // 13 level and place join into id_4_2. Kind 9 and place 99 have no text and leave empty names.
    const Case cases[] = {
        {5, 12, -1, {"missions mission_completed Level_0012", "product progression Level0012 status=complete"}},
        {0, 3, 17,
         {"product ad show ad_type=rewarded_video sdk=mediation placement=WWJ_getPayNum",
          "missions custom RV_start level=Level0003 place=WWJ_getPayNum"}},
        {1, 8, 6,
         {"product ad reward_received ad_type=rewarded_video sdk=mediation placement=BonusStart",
          "missions custom RV_complete level_Bonus=Level0008 place=BonusStart"}},
        {13, 4, 2, {"missions custom UnlockHomeItem level=id_4_2 place="}},
        {4, 12345, -1, {"missions mission_begin Level_12345", "product progression Level12345 status=start"}},
        {6, 7, 1, {"missions mission_failed Level_0007 reason=clickZhuYe", "product progression Level0007 status=fail"}},
        {6, 7, 0, {"missions mission_failed Level_0007 reason=failed", "product progression Level0007 status=fail"}},
        {2, 9, 10,
         {"product ad show ad_type=interstitial sdk=mediation placement=LevelComplete_Bonus",
          "missions custom Interstitial_begin level_Bonus=Level0009 place=LevelComplete_Bonus"}},
        {3, 2, 0, {"missions custom Interstitial_end level=Level0002 place=LevelComplete"}},
        {11, 6, 14, {"missions custom EnterSkinOrHome level=Level0006 place=Home"}},
        {12, 6, 15, {"missions custom BackSkinOrHome level=Level0006 place=Skin"}},
        {9, 5, 99, {"missions custom  level=Level0005 place="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Mission_Custom(" << c.kind << ", " << c.level << ", " << c.place << ")");
        events.Mission_Custom(c.kind, c.level, c.place);
        // Sent also moves the mark, so the next case does not see these events again.
        EXPECT_EQ(Sent(), c.sent);
    }
}

TEST_F(SDK_EventTest, LevelEventsInTheBonusStateNameTheBonusLevel) {
    SDK_Event& events = Start(false);
    // The bonus number 2 takes the place of the level 9 passed in below. The name changes as well,
    // to BonusLevel, for both services.
    GameData::Instance()->SetBonusLevelId(2);
    GameData::Instance()->SetCurrentIsInBonusState(true);
    events.Mission_Custom(SDK_Event::kLevelStart, 9, -1);
    events.Mission_Custom(SDK_Event::kLevelComplete, 9, -1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"missions mission_begin BonusLevel_0002",
                                                "product progression BonusLevel0002 status=start",
                                                "missions mission_completed BonusLevel_0002",
                                                "product progression BonusLevel0002 status=complete"}));
}

TEST_F(SDK_EventTest, RewardedMilestonesOnlyInTheChineseBuild) {
    // Keeps the milestone events and drops the ordinary RV_complete and advert events that each
    // view also logs. The rfind call with position 0 tests whether the text begins with the given
    // prefix.
    auto countMilestones = [](const std::vector<std::string>& sent) {
        std::vector<std::string> out;
        for (const auto& s : sent)
            if (s.find("watch_rewarded") != std::string::npos || s.rfind("attribution event", 0) == 0)
                out.push_back(s);
        return out;
    };
    {
        SDK_Event& events = Start(false);
        // The attribution service is started even here. If it were not, the missing attribution
        // events would prove nothing, since a service that has not started drops them.
        AttributionEx::Init(false, false);
        Sent();
        // Fifteen views reach both thresholds, 5 and 15, so either milestone would show.
        for (int i = 0; i < 15; ++i) events.Mission_Custom(SDK_Event::kRVComplete, 8, 2);
        EXPECT_TRUE(countMilestones(Sent()).empty());
        EXPECT_FALSE(store.HasKey("CompleteVedioSuccessNum")) << "nothing is stored outside the Chinese build";
        // Destroys the scene that events refers to. The enclosing block ends the reference's life,
        // and the name is declared again for the second launch.
        world.Clear();
    }
    SDK_Event& events = Start(true);
    AttributionEx::Init(false, false);
    Sent();
    std::vector<std::string> milestones;
    // One view more than the last threshold shows that the milestone is tied to the fifteenth view
    // and does not repeat at the sixteenth.
    for (int i = 0; i < 16; ++i) {
        events.Mission_Custom(SDK_Event::kRVComplete, 8, 2);
        // The log is read after every view, so each milestone can be labelled with the number of
        // the view that caused it.
        for (auto& m : countMilestones(Sent())) milestones.push_back(std::to_string(i + 1) + ": " + m);
    }
    EXPECT_EQ(milestones, (std::vector<std::string>{
                              "5: attribution event rv5000",
                              "5: missions custom watch_rewarded_5 level=Level0008",
                              "15: attribution event rv1500",
                              "15: missions custom watch_rewarded_15 level=Level0008",
                          }));
    // Counting goes on after the last milestone, so the store holds all 16 views.
    EXPECT_EQ(store.GetInt("CompleteVedioSuccessNum"), 16);
}

TEST_F(SDK_EventTest, RetentionIsCountedFromTheMidnightsAfterDayTwoAndDaySix) {
    SDK_Event& events = Start(true);
    // The first day counts as day 1 whatever the hour. From 10 March at 15:20:30, day 3 begins at
    // midnight on 12 March and day 7 at midnight on 16 March.
    auto now = LocalTime(2024, 3, 10, 15, 20, 30);
    // The lambda holds now by reference, so assigning to now moves the clock that the component
    // reads.
    events.clock = [&] { return now; };
    Sent();

    // The check runs 0.5 s after both services have started; the mission service already has.
    AttributionEx::Init(false, true);
    // Runs of 0.4 s and 0.2 s straddle the 0.5 s delay: nothing is stored after the first, and
    // both dates are there after the second.
    RunFor(0.4f);
    EXPECT_FALSE(store.HasKey("DateTime_3"));
    RunFor(0.2f);
    EXPECT_EQ(store.GetString("DateTime_3"), "2024-03-12 00:00:00");
    EXPECT_EQ(store.GetString("DateTime_7"), "2024-03-16 00:00:00");
    const auto start = Sent();
    EXPECT_EQ(start, std::vector<std::string>{"attribution start  app_token=placeholder0 environment=sandbox "
                                              "log_level=info send_in_background=true"})
        << "the first check sends nothing";

    // The retention events report the current level, hence Level0004 below.
    GameData::Instance()->SetLevelID(4);
    // The comparison is strict. The stored moment itself sends nothing, and one second later the
    // event goes out.
    now = LocalTime(2024, 3, 12, 0, 0, 0);
    events.JudgePlayGameDayNum();
    EXPECT_TRUE(Sent().empty()) << "exactly at the moment is not later";
    now = LocalTime(2024, 3, 12, 0, 0, 1);
    events.JudgePlayGameDayNum();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"attribution event d3ret0",
                                                "missions custom d3_retained level=Level0004"}));
    // The flag is kept as the text "true" in the store, and it is what stops the repeated check
    // below from sending again.
    EXPECT_EQ(store.GetString("Day3"), "true");
    events.JudgePlayGameDayNum();
    EXPECT_TRUE(Sent().empty()) << "day 3 is sent once";

    now = LocalTime(2024, 3, 16, 8, 0, 0);
    events.JudgePlayGameDayNum();
    // Day 3 is also long past at this time, but its flag keeps it out, so day 7 is sent alone.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"attribution event d7ret0",
                                                "missions custom d7_retained level=Level0004"}));
    EXPECT_EQ(store.GetString("Day7"), "true");

    // A later launch reads the flags back and sends neither again.
    world.Clear();
    // The store and the started services survive world.Clear(), so silence here comes from the
    // saved flags and not from a service that drops events.
    SDK_Event& relaunched = Start(true);
    // The reloaded scene has a new SDK_Event, which needs the test clock set again.
    relaunched.clock = [&] { return now; };
    relaunched.JudgePlayGameDayNum();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SDK_EventTest, RetentionIsNotCheckedOutsideTheChineseBuild) {
    SDK_Event& events = Start(false);
    // The check is called directly, so the missing keys show that the build itself rules it out,
    // not that the delayed check has yet to run. Not even the dates are stored.
    events.JudgePlayGameDayNum();
    EXPECT_FALSE(store.HasKey("DateTime_3"));
    EXPECT_FALSE(store.HasKey("Day3"));
}

}  // namespace
}  // namespace plumbline::test
