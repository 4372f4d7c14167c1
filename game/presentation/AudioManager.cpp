/*
 * Start copies the player's switches, subscribes to their changes and creates the audio sources,
 * which are then told apart by position alone. Effects, haptic pulses and music starts are gated
 * by the copied flags, and the change event keeps those current. The music source's clip also
 * carries state: switching music off clears it, so somebody has to choose a clip again before
 * music can return. Calls that arrive before the sources exist do nothing.
 */
#include "presentation/AudioManager.h"

#include <algorithm>

#include "app/App.h"
#include "base/Log.h"
#include "core/GameData.h"
#include "scene/Reflect.h"
#include "scene/World.h"

namespace plumbline {

void AudioManager::Awake() {
    Singleton<AudioManager>::Awake();
    if (!isTest) world().DontDestroyOnLoad(&gameObject());
}

void AudioManager::Start() {
    // Without a store the flags keep their defaults, so music, sound and vibration all count as
    // on.
    if (GameData* data = GameData::Instance()) {
        isCanPlayMusic = data->IsCanPlayBgm();
        isCanPlaySound = data->IsCanPlaySounEffect();
        isCanShake = data->IsCanShake();
    }
    Subscribe();

    for (int i = 0; i < kSourceCount; ++i) {
        pl::AudioSource* s = gameObject().AddComponent<pl::AudioSource>();
        s->playOnAwake = false;
    }
    std::vector<pl::AudioSource*> sources;
    // The list is read by position: 0 is the music, 1 to 4 the pool and 5 the option loop. An
    // AudioSource already on the object would shift these roles, so it must carry none of its own.
    gameObject().GetComponents(sources);
    backgroundAudio.Reset(sources[0]);
    for (int i = 0; i < kEffectPoolSize; ++i) soundEffectsAudio[static_cast<size_t>(i)].Reset(sources[1 + i]);
    soundEffectsAudio_option.Reset(sources[1 + kEffectPoolSize]);

    pl::AudioSource& music = *backgroundAudio;
    music.loop = true;
    music.volume = std::clamp(backgroundMusicVolume, kMinVolume, kMaxVolume);
    music.clip = bgm_MainPanel;
    // The music is not started here; a scene binding to PlayBackgroundMusic or ChangeBGM does it.
}

void AudioManager::OnEnable() {
    // Re-enabled after start: follow the switches again (Start subscribes the first time).
    if (started()) Subscribe();
}

void AudioManager::OnDisable() { Unsubscribe(); }

void AudioManager::Subscribe() {
    GameData* data = GameData::Instance();
    // Both Start and OnEnable come here, and the flag keeps the handler from being added twice.
    // With no store the flag stays false, so a later enabling tries again.
    if (!data || subscribed_) return;
    data->GameDataChangeEvent.Add(this, &AudioManager::HandleGameDataChangeEvent);
    subscribed_ = true;
}

void AudioManager::Unsubscribe() {
    if (!subscribed_) return;
    // Cleared even if the store is already gone, so the next enabling can subscribe afresh.
    subscribed_ = false;
    if (GameData* data = GameData::Instance()) data->GameDataChangeEvent.Remove(this, &AudioManager::HandleGameDataChangeEvent);
}

void AudioManager::PlaySoundEffect_Coomon(SoundEffects soundEffect, float soundVolum) {
    if (!isCanPlaySound) return;
    // The enum value is the list index, so the clip order must match the enum. A negative value
    // becomes huge when unsigned, and the one bounds check catches it too.
    const auto index = static_cast<size_t>(soundEffect);
    if (index >= commonAudioClipList.size()) {
        pl::log::Warn("AudioManager: commonAudioClipList has no clip for {} (index {}, list holds {})",
                      pl::EnumName(soundEffect), index, commonAudioClipList.size());
        return;
    }
    pl::AudioSource* source = soundEffectsAudio[static_cast<size_t>(nextSoundEffectsAudioIndex)].Get();
    if (!source) return;  // the scene has not started yet
    source->pitch = kEffectPitch;
    source->clip = commonAudioClipList[index];
    source->volume = soundEffectsVolume * soundVolum;
    source->Play();
    // Moves on only after a sound was really started, so a rejected call uses up no source. Five
    // effects in a row take sources 0, 1, 2, 3 and 0 again, the last cutting off the first.
    nextSoundEffectsAudioIndex = (nextSoundEffectsAudioIndex + 1) % kEffectPoolSize;
}

void AudioManager::PlaySoundEffect_OPtion(bool isStart) {
    if (!isCanPlaySound) return;
    pl::AudioSource* source = soundEffectsAudio_option.Get();
    if (!source) return;
    // An empty clip marks the source as not prepared yet. Volume is set only in this block, 0.5 x
    // 0.8 = 0.4 by default, so later changes to soundEffectsVolume do not reach the loop.
    if (!source->clip) {
        const auto index = static_cast<size_t>(SoundEffects::Option);
        if (index < commonAudioClipList.size()) source->clip = commonAudioClipList[index];
        source->pitch = kEffectPitch;
        source->volume = soundEffectsVolume * kOptionVolumeFactor;
        source->loop = true;
    }
    if (isStart) {
        source->Play();
    } else {
        source->Stop();
    }
}

void AudioManager::PlayShake(HapticTypes type) {
    if (!isCanShake) return;
    if (pl::App* app = pl::App::Current()) app->haptics().Pulse(static_cast<int>(type));
}

void AudioManager::PlayBackgroundMusic() {
    pl::AudioSource* music = backgroundAudio.Get();
    if (!music) return;
    if (isCanPlayMusic) {
        music->Play();
    } else {
        // Pausing keeps the clip, unlike BackMusicController, so a later call can play it again.
        music->Pause();
    }
}

void AudioManager::ChangeBGM(int typeIndex, bool isNeedPlay) {
    pl::AudioSource* music = backgroundAudio.Get();
    if (!music) return;
    // Other types leave the current clip in place. The clip is set even while music is off, ready
    // for a later start.
    if (typeIndex == kMainBgmType) music->clip = bgm_MainPanel;
    if (isNeedPlay && isCanPlayMusic) music->Play();
}

void AudioManager::ChangeBGM_New(const pl::Asset<pl::AudioClip>& clip, bool isNeedPlay, float volumValue) {
    pl::AudioSource* music = backgroundAudio.Get();
    if (!music) return;
    music->clip = clip;
    // Computed from the base volume and not the source's current one, so repeated calls do not
    // compound: 0.5 x 0.6 is 0.3 each time.
    music->volume = backgroundMusicVolume * volumValue;
    if (isNeedPlay && isCanPlayMusic) music->Play();
}

void AudioManager::BackMusicController(bool isPlayOrResume) {
    pl::AudioSource* music = backgroundAudio.Get();
    if (!music) return;
    if (isCanPlayMusic && isPlayOrResume) {
        if (music->clip) music->Play();
        return;
    }
    music->Pause();
    // With the clip gone, a later call asking to play finds nothing until ChangeBGM or
    // ChangeBGM_New sets one.
    music->clip = {};
}

void AudioManager::ClearAllCommonSound() {
    for (const pl::Ref<pl::AudioSource>& s : soundEffectsAudio)
        if (pl::AudioSource* source = s.Get()) source->Stop();
}

void AudioManager::HandleGameDataChangeEvent(GameDataType type) {
    GameData* data = GameData::Instance();
    if (!data) return;
    switch (type) {
        case GameDataType::Music:
            isCanPlayMusic = data->IsCanPlayBgm();
            // Switching on works in either listener order. If this runs first, the clip is still
            // empty and SceneMusic then sets and plays it; if SceneMusic runs first, its ChangeBGM
            // only sets the clip, because the flag here is still false, and this call plays it.
            BackMusicController(isCanPlayMusic);
            break;
        case GameDataType::Sound:
            // Effects already playing go on to their end.
            isCanPlaySound = data->IsCanPlaySounEffect();
            break;
        case GameDataType::Shake:
            isCanShake = data->IsCanShake();
            break;
        default:
            break;
    }
}

void AudioManager::Describe(pl::Reflect& r) {
    r.Field("isTest", isTest);
    r.Field("bgm_MainPanel", bgm_MainPanel);
    r.Field("commonAudioClipList", commonAudioClipList);
    r.Field("backgroundAudio", backgroundAudio);
    r.Field("soundEffectsAudio", soundEffectsAudio);
    r.Field("soundEffectsAudio_option", soundEffectsAudio_option);
    r.Field("nextSoundEffectsAudioIndex", nextSoundEffectsAudioIndex);
    r.Field("backgroundMusicVolume", backgroundMusicVolume);
    r.Field("soundEffectsVolume", soundEffectsVolume);
    r.Field("isCanPlayMusic", isCanPlayMusic);
    r.Field("isCanPlaySound", isCanPlaySound);
    r.Field("isCanShake", isCanShake);
    r.Method("PlayBackgroundMusic", &AudioManager::PlayBackgroundMusic);
    r.Method("ChangeToMainBGM", &AudioManager::ChangeToMainBGM);
    r.Method("ClearAllCommonSound", &AudioManager::ClearAllCommonSound);
    r.Method("PlaySoundEffect_OPtion", &AudioManager::PlaySoundEffect_OPtion);
    // Bound to the form taking a plain int, which it casts to HapticTypes.
    r.Method("PlayShake", &AudioManager::PlayShakeKind);
    r.Method("BackMusicController", &AudioManager::BackMusicController);
    r.Method("PlayClickSound", &AudioManager::PlayClickSound);
}

}  // namespace plumbline
