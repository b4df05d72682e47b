// Models from glTF binaries: every model the game ships loads with the nodes and clips the game
// plays, faces the engine's way and winds outwards; a damaged file gives one error naming it.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/Model.h"
#include "engine/render/ModelRenderer.h"
#include "engine/resources/Resources.h"
#include "tests/engine/resources/TempAssets.h"

using namespace engine;
using testing_assets::TempAssets;

namespace {

// Every name here is looked up with FindClip or FindNode on each character model, so renaming a
// clip or node in a model means changing it here as well.
const std::vector<std::string> kCharacterClips = {"Idle", "Walk", "Run", "Swim", "Dive", "Carry", "Watch Point", "Watch Photo"};
const std::vector<std::string> kCharacterNodes = {"Root", "Hips", "Torso", "Head", "Arm L", "Arm R", "Leg L", "Leg R"};
const std::vector<std::string> kCharacters = {"Player", "Worker", "Cashier", "Buyer", "VisitorA", "VisitorB", "VisitorC", "VisitorD"};
// The still ones, such as ConchShell and PipePiece, are held to the same rule as the fish: a
// "Swim" clip and the nodes "Root" and "Body".
const std::vector<std::string> kCreatures = {"Clownfish", "BlueTang", "FishGeneric", "Angelfish", "Pufferfish", "Seahorse",
                                             "MoonJelly", "Octopus", "SeaTurtle", "Stingray", "Swordfish", "Hammerhead",
                                             "Dolphin", "Orca", "ConchShell", "Pearl", "Starfish", "PipePiece"};

bool Contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Adds up the signed tetrahedra between the origin and each triangle. The sum is positive when a
// closed mesh winds outwards and negative when it is inside out. For the corners (1,0,0), (0,1,0),
// (0,0,1), cross(b, c) is (1,0,0), so the triangle adds 1/6; swapping two corners makes that -1/6.
double SignedVolume(const Mesh& m) {
  double v = 0;
  // Testing i + 2 against the size, rather than i against size - 2, keeps an empty index list from
  // wrapping round and ignores an incomplete last triangle.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::dvec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                     c = m.vertices[m.indices[i + 2]].position;
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

// Reads the translation from the fourth column of the node's matrix. A node the model lacks gives
// the origin instead of a failure, so a caller's limits should be ones that zero cannot meet.
Vector3 NodePosition(const ModelPose& pose, const Model& m, const char* name) {
  const int n = m.FindNode(name);
  return n >= 0 ? Vector3(pose.matrices[static_cast<size_t>(n)][3]) : Vector3{0.0f};
}

// The order of the members matters: the initializer of `resources` calls World::Get(), so `world`
// has to be constructed before it.
struct Shipped {
  World world;
  Resources& resources = Resources::Of(World::Get());
};

TEST(ModelTest, EveryShippedModelLoadsWithTheNodesAndClipsTheGamePlays) {
  Shipped f;
  const std::filesystem::path dir = std::filesystem::path(f.resources.Root()) / "Models";
  std::vector<std::string> names;
  // Goes into subfolders too. A file Models/Pets/X.glb becomes "Pets/X", the form that LoadAsset
  // takes after "Models/".
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.path().extension() == ".glb")
      names.push_back(std::filesystem::relative(e.path(), dir).replace_extension().generic_string());
  // A directory is listed in no particular order; sorting makes the models run, and fail, in the
  // same order everywhere.
  std::sort(names.begin(), names.end());
  // The loop further down visits just the files it finds, so a model gone from the folder has to
  // be caught here by name.
  for (const std::string& n : kCharacters) EXPECT_TRUE(Contains(names, n)) << n;
  for (const std::string& n : kCreatures) EXPECT_TRUE(Contains(names, n)) << n;
  EXPECT_GE(names.size(), 60u);

  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // A new capture for each model, so that a logged line counts against the model that caused it.
    LogCapture log;
    std::shared_ptr<Model> m = f.resources.LoadAsset<Model>("Models/" + name);
    ASSERT_NE(m, nullptr) << log.Joined();
    EXPECT_TRUE(log.Lines().empty()) << log.Joined();
    EXPECT_FALSE(m->parts.empty());
    EXPECT_GT(m->TriangleCount(), 10u);
    // Low-poly: a few hundred triangles for a creature or a person.
    EXPECT_LT(m->TriangleCount(), 4000u);
    for (const ModelClip& c : m->clips) {
      EXPECT_GT(c.duration, 0.1f) << c.name;
      EXPECT_FALSE(c.channels.empty()) << c.name;
    }
    // What a model must have if no rule below matches: a "Root" node and no particular clip. The
    // rules replace these lists rather than add to them, which is why "Root" is repeated in the
    // others.
    std::vector<std::string> wanted, nodes = {"Root"};
    if (Contains(kCharacters, name)) wanted = kCharacterClips, nodes = kCharacterNodes;
    if (Contains(kCreatures, name)) wanted = {"Swim"}, nodes = {"Root", "Body"};
    // rfind with position 0 can match only at the start, so this is a prefix test. Pets keep the
    // default node list.
    if (name.rfind("Pets/", 0) == 0) wanted = {"Idle"};
    for (const std::string& c : wanted) EXPECT_NE(m->FindClip(c), nullptr) << "no clip " << c;
    for (const std::string& n : nodes) EXPECT_GE(m->FindNode(n), 0) << "no node " << n;
  }
}

