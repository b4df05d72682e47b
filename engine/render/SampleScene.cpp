/*
 * Fills a world with a fixed set of objects and lays a 2D overlay over it. BuildSampleScene
 * creates the camera, light, shapes, line, text and particles, then the optional crowd, and
 * finally registers the overlay with the world. The overlay recomputes its layout from the screen
 * size each time it is collected. The returned SampleScene owns only the overlay and unregisters
 * it on destruction, so the world must outlive it.
 */
#include "engine/render/SampleScene.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WorldFont.h"

namespace engine {

namespace {

void AddRect(DrawList2D& out, const Rect& r, const Color& c, std::shared_ptr<const Image> tex = nullptr) {
  const Vector2 p[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  out.AddQuad(p, uv, c, std::move(tex));
}

// One line of text with its top-left corner at `at`, `height` pixels tall.
void AddText(DrawList2D& out, const WorldFont& font, const std::string& text, Vector2 at, float height,
             const Color& c) {
  if (!font.Valid()) return;
  // Scales baked glyph pixels so that ascent plus descent fills the height: if they sum to 48, a
  // height of 24 gives 0.5.
  const float s = height / (font.Ascent() + font.Descent());
  std::vector<WorldGlyphQuad> glyphs;
  font.LayoutLine(text, &glyphs);
  // Glyph boxes are measured down from the baseline, so the scaled ascent is added to turn the
  // top-left corner into a baseline.
  const float baseline = at.y + font.Ascent() * s;
  for (const WorldGlyphQuad& g : glyphs) {
    const float x0 = at.x + g.box.x * s, y0 = baseline + g.box.y * s;
    const float x1 = x0 + g.box.width * s, y1 = y0 + g.box.height * s;
    const Vector2 p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Vector2 uv[4] = {g.uv0, {g.uv1.x, g.uv0.y}, g.uv1, {g.uv0.x, g.uv1.y}};
    out.AddQuad(p, uv, c, font.Atlas(), true);
  }
}

GameObject* Shape(World& w, const char* name, MeshKind kind, const Vector3& size, const Vector3& pos, const Color& c) {
  GameObject* g = w.CreateGameObject(name);
  g->transform()->SetPosition(pos);
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = kind;
  r->size = size;
  r->material.color = c;
  return g;
}

}  // namespace

// The font is kept by reference and must outlive the overlay. The image's pixels are filled here
// once, so changing imageColor later does not recolour it.
SampleOverlay::SampleOverlay(const WorldFont& font, int extraWidgets) : font_(font), extraWidgets_(extraWidgets) {
  image_ = Image::Solid(4, 4, static_cast<uint8_t>(imageColor.r * 255), static_cast<uint8_t>(imageColor.g * 255),
                        static_cast<uint8_t>(imageColor.b * 255));
}

SampleOverlay::Layout SampleOverlay::LayoutFor(int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Layout l;
  // Taken from the shorter side so the image stays square and fits either orientation: 1280x720
  // gives 129.6, rounded to 130.
  const float side = std::round(std::min(fw, fh) * 0.18f);
  l.image = {std::round(fw * 0.04f), std::round(fh * 0.04f), side, side};
  l.bar = {std::round(fw * 0.1f), std::round(fh * 0.9f), std::round(fw * 0.8f), std::round(fh * 0.035f)};
  l.textPanel = {l.image.xMax() + std::round(fw * 0.04f), l.image.y, 0, side};
  // The panel ends at 96% of the width, whatever the image takes. At 1280x720 it starts at 51 +
  // 130 + 51 = 232 and is 996.8 wide.
  l.textPanel.width = fw * 0.96f - l.textPanel.x;
  l.text = {l.textPanel.x + side * 0.1f, l.textPanel.y + side * 0.25f, l.textPanel.width - side * 0.2f, side * 0.5f};
  return l;
}

void SampleOverlay::CollectOverlay(DrawList2D& out, int w, int h) {
  const Layout l = LayoutFor(w, h);
  // Busy screens first, so that the sample widgets stay readable on top.
  const int cols = 20;
  const float cell = static_cast<float>(w) / cols;
  for (int i = 0; i < extraWidgets_; ++i) {
    // Fills 20 columns by 20 rows, then starts over: widget 45 lands in column 5, row 2, and
    // widget 400 covers widget 0 again. The 0.15 margins leave gaps between the quads.
    const Rect r{(i % cols) * cell + cell * 0.15f, h * 0.25f + (i / cols % 20) * cell + cell * 0.15f, cell * 0.7f,
                 cell * 0.7f};
    AddRect(out, r, Color{0.9f, 0.9f, 1.0f, 0.25f});
  }
  AddRect(out, l.image, Color{1, 1, 1, 1}, image_);
  AddRect(out, l.bar, barBack);
  // Drawn after the back so it shows on top. barFill is not clamped, so a value above 1 runs past
  // the back's right edge.
  AddRect(out, {l.bar.x, l.bar.y, l.bar.width * barFill, l.bar.height}, barFront);
  AddRect(out, l.textPanel, panel);
  AddText(out, font_, text, {l.text.x, l.text.y}, l.text.height, textColor);
}

SampleScene::~SampleScene() {
  // A moved-from scene has a null overlay and skips this. Otherwise the pointer leaves the
  // registry before the unique_ptr member frees the overlay.
  if (overlay && world) OverlaysOf(*world).Remove(overlay.get());
}

SampleScene BuildSampleScene(World& w, const SampleSceneOptions& options) {
  SampleScene s;
  s.world = &w;

  GameObject* camObj = w.CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 4, -8});
  camObj->transform()->LookAt(Vector3{0, 1, 0});
  s.camera = camObj->AddComponent<Camera>();
  s.camera->clearColor = {0.36f, 0.62f, 0.86f, 1};

