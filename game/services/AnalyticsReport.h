#pragma once
// What `plumbline analytics` prints from the event log: a funnel per level (starts,
// completions, failures, from the product-analytics progression events) and rewarded-video
// starts and completions per place (from its advert events), and one line per advert kind from
// the kit's advert events.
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

    struct AdRow {
        std::string kind;  // "interstitial", "rewarded", "banner", "crosspromo"
        int loads = 0;
        int loadFailures = 0;
        int shows = 0;
        int showFailures = 0;
        int completes = 0;
        double revenueUsd = 0.0;
    };

    // Normal levels by number, then bonus levels by number, then any other level text.
    std::vector<LevelRow> levels;
    // Places in the order of the place table, then any other place by name.
    std::vector<PlaceRow> rewardedPlaces;
    // The kit's advert events and the attribution revenue, one row per advert kind, in the kinds'
    // order; empty when no advert went through the advert layer.
    std::vector<AdRow> ads;
    // Rewards paid out (the product service's reward events) and rewarded videos the network
    // reported watched to the end: on the phone path every payout has its completed video.
    int rewardsPaid = 0;

    static AnalyticsReport Build(const std::vector<LoggedEvent>& events);
    // The two tables as aligned text.
    std::string Format() const;
};

}  // namespace plumbline
