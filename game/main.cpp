// Plumbline: a casual physics puzzle of hanging loads and ropes.
#include <malloc.h>

#include "GameRegistry.h"
#include "app/App.h"
#include "services/FoundationCommands.h"
#include "core/BuildFlags.h"
#include "home/HomeCommands.h"
#include "level/AutoPlayer.h"
#include "services/SimulatedAdNetwork.h"
#include "services/GameBridge.h"

namespace {
// Large blocks (atlas pages, the GL driver's texture storage) come from their own mappings and
// go back to the system when freed; left to adapt, the allocator raises this threshold after the
// first such free and later pages land in the heap, which does not shrink between scenes.
constexpr int kMmapThresholdBytes = 1 << 20;
}  // namespace

int main(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
    pl::App app(PLUMBLINE_PRODUCT_NAME, PLUMBLINE_VERSION);
    plumbline::RegisterGame();
    // A level opened by name still gets the start scene's lasting objects first.
    app.SetBootThroughFirstScene(true);
    app.SetLanguages({plumbline::GameBridge::kLanguageEnglish, plumbline::GameBridge::kLanguageChinese});
    plumbline::InstallFoundationCommands(app);
    plumbline::InstallHomeCommands(app);
    plumbline::BuildFlags::AddCommandLineOptions(app);
    plumbline::AutoPlayer::AddCommandLineOptions(app);
    plumbline::SimulatedAdNetwork::AddCommandLineOptions(app);
    return app.Main(argc, argv);
}
