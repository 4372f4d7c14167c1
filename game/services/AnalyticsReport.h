#pragma once
// What `plumbline analytics` prints from the event log: a funnel per level (starts,
// completions, failures, from the product-analytics progression events) and rewarded-video
// starts and completions per place (from its advert events).
#include <string>
#include <vector>

#include "services/EventLog.h"

namespace plumbline {

class AnalyticsReport {
public:
    struct LevelRow {
        std::string level;  // the level text ("Level0007", "BonusLevel0002")
        int starts = 0;
        int completions = 0;
        int failures = 0;
    };
    struct PlaceRow {
        std::string place;
        int starts = 0;
        int completions = 0;
    };

    // Normal levels by number, then bonus levels by number, then any other level text.
    std::vector<LevelRow> levels;
    // Places in the order of the place table, then any other place by name.
    std::vector<PlaceRow> rewardedPlaces;

    static AnalyticsReport Build(const std::vector<LoggedEvent>& events);
    // The two tables as aligned text.
    std::string Format() const;
};

}  // namespace plumbline
