#pragma once
// A placeholder advert component the bridge keeps a reference to; its show operations do
// nothing and nothing calls them (the advert layer does the work).
#include "scene/GameObject.h"

namespace plumbline {

class SDK_Vedio_Zarn : public pl::Component {
    PL_COMPONENT(SDK_Vedio_Zarn)
public:
    int playerLevel = 1;

    void ShowRewardedVideo() {}
    bool IsCanPlayVedio() const { return true; }

    void Describe(pl::Reflect& r) override;
};

}  // namespace plumbline
