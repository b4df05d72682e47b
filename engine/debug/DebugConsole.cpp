/*
 * Shows registered callbacks as buttons in an ImGui window over the game, using an ImGui context
 * of its own. ProcessEvent records the pointer and buttons even while the window is closed, but
 * hands events to the SDL backend only while it is open. Draw turns that record into one ImGui
 * frame, renders it through OpenGL and then runs the callbacks that were clicked. Code that
 * touches ImGui first makes the console's context current and afterwards puts back the one it
 * found.
 */
#include "engine/debug/DebugConsole.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cfloat>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<DebugConsole> DebugConsole::Create(SDL_Window* window, SDL_GLContext context) {
  if (!window || !context) {
    Log::Warning("[DebugConsole] No window to draw on: the console is off");
    return nullptr;
  }
  std::unique_ptr<DebugConsole> c(new DebugConsole());
  // Read before CreateContext, which makes the new context current itself when there was none.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  c->context_ = ImGui::CreateContext();
  c->window_ = window;
  ImGui::SetCurrentContext(c->context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the game
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  c->platformReady_ = ImGui_ImplSDL2_InitForOpenGL(window, context);
  // The renderer is tried only after the platform backend started. The two flags tell the
  // destructor which backends to shut down, also when Create gives up halfway.
  c->rendererReady_ = c->platformReady_ && ImGui_ImplOpenGL3_Init("#version 330 core");
  ImGui::SetCurrentContext(previous ? previous : c->context_);
  if (!c->rendererReady_) {
    Log::Warning("[DebugConsole] ImGui could not start on this window: the console is off");
    return nullptr;
  }
  return c;
}

DebugConsole::~DebugConsole() {
  if (!context_) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  // The backends keep their data in the current context, so they go first, in reverse order of
  // their start.
  if (rendererReady_) ImGui_ImplOpenGL3_Shutdown();
  if (platformReady_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
  // If the console's own context was current, putting it back would leave ImGui pointing at a
  // destroyed context.
  ImGui::SetCurrentContext(previous == context_ ? nullptr : previous);
}

void DebugConsole::AddAction(const std::string& group, const std::string& name, std::function<void()> action) {
  auto g = std::find_if(groups_.begin(), groups_.end(), [&](const Group& x) { return x.name == group; });
  // insert returns an iterator to the new group, so g stays usable even if the vector reallocated.
  // Insertion order is also the order on screen.
  if (g == groups_.end()) g = groups_.insert(groups_.end(), Group{group, {}});
  for (Action& a : g->actions)
    if (a.name == name) {
      a.run = std::move(action);
      return;
    }
  g->actions.push_back({name, std::move(action), std::nullopt});
}

void DebugConsole::RemoveGroup(std::string_view group) {
  std::erase_if(groups_, [&](const Group& g) { return g.name == group; });
}

void DebugConsole::Clear() { groups_.clear(); }

size_t DebugConsole::ActionCount() const {
  size_t n = 0;
  for (const Group& g : groups_) n += g.actions.size();
  return n;
}

std::optional<Rect> DebugConsole::ActionRect(std::string_view group, std::string_view name) const {
  for (const Group& g : groups_)
    if (g.name == group)
      for (const Action& a : g.actions)
        if (a.name == name) return a.rect;
  return std::nullopt;
}

bool DebugConsole::ProcessEvent(const SDL_Event& e) {
  // Key repeats are ignored, or holding the key would flip the console open and shut. Symbol and
  // physical position are both tested, so the key also works on layouts where it types something
  // else.
  if (e.type == SDL_KEYDOWN && !e.key.repeat &&
      (e.key.keysym.sym == SDLK_BACKQUOTE || e.key.keysym.scancode == SDL_SCANCODE_GRAVE || e.key.keysym.sym == SDLK_F1)) {
    Toggle();
    return true;
  }
  // The key's text must not reach a text field either.
  if (e.type == SDL_TEXTINPUT && (e.text.text[0] == '`' && e.text.text[1] == 0)) return true;
  // The pointer is followed even while closed, so that opening shows the hover right away.
  switch (e.type) {
    case SDL_MOUSEMOTION:
      pointer_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      pointer_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (b >= 0) {
        buttons_[b] = e.type == SDL_MOUSEBUTTONDOWN;
        // Remembers a press that is released again before the next Draw, when buttons_ is already
        // false.
        if (buttons_[b]) pressedSinceFrame_[b] = true;
      }
      break;
    }
    default:
      break;
  }
  if (!open_) return false;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  ImGui_ImplSDL2_ProcessEvent(&e);
  const ImGuiIO& io = ImGui::GetIO();
  bool used = false;
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      // ImGui works out the capture flags in NewFrame, so the answer reflects the last drawn
      // frame.
      used = io.WantCaptureMouse;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      used = io.WantCaptureKeyboard;
      break;
    default:
      break;
  }
  ImGui::SetCurrentContext(previous);
  return used;
}

void DebugConsole::Draw() {
  if (!open_) {
    // Forgets clicks made while closed, so that they don't press a button when the console opens.
    for (bool& p : pressedSinceFrame_) p = false;
    return;
  }
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // Our own pointer record wins over the backend's polling: it also works for windows without
  // focus (offscreen) and for events the game scripts.
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = ImVec2(pointer_.x, pointer_.y);
  for (int i = 0; i < 3; ++i) {
    // A press and release between two Draws reads as down in this frame and up in the next, and it
    // is on that release that an ImGui button reports its click.
    io.MouseDown[i] = buttons_[i] || pressedSinceFrame_[i];
    pressedSinceFrame_[i] = false;
  }
  ImGui::NewFrame();

  const ImVec2 display = io.DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  // Leaves a 10 pixel margin on a small display: 800 x 480 gives a window of 360 x 460.
  ImGui::SetNextWindowSize(ImVec2(std::min(360.0f, display.x - 20), std::min(520.0f, display.y - 20)),
                           ImGuiCond_FirstUseEver);
  // Holds copies of the functions, so one that removes its own group doesn't destroy itself while
  // running.
  std::vector<std::function<void()>> clicked;
  bool keepOpen = true;
  if (ImGui::Begin("Debug", &keepOpen)) {
    ImGui::Text("%.0f fps", static_cast<double>(io.Framerate));
    for (Group& g : groups_) {
      // Cleared before the header is tested, so a collapsed group leaves no old rectangles behind.
      for (Action& a : g.actions) a.rect.reset();
      // Scopes the button ids, so two groups may use the same action name.
      ImGui::PushID(g.name.c_str());
      if (ImGui::CollapsingHeader(g.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        for (Action& a : g.actions) {
          if (ImGui::Button(a.name.c_str(), ImVec2(-FLT_MIN, 0)) && a.run) clicked.push_back(a.run);
          const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
          a.rect = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
      }
      ImGui::PopID();
    }
  }
  // ImGui needs End even when Begin returned false.
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  ImGui::SetCurrentContext(previous);
  // Set before the actions run, so an action that calls SetOpen has the last word.
  if (!keepOpen) open_ = false;
  // Run after the frame, so that an action may add or remove actions.
  for (auto& run : clicked) run();
}

}  // namespace engine
