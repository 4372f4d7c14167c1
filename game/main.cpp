// Plumbline: a casual physics puzzle of hanging loads and ropes.
#include "GameRegistry.h"
#include "app/App.h"
#include "services/FoundationCommands.h"
#include "core/BuildFlags.h"
#include "home/HomeCommands.h"
#include "level/AutoPlayer.h"
#include "services/SimulatedAdNetwork.h"
#include "services/GameBridge.h"

int main(int argc, char** argv) {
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
