/*
 * Runs the game from start to saved exit. Init takes the profile lock, builds the world and its
 * services, opens the display and loads the first scene; Run then calls Step once a frame until a
 * quit flag, a signal, the world or the time limit ends it. Requests to quit only set flags that
 * the loop reads between frames, so a frame is never cut in half. Shutdown takes things down in an
 * order that respects the raw pointers between the world, the display and the recorder.
 */
#include "app/Game.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/Autopilot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/WidgetLocator.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebRequest.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/resources/Resources.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenSystem.h"
#include "engine/window/GameDisplay.h"
#include "foundation/gui/GUIController.h"
#include "game/daily/GameClock.h"
#include "game/flow/DebugCheats.h"
#include "services/debug/ExportTexture.h"
#include "services/debug/SROptions.h"
#include "services/sdk/AnalyticsSdk.h"
#include "services/sdk/AppOpenSdk.h"
#include "services/sdk/AttributionSdk.h"
#include "services/sdk/MediationSdk.h"

namespace app {

namespace {
// A signal handler may do very little, so it only stores this flag and leaves the saving to the
// main loop.
std::atomic<bool> g_quitSignal{false};
extern "C" void OnQuitSignal(int) { g_quitSignal = true; }
}  // namespace

void InstallQuitSignals() {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}
bool QuitSignalled() { return g_quitSignal.load(); }

// What the run owns beside the world's own services.
struct Game::Services {
  engine::SceneManager* scenes = nullptr;
  engine::Input* input = nullptr;
  std::unique_ptr<engine::InputRecorder> recorder;
};

namespace {
std::string AssetDirFor(const Options& o) {
  if (!o.assetDir.empty()) return o.assetDir;
  if (const char* env = std::getenv("AQUARIUM_ASSETS"); env && *env) return env;
  return AQUARIUM_DEFAULT_ASSET_DIR;
}
}  // namespace

Game::Game(Options options) : options_(std::move(options)) {}

// Covers a Game whose Init failed halfway or that was stepped by hand; after Run it finds the work
// already done.
Game::~Game() { Shutdown(); }

bool Game::Init() {
  // Two games on one profile would each save over the other's progress.
  if (std::string why; !profileLock_.Acquire(options_.profileDir, why)) {
    engine::Log::Error("[Game] " + why);
    return false;
  }
  // An explicit seed wins. A headless run without one gets 1, so that it can be repeated, and a
  // windowed run gets a different seed from the clock.
  const uint64_t seed = options_.seed ? *options_.seed
                        : options_.headless
                            ? 1
                            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  world_ = std::make_unique<engine::World>(seed);
  world_->MakeCurrent();
  world_->screen.Resize(options_.width, options_.height);
  services_ = std::make_unique<Services>();
  engine::World& w = *world_;

  // The engine services, in the order the frame needs them.
  w.Emplace<engine::Resources>(w, AssetDirFor(options_));
  engine::PrefsSystem::Of(w).Open(options_.profileDir);
  engine::RoutineSystem::Of(w);
  engine::Input& input = engine::Input::Of(w);
  services_->input = &input;
  engine::EventSystem::Of(w);  // with the canvas system
  input.SetWidgetLocator(engine::CanvasWidgetLocator(w));
  if (!options_.inputFile.empty()) {
    std::string error;
    auto script = engine::InputScript::Load(options_.inputFile, &error);
    if (!script) {
      engine::Log::Error("[Game] " + error);
      return false;
    }
    input.SetScript(std::move(*script));
  }
  if (!options_.recordFile.empty()) {
    services_->recorder = std::make_unique<engine::InputRecorder>();
    std::string error;
    if (!services_->recorder->Open(options_.recordFile, &error)) {
      engine::Log::Error("[Game] " + error);
      return false;
    }
    // The input service gets a bare pointer while services_ keeps ownership, which is why Shutdown
    // detaches the recorder before freeing it.
    input.SetRecorder(services_->recorder.get());
  }
  engine::TweenSystem::Of(w);
  engine::AudioSystem::Of(w).SetBackend(engine::CreateAudioBackend(options_.headless));
  w.Emplace<engine::Application>(w);
  // The stand-in SDKs: ads fill as the run asks; events and revenue go to the profile.
  sdk::MediationSdk::Of(w).SetFill(options_.ads);
  sdk::AppOpenSdk::Of(w).SetFill(options_.ads);
  // The parser fills in a folder, but a Game built directly from Options may have none; then no
  // event or revenue path is set.
  if (!options_.profileDir.empty()) {
    sdk::AnalyticsSdk::Of(w).SetEventsPath(options_.profileDir + "/analytics.jsonl");
    sdk::AttributionSdk::Of(w).SetRecordsPath(options_.profileDir + "/revenue.jsonl");
  }
  engine::WebRequestSystem::Of(w).SetUserAgent("aquarium");
  // Day changes read this clock; a run may start it at a chosen time to cross a midnight.
  if (options_.clock) GameClock::Of(w).StartAt(*options_.clock);
  services_->scenes = &w.Emplace<engine::SceneManager>(w);
  if (options_.autoplay) w.Emplace<Autopilot>(w);

  engine::DisplayOptions display;
  display.width = options_.width;
  display.height = options_.height;
  display.title = "Seaside Aquarium";
  display.headless = options_.headless;
  display.wantPixels = options_.screenshot.has_value();
  display_ = engine::GameDisplay::Create(w, display);
  // There may be no window. The listeners capture this, so Shutdown clears them before the display
  // goes.
  if (engine::Window* window = display_->window()) {
    windowSubscriptions_ += window->closeRequested.Listen([this] { quitRequested_ = true; });
    windowSubscriptions_ += window->escapePressed.Listen([this] { HandleEscape(); });
  }

  // The debug console's page: the game's cheats and the capture tools, which draw on the display.
  SROptions& debugOptions = SROptions::Of(w);
  DebugCheats::AddTo(debugOptions);
  // The object is looked up when the action runs, not now: no scene is loaded yet, and a later one
  // may hold a different object or none.
  debugOptions.AddAction("TakeScreenShot", [this] {
    if (auto* shot = world_->FindObjectOfType<KeloExtension::Common::TakeScreenShot>()) shot->Take(display_->renderer());
    else engine::Log::Warning("[Game] no TakeScreenShot in the scene");
  });
  debugOptions.AddAction("ExportTexture", [this] {
    if (auto* export_ = world_->FindObjectOfType<ExportTexture>()) export_->SaveTexture(display_->renderer());
    else engine::Log::Warning("[Game] no ExportTexture in the scene");
  });
  debugOptions.OnStartup(display_->console());

  // The scene comes last, so the services, the clock's start time and the display are in place
  // when its objects come to life.
  const std::string first = options_.scene.empty() ? std::string(kFirstScene) : options_.scene;
  if (!services_->scenes->LoadScene(first)) {
    engine::Log::Error("[Game] cannot load the first scene '" + first + "'");
    return false;
  }
  return true;
}

// Each press undoes one layer: an open console first, then one popup, and only with neither left
// does it ask to quit.
void Game::HandleEscape() {
  if (engine::DebugConsole* console = display_ ? display_->console() : nullptr; console && console->IsOpen()) {
    console->SetOpen(false);
    return;
  }
  if (auto* gui = KeloExtension::GUI::GUIController::Ins(); gui && gui->CloseTopPopup()) return;
  quitRequested_ = true;
}

// Events go in before the world's frame so that this frame sees them. The screenshot is taken
// after the console is drawn and before Present hands the picture over. The measured time spans
// all of it, including any wait inside Present.
void Game::Step(float realDelta) {
  const auto t0 = std::chrono::steady_clock::now();
  engine::Application* app = world_->GetService<engine::Application>();
  engine::Input* input = services_->input;
  display_->PollEvents([&](const SDL_Event& e) {
    if (app) app->HandleEvent(e);
    if (input) input->HandleEvent(e);
  });
  world_->Frame(realDelta);
  display_->DrawConsole();
  TakeScreenshotIfDue();
  display_->Present();
  const auto t1 = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
  stats_.AddFrame(ms);
  stats_.realSeconds += ms / 1000.0;
  // Assigned, not added: the world's clock is already a running total, unlike ms, which covers one
  // frame.
  stats_.gameSeconds = world_->time.time;
}

bool Game::TakeScreenshotIfDue() {
  if (!options_.screenshot || screenshotTaken_) return screenshotTaken_;
  // The small margin absorbs rounding in the summed steps: a clock at 1.99995 after 120 steps of
  // 1/60 still counts as 2 seconds.
  if (world_->time.time + 1e-4 < options_.screenshot->seconds) return false;
  // Set before the attempt, so a failure is not tried again every frame. True therefore means the
  // attempt was made; a failure shows in exitCode_.
  screenshotTaken_ = true;
  if (!display_->IsDrawing()) {
    engine::Log::Error("[Game] no screenshot: nothing is being drawn (no display or GL)");
    exitCode_ = 1;
  } else if (display_->SaveScreenshot(options_.screenshot->file)) {
    engine::Log::Info("[Game] screenshot written to " + options_.screenshot->file);
  } else {
    engine::Log::Error("[Game] could not write the screenshot " + options_.screenshot->file);
    exitCode_ = 1;
  }
  return true;
}

int Game::Run() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!quitRequested_ && !QuitSignalled() && !world_->QuitRequested()) {
    // Headless runs ignore the real clock: 60 steps make one game second, however fast they are
    // computed.
    float dt = kHeadlessStep;
    if (!options_.headless) {
      const auto now = clock::now();
      // Caps a long stall: after 3 seconds without a frame the game moves on by 0.25, not by 3.
      dt = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
      last = now;
    }
    Step(dt);
    // Checked after the step, so even --seconds 0 plays one frame.
    if (options_.seconds && world_->time.time + 1e-4 >= *options_.seconds) break;
  }
  // A screenshot asked for the last frame of a timed run is taken on it, never skipped.
  if (options_.screenshot && !screenshotTaken_) {
    engine::Log::Warning("[Game] the run ended before the screenshot's time; taking it now");
    // Zero makes the due check pass at once. This has to come before Shutdown, which destroys the
    // display the picture is read from.
    options_.screenshot->seconds = 0;
    TakeScreenshotIfDue();
  }
  Shutdown();
  if (options_.stats) std::fputs(stats_.Report().c_str(), stdout);
  return exitCode_;
}

void Game::Shutdown() {
  // The flag makes a second call do nothing, and a missing world means Init stopped at the profile
  // lock, with nothing to take down.
  if (shutDown_ || !world_) return;
  shutDown_ = true;
  world_->Quit();  // systems save here
  windowSubscriptions_.Clear();
  display_.reset();  // its systems leave the world before the world goes
  // The recorder belongs to services_ but the input service lives in the world, so the pointer is
  // cleared while both still exist.
  if (services_->input) services_->input->SetRecorder(nullptr);
  // From here world() has nothing to return. The profile lock stays held until the Game itself is
  // destroyed.
  world_.reset();
  services_.reset();
}

}  // namespace app
