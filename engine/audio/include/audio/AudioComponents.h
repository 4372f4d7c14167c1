#pragma once
// Registers the audio library with the scene layer: the AudioSource component, and clips as
// assets by name ("bgm_main" or "Audio/bgm_main" is <root>/Audio/bgm_main.wav under any asset
// root).
namespace pl {

inline constexpr const char* kAudioAssetFolder = "Audio";

void RegisterAudioComponents();

}  // namespace pl