TEST(ModelTest, PeopleStandOnTheirFeetFacingForwardWithTheirLeftArmOnTheLeft) {
  Shipped f;
  std::shared_ptr<Model> m = f.resources.LoadAsset<Model>("Models/Player");
  ASSERT_NE(m, nullptr);
  ModelPose rest;
  // With no clip to play, the pose is the nodes as the file places them.
  m->Pose(nullptr, 0, rest);
  // The engine's +X is to the right of a model facing +Z.
  EXPECT_LT(NodePosition(rest, *m, "Arm L").x, -0.2f);
  EXPECT_GT(NodePosition(rest, *m, "Arm R").x, 0.2f);
  EXPECT_GT(NodePosition(rest, *m, "Head").y, 1.3f);
  EXPECT_NEAR(m->boundsMin.y, 0.0f, 0.05f);
  // Allows a height of 1.75 to 2.15 units, given that the feet are at about 0.
  EXPECT_NEAR(m->boundsMax.y, 1.95f, 0.2f);
  // The nose points forward.
  EXPECT_GT(NodePosition(rest, *m, "Nose").z, NodePosition(rest, *m, "Head").z + 0.1f);
  // Each part is measured on its own, so one inside-out limb cannot hide behind the larger volume
  // of the torso.
  for (const ModelPart& p : m->parts) {
    if (p.opaque) {
      EXPECT_GT(SignedVolume(*p.opaque), 0.0) << m->nodes[static_cast<size_t>(p.node)].name;
    }
  }
}

TEST(ModelTest, ClipsMoveTheNodesTheyKeyAndBlendBetweenClips) {
  Shipped f;
  std::shared_ptr<Model> m = f.resources.LoadAsset<Model>("Models/Player");
  ASSERT_NE(m, nullptr);
  const ModelClip* walk = m->FindClip("Walk");
  const ModelClip* swim = m->FindClip("Swim");
  ASSERT_TRUE(walk && swim);
  ModelPose rest, stride, other, half;
  m->Pose(nullptr, 0, rest);
  // A quarter and three quarters of the way are half a cycle apart, where a walking leg should be
  // at opposite ends of its swing.
  m->Pose(walk, walk->duration * 0.25f, stride);
  m->Pose(walk, walk->duration * 0.75f, other);
  const int foot = m->FindNode("Leg L");
  const Matrix4& r = rest.matrices[static_cast<size_t>(foot)];
  const Matrix4& a = stride.matrices[static_cast<size_t>(foot)];
  const Matrix4& b = other.matrices[static_cast<size_t>(foot)];
  // The leg swings one way, then the other: its down axis leans forward and back.
  EXPECT_GT(std::fabs(a[1].z - r[1].z), 0.2f);
  // The product is negative only if the two leans have opposite signs: 0.3 and -0.3 give -0.09,
  // while two leans to the same side give a positive number.
  EXPECT_LT((a[1].z - r[1].z) * (b[1].z - r[1].z), 0.0f);
  // Halfway through a blend into swimming, the body is lower than walking and higher than swimming.
  ModelPose swum;
  m->Pose(swim, 0, swum);
  // Mixes the start of the walk with the start of the swim, half of each.
  m->Pose(walk, 0, half, swim, 0, 0.5f);
  // The upright height y0 comes from the rest pose. The margins keep the blend clear of both ends:
  // with y0 at 1.5 and y1 at 0.9, yh must lie between 1.0 and 1.4.
  const float y0 = NodePosition(rest, *m, "Head").y, y1 = NodePosition(swum, *m, "Head").y,
              yh = NodePosition(half, *m, "Head").y;
  EXPECT_LT(y1, y0 - 0.5f);
  EXPECT_LT(yh, y0 - 0.1f);
  EXPECT_GT(yh, y1 + 0.1f);
}

