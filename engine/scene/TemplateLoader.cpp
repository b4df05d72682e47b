// Templates by resource path: Resources::Load<GameObject>("Templates/Fish") reads
// "Templates/Fish.template.json" once into a hierarchy kept under the world's template store.
#include "engine/resources/Resources.h"
#include "engine/scene/SceneReader.h"

namespace engine {

namespace {

std::shared_ptr<GameObject> ReadTemplateFile(ResourceLoadContext& ctx) {
  Json doc;
  if (!ParseJson(ctx.bytes, ctx.file, doc, ctx.errors)) return nullptr;
  World& world = ctx.resources.world();
  SceneReader reader(world, &ctx.resources, ctx.file);
  const std::string stem = ctx.path.substr(ctx.path.rfind('/') + 1);
  SceneLoadResult result = reader.ReadTemplate(doc, world.TemplateRoot(), stem);
  ctx.errors.insert(ctx.errors.end(), result.errors.begin(), result.errors.end());
  if (result.roots.empty()) return nullptr;
  // The world owns the objects; the cache only points at them.
  return std::shared_ptr<GameObject>(result.roots.front(), [](GameObject*) {});
}

const bool kRegistered = [] {
  Resources::RegisterLoader<GameObject>({".template.json"}, ReadTemplateFile, "template");
  return true;
}();

}  // namespace

}  // namespace engine
