/*
 * Runs the screen around the claw machine: it spends plays, shows what was caught, pays coins or
 * unlocks a skin, and leaves for the level scene. A paid press raises the console; when WWJManager
 * reports Success, the prize index picks the coin view or the skin view, whose buttons lead back
 * to the play button, on to an offer of extra plays, or out. num_canPay and isAleasyGetNewCoin
 * decide which of these follows, while isCanPlayVedio gates the video buttons. The timed steps are
 * routines started under a name, so that other methods can stop, restart or test for them.
 */
#include "claw/WWJPanel.h"

#include "audio/AudioSource.h"
#include "base/Log.h"
#include "base/Random.h"
#include "claw/WWJManager.h"
#include "core/GameData.h"
#include "core/LoadSceneManager.h"
#include "core/MyTool.h"
#include "level/components/OptionFloor.h"
#include "meta/CoinFlight.h"
#include "meta/ResultsCalls.h"
#include "meta/SkinDataManager.h"
#include "presentation/AniCollection.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "services/GameBridge.h"
#include "tween/Tweens.h"
#include "ui/SpriteLibrary.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace plumbline {

namespace {

// Passes null through, so a view with a missing scene reference yields null children that the
// other helpers skip.
pl::Transform* Child(pl::Transform* t, int i) { return t ? t->GetChild(i) : nullptr; }

void SetActive(pl::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

// Reads the object's own flag, not that of its parents; the video callback uses this to ask
// whether the prize layer is open.
bool Active(pl::Transform* t) { return t && t->gameObject().activeSelf(); }

pl::Transform* ConsoleTrans() {
    OptionFloor* console = OptionFloor::Instance();
    return console ? &console->transform() : nullptr;
}

}  // namespace

// Binds members under string keys, odd spellings included, so a renamed member should keep its
// key. num_canPay and isAleasyGetNewCoin are bound too, which lets their starting values come from
// the data.
void WWJPanel::Describe(pl::Reflect& r) {
    UIBase::Describe(r);
    r.Field("coinBgTrans", coinBgTrans);
    r.Field("image_skinIcon", image_skinIcon);
    r.Field("image_ball", image_ball);
    r.Field("trans_btn_payCoin", trans_btn_payCoin);
    r.Field("trans_btn_getCoin2", trans_btn_getCoin2);
    r.Field("trans_btn_getCoin2_lost", trans_btn_getCoin2_lost);
    r.Field("trans_btn_coinAni", trans_btn_coinAni);
    r.Field("trans_getCoinContainer", trans_getCoinContainer);
    r.Field("trans_getSkinContainer", trans_getSkinContainer);
    r.Field("atals_skin", atals_skin);
    r.Field("num_canPay", num_canPay);
    r.Field("isAleasyGetNewCoin", isAleasyGetNewCoin);
    r.Field("getCoinNum_max", getCoinNum_max);
    r.Field("currentGetCoinNum", currentGetCoinNum);
    r.Field("currSkin_needToBeUnlocked", currSkin_needToBeUnlocked);
    r.Field("coinAllNumText", coinAllNumText);
    r.Field("coinIconTrans", coinIconTrans);
    r.Field("coinImage_BeCloned", coinImage_BeCloned);
    r.Field("getDiaNum", getDiaNum);
    r.Field("aniCurve", aniCurve);
    r.Method("OnClickBtn", &WWJPanel::OnClickBtn);
    r.Method("ChangeScene", &WWJPanel::ChangeScene);
}

// ---- opening ----

void WWJPanel::Start() {
    UIBase::Start();
    ShowPlays();
    WWJManager* machine = WWJManager::Instance();
    // The console starts lowered, without a tween; paying for a play is what raises it.
    if (machine) machine->UpDownOptionFloor(false, false, ConsoleTrans());

    // Picked once here and kept for the whole visit: the top icon, the skin view, the unlock and
    // the choice of special balls all use this one id.
    currSkin_needToBeUnlocked = MyTool::GetRanSkinIndex();
    pl::UiImage* icon = image_skinIcon.Get();
    // With no skin left to offer, the ball picture takes the place of the skin icon.
    if (currSkin_needToBeUnlocked == kNoSkin) {
        SetActive(icon ? &icon->transform() : nullptr, false);
        if (pl::UiImage* ball = image_ball.Get()) {
            ball->gameObject().SetActive(true);
            ball->SetNativeSize();
        }
    } else {
        if (icon) {
            icon->gameObject().SetActive(true);
            SetImage(icon, kSkinIconPrefix + std::to_string(SkinLook(currSkin_needToBeUnlocked)));
        }
        if (pl::UiImage* ball = image_ball.Get()) ball->gameObject().SetActive(false);
    }

    // Set to zero before the routine starts, so that the later pop grows the button from nothing.
    if (pl::Transform* pay = trans_btn_payCoin.Get()) pay->SetLocalScale(pl::Vec3(0.f));
    StartRoutine("WaitShowPanbel", WaitShowPanbel());

    if (machine) machine->GameStateChangeEvent.Add(this, &WWJPanel::HandGameStateChangeEvent);
    Subscribe(true);
    ShowCoinTotal();
    GameData* data = GameData::Instance();
    isCanPlayBGM = data && data->IsCanPlayBgm();
    if (auto* music = gameObject().GetComponent<pl::AudioSource>()) {
        if (isCanPlayBGM) music->Play();
        else music->Pause();
    }
}

// Covers the bridge and game data listeners for both directions, so adding and removing stay in
// step. The machine's event is handled apart, in Start and OnDisable.
void WWJPanel::Subscribe(bool on) {
    GameBridge* bridge = GameBridge::Instance();
    GameData* data = GameData::Instance();
    if (on) {
        if (bridge) bridge->CallBackEvent.Add(this, &WWJPanel::HandleEventCallBackEvent);
        if (data) data->GameDataChangeEvent.Add(this, &WWJPanel::HandleGameDataChangeEvent);
        return;
    }
    if (bridge) bridge->CallBackEvent.Remove(this, &WWJPanel::HandleEventCallBackEvent);
    if (data) data->GameDataChangeEvent.Remove(this, &WWJPanel::HandleGameDataChangeEvent);
}

void WWJPanel::OnDisable() {
    if (WWJManager* machine = WWJManager::Instance())
        machine->GameStateChangeEvent.Remove(this, &WWJPanel::HandGameStateChangeEvent);
    Subscribe(false);
}

pl::Routine WWJPanel::WaitShowPanbel() {
    co_await pl::Wait(kShowPlayButtonDelay);
    ScaleTo(trans_btn_payCoin.Get(), 1.f, kPopTime);
}

// ---- buttons ----

void WWJPanel::OnClickBtn(int btnIndex) {
    ResultsCalls::PlayClick();
    GameBridge* bridge = GameBridge::Instance();
    GameData* data = GameData::Instance();
    const int level = data ? data->LevelID() : 0;
    switch (btnIndex) {
        case kBtnPay: {
            // The button shrinks away over a moment; a second press then must not pay again.
            if (num_canPay <= 0) return;
            // Taken off before ShowPlays, which lights the child whose index equals num_canPay:
            // going from 2 plays to 1 switches child 2 off and child 1 on.
            --num_canPay;
            ShowPlays();
            SetActive(trans_btn_coinAni.Get(), true);
            StartRoutine("WaitHideCoinAni", WaitHideCoinAni());
            ScaleTo(trans_btn_payCoin.Get(), 0.f, kPopTime);
            if (WWJManager* machine = WWJManager::Instance()) machine->UpDownOptionFloor(true, true, ConsoleTrans());
            ResultsCalls::PlaySound(SoundEffects::PayCoin, kSoundVolume);
            break;
        }
        case kBtnMorePlays:
            // The extra plays are given once per visit, and a press does nothing until polling has
            // found a video.
            if (!isCanPlayVedio || isAleasyGetNewCoin) return;
            // The press itself grants nothing; the plays are added in HandleEventCallBackEvent
            // under this same type.
            if (bridge) bridge->SetVedioBackType(CallBackType::VedioWWJGetPayNum);
            ResultsCalls::MissionCustom(kRVStart, level, kPlaceGetPayNum);
            if (bridge) bridge->OnClickPlayVedio();
            break;
        case kBtnLeave:
            MyTool::ModifySkinRanIndex();
            ChangeScene();
            break;
        case kBtnCollect:
            // One flight per prize, however often the shrinking button is pressed.
            if (IsRoutineRunning("PlayDiaFlyAni")) return;
            // trans_getCoin is set by WaitShowOverProcess_Ball, so this button belongs to the coin
            // view now open.
            ScaleTo(trans_getCoin.Get(), 0.f, kPopTime);
            PlayDiamondFlyAni(currentGetCoinNum, coinImage_BeCloned.Get());
            break;
        case kBtnTakeSkin:
            if (!isCanPlayVedio) return;
            if (bridge) bridge->SetVedioBackType(CallBackType::VedioWWJGetSkin);
            ResultsCalls::MissionCustom(kRVStart, level, kPlaceGetSkin);
            if (bridge) bridge->OnClickPlayVedio();
            break;
        case kBtnRefuseSkin:
            MyTool::ModifySkinRanIndex();
            SetActive(PrizeLayer(), false);
            // A refused skin on the last play leaves at once, unlike a coin prize, which may first
            // bring the offer of extra plays.
            if (num_canPay <= 0) {
                ChangeScene();
            } else {
                ScaleTo(trans_btn_payCoin.Get(), 1.f, kPopTime);
            }
            break;
        default:
            break;
    }
}

pl::Routine WWJPanel::WaitHideCoinAni() {
    co_await pl::Wait(kCoinAniTime);
    SetActive(trans_btn_coinAni.Get(), false);
}

// Leaves for the level scene. The name is checked before anything is paid or reset: if it is
// empty, the panel stays and coins in flight go on paying as they land.
void WWJPanel::ChangeScene() {
    const std::string scene = ResultsCalls::LevelSceneName();
    if (scene.empty()) {
        pl::log::Warn("WWJPanel: no level scene to go back to");
        return;
    }
    // A flight cut short by leaving still pays what it carries.
    if (flightCoinsInAir > 0)
        if (GameData* data = GameData::Instance()) data->AddCoins(flightCoinsInAir);
    // Cleared once paid, so a second call cannot pay the same coins again.
    flightCoinsInAir = 0;
    ResultsCalls::LoadScene(scene);
    gameObject().SetActive(false);
}

// ---- listeners ----

void WWJPanel::HandleGameDataChangeEvent(GameDataType type) {
    if (type == GameDataType::Diamond) ShowCoinTotal();
}

// Turns the machine's Success into a prize view. The manager's indices are 0 for a perfect ball, 1
// to 3 for common balls, 100 for the gift and -1 for none; a negative one opens no view.
void WWJPanel::HandGameStateChangeEvent(StateType type) {
    if (type != StateType::Success) return;
    WWJManager* machine = WWJManager::Instance();
    const int prize = machine ? machine->GetBallType() : -1;
    if (prize < 0) return;
    if (prize == kPrizePerfect) {
        // Set before the routine starts, because the routine prints this amount on the plate and
        // the collect button later pays the same field.
        currentGetCoinNum = getCoinNum_max;
        StartRoutine("WaitShowOverProcess_Ball", WaitShowOverProcess_Ball(prize));
    } else if (prize < kPrizeGift) {
        // A common ball pays a whole number of coin steps, drawn anew for each catch.
        currentGetCoinNum = kCommonCoinStep * pl::Random::Range(kCommonMinStep, kCommonMaxStep + 1);
        StartRoutine("WaitShowOverProcess_Ball", WaitShowOverProcess_Ball(prize));
    } else {
        StartRoutine("WaitShowOverProcess_Skin", WaitShowOverProcess_Skin());
    }
}

// Gives the reward of a watched video, or looks for a video again after one failed or was closed.
// The string argument is not used.
void WWJPanel::HandleEventCallBackEvent(CallBackType type, const std::string&) {
    GameData* data = GameData::Instance();
    const int level = data ? data->LevelID() : 0;
    switch (type) {
        case CallBackType::VedioWWJGetPayNum: {
            // A repeated callback stops here, so the extra plays are added once.
            if (isAleasyGetNewCoin) return;
            ResultsCalls::MissionCustom(kRVComplete, level, kPlaceGetPayNum);
            pl::Transform* offer = trans_btn_getCoin2.Get();
            SetAniCollection(offer, false);
            ScaleTo(offer, 0.f, kVideoHideTime);
            SetActive(trans_btn_getCoin2_lost.Get(), false);
            StopRoutine("WaitCircleCheckAds_getPayCoin2");
            // Besides blocking a second offer, this flag makes PlayDiaFlyAni leave the scene when
            // the added plays have run out too.
            isAleasyGetNewCoin = true;
            num_canPay += kExtraPlays;
            ShowPlays();
            if (pl::Transform* pay = trans_btn_payCoin.Get())
                pl::Tweens::Scale(*pay, 1.f, kPopTime).SetDelay(kPlayButtonDelay);
            break;
        }
        case CallBackType::VedioWWJGetSkin: {
            // The skin is given only while a prize view is open and a skin was picked in Start.
            if (currSkin_needToBeUnlocked == kNoSkin || !Active(PrizeLayer())) return;
            ResultsCalls::MissionCustom(kRVComplete, level, kPlaceGetSkin);
            pl::Transform* take = btn_collectSkin_withVideo.Get();
            SetAniCollection(take, false);
            ScaleTo(take, 0.f, kVideoHideTime);
            SetActive(trans_collectSkin_giveUp.Get(), false);
            StopRoutine("WaitCircleCheckAds_getSkin");
            StartRoutine("WaitShowLastGetSkinProcess", WaitShowLastGetSkinProcess());
            // The routine started above waits before it calls changeSkin, which dresses the
            // console in the worn skin, so the game data has the id by then.
            MyTool::TellGameDataSkinId(currSkin_needToBeUnlocked);
            if (data) data->isUnLockSkinByWWJ = true;
            break;
        }
        case CallBackType::VedioPlayFailed:
        case CallBackType::VedioClosed:
            // An open prize layer means the skin button needs the check, otherwise the extra plays
            // button does. A panel that is not active starts no routine.
            if (gameObject().activeInHierarchy()) RestartPolling(Active(PrizeLayer()));
            break;
        default:
            break;
    }
}

// ---- prize views ----

pl::Transform* WWJPanel::PrizeLayer() const {
    pl::Transform* coins = trans_getCoinContainer.Get();
    return coins ? coins->parent() : nullptr;
}

// Shows the coin prize in steps: ball, then plate with the amount, then collect button. The parts
// are kept as Refs and fetched again after each wait, since they may be gone by then.
pl::Routine WWJPanel::WaitShowOverProcess_Ball(int ballIndex) {
    pl::Transform* view = trans_getCoinContainer.Get();
    if (!view) co_return;
    SetActive(view, true);
    SetActive(PrizeLayer(), true);
    SetActive(trans_getSkinContainer.Get(), false);
    pl::Ref<pl::Transform> ballImage(Child(view, kCoinBallChild)), plate(Child(view, kCoinPlateChild));
    trans_getCoin.Reset(Child(view, kCoinCollectChild));
    // All three start at scale 0, so the sprite can be changed unseen between the two view steps.
    for (pl::Transform* t : {ballImage.Get(), plate.Get(), trans_getCoin.Get()})
        if (t) t->SetLocalScale(pl::Vec3(0.f));
    co_await pl::Wait(kViewStep);
    // The index ends the sprite name: a yellow ball, prize 2, gives "ball_2".
    if (pl::Transform* b = ballImage.Get())
        SetImage(b->gameObject().GetComponent<pl::UiImage>(), kBallSpritePrefix + std::to_string(ballIndex));
    co_await pl::Wait(kViewStep);
    ScaleTo(ballImage.Get(), 1.f, kPopTime);
    co_await pl::Wait(kPopTime);
    if (pl::Transform* p = plate.Get()) {
        if (pl::Transform* label = p->GetChild(kPlateTextChild))
            if (auto* text = label->gameObject().GetComponent<pl::Text>())
                text->SetText("+" + std::to_string(currentGetCoinNum));
        pl::Tweens::Scale(*p, 1.f, kPopTime);
    }
    co_await pl::Wait(kPopTime);
    ScaleTo(trans_getCoin.Get(), 1.f, kPopTime);
}

pl::Routine WWJPanel::WaitShowOverProcess_Skin() {
    pl::Transform* view = trans_getSkinContainer.Get();
    if (!view) co_return;
    SetActive(PrizeLayer(), true);
    SetActive(view, true);
    SetActive(trans_getCoinContainer.Get(), false);
    pl::Ref<pl::Transform> image(Child(view, kSkinImageChild));
    // Both buttons are kept in members because polling and the video callback reach them after
    // this routine has moved on.
    btn_collectSkin_withVideo.Reset(Child(view, kSkinTakeChild));
    trans_collectSkin_giveUp.Reset(Child(view, kSkinRefuseChild));
    // The looping animation is held off while the button is scaled by tweens; it is turned on
    // below with a delay of kPopTime, once the pop is over.
    SetAniCollection(btn_collectSkin_withVideo.Get(), false);
    for (pl::Transform* t : {image.Get(), btn_collectSkin_withVideo.Get(), trans_collectSkin_giveUp.Get()})
        if (t) t->SetLocalScale(pl::Vec3(0.f));
    // An accepted video hides the refusal button, so it has to be switched on again for the next
    // gift.
    SetActive(trans_collectSkin_giveUp.Get(), true);
    co_await pl::Wait(kViewStep);
    if (pl::Transform* i = image.Get())
        SetImage(i->gameObject().GetComponent<pl::UiImage>(),
                 kSkinBigPrefix + std::to_string(SkinLook(currSkin_needToBeUnlocked)));
    co_await pl::Wait(kViewStep);
    ScaleTo(image.Get(), kSkinImageScale, kPopTime);
    co_await pl::Wait(kPopTime);
    ScaleTo(btn_collectSkin_withVideo.Get(), kOfferPopScale, kPopTime);
    // Must come after btn_collectSkin_withVideo is set above, as the polling routine takes its
    // button from there.
    RestartPolling(true);
    SetAniCollection(btn_collectSkin_withVideo.Get(), true, kPopTime);
    co_await pl::Wait(kRefusalDelay);
    ScaleTo(trans_collectSkin_giveUp.Get(), 1.f, kPopTime);
}

// Plays out an unlocked skin: the picture grows and the second console takes over. With no plays
// left the scene then changes; otherwise the play button returns and the top icon gives way to the
// ball picture.
pl::Routine WWJPanel::WaitShowLastGetSkinProcess() {
    co_await pl::Wait(kSkinTakenWait);
    ResultsCalls::PlaySound(SoundEffects::SuccessDlower, kSoundVolume);
    ScaleTo(Child(trans_getSkinContainer.Get(), kSkinImageChild), 1.f, kSkinGrowTime);
    if (WWJManager* machine = WWJManager::Instance()) machine->changeSkin(true);
    co_await pl::Wait(kSkinShowTime);
    if (num_canPay <= 0) {
        ChangeScene();
        co_return;
    }
    SetActive(PrizeLayer(), false);
    ScaleTo(trans_btn_payCoin.Get(), 1.f, kPopTime);
    co_await pl::Wait(kPopTime);
    ScaleTo(image_skinIcon ? &image_skinIcon->transform() : nullptr, 0.f, kTopIconTime);
    co_await pl::Wait(kTopIconTime);
    if (pl::UiImage* ball = image_ball.Get()) {
        ball->transform().SetLocalScale(pl::Vec3(0.f));
        ball->gameObject().SetActive(true);
        pl::Tweens::Scale(ball->transform(), kBallIconScale, kTopIconTime);
    }
}

// ---- the two more plays offer ----

pl::Routine WWJPanel::WaitShowGetPayCoinNum2() {
    pl::Transform* offer = trans_btn_getCoin2.Get();
    pl::Transform* lost = trans_btn_getCoin2_lost.Get();
    for (pl::Transform* t : {offer, lost}) {
        if (!t) continue;
        t->SetLocalScale(pl::Vec3(0.f));
        t->gameObject().SetActive(true);
    }
    ScaleTo(offer, kOfferPopScale, kOfferPopTime);
    SetAniCollection(offer, true, kOfferPopTime);
    RestartPolling(false);
    co_await pl::Wait(kRefusalDelay);
    ScaleTo(trans_btn_getCoin2_lost.Get(), 1.f, kPopTime);
}

void WWJPanel::RestartPolling(bool skin) {
    const char* name = skin ? "WaitCircleCheckAds_getSkin" : "WaitCircleCheckAds_getPayCoin2";
    // Stopping the old loop first keeps two loops from running under one name.
    StopRoutine(name);
    StartRoutine(name, WaitCircleCheckAds(skin ? btn_collectSkin_withVideo : trans_btn_getCoin2));
}

// Checks at once, then after every kPollInterval until a video is ready, and ends there: ready at
// the third check means two waits. The result goes into isCanPlayVedio, which both video buttons
// share, and a later failed or closed video starts the check again.
pl::Routine WWJPanel::WaitCircleCheckAds(pl::Ref<pl::Transform> button) {
    isCanPlayVedio = ResultsCalls::CanPlayVideo();
    ResultsCalls::ShowVideoLook(button.Get(), isCanPlayVedio);
    while (!isCanPlayVedio) {
        co_await pl::Wait(kPollInterval);
        isCanPlayVedio = ResultsCalls::CanPlayVideo();
        ResultsCalls::ShowVideoLook(button.Get(), isCanPlayVedio);
    }
}

// ---- the coin flight ----

void WWJPanel::PlayDiamondFlyAni(int num, pl::UiImage* beClonedCoin) {
    getDiaNum = num;
    diaFlyDestination = coinIconTrans;
    // Counted only when there is a picture to fly, since landing coins are what lower the count.
    // Without one the routine pays at once, and counting here would make ChangeScene pay the sum
    // again.
    if (beClonedCoin) flightCoinsInAir += num;
    StartRoutine("PlayDiaFlyAni", PlayDiaFlyAni(pl::Ref<pl::UiImage>(beClonedCoin)));
}

pl::Routine WWJPanel::PlayDiaFlyAni(pl::Ref<pl::UiImage> picture) {
    // Copied at the start, so a later change to getDiaNum does not alter this flight.
    const int num = getDiaNum;
    ResultsCalls::PlaySound(SoundEffects::CoinExplore, kSoundVolume);
    if (pl::UiImage* coin = picture.Get()) {
        CoinFlight::Launch(*this, *coin, num, kSpread, aniCurve, diaFlyDestination, [this](int coins) {
            // Each landing moves its coins from the air to the total: of 50 in flight, a landing
            // of 10 leaves 40 that ChangeScene would still owe.
            flightCoinsInAir -= coins;
            if (GameData* data = GameData::Instance()) data->AddCoins(coins);
        });
    } else {
        pl::log::Warn("WWJPanel: no coin picture to fly; the coins are paid at once");
        if (GameData* data = GameData::Instance()) data->AddCoins(num);
    }
    co_await pl::Wait(kAfterBurstWait);
    ResultsCalls::PlaySound(SoundEffects::CoinCollect, kSoundVolume);
    co_await pl::Wait(kAfterCollectWait);

    SetActive(PrizeLayer(), false);
    // Plays left bring the play button back. With none left, the scene changes if the extra plays
    // were already given, and otherwise they are offered.
    if (num_canPay > 0) {
        ScaleTo(trans_btn_payCoin.Get(), 1.f, kPopTime);
        co_return;
    }
    if (isAleasyGetNewCoin) {
        ChangeScene();
        co_return;
    }
    StartRoutine("WaitShowGetPayCoinNum2", WaitShowGetPayCoinNum2());
    co_await pl::Wait(kSpecialBallsDelay);
    // With a skin to win, this drops a perfect ball and a gift box, otherwise two perfect balls.
    // It happens after the delay whether or not the offer has been accepted.
    if (WWJManager* machine = WWJManager::Instance()) machine->Born2Ball(currSkin_needToBeUnlocked > 0);
}

// ---- helpers ----

void WWJPanel::ShowPlays() {
    pl::Transform* plays = coinBgTrans.Get();
    if (!plays) return;
    // Child i is the picture for i plays left, so child 0 stands for none. A count beyond the last
    // child leaves them all off.
    for (int i = 0; i < plays->childCount(); ++i) SetActive(plays->GetChild(i), i == num_canPay);
}

void WWJPanel::ShowCoinTotal() {
    if (!coinAllNumText) return;
    if (GameData* data = GameData::Instance()) coinAllNumText->SetText(std::to_string(data->CoinAllNum()));
}

// Switches the looping scale animation; startAfter matters only when turning it on, and objects
// without the component are left alone.
void WWJPanel::SetAniCollection(pl::Transform* t, bool on, float startAfter) {
    auto* ani = t ? t->gameObject().GetComponent<AniCollection>() : nullptr;
    if (!ani) return;
    if (!on) {
        ani->SetEnabled(false);
        return;
    }
    ani->SetEnabled(true);
    ani->StartScaleAni(startAfter);
}

// Looks in the skin atlas first, then in the library at large, so the atlas wins when both hold
// the name.
std::shared_ptr<pl::Sprite> WWJPanel::Sprite(const std::string& name) const {
    if (atals_skin.ptr)
        if (auto s = pl::SpriteLibrary::FindSprite(atals_skin.ptr, name)) return s;
    return pl::SpriteLibrary::FindSprite(name);
}

void WWJPanel::SetImage(pl::UiImage* image, const std::string& sprite) {
    if (!image) return;
    auto s = Sprite(sprite);
    // An unknown name keeps the old picture and size instead of blanking the image.
    if (!s) {
        pl::log::Warn("WWJPanel: no sprite '{}'", sprite);
        return;
    }
    image->SetSprite(std::move(s), sprite);
    image->SetNativeSize();
}

// Sprites are named by look number, not by skin id: id 7 with look number 3 gives 3. An id without
// data is used as its own look number.
int WWJPanel::SkinLook(int skinId) const {
    const SkinData* skin = SkinDataManager::Instance().GetSkinData(skinId);
    return skin ? skin->lookNumber : skinId;
}

void WWJPanel::ScaleTo(pl::Transform* t, float scale, float time) {
    if (t) pl::Tweens::Scale(*t, scale, time);
}

}  // namespace plumbline
