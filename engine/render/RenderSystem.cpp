/*
 * Turns the world's active cameras and renderers into calls on a Renderer. OnRender works out the
 * lighting once per frame, has BuildList fill and sort a list for each camera, passes that list to
 * DrawView, and collects the overlays last so that they cover the views. The draw list and the
 * overlay list are members reused from pass to pass, so their contents hold only until the next
 * camera or overlay source. The destructor reaches back into the world, which must therefore
 * outlive the system.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/ActiveSet.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/RendererComponent.h"

namespace engine {

RenderSystem::RenderSystem(World& world, Renderer* renderer) : world_(world), renderer_(renderer) {
  settings_ = world.GetService<RenderSettings>();
  // Settings already placed in the world are shared, and defaults are added only when there are
  // none.
  if (!settings_) settings_ = &world.Emplace<RenderSettings>();
  overlays_ = &OverlaysOf(world);
  world.AddSystem(this);
}

RenderSystem::~RenderSystem() { world_.RemoveSystem(this); }

RenderLighting RenderSystem::Lighting() {
  RenderLighting l;
  l.ambient = settings_->ambientLight;
  l.groundAmbient = settings_->groundAmbient;
  l.sky = settings_->sky;
  l.skyZenith = settings_->skyZenith;
  l.skyHorizon = settings_->skyHorizon;
  l.fog = settings_->fog;
  l.fogColor = settings_->fogColor;
  l.fogStart = settings_->fogStart;
  l.fogEnd = settings_->fogEnd;
  if (Light* light = Light::Main(world_)) {
    l.hasLight = true;
    l.direction = light->transform()->Forward();
    // Intensity is folded in here: green 0.97 at intensity 0.75 becomes 0.7275.
    l.color = {light->color.r * light->intensity, light->color.g * light->intensity,
               light->color.b * light->intensity, 1.0f};
  }
  return l;
}

void RenderSystem::BuildList(const Camera& camera, RenderView& view, RenderList& out) {
  const Transform* t = camera.transform();
  view.view = camera.WorldToCameraMatrix();
  view.projection = camera.ProjectionMatrix();
  view.position = t->Position();
  view.forward = t->Forward();
  view.right = t->Right();
  view.up = t->Up();
  view.width = camera.PixelWidth();
  view.height = camera.PixelHeight();
  view.clearFlags = camera.clearFlags;
  view.clearColor = camera.clearColor;
  view.cullingMask = camera.cullingMask;
  view.time = world_.time.time;
  view.orthographic = camera.orthographic;
  // Half the view is orthographicSize units high, or tan(fov / 2) units at distance 1. At 1080
  // pixels, size 5 gives 108 pixels per unit and a 60 degree view about 935. The lower bound and
  // the clamp keep the divisor above zero.
  view.pixelsPerUnit = camera.orthographic
                           ? view.height / (2.0f * std::max(camera.orthographicSize, 1e-4f))
                           : view.height / (2.0f * std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * math::Deg2Rad));

  RenderContext ctx;
  // The context takes a copy, so the view has to be complete by now.
  ctx.view = view;
  ctx.frustum = Frustum::FromViewProjection(view.projection * view.view);
  ctx.textures = &textures_;
  out.Clear();
  for (RendererComponent* r : ActiveSet<RendererComponent>::Of(world_).Items())
    if (camera.IsLayerVisible(r->gameObject()->layer()) && !r->IsDestroying()) r->Collect(ctx, out);
  // Front to back lets the depth test skip hidden pixels; blending needs back to front.
  std::stable_sort(out.opaque.begin(), out.opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
  // Sorting order outranks distance here, while opaque draws ignore it.
  std::stable_sort(out.transparent.begin(), out.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.depth > b.depth;
  });
}

std::vector<OverlaySource*> RenderSystem::OverlaySources() const {
  std::vector<OverlaySource*> out = overlays_->Sorted();
  // A source that is both registered and set as the service is drawn once, at its registry place.
  if (OverlaySource* s = world_.GetService<OverlaySource>(); s && std::find(out.begin(), out.end(), s) == out.end())
    out.push_back(s);
  return out;
}

void RenderSystem::OnRender() {
  if (!renderer_ || renderer_->IsNull()) return;  // headless: nothing is looked at
  // A minimised window may report zero, so sizes start at 1.
  const int w = std::max(1, world_.screen.width), h = std::max(1, world_.screen.height);
  renderer_->BeginFrame(w, h);
  // Sorting this local vector leaves the active set's own order alone, and cameras of equal depth
  // keep that order.
  std::vector<Camera*> cameras = ActiveSet<Camera>::Of(world_).Items();
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  const RenderLighting lighting = Lighting();
  // Without a camera a default view with an empty list is still drawn, so the frame gets the
  // default black clear colour.
  if (cameras.empty()) {
    RenderView blank;
    blank.width = w;
    blank.height = h;
    list_.Clear();
    renderer_->DrawView(blank, lighting, list_);
  }
  for (Camera* cam : cameras) {
    RenderView view;
    BuildList(*cam, view, list_);
    renderer_->DrawView(view, lighting, list_);
  }
  for (OverlaySource* src : OverlaySources()) {
    overlay_.Clear();
    src->CollectOverlay(overlay_, w, h);
    if (!overlay_.commands.empty()) renderer_->DrawOverlay(overlay_, w, h);
  }
  renderer_->EndFrame();
}

}  // namespace engine
