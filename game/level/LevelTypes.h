#pragma once
// The level controller's shared enumerations: the level state, the tool a level's ropes end in,
// and the in-level events raised through GameManager::MyEvent.
#include "scene/Enum.h"

namespace plumbline {

PL_ENUM(StateType, BeforeStart = 0, Game = 1, OptionFloor = 2, PutDown = 3, JustCompetePutDown_1 = 4,
        JustCompetePutDown = 5, Success = 6, Failed = 7, ReviveState = 8, None = 9)

PL_ENUM(ToolType, Default = 0, XiPan = 1, GouZi = 2, KuangZi = 3, JiaZi = 4, Plane = 5)

PL_ENUM(MyEventType, Default = 0, EnterBtnState = 1, OutBtnState = 2, ClickRightBtn = 3, SureOver = 4,
        ClickWrongBtn = 5, None = 6)

// Won, lost or being revived: a check that fires now would overturn a decided level.
inline bool IsLevelDecided(StateType s) {
    return s == StateType::Success || s == StateType::Failed || s == StateType::ReviveState;
}

// Animation kinds of the carried persons (PlayerControl.PlayAni takes them by value).
PL_ENUM(LevelAniType, Idle = 0, Walk = 1, Win1 = 2, Win2 = 3, None = 4)

}  // namespace plumbline
