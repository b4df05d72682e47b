#pragma once
// EventSystem: turns the pointers of Input into widget events. Each frame, for every pointer,
// the topmost widget under it receives pointer down, then drag (once it moved beyond
// dragThreshold) and up; a click goes to the receiver of the press when the pointer comes up
// over it without having strayed beyond the threshold. Receivers are found from the widget hit
// upwards. Tests may feed pointers directly instead of through Input.
#include <map>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class CanvasSystem;

class EventSystem final : public System {
 public:
  explicit EventSystem(World& world);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;
  // The world's event system (with its canvas system and input), made on first use.
  static EventSystem& Of(World& world);

  float dragThreshold = 10;  // pixels
  bool readInput = true;     // take the pointers from Input each frame

  // One pointer's state this frame; what the frame does with Input's touches.
  void ProcessPointer(int pointerId, Vector2 position, bool pressedThisFrame, bool releasedThisFrame);
  void ProcessScroll(int pointerId, Vector2 position, Vector2 delta);

  // Whether the pointer (any pointer for -1) was over a widget that takes the pointer when last
  // processed.
  bool IsPointerOverUI(int pointerId = -1) const;
  // Whether a widget that takes the pointer lies under this screen point now.
  bool IsPointOverUI(Vector2 screenPoint);
  const PointerEventData* Pointer(int pointerId) const;

  static constexpr int kOrder = -990;  // right after Input
  int Order() const override { return kOrder; }
  void OnFrameStart() override;

 private:
  struct PointerRecord {
    PointerEventData data;
    std::vector<Ref<GameObject>> hovered;
  };
  GameObject* RaycastTop(Vector2 p);
  void HandleEnterExit(PointerRecord& r, GameObject* target);

  World& world_;
  std::map<int, PointerRecord> pointers_;
};

}  // namespace engine
