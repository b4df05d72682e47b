// Models from glTF binaries: every model the game ships loads with the nodes and clips the game
// plays, faces the engine's way and winds outwards; a damaged file gives one error naming it.
#include <gtest/gtest.h>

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

const std::vector<std::string> kCharacterClips = {"Idle", "Walk", "Run", "Swim", "Dive", "Carry", "Watch Point", "Watch Photo"};
const std::vector<std::string> kCharacterNodes = {"Root", "Hips", "Torso", "Head", "Arm L", "Arm R", "Leg L", "Leg R"};
const std::vector<std::string> kCharacters = {"Player", "Worker", "Cashier", "Buyer", "VisitorA", "VisitorB", "VisitorC", "VisitorD"};
const std::vector<std::string> kCreatures = {"Clownfish", "BlueTang", "FishGeneric", "Angelfish", "Pufferfish", "Seahorse",
                                             "MoonJelly", "Octopus", "SeaTurtle", "Stingray", "Swordfish", "Hammerhead",
                                             "Dolphin", "Orca", "ConchShell", "Pearl", "Starfish", "PipePiece"};

bool Contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

double SignedVolume(const Mesh& m) {
  double v = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::dvec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                     c = m.vertices[m.indices[i + 2]].position;
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

Vector3 NodePosition(const ModelPose& pose, const Model& m, const char* name) {
  const int n = m.FindNode(name);
  return n >= 0 ? Vector3(pose.matrices[static_cast<size_t>(n)][3]) : Vector3{0.0f};
}

struct Shipped {
  World world;
  Resources& resources = Resources::Current();
};

TEST(ModelTest, EveryShippedModelLoadsWithTheNodesAndClipsTheGamePlays) {
  Shipped f;
  const std::filesystem::path dir = std::filesystem::path(f.resources.Root()) / "Models";
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.path().extension() == ".glb")
      names.push_back(std::filesystem::relative(e.path(), dir).replace_extension().generic_string());
  std::sort(names.begin(), names.end());
  for (const std::string& n : kCharacters) EXPECT_TRUE(Contains(names, n)) << n;
  for (const std::string& n : kCreatures) EXPECT_TRUE(Contains(names, n)) << n;
  EXPECT_GE(names.size(), 60u);

  for (const std::string& name : names) {
    SCOPED_TRACE(name);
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
    std::vector<std::string> wanted, nodes = {"Root"};
    if (Contains(kCharacters, name)) wanted = kCharacterClips, nodes = kCharacterNodes;
    if (Contains(kCreatures, name)) wanted = {"Swim"}, nodes = {"Root", "Body"};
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
  m->Pose(nullptr, 0, rest);
  // The engine's +X is to the right of a model facing +Z.
  EXPECT_LT(NodePosition(rest, *m, "Arm L").x, -0.2f);
  EXPECT_GT(NodePosition(rest, *m, "Arm R").x, 0.2f);
  EXPECT_GT(NodePosition(rest, *m, "Head").y, 1.3f);
  EXPECT_NEAR(m->boundsMin.y, 0.0f, 0.05f);
  EXPECT_NEAR(m->boundsMax.y, 1.95f, 0.2f);
  // The nose points forward.
  EXPECT_GT(NodePosition(rest, *m, "Nose").z, NodePosition(rest, *m, "Head").z + 0.1f);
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
  m->Pose(walk, walk->duration * 0.25f, stride);
  m->Pose(walk, walk->duration * 0.75f, other);
  const int foot = m->FindNode("Leg L");
  const Matrix4& r = rest.matrices[static_cast<size_t>(foot)];
  const Matrix4& a = stride.matrices[static_cast<size_t>(foot)];
  const Matrix4& b = other.matrices[static_cast<size_t>(foot)];
  // The leg swings one way, then the other: its down axis leans forward and back.
  EXPECT_GT(std::fabs(a[1].z - r[1].z), 0.2f);
  EXPECT_LT((a[1].z - r[1].z) * (b[1].z - r[1].z), 0.0f);
  // Halfway through a blend into swimming, the body is lower than walking and higher than swimming.
  ModelPose swum;
  m->Pose(swim, 0, swum);
  m->Pose(walk, 0, half, swim, 0, 0.5f);
  const float y0 = NodePosition(rest, *m, "Head").y, y1 = NodePosition(swum, *m, "Head").y,
              yh = NodePosition(half, *m, "Head").y;
  EXPECT_LT(y1, y0 - 0.5f);
  EXPECT_LT(yh, y0 - 0.1f);
  EXPECT_GT(yh, y1 + 0.1f);
}

// --- damaged files ---

struct Glb {
  nlohmann::json json;
  std::string bin;
};

Glb Split(const std::string& bytes) {
  uint32_t jsonLength = 0;
  std::memcpy(&jsonLength, bytes.data() + 12, 4);
  Glb g;
  g.json = nlohmann::json::parse(bytes.substr(20, jsonLength));
  g.bin = bytes.substr(20 + jsonLength + 8);
  return g;
}

std::string Pack(const Glb& g) {
  std::string json = g.json.dump();
  while (json.size() % 4) json += ' ';
  std::string out = "glTF";
  auto u32 = [&out](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  u32(2);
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
    Shipped shipped;
    ASSERT_TRUE(Resources::ReadFile(shipped.resources.Root() + "/Models/Clownfish.glb", good));
  }
  ASSERT_GT(good.size(), 1000u);
  auto edit = [&good](const std::function<void(Glb&)>& change) {
    Glb g = Split(good);
    change(g);
    return Pack(g);
  };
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
         auto& mesh = g.json["meshes"][0]["primitives"][0];
         const int pos = mesh["attributes"]["POSITION"];
         g.json["accessors"][pos]["count"] = 2;
         g.json["accessors"][pos].erase("min");
         g.json["accessors"][pos].erase("max");
       }), "index past its vertices"},
      {"a loop of nodes", edit([](Glb& g) {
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
    TempAssets dir;
    dir.Write("Models/Broken.glb", c.bytes);
    World world;
    Resources resources(world, dir.Root());
    LogCapture log;
    EXPECT_EQ(resources.LoadAsset<Model>("Models/Broken"), nullptr);
    const LoadErrors errors = resources.TakeErrors();
    ASSERT_EQ(errors.size(), 1u) << log.Joined();
    EXPECT_EQ(errors[0].file, "Models/Broken.glb");
    EXPECT_NE(errors[0].what.find(c.says), std::string::npos) << errors[0].what;
    EXPECT_TRUE(log.Contains("Models/Broken.glb")) << log.Joined();
  }
  // The file mended, it loads.
  TempAssets dir;
  dir.Write("Models/Broken.glb", good);
  World world;
  Resources resources(world, dir.Root());
  EXPECT_NE(resources.LoadAsset<Model>("Models/Broken"), nullptr);
}

}  // namespace

