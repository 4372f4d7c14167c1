/*
 * Writes events to a log in a scratch directory and reads them back, checking order, parameters,
 * time format and the refusal of unusable files. The last test puts EventLogAnalytics in front of
 * the log and shows that each service records nothing before its own start call.
 */
#include <gtest/gtest.h>

#include <regex>

#include "GameTestSupport.h"
#include "services/EventLog.h"
#include "services/EventLogAnalytics.h"

namespace plumbline::test {
namespace {

TEST(EventLog, EventsComeBackInOrderWithTheirParametersVerbatim) {
    ScratchDir dir;
    // Text that would break a statement built by splicing.
    const std::string hostile = "Robert'); DROP TABLE events; --";
    {
        // The inner block destroys the writer before the reader opens the same file, so what is
        // read must have reached the disk.
        EventLog log;
        ASSERT_TRUE(log.Open(dir.path())) << log.Error();
        EXPECT_EQ(log.FilePath(), dir.path() / "events.db");
        ASSERT_TRUE(log.Append("missions", "custom", "RV_start", {{"level", "Level0003"}, {"place", hostile}}));
        ASSERT_TRUE(log.Append("product", "start", "", {}));
        ASSERT_TRUE(log.Append("missions", "custom", "关卡", {{"b", "2"}, {"a", "1"}}));
    }
    EventLog reader;
    ASSERT_TRUE(reader.OpenForReading(dir.path() / "events.db")) << reader.Error();
    const auto events = reader.ReadAll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "RV_start");
    EXPECT_EQ(events[0].Param("place"), hostile);
    EXPECT_EQ(events[0].Param("level"), "Level0003");
    EXPECT_TRUE(events[1].params.empty());
    EXPECT_EQ(events[2].name, "关卡");
    // The pair b, a would come back as a, b if parameters were kept sorted by key.
    EXPECT_EQ(events[2].params, (EventParams{{"b", "2"}, {"a", "1"}})) << "parameters keep their order";
    // Times are text in the form 2024-03-10T15:20:30.000Z, with exactly three digits of
    // milliseconds.
    EXPECT_TRUE(std::regex_match(events[0].time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
        << events[0].time;
    EXPECT_FALSE(reader.Append("product", "start", "", {})) << "a log opened for reading takes no events";
}

TEST(EventLog, AFileThatIsNotAnEventLogIsRefusedWithItsPath) {
    ScratchDir dir;
    // The text is written under the very name that Open uses inside the directory, so Open meets
    // an existing file that is no database.
    WriteFile(dir.path() / "events.db", "this is not a database, just some text long enough to be read");
    EventLog log;
    EXPECT_FALSE(log.Open(dir.path()));
    EXPECT_NE(log.Error().find((dir.path() / "events.db").string()), std::string::npos) << log.Error();
    EXPECT_FALSE(log.Append("product", "start", "", {})) << "a closed log drops events";
    // Open creates a log in an empty directory, as the first test shows, but opening for reading
    // fails when the file is absent.
    EXPECT_FALSE(log.OpenForReading(dir.path() / "missing.db"));
}

TEST(EventLogAnalytics, ServicesDropEventsUntilStarted) {
    ScratchDir dir;
    EventLog log;
    ASSERT_TRUE(log.Open(dir.path()));
    EventLogAnalytics services(log);
    // These three calls go to the product, mission and attribution services in turn, none of which
    // has started.
    services.ProgressionEvent(ProgressionStatus::Start, "Level0001");
    services.MissionCustom("RV_start", {});
    services.TrackEvent("d3ret0");
    EXPECT_TRUE(log.ReadAll().empty());
    // Each service has its own start call: Initialize for product, StartService for missions and
    // Start for attribution.
    services.Initialize();
    services.StartService("id", "tag");
    services.Start({"placeholder0", true, "info", true});
    services.ProgressionEvent(ProgressionStatus::Start, "Level0001");
    services.MissionCustom("RV_start", {});
    services.TrackEvent("d3ret0");
    std::vector<std::string> got;
    for (const auto& e : log.ReadAll()) got.push_back(e.service + "/" + e.kind + "/" + e.name);
    // The starts are logged as events themselves. The calls made before them are lost, not queued,
    // or the list would hold more than these six entries.
    EXPECT_EQ(got, (std::vector<std::string>{"product/start/", "missions/start/", "attribution/start/",
                                             "product/progression/Level0001", "missions/custom/RV_start",
                                             "attribution/event/d3ret0"}));
}

}  // namespace
}  // namespace plumbline::test
