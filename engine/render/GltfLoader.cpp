// Lets Resources load glTF 2.0 binaries ("Models/Player" from "Models/Player.glb") as Models.
// Every index, offset and count in the file is checked before it is followed, so a damaged or
// truncated file gives one error naming the file and what is wrong, never a crash; buffers and
// images must be inside the file (a model never reads other files).
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/render/Model.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// This is 2^24, or 16777216, the point up to which a float holds every whole number exactly.
// ReadIndices gets its indices through ReadFloats, so a larger limit would let neighbouring
// indices round to the same vertex. The limit also bounds the size of the vector that a count in
// the file can ask for.
constexpr size_t kMaxElements = size_t{1} << 24;

// Carries the reason up to ReadModel, which turns it into a load error. It does not derive from
// std::exception, so it needs a catch of its own there.
struct Failure {
  std::string what;
};

// Being noreturn, it lets the checks below read as plain guards: the line after one may rely on
// its condition.
[[noreturn]] void Fail(std::string what) { throw Failure{std::move(what)}; }

// Does no range check: the caller must know that at + 4 bytes exist. The copy through memcpy
// avoids reading an integer from an address that may not be aligned for one.
uint32_t ReadU32(const std::string& b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;  // little-endian machines only, like the rest of the engine's files
}

// Runs before the glTF library sees the bytes, so that a cut-off or foreign file gets a precise
// message. The first 20 bytes are the 12-byte file header and the 8-byte header of the first
// chunk, and the reads below reach up to byte 19.
void CheckHeader(const std::string& bytes) {
  if (bytes.size() < 20) Fail("truncated: " + std::to_string(bytes.size()) + " bytes is too short for a glTF binary");
  if (bytes.compare(0, 4, "glTF") != 0) Fail("not a glTF binary (no 'glTF' at the start)");
  if (const uint32_t v = ReadU32(bytes, 4); v != 2) Fail("glTF binary version " + std::to_string(v) + ", expected 2");
  // Held in 64 bits, as is the JSON size, so that the sum below cannot wrap: a chunk size of
  // 4294967295 plus 20 would come out as 19 in 32 bits and pass.
  const uint64_t length = ReadU32(bytes, 8);
  // Only a length beyond the data is an error; extra bytes after the stated length are let
  // through.
  if (length > bytes.size())
    Fail("truncated: the header says " + std::to_string(length) + " bytes, the file has " + std::to_string(bytes.size()));
  const uint64_t json = ReadU32(bytes, 12);
  if (20 + json > length) Fail("truncated: the JSON chunk runs past the end of the file");
  if (ReadU32(bytes, 16) != 0x4E4F534Au) Fail("the first chunk is not JSON");
}