  GameObject* sun = w.CreateGameObject("Sun");
  sun->transform()->SetEulerAngles({60, 30, 0});
  s.light = sun->AddComponent<Light>();
  s.light->color = {1, 0.97f, 0.92f, 1};
  s.light->intensity = 0.75f;

  Shape(w, "Ground", MeshKind::Plane, {30, 1, 30}, {0, 0, 4}, {0.86f, 0.78f, 0.58f, 1});
  // Boxes and spheres are centred on their position, so a height of 0.75, half of 1.5, rests them
  // on the ground at y = 0.
  s.litBox = Shape(w, "Red Box", MeshKind::Box, {1.5f, 1.5f, 1.5f}, {-1.6f, 0.75f, 0}, {0.85f, 0.12f, 0.1f, 1});
  s.sphere = Shape(w, "Green Sphere", MeshKind::Sphere, {1.5f, 1.5f, 1.5f}, {1.6f, 0.75f, 0.4f}, {0.15f, 0.75f, 0.2f, 1});
  s.sphere->GetComponent<MeshRenderer>()->segments = 24;
  s.glassBox = Shape(w, "Glass Box", MeshKind::Box, {1.0f, 1.6f, 0.3f}, {-0.7f, 0.9f, -1.8f}, {0.2f, 0.4f, 1.0f, 0.5f});
  s.glassBox->GetComponent<MeshRenderer>()->material.transparent = true;

  GameObject* fish = Shape(w, "Fish", MeshKind::Fish, {0.35f, 0.5f, 1.1f}, {0.3f, 2.3f, 2.0f}, {1.0f, 0.55f, 0.15f, 1});
  fish->transform()->SetEulerAngles({0, -70, 0});
  auto* fr = fish->GetComponent<MeshRenderer>();
  fr->motion = MeshMotion::Swim;
  fr->motionSpeed = 1.5f;
  fr->motionAmount = 0.12f;
  GameObject* guy = Shape(w, "Character", MeshKind::Character, {0.6f, 1.7f, 0.6f}, {3.4f, 0, 2.5f}, {0.95f, 0.7f, 0.3f, 1});
  guy->transform()->SetEulerAngles({0, 200, 0});
  guy->GetComponent<MeshRenderer>()->motion = MeshMotion::Walk;

