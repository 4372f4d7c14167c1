#pragma once
// The build flags the start scene sets on GameData and GameBridge (isDebugVersion,
// IsDebugForZarn, IsNeedOpenABTestPanel, IsChineseVersion) default to a release build. The
// command line can switch each one on for a run:
//   --debug-build   GameData.isDebugVersion
//   --ab-panel      GameBridge.IsNeedOpenABTestPanel (the loading screen's A/B chooser)
//   --zh-version    GameBridge.IsChineseVersion
//   --debug-zarn    GameBridge.IsDebugForZarn
// The component sits on the start scene's first object, so it wakes before the store and the
// bridge and their creation steps already see the flags.
#include "scene/GameObject.h"

namespace pl { class App; }

namespace plumbline {

class BuildFlags : public pl::Component {
    PL_COMPONENT(BuildFlags)
public:
    // What the command line asked for; every flag is off unless given.
    struct Options {
        bool debugBuild = false;
        bool abPanel = false;
        bool zhVersion = false;
        bool debugZarn = false;
    };

    // Adds the four options to the app's command line; call before App::Main.
    static void AddCommandLineOptions(pl::App& app);
    static Options& options();

    // Turns on, on the scene's GameData and GameBridge, each flag the command line gave (the
    // scene's own values stay when a flag is not given).
    void Apply();

    void Awake() override { Apply(); }
};

}  // namespace plumbline