// Every outside file "exists", so that reading it gives the reason it is refused.
bool AnyFileExists(const std::string&, void*) { return true; }
// Leaves the path as the model wrote it, so the refusal message quotes the file's own wording.
std::string KeepPath(const std::string& p, void*) { return p; }
// Returning false makes the read count as failed; the text says why. The message pointer may be
// null, hence the test.
bool RefuseRead(std::vector<unsigned char>*, std::string* err, const std::string& name, void*) {
  if (err) *err += "refers to the outside file '" + name + "'; a model keeps its buffers inside";
  return false;
}
// Loading a model writes nothing, so this just fills the write slot of the callback set.
bool RefuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// The bytes of accessor `index` as floats, `width` per element (normalised integers become
// 0..1), after checking that every element lies inside its buffer.
std::vector<float> ReadFloats(const tinygltf::Model& g, int index, int width, const char* what) {
  // Built up front because each failure below starts with it, such as "... positions (accessor 3)
  // does not exist".
  const std::string name = std::string(what) + " (accessor " + std::to_string(index) + ")";
  if (index < 0 || static_cast<size_t>(index) >= g.accessors.size()) Fail(name + " does not exist");
  const tinygltf::Accessor& a = g.accessors[static_cast<size_t>(index)];
  if (a.sparse.isSparse) Fail(name + " is sparse, which models do not use");
  const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
  if (comps != width) Fail(name + " has " + std::to_string(comps) + " components, expected " + std::to_string(width));
  const int compSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
  if (compSize <= 0) Fail(name + " has an unknown component type");
  // Must come before the vector is sized, since the count is taken straight from the file.
  if (a.count > kMaxElements) Fail(name + " has " + std::to_string(a.count) + " elements, too many");
  std::vector<float> out(a.count * static_cast<size_t>(width));
  // An empty accessor needs no buffer view, and leaving here keeps count - 1 below from wrapping
  // around at zero.
  if (a.count == 0) return out;
  if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= g.bufferViews.size()) Fail(name + " has no buffer view");
  const tinygltf::BufferView& v = g.bufferViews[static_cast<size_t>(a.bufferView)];
  if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= g.buffers.size()) Fail(name + " points at a missing buffer");
  const std::vector<unsigned char>& data = g.buffers[static_cast<size_t>(v.buffer)].data;
  const size_t elem = static_cast<size_t>(compSize) * static_cast<size_t>(width);
  // A stride of 0 means tightly packed: three floats then step by 12 bytes. Interleaved data gives
  // a larger stride.
  const size_t stride = v.byteStride ? v.byteStride : elem;
  if (stride < elem) Fail(name + " has a stride smaller than its elements");
  const uint64_t viewEnd = uint64_t{v.byteOffset} + v.byteLength;
  // The last element needs only its own bytes, not a full stride. With 3 elements of 12 bytes at
  // stride 16 and no offsets, the end is 2 * 16 + 12 = 44, so a view of 44 bytes is enough where
  // 48 would be asked for by count * stride.
  const uint64_t last = uint64_t{v.byteOffset} + a.byteOffset + (a.count - 1) * uint64_t{stride} + elem;
  // Two separate conditions: the view must fit its buffer, and the elements must fit the view, so
  // that an accessor cannot run on into a neighbouring view's bytes.
  if (viewEnd > data.size() || last > viewEnd) Fail(name + " runs past the end of its buffer (truncated?)");
  const unsigned char* base = data.data() + v.byteOffset + a.byteOffset;
  for (size_t i = 0; i < a.count; ++i)
    for (int c = 0; c < width; ++c) {
      // Elements may start at odd addresses, which is why the wider types are copied out with
      // memcpy rather than read through a cast pointer.
      const unsigned char* p = base + i * stride + static_cast<size_t>(c * compSize);
      float f = 0;
      switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&f, p, 4); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: f = *p / (a.normalized ? 255.0f : 1.0f); break;
        // Signed values divide by the positive limit, so -128 gives about -1.008; the clamp at the
        // end of the loop brings it back to -1.
        case TINYGLTF_COMPONENT_TYPE_BYTE: f = static_cast<float>(static_cast<int8_t>(*p)) / (a.normalized ? 127.0f : 1.0f); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t s;
          std::memcpy(&s, p, 2);
          f = s / (a.normalized ? 65535.0f : 1.0f);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
          int16_t s;
          std::memcpy(&s, p, 2);
          f = s / (a.normalized ? 32767.0f : 1.0f);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
          uint32_t u;
          std::memcpy(&u, p, 4);
          // Values above 2^24 get rounded here. ReadIndices still refuses those, as a primitive
          // has at most 2^24 vertices.
          f = static_cast<float>(u);
          break;
        }
        // Reached by types whose size is known but which have no conversion here, such as double.
        default: Fail(name + " has an unknown component type");
      }
      // Later code compares these values and casts them to integers. A NaN would slip through
      // comparisons such as the test that times are in order.
      if (!std::isfinite(f)) Fail(name + " holds a value that is not a number");
      out[i * static_cast<size_t>(width) + static_cast<size_t>(c)] = a.normalized ? std::max(f, -1.0f) : f;
    }
  return out;
}

