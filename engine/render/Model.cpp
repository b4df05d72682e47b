/*
 * Finds nodes and clips by name and turns moments of clips into node matrices. Pose loads the rest
 * pose into the caller's arrays, lets the clip's channels overwrite the slots they name, mixes in
 * a second clip prepared the same way in separate arrays, and last multiplies down the hierarchy.
 * The model itself stays unchanged; the working state lives in the ModelPose passed in.
 */
#include "engine/render/Model.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// With duplicate names the first node wins; -1 means there is none.
int Model::FindNode(std::string_view name) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

// The result points into `clips`, so it holds only while that vector is left unchanged.
const ModelClip* Model::FindClip(std::string_view name) const {
  for (const ModelClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

size_t Model::TriangleCount() const {
  size_t n = 0;
  for (const ModelPart& p : parts) {
    if (p.opaque) n += p.opaque->TriangleCount();
    if (p.transparent) n += p.transparent->TriangleCount();
  }
  return n;
}

namespace {

// Times outside the keys hold the first or last key. There must be as many keys as times.
Vector4 Sample(const ModelChannel& c, float time) {
  if (c.times.empty()) return Vector4{0.0f};
  if (time <= c.times.front()) return c.keys.front();
  if (time >= c.times.back()) return c.keys.back();
  // The first key later than `time`; the returns above keep it between 1 and the last index, so lo
  // is valid. With times 0, 1, 2 and time 1, hi is 2 and lo is 1: a step channel switches exactly
  // on its key.
  const size_t hi = static_cast<size_t>(std::upper_bound(c.times.begin(), c.times.end(), time) - c.times.begin());
  const size_t lo = hi - 1;
  if (c.step) return c.keys[lo];
  const float span = c.times[hi] - c.times[lo];
  const float k = span > 0 ? (time - c.times[lo]) / span : 0.0f;
  if (c.path != ModelChannelPath::Rotation) return glm::mix(c.keys[lo], c.keys[hi], k);
  const Vector4& a = c.keys[lo];
  const Vector4& b = c.keys[hi];
  // Keys store w last but the constructor takes it first, hence the reordering here and back again
  // below.
  const Quaternion q = glm::slerp(Quaternion{a.w, a.x, a.y, a.z}, Quaternion{b.w, b.x, b.y, b.z}, k);
  return {q.x, q.y, q.z, q.w};
}

// Writes just the slots its channels name, so Rest must have filled the arrays before; node
// indices must lie within them.
void Apply(const ModelClip& clip, float time, std::vector<Vector3>& t, std::vector<Quaternion>& r,
           std::vector<Vector3>& s) {
  for (const ModelChannel& c : clip.channels) {
    const Vector4 v = Sample(c, time);
    const size_t n = static_cast<size_t>(c.node);
    switch (c.path) {
      case ModelChannelPath::Translation:
        t[n] = Vector3{v};
        break;
      case ModelChannelPath::Rotation:
        r[n] = glm::normalize(Quaternion{v.w, v.x, v.y, v.z});
        break;
      case ModelChannelPath::Scale:
        s[n] = Vector3{v};
        break;
    }
  }
}

void Rest(const std::vector<ModelNode>& nodes, std::vector<Vector3>& t, std::vector<Quaternion>& r,
          std::vector<Vector3>& s) {
  t.resize(nodes.size());
  r.resize(nodes.size());
  s.resize(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    t[i] = nodes[i].translation;
    r[i] = nodes[i].rotation;
    s[i] = nodes[i].scale;
  }
}

}  // namespace

void Model::Pose(const ModelClip* clip, float time, ModelPose& out, const ModelClip* blendTo, float blendTime,
                 float weight) const {
  Rest(nodes, out.translations, out.rotations, out.scales);
  if (clip) Apply(*clip, time, out.translations, out.rotations, out.scales);
  if (blendTo && weight > 0) {
    // The second pose also starts from rest, not from the first clip, so a node that blendTo does
    // not move eases back to its rest place.
    Rest(nodes, out.blendTranslations, out.blendRotations, out.blendScales);
    Apply(*blendTo, blendTime, out.blendTranslations, out.blendRotations, out.blendScales);
    const float w = std::min(weight, 1.0f);
    for (size_t i = 0; i < nodes.size(); ++i) {
      out.translations[i] = glm::mix(out.translations[i], out.blendTranslations[i], w);
      out.rotations[i] = glm::slerp(out.rotations[i], out.blendRotations[i], w);
      out.scales[i] = glm::mix(out.scales[i], out.blendScales[i], w);
    }
  }
  out.matrices.resize(nodes.size());
  // One pass is enough because parents come before their children: the parent's matrix is already
  // final when a child reads it.
  for (size_t i = 0; i < nodes.size(); ++i) {
    const Matrix4 local = glm::translate(Matrix4{1.0f}, out.translations[i]) * glm::mat4_cast(out.rotations[i]) *
                          glm::scale(Matrix4{1.0f}, out.scales[i]);
    const int p = nodes[i].parent;
    out.matrices[i] = p >= 0 ? out.matrices[static_cast<size_t>(p)] * local : local;
  }
}

}  // namespace engine
