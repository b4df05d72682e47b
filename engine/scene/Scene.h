#pragma once
// Scene: the name and number of a loaded scene file. Objects carry the number (World scenes).
#include <string>

namespace engine {

constexpr int kPersistentScene = -1;  // roots kept across scene loads (DontDestroyOnLoad)

struct Scene {
  std::string name;   // "Map 0", from "Scenes/Map 0.scene.json"
  int index = 0;      // the world's scene number of its objects; a new one for every load
  bool isLoaded = false;
  bool operator==(const Scene&) const = default;
};

}  // namespace engine