// Gives back whole triangles whose indices are all below vertexCount, which lets BakeMesh index
// its vertices without further tests.
std::vector<uint32_t> ReadIndices(const tinygltf::Model& g, int index, size_t vertexCount, const std::string& what) {
  std::vector<uint32_t> out;
  if (index < 0) {  // not indexed: the vertices in order
    for (size_t i = 0; i < vertexCount; ++i) out.push_back(static_cast<uint32_t>(i));
  } else {
    // ReadFloats would accept float data, so it has to be ruled out first. An index past the
    // accessors skips this test and is reported by ReadFloats as not existing.
    if (static_cast<size_t>(index) < g.accessors.size() &&
        g.accessors[static_cast<size_t>(index)].componentType == TINYGLTF_COMPONENT_TYPE_FLOAT)
      Fail(what + " has float indices");
    for (float f : ReadFloats(g, index, 1, (what + " indices").c_str())) {
      // With 24 vertices, 23 is the last index accepted. The test comes before the cast because
      // converting a negative float to an unsigned integer is undefined.
      if (f < 0 || f >= static_cast<float>(vertexCount)) Fail(what + " has an index past its vertices");
      out.push_back(static_cast<uint32_t>(f));
    }
  }
  if (out.size() % 3 != 0) Fail(what + " has " + std::to_string(out.size()) + " indices, not whole triangles");
  return out;
}

// Its own inverse, so applying it twice gives the vector back. It serves points, directions and
// offsets alike.
Vector3 MirrorX(const Vector3& v) { return {-v.x, v.y, v.z}; }
// glTF is right-handed with +X to the model's left; the engine's +X is to the right.
Quaternion MirrorX(const Quaternion& q) { return Quaternion{q.w, q.x, -q.y, -q.z}; }

// The base colour's texture at one vertex, nearest texel, wrapping.
Color Texel(const tinygltf::Model& g, int textureIndex, const Vector2& uv, const std::string& what) {
  // Each link from texture to image to pixels is an index from the file and is checked before use.
  if (textureIndex < 0 || static_cast<size_t>(textureIndex) >= g.textures.size()) Fail(what + " names a missing texture");
  const int source = g.textures[static_cast<size_t>(textureIndex)].source;
  if (source < 0 || static_cast<size_t>(source) >= g.images.size()) Fail(what + " names a missing image");
  const tinygltf::Image& img = g.images[static_cast<size_t>(source)];
  // The pixel arithmetic below assumes one byte per channel and at least three channels, and the
  // size test makes sure that the last pixel is really there.
  if (img.width <= 0 || img.height <= 0 || img.component < 3 || img.bits != 8 ||
      img.image.size() < static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * static_cast<size_t>(img.component))
    Fail(what + "'s image is unreadable");
  // Keeps the fractional part, so -0.25 over 4 texels becomes 0.75 and picks texel 3, while 1.0
  // comes round to texel 0. The clamp is for tiny negative values: their fraction can round up to
  // exactly 1, which would give n.
  auto wrap = [](float f, int n) {
    const int i = static_cast<int>(std::floor((f - std::floor(f)) * static_cast<float>(n)));
    return std::clamp(i, 0, n - 1);
  };
  const size_t at = (static_cast<size_t>(wrap(uv.y, img.height)) * static_cast<size_t>(img.width) +
                     static_cast<size_t>(wrap(uv.x, img.width))) * static_cast<size_t>(img.component);
  const unsigned char* p = &img.image[at];
  // An image without an alpha channel counts as fully opaque.
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, img.component > 3 ? p[3] / 255.0f : 1.0f};
}

