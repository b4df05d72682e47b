#pragma once
// A world with an in-memory save store, and catalog records made in code for the profile tests.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/DataAsset.h"
#include "game/profile/MarinerDataR.h"

namespace profile_test {

class Profile {
 public:
  Profile() { world.MakeCurrent(); }
  ~Profile() {
    // Records made here may point at each other (a model and its list): let them go.
    for (auto& r : made_) engine::DataAssetRegistry::ReleaseLinks(*r);
  }

  engine::World world;
  engine::PrefsStore& store = world.Emplace<engine::PrefsStore>();

  template <class T>
  std::shared_ptr<T> Make(const std::string& id, const std::string& path = {}) {
    auto r = std::make_shared<T>();
    if constexpr (std::is_base_of_v<BaseData, T>) {
      r->ID = id;
      r->Name = id;
    }
    if (!path.empty()) r->SetAssetPath(path);
    made_.push_back(r);
    return r;
  }
  std::shared_ptr<MarinerDataR> Mariner(const std::string& id, int lockLevel = 0, int price = 10) {
    auto m = Make<MarinerDataR>(id, "Datas/Mariners/" + id);
    m->LockLevel = lockLevel;
    m->Price = price;
    return m;
  }
  template <class T>
  static engine::AssetRef<T> Ref(const std::shared_ptr<T>& r) {
    return engine::AssetRef<T>(r, r ? r->AssetPath() : std::string());
  }

 private:
  std::vector<std::shared_ptr<engine::DataAsset>> made_;
};

}  // namespace profile_test
