#pragma once
// The home folder's part of the command line: `plumbline validate` checks the house table.
namespace pl { class App; }

namespace plumbline {

void InstallHomeCommands(pl::App& app);

}  // namespace plumbline