Color Tint(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Appends one node's primitives, moved into the space of the node they ride with.
void BakeMesh(const tinygltf::Model& g, int meshIndex, const Matrix4& toPart, Mesh& opaque, Mesh& transparent) {
  // Can run several times on the same two meshes, once for each node that shares an owner, so it
  // only ever appends.
  if (meshIndex < 0 || static_cast<size_t>(meshIndex) >= g.meshes.size()) Fail("a node names a missing mesh");
  const tinygltf::Mesh& m = g.meshes[static_cast<size_t>(meshIndex)];
  // Normals need the inverse transpose: under a scale that differs between axes, the plain matrix
  // would tilt them off the surface.
  const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(toPart)));
  // A negative determinant means that the transform itself mirrors the shape, which reverses the
  // winding once more.
  const bool flips = glm::determinant(glm::mat3(toPart)) < 0;
  for (size_t pi = 0; pi < m.primitives.size(); ++pi) {
    const tinygltf::Primitive& p = m.primitives[pi];
    const std::string what = "mesh '" + m.name + "' primitive " + std::to_string(pi);
    // A mode of -1 is one left unset, and glTF's default is triangles.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) Fail(what + " is not made of triangles");
    const auto pos = p.attributes.find("POSITION");
    if (pos == p.attributes.end()) Fail(what + " has no positions");
    const std::vector<float> positions = ReadFloats(g, pos->second, 3, (what + " positions").c_str());
    const size_t n = positions.size() / 3;
    std::vector<float> normals, colors, uvs;
    if (auto it = p.attributes.find("NORMAL"); it != p.attributes.end())
      normals = ReadFloats(g, it->second, 3, (what + " normals").c_str());
    if (auto it = p.attributes.find("COLOR_0"); it != p.attributes.end()) {
      // Colours may be RGB or RGBA. An index that names no accessor falls to 4, leaving ReadFloats
      // to report it.
      const int w = it->second >= 0 && static_cast<size_t>(it->second) < g.accessors.size() &&
                            g.accessors[static_cast<size_t>(it->second)].type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
      colors = ReadFloats(g, it->second, w, (what + " colours").c_str());
      if (w == 3) {
        std::vector<float> rgba;
        for (size_t i = 0; i < n; ++i) rgba.insert(rgba.end(), {colors[i * 3], colors[i * 3 + 1], colors[i * 3 + 2], 1.0f});
        colors.swap(rgba);
      }
    }
    Color base{1, 1, 1, 1};
    bool blend = false;
    int texture = -1;
    if (p.material >= 0) {
      if (static_cast<size_t>(p.material) >= g.materials.size()) Fail(what + " names a missing material");
      const tinygltf::Material& mat = g.materials[static_cast<size_t>(p.material)];
      const std::vector<double>& f = mat.pbrMetallicRoughness.baseColorFactor;
      // Without a full factor the base stays white, which leaves vertex and texture colours as
      // they are.
      if (f.size() == 4) base = {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]), static_cast<float>(f[3])};
      blend = mat.alphaMode == "BLEND";
      texture = mat.pbrMetallicRoughness.baseColorTexture.index;
      if (texture >= 0) {
        // A material picks which set of coordinates its texture uses: 1 looks for the attribute
        // TEXCOORD_1.
        const int set = mat.pbrMetallicRoughness.baseColorTexture.texCoord;
        auto it = p.attributes.find("TEXCOORD_" + std::to_string(set));
        if (it == p.attributes.end()) Fail(what + " has a texture but no texture coordinates");
        uvs = ReadFloats(g, it->second, 2, (what + " texture coordinates").c_str());
      }
    }
    const std::vector<uint32_t> idx = ReadIndices(g, p.indices, n, what);
    auto check = [&](const std::vector<float>& a, size_t w, const char* label) {
      if (!a.empty() && a.size() != n * w) Fail(what + " has " + label + " for a different number of vertices");
    };
    check(normals, 3, "normals");
    check(colors, 4, "colours");
    check(uvs, 2, "texture coordinates");
    // Decided once for the whole primitive, from the blend mode and the base factor's alpha. A
    // base alpha of 0.5 goes to the transparent mesh whatever the mode, while alpha from vertex
    // colours or the texture plays no part in the choice.
    Mesh& into = blend || base.a < 0.999f ? transparent : opaque;
    // The primitive's indices count from its own first vertex. With 24 vertices already in the
    // mesh, its index 5 has to become 29.
    const uint32_t first = static_cast<uint32_t>(into.vertices.size());
    for (size_t i = 0; i < n; ++i) {
      Vertex3D v;
      // The transform works in glTF space, so the mirror comes after it; the 1 in the last
      // component lets the translation apply.
      v.position = MirrorX(Vector3(toPart * Vector4(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2], 1.0f)));
      if (!normals.empty()) {
        const Vector3 nn = normalMat * Vector3{normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]};
        // A normal of almost no length cannot be normalised, so it is replaced by straight up.
        v.normal = glm::length(nn) > 1e-6f ? MirrorX(glm::normalize(nn)) : Vector3{0, 1, 0};
      }
      Color c = base;
      if (!colors.empty()) c = Tint(c, {colors[i * 4], colors[i * 4 + 1], colors[i * 4 + 2], colors[i * 4 + 3]});
      if (texture >= 0) {
        v.uv = {uvs[i * 2], uvs[i * 2 + 1]};
        c = Tint(c, Texel(g, texture, v.uv, what));
      }
      v.color = c;
      into.vertices.push_back(v);
    }
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      // Mirroring turns the winding over; a mirrored node turns it back.
      const uint32_t a = first + idx[t], b = first + idx[t + 1], c = first + idx[t + 2];
      // Indices 0, 1, 2 are normally written as 0, 2, 1; under a mirroring transform the two
      // reversals cancel and the order stays 0, 1, 2.
      if (flips) into.indices.insert(into.indices.end(), {a, b, c});
      else into.indices.insert(into.indices.end(), {a, c, b});
      if (normals.empty()) {
        const Vector3 fn = glm::cross(into.vertices[c].position - into.vertices[a].position,
                                      into.vertices[b].position - into.vertices[a].position);
        // A triangle without area has no direction to normalise, so its vertices keep the normal
        // they have.
        if (glm::length(fn) > 1e-12f)
          for (uint32_t k : {a, b, c}) into.vertices[k].normal = glm::normalize(fn);
      }
    }
  }
}

