/*
 * Keeps the list of enabled canvases and runs layout, hit tests and drawing over them. Layout goes
 * down from each root once per axis and then records the change counter, a hash of the watched
 * fields and the screen; later calls compare against that record and skip the work when nothing
 * differs. Hit tests and drawing first make sure the layout is current, then share one depth-first
 * walk that hands each widget its inherited alpha, clip and pointer state. The filters met on the
 * way are kept in a member stack that belongs to the walk in progress, so walks must not be
 * nested.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiParts.h"

namespace engine {

CanvasSystem::CanvasSystem(World& world) : world_(world) { world_.AddSystem(this); }

CanvasSystem::~CanvasSystem() { world_.RemoveSystem(this); }

CanvasSystem& CanvasSystem::Of(World& world) {
  if (auto* cs = world.GetService<CanvasSystem>()) return *cs;
  return world.Emplace<CanvasSystem>(world);
}

UiCounters& ui::CountersOf(const Component& c) { return CanvasSystem::Of(c.world()).Counters(); }

void ui::Changed(const Component& c) {
  // A component without a game object has no world to reach, so there is no counter to raise.
  if (c.gameObject()) ++CountersOf(c).changes;
}

void ui::PartsGone(const Component& c) {
  if (!c.gameObject()) return;
  // Uses the lookup that does not create a system: without one there is no epoch to advance.
  if (auto* cs = c.world().GetService<CanvasSystem>()) ++cs->Counters().partsEpoch;
}

// The renderer draws the canvases while there are any. Leaving the overlay list with the last
// canvas also means leaving it before the world's services go, since objects go first.
void CanvasSystem::Register(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end()) return;
  // Only the first canvas joins the overlay list, so the system is listed once however many
  // canvases there are.
  if (canvases_.empty()) OverlaysOf(world_).Add(this);
  canvases_.push_back(c);
  ++counters_.changes;
}

void CanvasSystem::Unregister(Canvas* c) {
  const size_t before = canvases_.size();
  std::erase(canvases_, c);
  // True only when this call removed the last canvas; unregistering from an already empty list
  // leaves the overlays alone.
  if (before && canvases_.empty())
    if (auto* overlays = world_.GetService<OverlayRegistry>()) overlays->Remove(this);
  ++counters_.changes;
}

void CanvasSystem::Watch(Component* c) {
  if (std::find(watched_.begin(), watched_.end(), c) == watched_.end()) watched_.push_back(c);
  // Raised even for a component already in the list, so enabling one leads to a new layout either
  // way.
  ++counters_.changes;
}

void CanvasSystem::Unwatch(Component* c) {
  std::erase(watched_, c);
  ++counters_.changes;
}

namespace {
// Folds every field of a component into one number (FNV-1a), to notice that one changed.
class FieldHash final : public FieldVisitor {
 public:
  uint64_t hash = 1469598103934665603ull;
  // Reporting that nothing is being loaded lets VisitFields run as a read of the fields.
  bool IsLoading() const override { return false; }
  void Value(std::string_view, bool& v) override { Mix(&v, sizeof v); }
  void Value(std::string_view, int& v) override { Mix(&v, sizeof v); }
  void Value(std::string_view, int64_t& v) override { Mix(&v, sizeof v); }
  void Value(std::string_view, float& v) override { Mix(&v, sizeof v); }
  void Value(std::string_view, double& v) override { Mix(&v, sizeof v); }
  void Value(std::string_view, std::string& v) override { Mix(v.data(), v.size()); }
  void Value(std::string_view, Vector2& v) override { Mix(&v, sizeof v); }
  void Value(std::string_view, Vector3& v) override { Mix(&v, sizeof v); }
  void Value(std::string_view, Vector4& v) override { Mix(&v, sizeof v); }
  void Value(std::string_view, Quaternion& v) override { Mix(&v, sizeof v); }
  void Value(std::string_view, Color& v) override { Mix(&v, sizeof v); }
  void Reference(std::string_view, RefBase& r, const RefType&) override {
    const Object* o = r.GetObject();
    // Mixes in the address, not the contents: pointing the field at another object changes the
    // hash, while editing the object it points to does not.
    Mix(&o, sizeof o);
  }
  void Asset(std::string_view, AssetRefBase& a) override {
    const void* p = a.Untyped().get();
    Mix(&p, sizeof p);
  }
  bool BeginStruct(std::string_view) override { return true; }
  void EndStruct() override {}
  size_t BeginArray(std::string_view, size_t n) override {
    // The length goes in as well as the elements, so that adding or removing an entry shows up.
    Mix(&n, sizeof n);
    return n;
  }
  void EndArray() override {}

 private:
  void Mix(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) hash = (hash ^ b[i]) * 1099511628211ull;
  }
};

bool SameScreen(const Screen& a, const Screen& b) {
  // The DPI and safe area can change while the size stays the same, and scalers and safe areas
  // depend on them.
  return a.width == b.width && a.height == b.height && a.dpi == b.dpi && a.safeArea == b.safeArea;
}
}  // namespace

uint64_t CanvasSystem::WatchedFields() {
  FieldHash h;
  for (Component* c : watched_) {
    bool on = c->IsActiveAndEnabled();
    // The enabled state is not among the visited fields of every component, so it is mixed in
    // separately; switching a layout group off then counts as a change.
    h.Value({}, on);
    c->VisitFields(h);
  }
  return h.hash;
}

void CanvasSystem::OnComponentDestroyed(Component& c) {
  // Only widgets' parts are cached; the rest of the world may come and go freely.
  for (const auto& other : c.gameObject()->Components())
    if (dynamic_cast<const RectTransform*>(other.get())) {
      ++counters_.partsEpoch;
      ++counters_.changes;
      return;
    }
}

std::vector<Canvas*> CanvasSystem::RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (c->IsActiveAndEnabled() && c->IsScreenSpace() && c->IsRootCanvas()) out.push_back(c);
  return out;
}

std::vector<Canvas*> CanvasSystem::DrawRoots() {
  std::vector<std::pair<int, Canvas*>> roots;
  for (Canvas* c : canvases_) {
    if (!c->IsActiveAndEnabled()) continue;
    const bool root = c->IsRootCanvas();
    // A root is kept when it is in screen space; a nested canvas only when it overrides sorting
    // and its root is in screen space. Other nested canvases are drawn during their parent's walk,
    // so listing them here would draw them twice.
    if (root ? !c->IsScreenSpace() : !(c->overrideSorting && c->RootCanvas()->IsScreenSpace())) continue;
    roots.emplace_back(c->EffectiveSortingOrder(), c);
  }
  // Stable, so canvases with equal orders keep their registration order: orders 5, 0, 5 become 0,
  // then the first 5, then the second.
  std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<Canvas*> out;
  out.reserve(roots.size());
  for (auto& [order, c] : roots) out.push_back(c);
  return out;
}

// --- layout ---

void CanvasSystem::LayoutAxis(RectTransform& node, int axis, bool place, Vector2 parentSize) {
  const UiParts& parts = node.Parts();
  // Done on the first axis only, before any size below is read; the second walk works with the
  // result.
  if (axis == 0 && parts.safeArea && parts.safeArea->enabled()) parts.safeArea->Apply();
  // The fitter and the layout group must run before SizeIn, since they may alter the size that the
  // children are then given.
  if (parts.fitter && parts.fitter->enabled()) parts.fitter->SetLayout(node, axis);
  if (parts.layoutGroup && parts.layoutGroup->enabled()) parts.layoutGroup->SetLayout(node, axis);
  // The node's size is final here: its children can be placed in it before their own turn.
  const Vector2 size = node.SizeIn(parentSize);
  const Vector2 pivot = node.Pivot();
  for (RectTransform* r : node.ChildRects())
    if (r && r->gameObject()->ActiveInHierarchy()) {
      // Placement waits for the second walk, when both width and height are settled.
      if (place) r->Place(size, pivot);
      LayoutAxis(*r, axis, place, size);
    }
}

void CanvasSystem::Layout() {
  const std::vector<Canvas*> roots = RootCanvases();
  for (Canvas* c : roots) c->PlaceOnScreen();
  // Widths first, then heights, so that wrapped text knows its width before it is asked its
  // height; the second walk also places every rectangle.
  for (int axis = 0; axis < 2; ++axis) {
    LayoutUtility::BeginPass(counters_);
    for (Canvas* c : roots) LayoutAxis(RectTransform::Ensure(*c->gameObject()), axis, axis == 1, {0, 0});
    LayoutUtility::EndPass(counters_);
  }
  // Recorded after both walks, so changes that the layout itself made to widgets do not count as
  // new ones and trigger another pass.
  laidOutChanges_ = counters_.changes;
  laidOutWatched_ = WatchedFields();
  laidOutScreen_ = world_.screen;
  laidOut_ = true;
  ++passes_;
}

void CanvasSystem::EnsureLayout() {
  // The hash visits every watched field, so it comes last and is worked out only when the cheaper
  // comparisons found no difference.
  if (!laidOut_ || laidOutChanges_ != counters_.changes || !SameScreen(laidOutScreen_, world_.screen) ||
      laidOutWatched_ != WatchedFields())
    Layout();
}

// --- walking the widgets in drawing order ---

void CanvasSystem::Enter(const UiParts& parts, State& st) {
  const CanvasGroup* g = parts.group;
  if (!g || !g->enabled()) return;
  // A group that ignores its parents replaces the inherited values. With 0.5 inherited and an
  // alpha of 0.5, a normal group yields 0.25 and an ignoring one 0.5.
  if (g->ignoreParentGroups) {
    st.alpha = g->alpha;
    st.blocks = g->blocksRaycasts;
  } else {
    st.alpha *= g->alpha;
    st.blocks = st.blocks && g->blocksRaycasts;
  }
}

void CanvasSystem::EnterMask(RectTransform& node, const UiParts& parts, State& st) {
  if (!parts.mask || !parts.mask->enabled()) return;
  Rect r = node.WorldRect();
  if (st.clip) {
    const float x0 = std::max(r.xMin(), st.clipRect.xMin()), y0 = std::max(r.yMin(), st.clipRect.yMin());
    const float x1 = std::min(r.xMax(), st.clipRect.xMax()), y1 = std::min(r.yMax(), st.clipRect.yMax());
    // Nested masks intersect: a clip from x 0 to 100 and a mask from 80 to 150 leave 80 to 100.
    // Masks that do not overlap get a size of zero instead of a negative one, which clips
    // everything below.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  st.clip = true;
  st.clipRect = r;
}

CanvasSystem::State CanvasSystem::StateAbove(RectTransform& node) {
  // A nested canvas drawn on its own still fades, clips and filters with its parents.
  std::vector<RectTransform*> chain;
  for (RectTransform* p = node.ParentRect(); p; p = p->ParentRect()) chain.push_back(p);
  State st;
  filters_.clear();
  // Goes from the outermost parent inwards, because a group that ignores its parents must override
  // what came before it. The node itself is not included; Walk adds it.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const UiParts& parts = (*it)->Parts();
    Enter(parts, st);
    EnterMask(**it, parts, st);
    filters_.insert(filters_.end(), parts.filters.begin(), parts.filters.end());
  }
  return st;
}

// Visits a node before its children, so later visits lie on top. The state is passed by value and
// each branch changes its own copy, but the filters live in one shared stack and must be cut back
// on the way out.
template <class Visit>
void CanvasSystem::Walk(RectTransform& node, Vector2 size, State st, Visit& visit) {
  const UiParts& parts = node.Parts();
  Enter(parts, st);
  const size_t mark = filters_.size();
  filters_.insert(filters_.end(), parts.filters.begin(), parts.filters.end());
  const Vector2 pivot = node.Pivot();
  // The rectangle is in the node's own space with the pivot at the origin: 100 by 40 with a
  // centred pivot starts at -50, -20.
  visit(node, parts, st, Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y});
  // Applied after the visit, so a mask clips its children but not its own graphic.
  EnterMask(node, parts, st);
  for (RectTransform* r : node.ChildRects()) {
    if (!r) continue;
    GameObject* g = r->gameObject();
    if (!g->ActiveInHierarchy() || g->IsDestroying()) continue;
    const UiParts& cp = r->Parts();
    if (cp.canvas && cp.canvas->enabled() && cp.canvas->overrideSorting) continue;  // drawn in its own turn
    Walk(*r, r->SizeIn(size), st, visit);
  }
  // Drops this node's filters so that its siblings are not tested against them.
  filters_.resize(mark);
}

template <class Visit>
void CanvasSystem::WalkRoot(Canvas& root, Visit& visit) {
  RectTransform& rt = RectTransform::Ensure(*root.gameObject());
  filters_.clear();
  // A true root starts from a fresh state, while a nested canvas drawn in its own turn has to
  // gather what its parents would have passed down.
  const State st = root.IsRootCanvas() ? State{} : StateAbove(rt);
  Walk(rt, rt.Size(), st, visit);
  filters_.clear();
}

// --- hit tests ---

std::vector<CanvasSystem::RaycastResult> CanvasSystem::RaycastAll(Vector2 p) {
  EnsureLayout();
  std::vector<RaycastResult> hits;
  for (Canvas* root : DrawRoots()) {
    const int order = root->EffectiveSortingOrder();
    auto visit = [&](RectTransform& node, const UiParts& parts, const State& st, const Rect& rect) {
      Graphic* g = parts.graphic;
      // Alpha plays no part in hit tests: a widget faded to zero still takes the pointer unless a
      // group stops blocking raycasts.
      if (!g || !g->enabled() || !g->raycastTarget() || !st.blocks) return;
      if (st.clip && !st.clipRect.Contains(p)) return;
      Vector2 local;
      // The point is tested in the widget's own space, so rotated and scaled widgets are hit where
      // they are drawn.
      if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(node, p, local) || !rect.Contains(local)) return;
      // Every filter from the widget up may let the pointer through it.
      for (size_t i = filters_.size(); i-- > 0;) {
        auto* c = dynamic_cast<Component*>(filters_[i]);
        // A disabled filter has no say. One that is not a Component has no enabled state and is
        // always asked.
        if (c && !c->IsActiveAndEnabled()) continue;
        if (!filters_[i]->IsRaycastLocationValid(p)) return;
      }
      hits.push_back({node.gameObject(), g, order});
    };
    WalkRoot(*root, visit);
  }
  // Hits were gathered in drawing order, so reversing them puts the topmost first, which Raycast
  // relies on.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

GameObject* CanvasSystem::Raycast(Vector2 p) {
  const auto hits = RaycastAll(p);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

// --- drawing ---

void CanvasSystem::Draw(DrawList2D& out, int screenWidth, int screenHeight) {
  (void)screenWidth;
  EnsureLayout();
  const float h = static_cast<float>(screenHeight);
  size_t quads = 0;
  for (Canvas* root : DrawRoots()) {
    const MeshContext ctx{root->ScaleFactor(), root->ReferencePixelsPerUnit()};
    auto visit = [&](RectTransform& node, const UiParts& parts, const State& st, const Rect& rect) {
      Graphic* g = parts.graphic;
      if (!g || !g->enabled() || st.alpha <= 0) return;
      // Hides only the mask's own graphic; the walk goes on to its children and still clips them.
      // The cast is needed because other kinds of mask have no such switch.
      if (auto* m = dynamic_cast<const Mask*>(parts.mask); m && m->enabled() && !m->showMaskGraphic) return;
      const Color& base = g->color();
      const Color& tint = g->Tint();
      // Group alpha is folded in here, so a base alpha of 0.5, a tint of 0.8 and a group alpha of
      // 0.5 give 0.2.
      const Color gc{base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a * st.alpha};
      if (gc.a <= 0) return;
      const std::vector<UiQuad>& mesh = g->Mesh(ctx, rect);
      if (mesh.empty()) return;
      const Matrix4& m = node.transform()->LocalToWorldMatrix();
      Rect clip;
      if (st.clip) {
        // Canvas space counts y upwards and the draw list downwards, so the clip's top edge
        // becomes its y: on a screen 600 high, a clip at y 100 with height 50 starts at 450.
        clip = {st.clipRect.x, h - st.clipRect.yMax(), st.clipRect.width, st.clipRect.height};
        if (clip.width <= 0 || clip.height <= 0) return;
      }
      for (const UiQuad& q : mesh) {
        // A quad with its own colour skips the graphic's base colour but keeps the tint, and takes
        // the full combined alpha so that it fades with the rest.
        const Color c = q.ownColor ? Color{q.color.r * tint.r, q.color.g * tint.g, q.color.b * tint.b, q.color.a * gc.a}
                                   : Color{q.color.r * gc.r, q.color.g * gc.g, q.color.b * gc.b, q.color.a * gc.a};
        if (c.a <= 0) continue;
        Vector2 pts[4];
        for (int i = 0; i < 4; ++i) {
          const Vector4 w = m * Vector4(q.p[i], 0, 1);
          pts[i] = {w.x, h - w.y};
        }
        out.AddQuad(pts, q.uv, c, q.texture, q.alphaTexture, st.clip ? &clip : nullptr);
        ++quads;
      }
    };
    WalkRoot(*root, visit);
  }
  lastQuads_ = quads;
}

}  // namespace engine
