// aquarium: the game's executable.
#include <cstdio>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/Log.h"
#include "app/PrefsCommand.h"

// Exit codes: 0 for help, 2 for a bad command line, 1 when the game cannot start, else what Run
// returns. Help is tested first, so it wins over a parse error.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (parsed.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "aquarium: %s\n%s", parsed.error.c_str(), app::Usage().c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  // Returns before a Game exists, so the command can take the profile lock itself.
  if (options.prefsCommand) return app::RunPrefsCommand(options.prefsArgs, options.profileDir, std::cout, std::cerr);
  app::InstallQuitSignals();
  app::Game game(options);
  if (!game.Init()) return 1;
  return game.Run();
}
