#pragma once
// Material: how a renderer's surface looks — colour, texture with a scrolling offset and a
// scale, transparency, and whether light and emission apply. A plain record, one per renderer.
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/resources/Image.h"

namespace engine {

struct Material {
  Color color{1, 1, 1, 1};
  AssetRef<Image> texture;  // none: plain colour
  bool transparent = false;
  bool additive = false;  // transparent surfaces that add light (glows, sparks)
  Vector2 textureOffset{0, 0};
  Vector2 textureScale{1, 1};
  bool unlit = false;
  Color emission{0, 0, 0, 1};  // added after lighting
  float rim = 0;  // transparent surfaces: up to this much more opaque when seen edge on (glass)

  void VisitFields(FieldVisitor& v) {
    Field(v, "color", color);
    Field(v, "texture", texture);
    Field(v, "transparent", transparent);
    Field(v, "additive", additive);
    Field(v, "textureOffset", textureOffset);
    Field(v, "textureScale", textureScale);
    Field(v, "unlit", unlit);
    Field(v, "emission", emission);
    Field(v, "rim", rim);
  }
  // The texture offset keeps growing when scrolled; wrap it so precision holds over long runs.
  void ScrollTexture(const Vector2& delta) {
    textureOffset += delta;
    textureOffset -= glm::floor(textureOffset);
  }
};

}  // namespace engine
