/*
 * Counts Update calls and about once a second writes the count to the label, coloured by whether
 * it reaches goodFps.
 */
#include "foundation/gui/FpsLogger.h"

#include <string>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace KeloExtension::GUI {

ENGINE_COMPONENT(FpsLogger);

void FpsLogger::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "showFps", showFps);
  engine::Field(v, "fpsText", fpsText);
  engine::Field(v, "goodFpsColor", goodFpsColor);
  engine::Field(v, "badFpsColor", badFpsColor);
  engine::Field(v, "goodFps", goodFps);
}

void FpsLogger::Update() {
  if (!fpsText) return;
  if (!showFps) {
    // The empty check keeps a hidden label from being set again every frame.
    if (!fpsText->text().empty()) fpsText->SetText("");
    return;
  }
  ++fpsCount;
  const double now = world().time.time;
  if (now < nextTime) return;
  fpsText->SetColor(fpsCount < goodFps ? badFpsColor : goodFpsColor);
  fpsText->SetText("FPS: " + std::to_string(fpsCount));
  fpsCount = 0;
  // The next window is measured from now, so a long stall doesn't cause a burst of catch-up
  // readings.
  nextTime = now + 1;
}

}  // namespace KeloExtension::GUI