// --- damaged files ---

struct Glb {
  // A glTF binary taken apart: Split fills it, a test changes the JSON, and Pack puts it together
  // again.
  nlohmann::json json;
  std::string bin;
};

// Expects a well-formed file with the JSON chunk first and the binary chunk right after it. The
// JSON's length is at byte 12 and its text at byte 20, after the 12-byte file header and the
// chunk's own 8-byte header.
Glb Split(const std::string& bytes) {
  uint32_t jsonLength = 0;
  std::memcpy(&jsonLength, bytes.data() + 12, 4);
  Glb g;
  g.json = nlohmann::json::parse(bytes.substr(20, jsonLength));
  // Skips the 8-byte header of the second chunk and keeps the rest of the file, padding included.
  g.bin = bytes.substr(20 + jsonLength + 8);
  return g;
}

// Recomputes all the lengths from what it is given, so edited JSON may grow or shrink. It pads the
// JSON to a multiple of four but not `bin`, which callers must hand over already padded.
std::string Pack(const Glb& g) {
  std::string json = g.json.dump();
  while (json.size() % 4) json += ' ';
  std::string out = "glTF";
  auto u32 = [&out](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  u32(2);
  // The total covers the file header and both chunk headers: 100 bytes of JSON and 36 of binary
  // give 12 + 8 + 100 + 8 + 36 = 164.
  u32(static_cast<uint32_t>(12 + 8 + json.size() + 8 + g.bin.size()));
  u32(static_cast<uint32_t>(json.size()));
  u32(0x4E4F534Au);
  out += json;
  u32(static_cast<uint32_t>(g.bin.size()));
  u32(0x004E4942u);
  out += g.bin;
  return out;
}

TEST(ModelTest, DamagedFilesGiveAnErrorNamingTheFileAndNoModel) {
  std::string good;
  {
    // In a scope of its own, so that this world is gone before the cases below create theirs.
    Shipped shipped;
    ASSERT_TRUE(Resources::ReadFile(shipped.resources.Root() + "/Models/Clownfish.glb", good));
  }
  ASSERT_GT(good.size(), 1000u);
  // Because Pack writes fresh lengths, an edited file is still a sound container, and the loader
  // gets as far as the damage in the JSON.
  auto edit = [&good](const std::function<void(Glb&)>& change) {
    Glb g = Split(good);
    change(g);
    return Pack(g);
  };
  // `says` is searched for anywhere in the error's text, so a telling fragment is enough.
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  const Case cases[] = {
      {"empty", "", "too short"},
      {"a text file", "just some words, no model here at all", "not a glTF binary"},
      {"cut in the header", good.substr(0, 14), "too short"},
      {"cut in the JSON", good.substr(0, 200), "truncated"},
      {"cut in the buffer", good.substr(0, good.size() / 2), "truncated"},
      {"one byte short", good.substr(0, good.size() - 1), "truncated"},
      {"version 1", [&] { std::string b = good; b[4] = 1; return b; }(), "version 1"},
      {"JSON garbled", [&] { std::string b = good; std::memset(b.data() + 20, '#', 40); return b; }(), "unreadable glTF"},
      {"accessor past the buffer", edit([](Glb& g) { g.json["accessors"][0]["byteOffset"] = 1 << 20; }), "accessor 0"},
      {"accessor count huge", edit([](Glb& g) { g.json["accessors"][0]["count"] = 4000000000u; }), "accessor"},
      {"buffer view past the buffer", edit([](Glb& g) { g.json["bufferViews"][0]["byteLength"] = 1 << 24; }), ""},
      {"index past the vertices", edit([](Glb& g) {
         // With the count cut to 2, only vertices 0 and 1 remain, and any index of 2 or more
         // points past them. The min and max described the longer list, so they go too.
         auto& mesh = g.json["meshes"][0]["primitives"][0];
         const int pos = mesh["attributes"]["POSITION"];
         g.json["accessors"][pos]["count"] = 2;
         g.json["accessors"][pos].erase("min");
         g.json["accessors"][pos].erase("max");
       }), "index past its vertices"},
      {"a loop of nodes", edit([](Glb& g) {
         // Makes the root a child of its own first child, so a walk down from the scene comes back
         // to where it began.
         const int root = g.json["scenes"][0]["nodes"][0];
         const int child = g.json["nodes"][root]["children"][0];
         g.json["nodes"][child]["children"].push_back(root);
       }), "reached twice"},
      {"no scene", edit([](Glb& g) { g.json.erase("scenes"); g.json.erase("scene"); }), "no scene"},
      {"a missing child", edit([](Glb& g) { g.json["nodes"][0]["children"] = {999}; }), ""},
      {"a missing mesh", edit([](Glb& g) { g.json["nodes"][0]["mesh"] = 999; }), ""},
      {"a clip moving a missing node", edit([](Glb& g) { g.json["animations"][0]["channels"][0]["target"]["node"] = 999; }), ""},
      {"an outside buffer", edit([](Glb& g) { g.json["buffers"].push_back({{"uri", "../../secret.bin"}, {"byteLength", 4}}); }),
       "outside file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Folder, world and resources are new for each case, so no error or loaded model carries over
    // from the one before.
    TempAssets dir;
    dir.Write("Models/Broken.glb", c.bytes);
    World world;
    Resources resources(world, dir.Root());
    LogCapture log;
    EXPECT_EQ(resources.LoadAsset<Model>("Models/Broken"), nullptr);
    const LoadErrors errors = resources.TakeErrors();
    // Exactly one error: damage must not set off a string of follow-up reports. The assert also
    // guards the reads of errors[0] below.
    ASSERT_EQ(errors.size(), 1u) << log.Joined();
    EXPECT_EQ(errors[0].file, "Models/Broken.glb");
    EXPECT_NE(errors[0].what.find(c.says), std::string::npos) << errors[0].what;
    EXPECT_TRUE(log.Contains("Models/Broken.glb")) << log.Joined();
  }
  // The file mended, it loads.
  TempAssets dir;
  // The same path and setup as the damaged cases, which shows that those failed because of their
  // bytes.
  dir.Write("Models/Broken.glb", good);
  World world;
  Resources resources(world, dir.Root());
  EXPECT_NE(resources.LoadAsset<Model>("Models/Broken"), nullptr);
}

}  // namespace

namespace {

// Puts the eye 2 above and 6 behind the target. With `away` it looks at the mirrored point
// instead: for the target (0,1,0) the eye is at (0,3,-6) and looks towards (0,5,-12).
RenderContext LookingAt(const Vector3& target, float time, bool away = false) {
  RenderContext ctx;
  const Vector3 eye = target + Vector3{0, 2, -6};
  const Matrix4 view = glm::lookAtLH(eye, away ? eye - (target - eye) : target, Vector3{0, 1, 0});
  const Matrix4 proj = glm::perspectiveLH(glm::radians(50.0f), 1.0f, 0.1f, 100.0f);
  ctx.view.view = view;
  ctx.view.projection = proj;
  ctx.view.position = eye;
  // Has to turn together with the view matrix above, or the context would describe two different
  // cameras.
  ctx.view.forward = glm::normalize((away ? -1.0f : 1.0f) * (target - eye));
  ctx.view.time = time;
  ctx.frustum = Frustum::FromViewProjection(proj * view);
  return ctx;
}

// Returns the matrices of the opaque items in the order they were collected. Each call starts with
// an empty list, so two results can be compared directly. `time` is the frame's time, not the
// animator's.
std::vector<Matrix4> Drawn(ModelRenderer& r, float time) {
  RenderList list;
  r.Collect(LookingAt({0, 1, 0}, time), list);
  std::vector<Matrix4> out;
  for (const DrawItem& d : list.opaque) out.push_back(d.model);
  return out;
}

TEST(ModelRendererTest, PlaysTheAnimatorsStateOrItsOwnClipAndSkipsWhatTheCameraCannotSee) {
  World world;
  world.BeginConstruction();
  GameObject* g = world.CreateGameObject("Walker");
  auto* animator = g->AddComponent<Animator>();
  AnimatorState idle, walk;
  idle.name = "Idle";
  walk.name = "Walk";
  walk.length = 0.5f;
  animator->controller.states = {idle, walk};
  auto* r = g->AddComponent<ModelRenderer>();
  r->model = AssetRef<Model>(Resources::Of(World::Get()).LoadAsset<Model>("Models/Player"), "Models/Player");
  world.EndConstruction();
  ASSERT_NE(r->model.Get(), nullptr);

  // Nothing has been played yet, so the first state in the list is current, and the clip is the
  // one that shares its name.
  ASSERT_NE(r->CurrentClip(), nullptr);
  EXPECT_EQ(r->CurrentClip()->name, "Idle");
  animator->Play("Walk");
  EXPECT_EQ(r->CurrentClip()->name, "Walk");
  // Both draws use frame time 0, so a difference between them can come only from the animator's
  // step.
  const std::vector<Matrix4> a = Drawn(*r, 0);
  animator->Step(0.125f);  // a quarter of the walk: the legs apart
  const std::vector<Matrix4> b = Drawn(*r, 0);
  // Lists of different lengths would also compare as unequal, so the count is settled first: one
  // opaque item for each part.
  ASSERT_EQ(a.size(), r->model->parts.size());
  EXPECT_NE(a, b);

  // Its own clip, when the animator's state has none or it is told not to follow.
  r->followAnimator = false;
  r->Play("Swim", 1);
  EXPECT_EQ(r->CurrentClip()->name, "Swim");
  const std::vector<Matrix4> s0 = Drawn(*r, 1.0f), s1 = Drawn(*r, 1.2f);
  EXPECT_NE(s0, s1);
  r->clipSpeed = 0;  // held: the frames' time no longer moves it
  EXPECT_EQ(Drawn(*r, 1.5f), Drawn(*r, 2.5f));

  RenderList none;
  // The eye is where Drawn puts it, only turned round, so the lists are empty because of the
  // view's direction and not the distance.
  r->Collect(LookingAt({0, 1, 0}, 3, true), none);
  EXPECT_TRUE(none.opaque.empty() && none.transparent.empty());
}

}  // namespace

namespace {

// A one-triangle glTF binary whose surface colour comes from `material`, COLOR_0 or a texture.
struct TriangleGlb {
  std::string bin;
  nlohmann::json json;
  TriangleGlb() {
    json["asset"] = {{"version", "2.0"}};
    json["scene"] = 0;
    // In these nested braces a key and its value form a pair, the braces around the pairs make an
    // object, and the outermost ones a list holding that object.
    json["scenes"] = {{{"nodes", {0}}}};
    json["nodes"] = {{{"name", "Tri"}, {"mesh", 0}}};
    json["buffers"] = nlohmann::json::array();
    json["bufferViews"] = nlohmann::json::array();
    json["accessors"] = nlohmann::json::array();
    // The count is in vertices, not numbers: nine floats make three corners.
    const int positions = Add(Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}), 5126, 3, "VEC3");
    const int normals = Add(Floats({0, 0, 1, 0, 0, 1, 0, 0, 1}), 5126, 3, "VEC3");  // its face, as wound
    // No index list and no material: the cases add what they need to this primitive.
    json["meshes"] = {{{"primitives", {{{"attributes", {{"POSITION", positions}, {"NORMAL", normals}}}}}}}};
  }
  // Copies the floats' raw bytes, four for each.
  static std::string Floats(std::initializer_list<float> v) {
    std::string s(v.size() * 4, '\0');
    std::memcpy(s.data(), std::data(v), s.size());
    return s;
  }
  // Appends the bytes as a buffer view and returns its index. The padding comes first, so each
  // view starts at a multiple of four: if `bin` ends at 142, the next one starts at 144.
  int View(const std::string& bytes) {
    while (bin.size() % 4) bin += '\0';
    // The offset is the size of `bin` before the bytes go in, so this must come before the append.
    json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", bytes.size()}});
    bin += bytes;
    return static_cast<int>(json["bufferViews"].size()) - 1;
  }
  // Gives the data a view of its own and returns the accessor's index, which is what an attribute
  // refers to.
  int Add(const std::string& bytes, int componentType, int count, const char* type, bool normalized = false) {
    nlohmann::json a = {{"bufferView", View(bytes)}, {"componentType", componentType}, {"count", count}, {"type", type}};
    if (normalized) a["normalized"] = true;
    json["accessors"].push_back(a);
    return static_cast<int>(json["accessors"].size()) - 1;
  }
  // Returns a reference, so what a case assigns goes straight into `json`.
  nlohmann::json& Primitive() { return json["meshes"][0]["primitives"][0]; }
  // Call this last: the buffer's length is known only when everything has been added. The padding
  // is done here because Pack leaves `bin` as it is.
  std::string Bytes() {
    while (bin.size() % 4) bin += '\0';
    json["buffers"] = {{{"byteLength", bin.size()}}};
    return Pack({json, bin});
  }
};

