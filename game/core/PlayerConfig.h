#pragma once
// The two A/B variant values.
namespace plumbline {

struct PlayerConfig {
    // The level variant: 0 = the plain order tables, 1 = the "_New" order tables and the
    // variant-1 level-interval numbers.
    int level_optimized = 0;
    // The bonus variant: 1 = a bonus level starts without a rewarded video.
    int norewardlevel_rv = 0;
};

}  // namespace plumbline
