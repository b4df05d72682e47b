#pragma once
// FpsLogger: a frame-rate label, green at goodFps frames a second or more, red below.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace KeloExtension::GUI {

class FpsLogger : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;

  bool showFps = false;
  engine::Ref<engine::Text> fpsText;
  engine::Color goodFpsColor{0, 1, 0, 1};
  engine::Color badFpsColor{1, 0, 0, 1};
  int goodFps = 55;
  int fpsCount = 0;
  double nextTime = 0;

 protected:
  void Update() override;
};

}  // namespace KeloExtension::GUI