// Fills in the node's local transform in engine space. Parts that the file leaves out keep the
// defaults ModelNode was built with.
void ReadNodeTransform(const tinygltf::Node& n, ModelNode& out) {
  if (n.matrix.size() == 16) {
    Matrix4 m;
    // glTF lists matrices column by column, as glm stores them: elements 12, 13 and 14 land in
    // column 3, the translation.
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
    Vector3 skew;
    Vector4 perspective;
    // Only scale, rotation and translation are kept; skew and perspective are dropped.
    glm::decompose(m, out.scale, out.rotation, out.translation, skew, perspective);
  } else {
    if (n.translation.size() == 3)
      out.translation = {static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]), static_cast<float>(n.translation[2])};
    // glTF stores x, y, z, w but the constructor takes w first. Normalising removes the rounding
    // error of stored values.
    if (n.rotation.size() == 4)
      out.rotation = glm::normalize(Quaternion{static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                               static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])});
    if (n.scale.size() == 3) out.scale = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2])};
  }
  // Mirroring each node's translation and rotation mirrors the whole chain. A turn of 30 degrees
  // about Y becomes -30, one about X is unchanged, and scale along the axes does not change at
  // all.
  out.translation = MirrorX(out.translation);
  out.rotation = MirrorX(out.rotation);
}

// Scales first, then turns, then moves. The node has already been mirrored, so the result is in
// engine space.
Matrix4 LocalMatrix(const ModelNode& n) {
  return glm::translate(Matrix4{1.0f}, n.translation) * glm::mat4_cast(n.rotation) * glm::scale(Matrix4{1.0f}, n.scale);
}

