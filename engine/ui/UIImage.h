#pragma once
// UIImage (the "Image" of screen files): a sprite or a plain colour over its rectangle, drawn
// whole, nine-sliced (corners kept, edges and centre stretched), tiled, or filled part-way
// (a bar or a clock sweep) for progress and cool-down displays.
#include <memory>

#include "engine/core/Reflect.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// fillOrigin values, per fill method.
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

class UIImage final : public Graphic, public IFillTarget, public ILayoutElement {
 public:
  Sprite* sprite() const { return sprite_.Get(); }
  std::shared_ptr<Sprite> SharedSprite() const { return sprite_.Shared(); }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  ImageType type() const { return type_; }
  void SetType(ImageType t);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  float fillAmount() const { return fillAmount_; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on);
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool on);

  float GetFillAmount() const override { return fillAmount_; }
  void SetFillAmount(float amount) override;  // clamped to 0..1

  // Sizes the rectangle to the sprite's pixels (in canvas units), anchors together.
  void SetNativeSize();
  // Sprite pixels per canvas unit.
  float PixelsPerUnit(float referencePixelsPerUnit) const;

  float LayoutMin(int) override { return 0; }
  float LayoutPreferred(int axis) override;

  void VisitFields(FieldVisitor& v) override;

 protected:
  void BuildMesh(std::vector<UiQuad>& out, const Rect& rect, const MeshContext& ctx) override;

 private:
  void Simple(std::vector<UiQuad>& out, const Rect& r) const;
  void Sliced(std::vector<UiQuad>& out, const Rect& r, float ppu) const;
  void Tiled(std::vector<UiQuad>& out, const Rect& r, float ppu) const;
  void Filled(std::vector<UiQuad>& out, const Rect& r) const;
  Rect DrawnRect(const Rect& r) const;
  void SpriteUv(Vector2& uvMin, Vector2& uvMax) const;
  std::shared_ptr<const Image> Texture() const;

  AssetRef<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
  float pixelsPerUnitMultiplier_ = 1;
};

}  // namespace engine
