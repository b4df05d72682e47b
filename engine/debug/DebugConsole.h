#pragma once
// DebugConsole: the in-game console (Dear ImGui, on the game's GL context). It lists named
// actions as buttons by group; the backquote key or F1 opens and closes it.
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct ImGuiContext;

namespace engine {

class DebugConsole {
 public:
  // Null (with a log line) when ImGui cannot start on this window and context.
  static std::unique_ptr<DebugConsole> Create(SDL_Window* window, SDL_GLContext context);
  ~DebugConsole();
  DebugConsole(const DebugConsole&) = delete;
  DebugConsole& operator=(const DebugConsole&) = delete;

  // Adding a name that exists in the group replaces its action.
  void AddAction(const std::string& group, const std::string& name, std::function<void()> action);
  void RemoveGroup(std::string_view group);
  void Clear();
  size_t ActionCount() const;

  // Sees every event before the game does; true when the console used it up.
  bool ProcessEvent(const SDL_Event& e);
  // Draws over the frame (after the scene and overlays); actions clicked run afterwards.
  void Draw();

  bool IsOpen() const { return open_; }
  void SetOpen(bool open) { open_ = open; }
  void Toggle() { open_ = !open_; }
  // Where the last Draw put an action's button, in window pixels from the top-left.
  std::optional<Rect> ActionRect(std::string_view group, std::string_view name) const;

 private:
  DebugConsole() = default;
  struct Action {
    std::string name;
    std::function<void()> run;
    std::optional<Rect> rect;
  };
  struct Group {
    std::string name;
    std::vector<Action> actions;
  };
  std::vector<Group> groups_;
  ImGuiContext* context_ = nullptr;
  SDL_Window* window_ = nullptr;
  bool platformReady_ = false, rendererReady_ = false;
  bool open_ = false;
  Vector2 pointer_{-1e6f, -1e6f};
  bool buttons_[3] = {false, false, false};
  bool pressedSinceFrame_[3] = {false, false, false};
};

}  // namespace engine
