#pragma once
// The panel of the build scene ("BuildPanel"): the coin total, the build button (its price, or
// a video look from the second step on when the price is out of reach) and the back button.
#include <string>

#include "base/Object.h"
#include "core/GameDataType.h"
#include "core/UIBase.h"
#include "home/UpgradeEventType.h"
#include "services/CallBackType.h"
#include "time/Routine.h"

namespace pl {
class Text;
class Transform;
}  // namespace pl

namespace plumbline {

class BuildPanel : public UIBase {
    PL_COMPONENT(BuildPanel)
public:
    static constexpr int kBtnBack = 1;
    static constexpr int kBtnBuild = 2;
    static constexpr float kClickVolume = 1.f;
    static constexpr float kPopTime = 0.2f;
    static constexpr float kAdsPollInterval = 1.f;
    // Analytics place of the build video ("VideoUnlockHomeBtn").
    static constexpr int kPlaceVideoUnlockHome = 9;

    pl::Ref<pl::Transform> build_white;
    pl::Ref<pl::Transform> money_white_trans;
    pl::Ref<pl::Text> text_money;
    pl::Ref<pl::Transform> loadingTrans;
    pl::Ref<pl::Transform> videoTrans;
    pl::Ref<pl::Text> text_allCoin;
    bool isUseCoinUnlock = true;
    int coinNumUpgrade = 0;
    bool isCanPlayVedio = false;

    void OnClickBtn(int btnIndex);
    void HandGameDataChangeEvent(GameDataType type);
    void HandUpgradeEvent(UpgradeEventType type);
    void HandleEventCallBackEvent(CallBackType type, const std::string& info);
    // The build button group (build_white's parent), which pops in and out.
    pl::Transform* ButtonGroup() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(pl::Reflect& r) override;

private:
    void InitBtnState();
    void StartBuild();
    void ShowCoins();
    void MissionCustom(int kind, int place) const;
    pl::Routine WaitCircleCheckAds();
    bool bridgeSubscribed_ = false;
};

}  // namespace plumbline
