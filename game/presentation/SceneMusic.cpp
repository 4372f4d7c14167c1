/*
 * Asks the audio manager for the scene's loop at start and again whenever the music switch is
 * turned on, following the store only while enabled.
 */
#include "presentation/SceneMusic.h"

#include "core/GameData.h"
#include "presentation/AudioManager.h"
#include "scene/Reflect.h"

namespace plumbline {

void SceneMusic::Describe(pl::Reflect& r) { r.Field("bgmType", bgmType); }

void SceneMusic::Start() { Play(); }

void SceneMusic::OnEnable() {
    GameData* data = GameData::Instance();
    if (!data || subscribed_) return;
    data->GameDataChangeEvent.Add(this, &SceneMusic::HandleGameDataChangeEvent);
    subscribed_ = true;
}

void SceneMusic::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (GameData* data = GameData::Instance()) data->GameDataChangeEvent.Remove(this, &SceneMusic::HandleGameDataChangeEvent);
}

void SceneMusic::Play() {
    // Without an audio manager (a scene opened on its own) there is no music to start.
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    // Only the main loop can be recognised as already playing, by comparing clip pointers; this
    // spares it a restart. Other types go on to ChangeBGM.
    if (pl::AudioSource* music = audio->backgroundAudio.Get();
        music && music->isPlaying() && bgmType == AudioManager::kMainBgmType && music->clip.ptr == audio->bgm_MainPanel.ptr)
        return;
    audio->ChangeBGM(bgmType, true);
}

void SceneMusic::HandleGameDataChangeEvent(GameDataType type) {
    if (type != GameDataType::Music) return;
    GameData* data = GameData::Instance();
    // Before Start has run the event is ignored, since Start calls Play itself.
    if (data && data->IsCanPlayBgm() && started()) Play();
}

}  // namespace plumbline