// Takes exactly two RGBA pixels, 8 bytes in one row. The callback appends, so the PNG comes out
// whole however many pieces it is written in.
std::string Png2x1(const uint8_t (&rgba)[8]) {
  std::string out;
  stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                         &out, 2, 1, 4, rgba, 8);
  return out;
}

TEST(ModelTest, SurfacesTakeTheirBaseColourVertexColoursOrPaletteTexelAndFaceTheEnginesWay) {
  struct Case {
    const char* name;
    std::function<void(TriangleGlb&)> build;
    Color expected;
  };
  const Case cases[] = {
      {"base colour", [](TriangleGlb& g) {
         g.json["materials"] = {{{"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 0.25, 1.0, 1.0}}}}}};
         g.Primitive()["material"] = 0;
       }, {0.5f, 0.25f, 1.0f, 1.0f}},
      {"vertex colours", [](TriangleGlb& g) {
         // Written as a list of characters because a plain string literal would end at its first
         // zero byte. Each corner is 255, 0, 0, 255, which normalizing turns into 1, 0, 0, 1.
         const std::string c = {'\xff', '\x00', '\x00', '\xff', '\xff', '\x00', '\x00', '\xff', '\xff', '\x00', '\x00', '\xff'};
         g.Primitive()["attributes"]["COLOR_0"] = g.Add(c, 5121, 3, "VEC4", true);
       }, {1, 0, 0, 1}},
      {"palette texture", [](TriangleGlb& g) {
         // The first texel is white, so a lookup that lands on the wrong one shows up in the red
         // channel.
         const uint8_t texels[8] = {255, 255, 255, 255, 0, 128, 255, 255};
         g.json["images"] = {{{"bufferView", g.View(Png2x1(texels))}, {"mimeType", "image/png"}}};
         g.json["textures"] = {{{"source", 0}}};
         g.json["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}};
         g.Primitive()["material"] = 0;
         // Every corner on the second texel.
         g.Primitive()["attributes"]["TEXCOORD_0"] = g.Add(TriangleGlb::Floats({0.75f, 0.5f, 0.75f, 0.5f, 0.75f, 0.5f}), 5126, 3, "VEC2");
       }, {0, 128 / 255.0f, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TriangleGlb g;
    c.build(g);
    TempAssets dir;
    dir.Write("Models/Tri.glb", g.Bytes());
    World world;
    Resources resources(world, dir.Root());
    LogCapture log;
    std::shared_ptr<Model> m = resources.LoadAsset<Model>("Models/Tri");
    ASSERT_NE(m, nullptr) << log.Joined();
    ASSERT_EQ(m->parts.size(), 1u);
    const Mesh& mesh = *m->parts[0].opaque;
    ASSERT_EQ(mesh.vertices.size(), 3u);
    for (const Vertex3D& v : mesh.vertices) {
      // The tolerance is a little over two steps of an 8-bit channel, enough for rounding. Every
      // source of colour is expected to end up in the vertices.
      EXPECT_NEAR(v.color.r, c.expected.r, 0.01f);
      EXPECT_NEAR(v.color.g, c.expected.g, 0.01f);
      EXPECT_NEAR(v.color.b, c.expected.b, 0.01f);
    }
    // glTF's +X (the model's left) is the engine's -X, and the triangle still faces its normal.
    EXPECT_FLOAT_EQ(mesh.boundsMin.x, -1.0f);
    const Vector3 a = mesh.vertices[mesh.indices[0]].position, b = mesh.vertices[mesh.indices[1]].position,
                  d = mesh.vertices[mesh.indices[2]].position;
    // Mirroring X alone would turn the face round: the corners (0,0,0), (-1,0,0), (0,1,0) give a
    // cross product of (0,0,-1) against the normal (0,0,1). The test passes only if the winding
    // was reversed as well, which is why the corners are read through the indices.
    EXPECT_GT(glm::dot(glm::cross(b - a, d - a), mesh.vertices[0].normal), 0.0f);
  }
}

}  // namespace