  GameObject* path = w.CreateGameObject("Path");
  auto* line = path->AddComponent<LineRenderer>();
  // Raised 0.03 above the ground plane, as surfaces at the same depth would flicker through each
  // other.
  line->positions = {{-3.5f, 0.03f, 2.5f}, {-1.5f, 0.03f, 3.5f}, {1.0f, 0.03f, 3.0f}, {3.0f, 0.03f, 4.5f}};
  line->startWidth = line->endWidth = 0.15f;
  line->startColor = {1, 1, 1, 1};
  line->endColor = {0.3f, 0.9f, 1.0f, 1};

  GameObject* sign = w.CreateGameObject("Sign");
  sign->transform()->SetPosition({0, 3.2f, 3.5f});
  auto* tm = sign->AddComponent<TextMesh>();
  tm->text = "Sample";
  tm->fontSize = 40;
  tm->characterSize = 0.2f;
  tm->color = {0.1f, 0.2f, 0.45f, 1};

  GameObject* fx = w.CreateGameObject("Burst");
  fx->transform()->SetPosition({1.3f, 2.7f, -1.2f});
  s.burst = fx->AddComponent<ParticleSystem>();
  s.burst->looping = false;
  s.burst->duration = 1;
  // With no continuous emission, the 40 particles at time 0 are the only ones. Zero start speed
  // and a lifetime of 1000 keep the cloud from spreading or soon expiring.
  s.burst->emissionRate = 0;
  s.burst->bursts = {{0.0f, 40}};
  s.burst->shape = ParticleShape::Sphere;
  s.burst->shapeRadius = 0.3f;
  s.burst->startSpeed = {0, 0};
  s.burst->startLifetime = {1000, 1000};
  s.burst->startSize = {0.25f, 0.35f};
  s.burst->startColor = {1.0f, 0.2f, 0.9f, 1};
  s.burst->Play();
  s.burst->Simulate(0);  // the burst is out from the first frame

  // A crowd for heavier runs: rows of shapes and creatures further back.
  const MeshKind kinds[4] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Fish, MeshKind::Character};
  const int perRow = 25;
  for (int i = 0; i < options.extraObjects; ++i) {
    // For i = 30 this gives row 1, column 5: a fish at x = (5 - 12.5) * 0.8 = -6, y = 1.2, z = 6.
    const int row = i / perRow, col = i % perRow;
    const MeshKind k = kinds[i % 4];
    const Vector3 pos{(col - perRow * 0.5f) * 0.8f, k == MeshKind::Fish ? 1.2f : 0.3f, 5.0f + row * 1.0f};
    // Derived from the index alone, so each run gives the same colours. The remainder keeps the
    // sum within 24 bits; i = 1 gives 0x52A427.
    const Color c = Color::FromHex(0x3366CC + static_cast<unsigned>(i * 0x1F3D5B) % 0x999999);
    GameObject* g = Shape(w, "Crowd", k, k == MeshKind::Character ? Vector3{0.4f, 1.0f, 0.4f} : Vector3{0.5f},
                          pos, c);
    auto* r = g->GetComponent<MeshRenderer>();
    r->segments = 12;
    // Phases step by sevenths while kinds repeat every four, so creatures of one kind do not all
    // move in unison.
    r->motionPhase = static_cast<float>(i % 7) / 7.0f;
    if (k == MeshKind::Fish) r->motion = MeshMotion::Swim;
    if (k == MeshKind::Character) r->motion = MeshMotion::Walk;
    if (k == MeshKind::Sphere) r->motion = MeshMotion::Bob;
  }

  // The registry gets a raw pointer. The overlay lives on the heap, so that pointer stays valid
  // when the returned SampleScene is moved.
  s.overlay = std::make_unique<SampleOverlay>(WorldFont::Of(w), options.extraWidgets);
  OverlaysOf(w).Add(s.overlay.get());
  return s;
}

}  // namespace engine