namespace {

RenderContext LookingAt(const Vector3& target, float time, bool away = false) {
  RenderContext ctx;
  const Vector3 eye = target + Vector3{0, 2, -6};
  const Matrix4 view = glm::lookAtLH(eye, away ? eye - (target - eye) : target, Vector3{0, 1, 0});
  const Matrix4 proj = glm::perspectiveLH(glm::radians(50.0f), 1.0f, 0.1f, 100.0f);
  ctx.view.view = view;
  ctx.view.projection = proj;
  ctx.view.position = eye;
  ctx.view.forward = glm::normalize((away ? -1.0f : 1.0f) * (target - eye));
  ctx.view.time = time;
  ctx.frustum = Frustum::FromViewProjection(proj * view);
  return ctx;
}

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
  r->model = AssetRef<Model>(Resources::Current().LoadAsset<Model>("Models/Player"), "Models/Player");
  world.EndConstruction();
  ASSERT_NE(r->model.Get(), nullptr);

  ASSERT_NE(r->CurrentClip(), nullptr);
  EXPECT_EQ(r->CurrentClip()->name, "Idle");
  animator->Play("Walk");
  EXPECT_EQ(r->CurrentClip()->name, "Walk");
  const std::vector<Matrix4> a = Drawn(*r, 0);
  animator->Step(0.125f);  // a quarter of the walk: the legs apart
  const std::vector<Matrix4> b = Drawn(*r, 0);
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
  r->Collect(LookingAt({0, 1, 0}, 3, true), none);
  EXPECT_TRUE(none.opaque.empty() && none.transparent.empty());
}

}  // namespace
