#pragma once
// BaseData: what every catalog record has (an ID, a name, a description and an icon), and
// ListBaseData, a catalog list with lookup by ID.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/DataAsset.h"

namespace engine {
struct Sprite;
class GameObject;
}  // namespace engine

class BaseData : public engine::DataAsset, public std::enable_shared_from_this<BaseData> {
 public:
  std::string ID;
  std::string Name;
  std::string Description;
  // Icons and models are named by resource path and fetched when shown: the art may not exist
  // yet, and a missing picture must never keep a catalog from loading.
  std::string Avatar;

  void VisitFields(engine::FieldVisitor& v) override;

  bool HasSameID(const BaseData* other) const { return other && other->ID == ID; }
  bool HasSameID(const std::string& id) const { return id == ID; }

  // The icon, or null while it has no file (the screens then draw their placeholder).
  std::shared_ptr<engine::Sprite> GetAvatar() const { return LoadSprite(Avatar); }

  static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);
  static engine::GameObject* LoadTemplate(const std::string& path);
};

// The shared pointer that owns a catalog record. Records are always made shared by the loaders;
// one made otherwise (on the stack) gets a pointer that owns nothing.
template <class T>
std::shared_ptr<T> SharedRecord(T* record) {
  if (!record) return nullptr;
  if (std::shared_ptr<BaseData> owner = record->weak_from_this().lock()) return std::shared_ptr<T>(owner, record);
  return std::shared_ptr<T>(std::shared_ptr<void>(), record);
}

template <class T>
class ListBaseData : public BaseData {
 public:
  std::vector<engine::AssetRef<T>> Datas;
  // Where the editor keeps the records and their icons; the game never reads them.
  std::string dataFolder;
  std::string avatarsFolder;

  void VisitFields(engine::FieldVisitor& v) override {
    BaseData::VisitFields(v);
    engine::Field(v, "Datas", Datas);
    engine::Field(v, "dataFolder", dataFolder);
    engine::Field(v, "avatarsFolder", avatarsFolder);
  }

  // The first record with that ID (content may repeat one by mistake), or null.
  T* GetData(const std::string& id) const {
    for (const engine::AssetRef<T>& d : Datas)
      if (T* t = d.Get(); t && t->ID == id) return t;
    return nullptr;
  }
  std::shared_ptr<T> GetSharedData(const std::string& id) const { return SharedRecord(GetData(id)); }
};
