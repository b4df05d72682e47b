#pragma once
// TextMesh: text standing in the world, in the object's XY plane, read from the side its
// forward points away from (like a sign facing a camera that looks along +Z).
#include <string>

#include "engine/render/RendererComponent.h"
#include "engine/text/TextLayout.h"  // TextAnchor, shared with the canvas's text

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public RendererComponent {
 public:
  std::string text;
  int fontSize = 32;
  float characterSize = 0.1f;  // a line is fontSize * characterSize / 10 world units tall
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  float lineSpacing = 1.0f;
  Color color{1, 1, 1, 1};

  void VisitFields(FieldVisitor& v) override;
  void Collect(const RenderContext& context, RenderList& out) override;

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }
  // The text block in the object's space (y up), placed by the anchor; empty without a font.
  Rect LocalBounds();
};

}  // namespace engine
