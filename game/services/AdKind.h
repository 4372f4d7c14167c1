#pragma once
// The advert kinds of the kit's provider interface, and what LoadAds is asked to load.
#include "scene/Enum.h"

namespace plumbline {

PL_ENUM(AdKind, Interstitial, Rewarded, CrossPromo, Banner)

enum AdLoadFlags : unsigned {
    kLoadInterstitial = 1u << 0,
    kLoadRewarded = 1u << 1,
    kLoadBanner = 1u << 2,
    kLoadAll = kLoadInterstitial | kLoadRewarded | kLoadBanner,
};

}  // namespace plumbline
