#pragma once
// Sound effect kinds; the value is the index into AudioManager::commonAudioClipList.
#include "scene/Enum.h"

namespace plumbline {

PL_ENUM(SoundEffects, XiShang1 = 0, XiShang2 = 1, ClickBtn = 2, SuccessDlower = 3, Failure = 4, Option = 5,
        ClickBtnUI = 6, CoinExplore = 7, CoinCollect = 8, PopSkin = 9, AddProgress = 10, PayCoin = 11)

// How many effect clips the clip list must hold, one per kind.
inline constexpr int kSoundEffectsCount = 12;

}  // namespace plumbline
