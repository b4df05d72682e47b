#pragma once
// Model: a node hierarchy with rigid parts and node animations, read from a glTF 2.0 binary
// (".glb"). Parts are baked at load into one mesh per animated node (a mesh for its opaque
// surfaces, another for its see-through ones), with every surface's colour in the vertex
// colours, so that a character is a handful of draws and a rock is one. Clips move nodes by
// translation, rotation and scale keys; Pose() turns a moment of a clip into node matrices.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

struct ModelNode {
  std::string name;
  int parent = -1;  // parents come before their children
  Vector3 translation{0.0f};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1.0f};
};

// The surfaces that move with one node, in that node's space.
struct ModelPart {
  int node = 0;
  std::shared_ptr<const Mesh> opaque;       // null when none
  std::shared_ptr<const Mesh> transparent;  // null when none
};

enum class ModelChannelPath { Translation, Rotation, Scale };

struct ModelChannel {
  int node = 0;
  ModelChannelPath path = ModelChannelPath::Translation;
  bool step = false;          // hold each key until the next one
  std::vector<float> times;   // ascending seconds
  std::vector<Vector4> keys;  // xyz, or a rotation as x, y, z, w
};

struct ModelClip {
  std::string name;
  float duration = 0;  // seconds: the last key of any channel
  std::vector<ModelChannel> channels;
};

// A posed model: node-to-model matrices, with the scratch a caller keeps between frames.
struct ModelPose {
  std::vector<Matrix4> matrices;
  std::vector<Vector3> translations, scales, blendTranslations, blendScales;
  std::vector<Quaternion> rotations, blendRotations;
};

struct Model {
  std::string path;  // resource path it came from
  std::vector<ModelNode> nodes;
  std::vector<ModelPart> parts;
  std::vector<ModelClip> clips;
  Vector3 boundsMin{0.0f}, boundsMax{0.0f};  // of every part in the rest pose, in model space

  int FindNode(std::string_view name) const;
  const ModelClip* FindClip(std::string_view name) const;
  size_t TriangleCount() const;

  // Node-to-model matrices at `time` seconds of `clip` (the rest pose where it is null or has no
  // channel for a node); with `blendTo`, mixed towards that clip's pose at `blendTime` by `weight`.
  void Pose(const ModelClip* clip, float time, ModelPose& out, const ModelClip* blendTo = nullptr, float blendTime = 0,
            float weight = 0) const;
};

}  // namespace engine
