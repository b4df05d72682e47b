/*
 * Collects named actions and mirrors them on the debug console once there is one. Actions added
 * before OnStartup wait in the list and are shown then; later ones are shown as they are added. A
 * console button carries only the name and comes back through Invoke.
 */
#include "services/debug/SROptions.h"

#include "engine/debug/DebugConsole.h"

SROptions& SROptions::Of(engine::World& world) {
  if (auto* o = world.GetService<SROptions>()) return *o;
  return world.Emplace<SROptions>();
}


void SROptions::AddAction(const std::string& name, std::function<void()> run) {
  Action* slot = nullptr;
  for (Action& a : actions_)
    if (a.name == name) slot = &a;
  // A new entry may move the whole vector, so the slot is taken from emplace_back's result.
  if (!slot) slot = &actions_.emplace_back(Action{name, {}});
  slot->run = std::move(run);
  Show(*slot);
}

bool SROptions::Invoke(const std::string& name) {
  for (const Action& a : actions_)
    if (a.name == name && a.run) {
      // Adding could move the list or replace this very function while it runs, so a copy is
      // called and the loop is left right after.
      const std::function<void()> run = a.run;  // the action may add actions
      run();
      return true;
    }
  return false;
}

std::vector<std::string> SROptions::ActionNames() const {
  std::vector<std::string> out;
  for (const Action& a : actions_) out.push_back(a.name);
  return out;
}

void SROptions::OnStartup(engine::DebugConsole* console) {
  console_ = console;
  for (const Action& a : actions_) Show(a);
}

void SROptions::Show(const Action& a) {
  if (!console_) return;
  // The console calls back through the container, so that a replaced action is the one run.
  console_->AddAction(kConsoleGroup, a.name, [this, name = a.name] { Invoke(name); });
}
