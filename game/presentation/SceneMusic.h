#pragma once
// Placed in a scene's data to give that scene its music: when the scene starts it has the audio
// manager play the loop of `bgmType` (ChangeBGM's type; 1 is the main loop), and it plays it
// again when the player turns the music switch back on, since switching music off clears the
// music source's clip. The audio manager itself stays silent when music is off.
//
// Scene data fields: bgmType.
#include "core/GameDataType.h"
#include "scene/Component.h"

namespace plumbline {

class SceneMusic : public pl::Component {
    PL_COMPONENT(SceneMusic)
public:
    static constexpr int kDefaultBgmType = 1;

    int bgmType = kDefaultBgmType;

    void Describe(pl::Reflect& r) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Plays the loop unless it already plays (a level after a level keeps its music going).
    void Play();
    void HandleGameDataChangeEvent(GameDataType type);

    bool subscribed_ = false;
};

}  // namespace plumbline
