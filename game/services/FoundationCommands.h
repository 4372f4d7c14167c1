#pragma once
// Adds the game's own commands and checks to the app: `plumbline analytics` and the table and
// analytics-settings checks of `plumbline validate`. Call before App::Main.
namespace pl { class App; }

namespace plumbline {

void InstallFoundationCommands(pl::App& app);

}  // namespace plumbline
