#pragma once
// IAnimationEventReceiver: implemented by components that want the named events an animation
// fires at moments of its clips. Events go to every receiver on the animated object.
#include <string_view>

namespace engine {

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace engine
