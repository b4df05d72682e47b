#pragma once
// SROptions: the options container the debug console shows, one button per action. It lives on
// the world; the game and the app add the actions, and OnStartup puts them on the console.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace engine {
class DebugConsole;
}

class SROptions {
 public:
  static constexpr const char* kConsoleGroup = "Options";

  static SROptions& Of(engine::World& world);

  // Adding a name again replaces its action.
  void AddAction(const std::string& name, std::function<void()> run);
  // Runs the named action as its button would; false when there is none.
  bool Invoke(const std::string& name);
  std::vector<std::string> ActionNames() const;

  // Shows every action, and those added later, on the console; null leaves them off screen.
  void OnStartup(engine::DebugConsole* console);

  // Raised with the property's name when an option's value changes (this game has actions only).
  engine::Event<const std::string&> PropertyChanged;

 private:
  struct Action {
    std::string name;
    std::function<void()> run;
  };
  void Show(const Action& a);
  std::vector<Action> actions_;
  engine::DebugConsole* console_ = nullptr;
};
