/*
 * Binds command-line switches to one shared options object and later merges them into the scene's
 * components. Parsing has to happen between the two steps, because Apply reads whatever the
 * options hold when this component wakes.
 */
#include "core/BuildFlags.h"

#include "app/App.h"
#include "core/GameData.h"
#include "scene/World.h"
#include "services/GameBridge.h"

namespace plumbline {

// The command line parser keeps references to these fields, so they live in a static that outlasts
// the registering call.
BuildFlags::Options& BuildFlags::options() {
    static Options o;
    return o;
}

void BuildFlags::AddCommandLineOptions(pl::App& app) {
    CLI::App& cli = app.cli();
    Options& o = options();
    cli.add_flag("--debug-build", o.debugBuild, "Debug build: rich first-run coins, adverts simulated");
    cli.add_flag("--ab-panel", o.abPanel, "Show the A/B variant chooser on the loading screen");
    cli.add_flag("--zh-version", o.zhVersion, "Build for the Chinese market");
    cli.add_flag("--debug-zarn", o.debugZarn, "Publisher test build: test controls and the health notice");
}

void BuildFlags::Apply() {
    const Options& o = options();
    // The store and the bridge have not woken yet, so they are found by type, not by Instance.
    if (GameData* data = world().FindObjectOfType<GameData>(true)) data->isDebugVersion |= o.debugBuild;
    if (GameBridge* bridge = world().FindObjectOfType<GameBridge>(true)) {
        // With |= an option that was not given leaves the scene's value alone, where plain
        // assignment would clear it.
        bridge->IsNeedOpenABTestPanel |= o.abPanel;
        bridge->IsChineseVersion |= o.zhVersion;
        bridge->IsDebugForZarn |= o.debugZarn;
    }
}

}  // namespace plumbline
