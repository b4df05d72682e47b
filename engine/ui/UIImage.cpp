/*
 * Draws a sprite into a widget's rectangle as textured quads or polygons: stretched, nine-sliced,
 * repeated or partly filled. BuildMesh picks the builder by type; the builders take the texture
 * range from SpriteUv, and the sliced and tiled ones size their pieces by PixelsPerUnit. The same
 * scale gives the native and preferred sizes. Setters that can alter the preferred size mark the
 * layout dirty, the others just the vertices. Polygons for radial fills come from RadialSweep, one
 * quarter turn at a time.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine {

ENGINE_COMPONENT_NAMED(UIImage, "Image");

void UIImage::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  Field(v, "sprite", sprite_);
  Field(v, "type", type_);
  Field(v, "preserveAspect", preserveAspect_);
  Field(v, "fillCenter", fillCenter_);
  Field(v, "fillMethod", fillMethod_);
  Field(v, "fillAmount", fillAmount_);
  Field(v, "fillClockwise", fillClockwise_);
  Field(v, "fillOrigin", fillOrigin_);
  Field(v, "pixelsPerUnitMultiplier", pixelsPerUnitMultiplier_);
  // Loading bypasses SetFillAmount, so its 0 to 1 range is enforced again here.
  if (v.IsLoading()) fillAmount_ = std::clamp(fillAmount_, 0.0f, 1.0f);
}

void UIImage::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite.get() == sprite_.Get()) return;
  const std::string path = sprite ? sprite->path : std::string();
  sprite_ = AssetRef<Sprite>(std::move(sprite), path);
  SetLayoutDirty();  // its native size is what it asks of a layout group
}

#define ENGINE_IMAGE_SETTER(Name, member, Type) \
  void UIImage::Name(Type v) {                  \
    if (member == v) return;                    \
    member = v;                                 \
    SetVerticesDirty();                         \
  }
void UIImage::SetType(ImageType t) {
  if (t == type_) return;
  type_ = t;
  SetLayoutDirty();
}
ENGINE_IMAGE_SETTER(SetFillMethod, fillMethod_, FillMethod)
ENGINE_IMAGE_SETTER(SetFillOrigin, fillOrigin_, int)
ENGINE_IMAGE_SETTER(SetFillClockwise, fillClockwise_, bool)
ENGINE_IMAGE_SETTER(SetPreserveAspect, preserveAspect_, bool)
ENGINE_IMAGE_SETTER(SetFillCenter, fillCenter_, bool)
#undef ENGINE_IMAGE_SETTER

void UIImage::SetFillAmount(float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  SetVerticesDirty();
}

float UIImage::PixelsPerUnit(float referencePixelsPerUnit) const {
  // Sprite pixels per canvas unit: with a multiplier of 1, a sprite of 200 on a canvas of 100
  // gives 2, so 64 pixels cover 32 units. The floor keeps callers from dividing by zero.
  const float spritePpu = sprite() ? sprite()->pixelsPerUnit : 100.0f;
  const float ppu = referencePixelsPerUnit > 0 ? spritePpu / referencePixelsPerUnit : 1.0f;
  return std::max(1e-4f, ppu * pixelsPerUnitMultiplier_);
}

void UIImage::SetNativeSize() {
  const Sprite* s = sprite();
  if (!s) return;
  const Canvas* c = canvas();
  const float ppu = PixelsPerUnit(c ? c->ReferencePixelsPerUnit() : 100.0f);
  RectTransform* r = rectTransform();
  // With the anchors together their span is 0, so sizeDelta alone is the size.
  r->SetAnchorMax(r->AnchorMin());
  r->SetSizeDelta(Vector2{s->rect.width, s->rect.height} / ppu);
}

float UIImage::LayoutPreferred(int axis) {
  const Sprite* s = sprite();
  if (!s) return 0;
  const Canvas* c = canvas();
  const float ppu = PixelsPerUnit(c ? c->ReferencePixelsPerUnit() : 100.0f);
  // The border holds left, bottom, right, top. The middle can stretch or repeat from nothing, so
  // just the borders are asked for: 10 and 10 at a scale of 1 give 20.
  if (type_ == ImageType::Sliced || type_ == ImageType::Tiled)
    return (axis == 0 ? s->border.x + s->border.z : s->border.y + s->border.w) / ppu;
  return (axis == 0 ? s->rect.width : s->rect.height) / ppu;
}

std::shared_ptr<const Image> UIImage::Texture() const {
  return sprite() ? std::shared_ptr<const Image>(sprite()->image) : nullptr;
}

void UIImage::SpriteUv(Vector2& uvMin, Vector2& uvMax) const {
  const Sprite* s = sprite();
  if (!s || !s->image || s->image->width <= 0 || s->image->height <= 0) {
    uvMin = {0, 0};
    uvMax = {1, 1};
    return;
  }
  const float w = static_cast<float>(s->image->width), h = static_cast<float>(s->image->height);
  // A sprite at x = 64, 32 wide, in an image 256 wide spans u from 0.25 to 0.375. uvMin.y is the
  // sprite's top edge, since v grows downwards.
  uvMin = {s->rect.x / w, s->rect.y / h};
  uvMax = {(s->rect.x + s->rect.width) / w, (s->rect.y + s->rect.height) / h};
}

Rect UIImage::DrawnRect(const Rect& r) const {
  const Sprite* s = sprite();
  if (!preserveAspect_ || !s || s->rect.width <= 0 || s->rect.height <= 0 || r.width <= 0 || r.height <= 0) return r;
  // Fit the sprite's shape inside, placed by the pivot.
  const Vector2 pivot = rectTransform()->Pivot();
  // A 100 by 50 sprite has ratio 2; in a 100 by 100 rectangle the height becomes 50, and a pivot y
  // of 0.5 puts half of the spare 50 below it.
  const float spriteRatio = s->rect.width / s->rect.height, rectRatio = r.width / r.height;
  Rect out = r;
  if (spriteRatio > rectRatio) {
    out.height = r.width / spriteRatio;
    out.y += (r.height - out.height) * pivot.y;
  } else {
    out.width = r.height * spriteRatio;
    out.x += (r.width - out.width) * pivot.x;
  }
  return out;
}

void UIImage::BuildMesh(std::vector<UiQuad>& out, const Rect& rect, const MeshContext& ctx) {
  // Sliced dereferences the sprite unchecked, so this test must guard it. Without borders the
  // image is stretched over the whole rectangle, ignoring preserveAspect_.
  const bool bordered = sprite() && sprite()->border != Vector4(0, 0, 0, 0);
  switch (type_) {
    case ImageType::Simple: Simple(out, DrawnRect(rect)); break;
    case ImageType::Sliced:
      if (bordered) Sliced(out, rect, PixelsPerUnit(ctx.referencePixelsPerUnit));
      else Simple(out, rect);
      break;
    case ImageType::Tiled: Tiled(out, rect, PixelsPerUnit(ctx.referencePixelsPerUnit)); break;
    case ImageType::Filled: Filled(out, DrawnRect(rect)); break;
  }
}

void UIImage::Simple(std::vector<UiQuad>& out, const Rect& r) const {
  Vector2 uvMin, uvMax;
  SpriteUv(uvMin, uvMax);
  AddMappedQuad(out, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, r, uvMin, uvMax, Texture());
}

namespace {
// A quad with explicit texture coordinates at its lower-left and upper-right corners.
void AddUvQuad(std::vector<UiQuad>& out, Vector2 min, Vector2 max, Vector2 uvLowerLeft, Vector2 uvUpperRight,
               const std::shared_ptr<const Image>& tex) {
  // Drops pieces without area, such as the strips of a border that is 0 wide.
  if (max.x - min.x <= 1e-6f || max.y - min.y <= 1e-6f) return;
  UiQuad q;
  q.p[0] = {min.x, max.y};
  q.p[1] = {max.x, max.y};
  q.p[2] = {max.x, min.y};
  q.p[3] = {min.x, min.y};
  q.uv[0] = {uvLowerLeft.x, uvUpperRight.y};
  q.uv[1] = {uvUpperRight.x, uvUpperRight.y};
  q.uv[2] = {uvUpperRight.x, uvLowerLeft.y};
  q.uv[3] = {uvLowerLeft.x, uvLowerLeft.y};
  q.texture = tex;
  out.push_back(std::move(q));
}
}  // namespace

void UIImage::Sliced(std::vector<UiQuad>& out, const Rect& r, float ppu) const {
  const Sprite& s = *sprite();
  Vector2 uvMin, uvMax;
  SpriteUv(uvMin, uvMax);
  const float texW = s.image && s.image->width > 0 ? static_cast<float>(s.image->width) : s.rect.width;
  const float texH = s.image && s.image->height > 0 ? static_cast<float>(s.image->height) : s.rect.height;
  // Borders in canvas units; shrunk together when the rectangle is smaller than both of them.
  float left = s.border.x / ppu, bottom = s.border.y / ppu, right = s.border.z / ppu, top = s.border.w / ppu;
  // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each. The texture cuts below keep the
  // full border, so its picture is squeezed, not cropped.
  if (left + right > r.width && left + right > 0) {
    const float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  const float us[4] = {uvMin.x, uvMin.x + s.border.x / texW, uvMax.x - s.border.z / texW, uvMax.x};
  // v runs down the texture: the bottom of the sprite is uvMax.y.
  const float vs[4] = {uvMax.y, uvMax.y - s.border.y / texH, uvMin.y + s.border.w / texH, uvMin.y};
  const auto tex = Texture();
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter_) continue;
      AddUvQuad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, tex);
    }
}

void UIImage::Tiled(std::vector<UiQuad>& out, const Rect& r, float ppu) const {
  const Sprite* s = sprite();
  if (!s || s->rect.width <= 0 || s->rect.height <= 0) return Simple(out, r);
  const float tileW = s->rect.width / ppu, tileH = s->rect.height / ppu;
  constexpr int kMaxTiles = 4096;  // beyond this, stretch rather than flood the draw list
  if (tileW <= 0 || tileH <= 0 || std::ceil(r.width / tileW) * std::ceil(r.height / tileH) > kMaxTiles) return Simple(out, r);
  Vector2 uvMin, uvMax;
  SpriteUv(uvMin, uvMax);
  const auto tex = Texture();
  for (float y = r.yMin(); y < r.yMax() - 1e-4f; y += tileH)
    for (float x = r.xMin(); x < r.xMax() - 1e-4f; x += tileW) {
      const float x1 = std::min(x + tileW, r.xMax()), y1 = std::min(y + tileH, r.yMax());
      // A cut tile shows the lower-left part of the sprite.
      const Vector2 uvLL{uvMin.x, uvMax.y};
      // Tiles 40 wide in a width of 100 start at 0, 40 and 80; the last is 20 wide and takes half
      // the sprite's u range.
      const Vector2 uvUR{uvMin.x + (uvMax.x - uvMin.x) * (x1 - x) / tileW, uvMax.y + (uvMin.y - uvMax.y) * (y1 - y) / tileH};
      AddUvQuad(out, {x, y}, {x1, y1}, uvLL, uvUR, tex);
    }
}

namespace {

// The part of rectangle `r` swept around `c` from angle `lo` to `hi` (degrees, counter-clockwise
// from +x), as one convex polygon per quarter around `c`.
void RadialSweep(std::vector<UiQuad>& out, const Rect& r, Vector2 c, float lo, float hi, Vector2 uvMin, Vector2 uvMax,
                 const std::shared_ptr<const Image>& tex) {
  const auto at = [&](float deg, float ex, float ey) {
    const float a = deg * math::Deg2Rad;
    const Vector2 d{std::cos(a), std::sin(a)};
    float t = INFINITY;
    // Near 90 degrees the cosine can come out as a tiny negative number; dividing by it could give
    // a huge negative t that min would choose.
    if (std::abs(d.x) > 1e-6f) t = std::min(t, ex / d.x);
    if (std::abs(d.y) > 1e-6f) t = std::min(t, ey / d.y);
    return c + d * t;
  };
  // Quarter k covers k * 90 to k * 90 + 90. A sweep from -60 to 30 is split at 0 into k = -1 and k
  // = 0.
  for (int k = static_cast<int>(std::floor(lo / 90.0f)); k * 90.0f < hi; ++k) {
    const float a0 = std::max(lo, k * 90.0f), a1 = std::min(hi, k * 90.0f + 90.0f);
    if (a1 - a0 <= 1e-4f) continue;
    const int q = ((k % 4) + 4) % 4;  // 0: +x+y, 1: -x+y, 2: -x-y, 3: +x-y
    const float ex = (q == 0 || q == 3) ? r.xMax() - c.x : r.xMin() - c.x;
    const float ey = (q == 0 || q == 1) ? r.yMax() - c.y : r.yMin() - c.y;
    if (std::abs(ex) < 1e-6f || std::abs(ey) < 1e-6f) continue;
    Vector2 poly[4];
    int n = 0;
    poly[n++] = c;
    poly[n++] = at(a0, ex, ey);
    float corner = std::atan2(ey, ex) * math::Rad2Deg;
    while (corner < k * 90.0f) corner += 360.0f;
    while (corner > k * 90.0f + 90.0f) corner -= 360.0f;
    // The rectangle's corner joins when the slice passes it: in a square, 0 to 60 includes the one
    // at 45 and has four points, while 0 to 30 has three.
    if (corner > a0 + 1e-4f && corner < a1 - 1e-4f) poly[n++] = c + Vector2{ex, ey};
    poly[n++] = at(a1, ex, ey);
    AddMappedPolygon(out, poly, n, r, uvMin, uvMax, tex);
  }
}

}  // namespace

void UIImage::Filled(std::vector<UiQuad>& out, const Rect& r) const {
  const float amount = fillAmount_;
  if (amount <= 0) return;
  Vector2 uvMin, uvMax;
  SpriteUv(uvMin, uvMax);
  const auto tex = Texture();
  if (amount >= 1) {
    AddMappedQuad(out, {r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, r, uvMin, uvMax, tex);
    return;
  }
  Vector2 min{r.xMin(), r.yMin()}, max{r.xMax(), r.yMax()};
  switch (fillMethod_) {
    case FillMethod::Horizontal:
      // Of a width of 200, an amount of 0.25 from the right keeps the last 50; r is passed on
      // whole alongside the cut corners.
      if (fillOrigin_ == static_cast<int>(OriginHorizontal::Right)) min.x = max.x - r.width * amount;
      else max.x = min.x + r.width * amount;
      AddMappedQuad(out, min, max, r, uvMin, uvMax, tex);
      return;
    case FillMethod::Vertical:
      if (fillOrigin_ == static_cast<int>(OriginVertical::Top)) min.y = max.y - r.height * amount;
      else max.y = min.y + r.height * amount;
      AddMappedQuad(out, min, max, r, uvMin, uvMax, tex);
      return;
    default:
      break;
  }
  // Radial fills: a centre, the angle the sweep starts from (when counter-clockwise; a clockwise
  // sweep starts from the other end of the range) and the range.
  Vector2 c = r.Center();
  float base = 0, range = 360;
  // Indexes the four-entry tables below, and fillOrigin_ itself isn't limited when set or loaded.
  const int o = std::clamp(fillOrigin_, 0, 3);
  if (fillMethod_ == FillMethod::Radial90) {
    range = 90;
    static const float bases[4] = {0, 270, 180, 90};
    // The origins go bottom left, top left, top right, bottom right; each base is where the
    // quarter turn into the rectangle begins, such as 270 to 360 from the top left.
    c = {o == 0 || o == 1 ? r.xMin() : r.xMax(), o == 0 || o == 3 ? r.yMin() : r.yMax()};
    base = bases[o];
  } else if (fillMethod_ == FillMethod::Radial180) {
    range = 180;
    // Half turns face inwards from the middle of an edge: bottom 0 to 180, left -90 to 90, top 180
    // to 360, right 90 to 270.
    static const float bases[4] = {0, -90, 180, 90};
    const Vector2 centres[4] = {{c.x, r.yMin()}, {r.xMin(), c.y}, {c.x, r.yMax()}, {r.xMax(), c.y}};
    c = centres[o];
    base = bases[o];
  } else {
    // The sweep starts pointing at the origin's edge: bottom, right, top, left.
    static const float starts[4] = {270, 0, 90, 180};
    // Going back a full turn makes the range end at the start angle, where a clockwise sweep
    // begins.
    base = starts[o] - (fillClockwise_ ? 360.0f : 0.0f);
  }
  const float sweep = range * amount;
  // Clockwise over 360 from the top at 0.25: base is 90 - 360 = -270 and sweep is 90, so lo is 0
  // and hi is 90, the upper right quarter.
  const float lo = fillClockwise_ ? base + range - sweep : base;
  const float hi = fillClockwise_ ? base + range : base + sweep;
  RadialSweep(out, r, c, lo, hi, uvMin, uvMax, tex);
}

}  // namespace engine