std::shared_ptr<Model> Convert(const tinygltf::Model& g, const std::string& path) {
  auto model = std::make_shared<Model>();
  model->path = path;
  // The scene's nodes, parents first; a node reached twice would draw twice or loop for ever.
  std::vector<int> engineOf(g.nodes.size(), -1);
  // Goes from engine index to glTF index, the reverse of engineOf. The numbering differs because
  // nodes are stored in the order visited.
  std::vector<int> gltfOf;
  // An explicit stack instead of recursion, so a very deep hierarchy in a file cannot exhaust the
  // call stack.
  std::vector<std::pair<int, int>> stack;  // glTF node, engine parent
  if (!g.scenes.empty()) {
    // A file that names no default scene shows its first one.
    const size_t s = g.defaultScene >= 0 ? static_cast<size_t>(g.defaultScene) : 0;
    if (s >= g.scenes.size()) Fail("the default scene does not exist");
    // Pushed in reverse so that they pop in file order: for roots 4 and 7, 7 goes in first and 4
    // comes out first.
    for (auto it = g.scenes[s].nodes.rbegin(); it != g.scenes[s].nodes.rend(); ++it) stack.emplace_back(*it, -1);
  }
  while (!stack.empty()) {
    const auto [gi, parent] = stack.back();
    stack.pop_back();
    if (gi < 0 || static_cast<size_t>(gi) >= g.nodes.size()) Fail("a scene or node names the missing node " + std::to_string(gi));
    if (engineOf[static_cast<size_t>(gi)] >= 0) Fail("node " + std::to_string(gi) + " is reached twice (a loop in the hierarchy?)");
    const tinygltf::Node& n = g.nodes[static_cast<size_t>(gi)];
    ModelNode node;
    node.name = n.name;
    node.parent = parent;
    ReadNodeTransform(n, node);
    // Set to the index that the push below gives the node. A child is pushed on the stack only
    // after this, so a parent's index is always lower than its children's; the single forward pass
    // over rest and owner depends on that.
    engineOf[static_cast<size_t>(gi)] = static_cast<int>(model->nodes.size());
    gltfOf.push_back(gi);
    model->nodes.push_back(node);
    const int self = static_cast<int>(model->nodes.size()) - 1;
    for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) stack.emplace_back(*it, self);
  }

  // Also covers a file without scenes, whose nodes are never visited.
  if (model->nodes.empty()) Fail("has no scene with nodes to show");

  // Clips, and so which nodes move.
  std::vector<bool> animated(model->nodes.size(), false);
  // Channels refer to glTF nodes and are renumbered to engine nodes here, which needs the walk
  // above to be finished.
  for (const tinygltf::Animation& a : g.animations) {
    ModelClip clip;
    clip.name = a.name;
    for (size_t ci = 0; ci < a.channels.size(); ++ci) {
      const tinygltf::AnimationChannel& ch = a.channels[ci];
      const std::string what = "clip '" + a.name + "' channel " + std::to_string(ci);
      ModelChannel c;
      if (ch.target_path == "translation") c.path = ModelChannelPath::Translation;
      else if (ch.target_path == "rotation") c.path = ModelChannelPath::Rotation;
      else if (ch.target_path == "scale") c.path = ModelChannelPath::Scale;
      else continue;  // morph weights: models have none
      if (ch.target_node < 0 || static_cast<size_t>(ch.target_node) >= g.nodes.size()) Fail(what + " moves a missing node");
      c.node = engineOf[static_cast<size_t>(ch.target_node)];
      // Skipped without an error, since a file may animate nodes that the chosen scene does not
      // show.
      if (c.node < 0) continue;  // a node outside the scene
      if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= a.samplers.size()) Fail(what + " has no sampler");
      const tinygltf::AnimationSampler& s = a.samplers[static_cast<size_t>(ch.sampler)];
      c.times = ReadFloats(g, s.input, 1, (what + " times").c_str());
      // Equal neighbouring times are allowed; only a step backwards is refused.
      for (size_t i = 1; i < c.times.size(); ++i)
        if (c.times[i] < c.times[i - 1]) Fail(what + " has times out of order");
      const int width = c.path == ModelChannelPath::Rotation ? 4 : 3;
      const std::vector<float> values = ReadFloats(g, s.output, width, (what + " keys").c_str());
      const bool cubic = s.interpolation == "CUBICSPLINE";
      c.step = s.interpolation == "STEP";
      const size_t per = cubic ? 3 : 1;  // in-tangent, value, out-tangent: the values are enough here
      // Cubic data has three entries for each time: 10 rotation times need 10 * 3 * 4 = 120
      // floats, against 40 for the other modes.
      if (values.size() != c.times.size() * per * static_cast<size_t>(width)) Fail(what + " has keys for a different number of times");
      for (size_t i = 0; i < c.times.size(); ++i) {
        // Steps over the in-tangent when cubic. For rotation key 2 that is (2 * 3 + 1) * 4 = 28,
        // the first float of its value.
        const float* v = &values[(i * per + (cubic ? 1 : 0)) * static_cast<size_t>(width)];
        if (c.path == ModelChannelPath::Rotation) {
          // Keys must be mirrored like the nodes' own rotations, or a clip would turn its node the
          // wrong way. They are stored as x, y, z, w.
          const Quaternion q = MirrorX(Quaternion{v[3], v[0], v[1], v[2]});
          c.keys.emplace_back(q.x, q.y, q.z, q.w);
        } else {
          const Vector3 t{v[0], v[1], v[2]};
          // Scale keys are not mirrored, just as node scale is not; the fourth component is unused
          // padding for both.
          c.keys.emplace_back(c.path == ModelChannelPath::Translation ? MirrorX(t) : t, 0.0f);
        }
      }
      // The clip lasts as long as its longest channel; the times are sorted, so the last is the
      // greatest.
      if (!c.times.empty()) clip.duration = std::max(clip.duration, c.times.back());
      // One channel in any clip is enough to make the node a part owner, because its meshes must
      // then move apart from its parent's.
      animated[static_cast<size_t>(c.node)] = true;
      clip.channels.push_back(std::move(c));
    }
    model->clips.push_back(std::move(clip));
  }

  // Still nodes ride with their nearest moving ancestor: their meshes are baked into its part.
  const size_t count = model->nodes.size();
  // Each node's matrix into model space in its unanimated pose.
  std::vector<Matrix4> rest(count);
  std::vector<int> owner(count);
  for (size_t i = 0; i < count; ++i) {
    const ModelNode& n = model->nodes[i];
    rest[i] = n.parent >= 0 ? rest[static_cast<size_t>(n.parent)] * LocalMatrix(n) : LocalMatrix(n);
    // A root always owns itself. For a still root 0, its animated child 1 and a still child 2 of
    // node 1, the owners are 0, 1, 1, so node 2's mesh is baked into node 1's part.
    owner[i] = n.parent < 0 || animated[i] ? static_cast<int>(i) : owner[static_cast<size_t>(n.parent)];
  }
  std::vector<Mesh> opaque(count), transparent(count);
  // Meshes are read in glTF space; the mirror goes on last, so the offset into the part is
  // taken between unmirrored matrices.
  const Matrix4 mirror = glm::scale(Matrix4{1.0f}, Vector3{-1, 1, 1});
  for (size_t i = 0; i < count; ++i) {
    const tinygltf::Node& n = g.nodes[static_cast<size_t>(gltfOf[i])];
    if (n.mesh < 0) continue;
    const size_t o = static_cast<size_t>(owner[i]);
    // The rest matrices are already in engine space; the mirror on each side takes the offset back
    // to glTF space, where BakeMesh reads its vertices. A node that owns itself gets the identity,
    // apart from rounding.
    const Matrix4 toPart = mirror * glm::inverse(rest[o]) * rest[i] * mirror;
    BakeMesh(g, n.mesh, toPart, opaque[o], transparent[o]);
  }
  bool any = false;
  for (size_t i = 0; i < count; ++i) {
    // Nodes that own no triangles get no part, though they stay in the node list, where children
    // and channels refer to them by index.
    if (opaque[i].indices.empty() && transparent[i].indices.empty()) continue;
    ModelPart part;
    part.node = static_cast<int>(i);
    for (Mesh* m : {&opaque[i], &transparent[i]}) {
      if (m->indices.empty()) continue;
      m->name = path + "/" + model->nodes[i].name;
      // Needs all the baking above to be done, and must come before the corners are read below.
      m->RecalculateBounds();
      // Each bit of k picks the low or high side of one axis: k = 5 is high x, low y, high z.
      for (int k = 0; k < 8; ++k) {
        const Vector3 corner{k & 1 ? m->boundsMax.x : m->boundsMin.x, k & 2 ? m->boundsMax.y : m->boundsMin.y,
                             k & 4 ? m->boundsMax.z : m->boundsMin.z};
        // Part meshes are in their node's space, so the corners go through its rest matrix. The
        // bounds describe the rest pose and do not allow for clips that reach outside it.
        const Vector3 p = Vector3(rest[i] * Vector4(corner, 1.0f));
        // The first corner starts the box; merging it with the default bounds could stretch the
        // box to a point that the model never touches.
        model->boundsMin = any ? glm::min(model->boundsMin, p) : p;
        model->boundsMax = any ? glm::max(model->boundsMax, p) : p;
        any = true;
      }
      (m == &opaque[i] ? part.opaque : part.transparent) = std::make_shared<const Mesh>(std::move(*m));
    }
    model->parts.push_back(std::move(part));
  }
  return model;
}

