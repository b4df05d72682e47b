#pragma once
// SceneManager: scenes by name from "Scenes/<name>" files, one at a time: loading a scene
// destroys the current one's objects, except roots marked with DontDestroyOnLoad. Async loads
// read the file on a worker and put the scene in place at the end of a later frame.
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/AsyncOperation.h"
#include "engine/resources/LoadError.h"
#include "engine/scene/Scene.h"

namespace engine {

class Resources;

class SceneLoadOperation final : public AsyncOperation {
 public:
  std::string sceneName;
  bool failed = false;  // missing or unreadable: the current scene stayed

 private:
  friend class SceneManager;
  void Finish(bool ok) {
    failed = !ok;
    MarkDone();
  }
};

class SceneManager final : public System {
 public:
  explicit SceneManager(World& world);
  ~SceneManager() override;
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The world's, made on first use.
  static SceneManager& Of(World& world);
  static std::string FileOf(std::string_view name) { return "Scenes/" + std::string(name) + ".scene.json"; }

  // Reads the file now. Between frames the scene is in place on return; during a frame, at
  // its end, so that no object is deleted under its own callback. False when the scene is
  // missing or unreadable (the current scene stays).
  bool LoadScene(std::string_view name);
  // Completes at the end of a later frame.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

  const Scene& GetActiveScene() const { return active_; }
  // Keeps the object's root (and so the object) across scene loads.
  static void DontDestroyOnLoad(GameObject* g);
  // The errors of the last scene put in place (each was logged).
  const LoadErrors& LastErrors() const { return lastErrors_; }

  Event<const Scene&> OnSceneLoaded;

  int Order() const override { return 1000; }  // after the other end-of-frame work
  void OnFrameStart() override { inFrame_ = true; }
  void OnUpdate() override;
  void OnEndOfFrame() override;
  void OnFrameEnd() override { inFrame_ = false; }

 private:
  struct Pending {
    std::string name;
    std::shared_ptr<SceneLoadOperation> op;
    int64_t frame = 0;
    std::optional<std::future<std::optional<std::string>>> read;
    std::optional<Json> doc;  // parsed, waiting for the end of the frame
  };

  Resources& resources();
  bool Parse(const std::string& name, const std::string& text, Json& doc);
  void PutInPlace(const std::string& name, const Json& doc);
  void Fail(Pending& p);

  World& world_;
  LogChannel log_{"[SceneManager] "};
  Scene active_;
  int nextIndex_ = 0;
  bool inFrame_ = false;
  std::vector<std::unique_ptr<Pending>> pending_;
  LoadErrors lastErrors_;
};

}  // namespace engine
