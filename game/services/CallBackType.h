#pragma once
// The kinds of advert result the bridge delivers to its listeners. The values are fixed.
#include <string>

#include "scene/Enum.h"

namespace plumbline {

PL_ENUM(CallBackType,
        VedioGetCoinSuccess = 0,   // rewarded: the success screen's multiplied coins
        VedioGetSkin = 1,          // rewarded: the tool presented on the result panel
        VedioRevive = 2,           // rewarded: revive
        VedioBeforeBonus = 3,      // rewarded: enter the bonus level
        VedioGetAwardCoin = 4,     // rewarded: multiplied award coins of a bonus level
        VedioPlayFailed = 5,       // a rewarded video failed to show
        VedioClosed = 6,           // a rewarded video was closed, reward earned or not
        VedioSkipMainPanel = 7,    // rewarded: skip the level from the in-level panel
        VedioSkipFailedPanel = 8,  // rewarded: skip the level from the failure panel
        VedioBuildBtn = 9,         // rewarded: upgrade a house item
        VedioSkinGetCoin = 10,     // rewarded: coins from the skin panel
        VedioWWJGetSkin = 11,      // rewarded: the claw machine's skin prize
        VedioWWJGetPayNum = 12,    // rewarded: two more claw machine plays
        Vedio_House = 13,          // rewarded: unlock a house style
        InserCallBack = 18,        // an interstitial ended (the default interstitial kind)
        Inser_levelComplete = 19,  // the interstitial after a won level ended
        InserFailure = 20,
        ShowADS = 21,              // an advert is about to be shown
        ClothADS = 22,             // an advert has been closed or failed
        None = 23)                 // no reward kind chosen yet

// A listener of advert results; `info` is empty for every advert result.
using CallBackHandle = void(CallBackType type, const std::string& info);
using VedioReadyHandle = void();

}  // namespace plumbline
