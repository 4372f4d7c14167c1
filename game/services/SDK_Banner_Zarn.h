#pragma once
// A placeholder advert component the bridge keeps a reference to; its show operations do
// nothing and nothing calls them (the advert layer does the work).
#include "scene/GameObject.h"

namespace plumbline {

class SDK_Banner_Zarn : public pl::Component {
    PL_COMPONENT(SDK_Banner_Zarn)
public:
    int playerLevel = 1;

    void ShowBanner() {}
    void HideBanner() {}
    bool IsCanPlayBanner() const { return true; }

    void Describe(pl::Reflect& r) override;
};

}  // namespace plumbline
