/*
 * Turns a shape description, or a mesh made in code, into at most one draw item per call of
 * Collect. The mesh is fetched lazily: SharedMesh and CoarseMesh compare the fields with the shape
 * they last fetched and ask the mesh library again after a change. Collect culls by a bounding
 * sphere, picks the detail, then lays the motion over the object's matrix, so culling and depth
 * use the position before that motion.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_COMPONENT(MeshRenderer);

void MeshRenderer::VisitFields(FieldVisitor& v) {
  Field(v, "mesh", mesh);
  Field(v, "size", size);
  Field(v, "segments", segments);
  Field(v, "doubleSided", doubleSided);
  Field(v, "motion", motion);
  Field(v, "motionSpeed", motionSpeed);
  Field(v, "motionAmount", motionAmount);
  Field(v, "motionPhase", motionPhase);
  VisitRendererFields(v);
}

// The reference is to a member: copy the pointer to keep a mesh past a later SetMesh or change of
// shape.
const std::shared_ptr<const Mesh>& MeshRenderer::SharedMesh() {
  if (custom_) return custom_;
  if (!built_ || builtShape_.kind != mesh || builtShape_.size != size || builtShape_.segments != segments) {
    builtShape_ = {mesh, size, segments};
    built_ = MeshLibrary::Of(world()).Get(builtShape_);
  }
  return built_;
}

// Cached apart from built_, so an object going back and forth over the size limit does not fetch
// again. 16 segments become 8; 9 become 6 through the lower limit. It ignores custom_, so Collect
// must not ask for it when a mesh was set from code.
const std::shared_ptr<const Mesh>& MeshRenderer::CoarseMesh() {
  const MeshShape shape{mesh, size, std::max(6, segments / 2)};
  if (!coarse_ || coarseShape_.kind != shape.kind || coarseShape_.size != shape.size ||
      coarseShape_.segments != shape.segments) {
    coarseShape_ = shape;
    coarse_ = MeshLibrary::Of(world()).Get(shape);
  }
  return coarse_;
}

// On false, min and max are left untouched.
bool MeshRenderer::LocalBounds(Vector3& min, Vector3& max) {
  const std::shared_ptr<const Mesh>& m = SharedMesh();
  if (!m || m->indices.empty()) return false;
  min = m->boundsMin;
  max = m->boundsMax;
  return true;
}

void MeshRenderer::Collect(const RenderContext& ctx, RenderList& out) {
  const std::shared_ptr<const Mesh>* chosen = &SharedMesh();
  if (!*chosen || (*chosen)->indices.empty()) return;
  Matrix4 model = transform()->LocalToWorldMatrix();
  const Vector3 centerWorld = Vector3(model * Vector4((*chosen)->BoundsCenter(), 1.0f));
  const Vector3 scale = transform()->LossyScale();
  const float maxScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  const float radius = (*chosen)->BoundsRadius() * maxScale * (1.0f + std::fabs(motionAmount));
  if (!ctx.frustum.IntersectsSphere(centerWorld, radius)) return;
  const float depth = ctx.DepthOf(centerWorld);
  // Far and small: the software rasteriser pays per triangle, the eye sees no difference.
  if (!custom_ && segments > 8 && mesh != MeshKind::Box && mesh != MeshKind::Plane) {
    // Radius 0.5, 800 pixels per unit and depth 20 give 40 pixels, under the limit of 48, so the
    // coarse mesh is taken. The floor on depth prevents a division by zero or a negative size; it
    // gives a huge size and so full detail.
    const float pixels = 2.0f * radius * ctx.view.pixelsPerUnit / (ctx.view.orthographic ? 1.0f : std::max(depth, 1e-3f));
    if (pixels < kDetailPixels) chosen = &CoarseMesh();
  }
  const std::shared_ptr<const Mesh>& m = *chosen;

  DrawItem item = MaterialItem(ctx, false);
  item.mesh = m;
  item.firstIndex = 0;
  item.indexCount = static_cast<uint32_t>(m->indices.size());
  item.doubleSided = doubleSided;
  item.depth = depth;

  if (motion != MeshMotion::None && motionSpeed != 0.0f) {
    // motionPhase counts in cycles, like time times speed: 2 s at speed 0.5 plus 0.25 is 1.25
    // cycles, where the sine is 1.
    const float phase = (ctx.view.time * motionSpeed + motionPhase) * math::Pi * 2.0f;
    const float height = m->boundsMax.y - m->boundsMin.y;
    switch (motion) {
      case MeshMotion::Bob:
        model = glm::translate(model, Vector3{0, std::sin(phase) * motionAmount * height, 0});
        break;
      case MeshMotion::Walk: {
        // A step on each half cycle: hop up twice per cycle and lean from foot to foot.
        const float hop = std::fabs(std::sin(phase)) * motionAmount * height * 0.5f;
        model = glm::translate(model, Vector3{0, hop, 0});
        // Applied after the hop in the mesh's own space, so the lean turns about the mesh's lifted
        // origin.
        model = glm::rotate(model, std::sin(phase) * motionAmount * 0.6f, Vector3{0, 0, 1});
        break;
      }
      case MeshMotion::Swim:
        // The matrix stays as it is; the swing travels with the item. Amount 0.1 on a mesh 1 wide
        // and 3 long gives 0.2.
        item.swim = {motionAmount * (m->boundsMax.x - m->boundsMin.x + m->boundsMax.z - m->boundsMin.z) * 0.5f, phase,
                     m->boundsMax.z, m->boundsMin.z};
        break;
      case MeshMotion::None:
        break;
    }
  }
  item.model = model;
  out.Add(std::move(item));
}

}  // namespace engine