// Returns null after adding one error to the context. Both failures raised here and standard
// exceptions, such as running out of memory, end up as such an error.
std::shared_ptr<Model> ReadModel(ResourceLoadContext& ctx) {
  try {
    // Has to come first, so that the loader is given only data whose header and first chunk agree
    // with its size.
    CheckHeader(ctx.bytes);
    tinygltf::TinyGLTF loader;
    // Must be set before loading, or the library would use its own file access for outside
    // references.
    loader.SetFsCallbacks({AnyFileExists, KeepPath, RefuseRead, RefuseWrite, nullptr});
    tinygltf::Model g;
    std::string err, warn;
    const bool ok = loader.LoadBinaryFromMemory(&g, &err, &warn, reinterpret_cast<const unsigned char*>(ctx.bytes.data()),
                                                static_cast<unsigned int>(ctx.bytes.size()), "");
    if (!ok) {
      while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
      // The library's trailing newlines and spaces were trimmed above, so that the reason fits on
      // one line. Its warnings are not reported.
      Fail("unreadable glTF: " + (err.empty() ? std::string("no reason given") : err));
    }
    // The result holds its own copies of all it needs, so the parsed file can be dropped on
    // return.
    return Convert(g, ctx.path);
  } catch (const Failure& f) {
    ctx.errors.push_back({ctx.file, "", "", f.what});
  } catch (const std::exception& e) {
    ctx.errors.push_back({ctx.file, "", "", std::string("unreadable glTF: ") + e.what()});
  }
  return nullptr;
}

}  // namespace

// Pulled in by the model renderer, so that linking it brings the loader along.
bool RegisterModelLoader() {
  // A static local is initialised once, even with several threads, so repeated calls register the
  // loader a single time.
  static const bool registered = [] {
    Resources::RegisterLoader<Model>({".glb"}, ReadModel, "Model");
    return true;
  }();
  return registered;
}

namespace {
// Registers during static initialisation, which happens only if this object file is linked in. A
// linker may leave an unreferenced one out of a static library, so a call to RegisterModelLoader
// from elsewhere keeps it.
const bool kRegistered = RegisterModelLoader();
}  // namespace

}  // namespace engine
