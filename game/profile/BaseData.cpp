/*
 * Binds the four fields shared by catalog records to their saved names, and turns resource paths
 * into sprites and templates. Both loaders give null for an empty path or when no world is
 * current.
 */
#include "game/profile/BaseData.h"

#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"

ENGINE_DATA_ASSET_BASE(BaseData);

// ListBaseData calls this before visiting its own fields, so a list carries these four names as
// well.
void BaseData::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "ID", ID);
  engine::Field(v, "Name", Name);
  engine::Field(v, "Description", Description);
  engine::Field(v, "Avatar", Avatar);
}

std::shared_ptr<engine::Sprite> BaseData::LoadSprite(const std::string& path) {
  if (path.empty() || !engine::World::Current()) return nullptr;
  std::string why;  // a missing picture is expected while the art is being made: not an error
  return std::static_pointer_cast<engine::Sprite>(
      engine::Resources::Of(engine::World::Get()).LoadUntyped(path, typeid(engine::Sprite), &why));
}

engine::GameObject* BaseData::LoadTemplate(const std::string& path) {
  if (path.empty() || !engine::World::Current()) return nullptr;
  std::string why;
  return engine::Resources::Of(engine::World::Get()).LoadTemplate(path, &why);
}
