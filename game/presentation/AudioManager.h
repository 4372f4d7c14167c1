#pragma once
// The one owner of the music source, the pooled one-shot effects, the looping option-floor
// sound and the haptic pulses. Follows the player's music, sound and vibration switches of
// GameData through its change event. Lives on a start-scene object kept across scene loads
// (unless isTest).
//
// Sources, made once when the scene starts, in the object's component order: the music, four
// effect sources used in turn (a fifth effect replaces the oldest), and the option loop.
#include <array>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/GameDataType.h"
#include "core/Singleton.h"
#include "presentation/HapticTypes.h"
#include "presentation/SoundEffects.h"
#include "scene/Resources.h"

namespace plumbline {

class AudioManager : public Singleton<AudioManager> {
    PL_COMPONENT(AudioManager)
public:
    static constexpr int kEffectPoolSize = 4;
    // Music, the effect pool and the option loop.
    static constexpr int kSourceCount = 1 + kEffectPoolSize + 1;
    static constexpr float kDefaultVolume = 0.5f;
    static constexpr float kMinVolume = 0.f;
    static constexpr float kMaxVolume = 1.f;
    static constexpr float kEffectPitch = 1.f;
    // The option loop plays at this share of the effect volume.
    static constexpr float kOptionVolumeFactor = 0.8f;
    // ChangeBGM's type that selects bgm_MainPanel.
    static constexpr int kMainBgmType = 1;

    bool isTest = false;
    pl::Asset<pl::AudioClip> bgm_MainPanel;
    // One clip per SoundEffects value, in enum order.
    std::vector<pl::Asset<pl::AudioClip>> commonAudioClipList;
    pl::Ref<pl::AudioSource> backgroundAudio;
    std::array<pl::Ref<pl::AudioSource>, kEffectPoolSize> soundEffectsAudio;
    pl::Ref<pl::AudioSource> soundEffectsAudio_option;
    int nextSoundEffectsAudioIndex = 0;
    float backgroundMusicVolume = kDefaultVolume;
    float soundEffectsVolume = kDefaultVolume;
    bool isCanPlayMusic = true;
    bool isCanPlaySound = true;
    bool isCanShake = true;

    // If sound is on: plays the effect once on the next pool source at soundEffectsVolume x soundVolum.
    void PlaySoundEffect_Coomon(SoundEffects soundEffect, float soundVolum);
    // If sound is on: starts or stops the looping option sound (prepared on first use).
    void PlaySoundEffect_OPtion(bool isStart);
    // If vibration is on: one haptic pulse of that kind.
    void PlayShake(HapticTypes type);
    // Plays the music source if music is on, else pauses it.
    void PlayBackgroundMusic();
    // Type 1 selects bgm_MainPanel; plays if asked and music is on.
    void ChangeBGM(int typeIndex, bool isNeedPlay);
    // Sets the music clip and its volume (backgroundMusicVolume x volumValue); plays if asked and
    // music is on.
    void ChangeBGM_New(const pl::Asset<pl::AudioClip>& clip, bool isNeedPlay, float volumValue);
    // Music on and asked to play: plays when a clip is set. Otherwise pauses and clears the clip.
    void BackMusicController(bool isPlayOrResume);
    // Stops the four pool sources (the option loop and the music go on).
    void ClearAllCommonSound();
    // Follows the store's music, sound and vibration switches.
    void HandleGameDataChangeEvent(GameDataType type);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Describe(pl::Reflect& r) override;

private:
    void Subscribe();
    void Unsubscribe();
    // Button-friendly forms of the calls above for scene bindings.
    void PlayClickSound() { PlaySoundEffect_Coomon(SoundEffects::ClickBtnUI, 1.f); }
    void ChangeToMainBGM() { ChangeBGM(kMainBgmType, true); }
    void PlayShakeKind(int kind) { PlayShake(static_cast<HapticTypes>(kind)); }

    bool subscribed_ = false;
};

}  // namespace plumbline
