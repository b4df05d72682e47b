/*
 * Walks a set of loaded catalogs and gathers one text line for each content problem found. Checker
 * does the work: Run visits the catalogs one by one, Records hands back the usable records of a
 * list, and small helpers test numbers, paths and prices. The model lists also feed shared maps
 * and a feature list, so that clashes and circles reaching over several catalogs come to light.
 * The overload taking a folder first loads the catalogs into a scratch world, then runs the same
 * checks on them.
 */
#include "game/profile/CatalogValidation.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/ScratchWorld.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"

namespace {

const std::set<std::string> kShapes = {"Fish", "Sphere", "Capsule", "Cylinder", "Box"};

// Names the file to open for a problem: an asset path of "Datas/AllPets" gives
// "Datas/AllPets.asset.json". A record without a path has no file of its own to name.
std::string FileOf(const engine::DataAsset& a) {
  return a.AssetPath().empty() ? std::string("(inline record)") : a.AssetPath() + ".asset.json";
}

// Serves a single run: the maps and the feature list fill up as the checks proceed and are never
// cleared. It keeps only a reference to the catalogs, which must outlive it.
class Checker {
 public:
  explicit Checker(const CatalogSet& c) : c_(c) {}
  std::vector<std::string> errors;

  void Run() {
    Mariners();
    ModelList(&CatalogSet::AllTankModelDatas, true);
    ModelList(&CatalogSet::AllStatueModelDatas, false);
    ModelList(&CatalogSet::AllBagDatas, false);
    ModelList(&CatalogSet::AllHatDatas, false);
    // Has to follow the four ModelList calls, because they fill features_ through Feature; run
    // earlier it would walk an empty or partial list.
    FeatureCycles();
    Pets();
    Upgrades();
    Vehicles();
  }

 private:
  void Add(const std::string& file, const std::string& field, const std::string& what) {
    errors.push_back(file + ": " + field + ": " + what);
  }
  // Returns void so that a check can report a null catalog and leave in one statement. The path
  // comes from the member pointer through the catalog table, since there is no loaded asset to
  // ask.
  template <class T>
  void Missing(std::shared_ptr<T> CatalogSet::*member) {
    Add(CatalogSet::PathOf(member), "catalog", "did not load (missing, unreadable or of another type)");
  }
  void NotNegative(const engine::DataAsset& r, const std::string& field, double value) {
    if (value < 0) Add(FileOf(r), std::string(r.TypeName()) + "." + field, "is " + Number(value) + ", must not be negative");
  }
  void Positive(const engine::DataAsset& r, const std::string& field, double value) {
    if (value <= 0) Add(FileOf(r), std::string(r.TypeName()) + "." + field, "is " + Number(value) + ", must be above 0");
  }
  // std::to_string writes six decimals, so 2.500000 becomes "2.5" and 3.000000 becomes "3." and
  // then "3". The decimal point stops the trimming, which keeps the zeros of a whole number such
  // as 100.
  static std::string Number(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  void Basics(const BaseData& r) {
    if (r.ID.empty()) Add(FileOf(r), std::string(r.TypeName()) + ".ID", "is empty");
    if (r.Name.empty()) Add(FileOf(r), std::string(r.TypeName()) + ".Name", "is empty");
    Sprite(r, "Avatar", r.Avatar);
  }
  // A resource path a record names must lead to a file the game can load as that kind; an empty
  // path is a record without that picture or model, which the game allows.
  void ResourcePath(const engine::DataAsset& r, const std::string& field, const std::string& path,
                    const std::type_info& type, const char* kind) {
    // Without a current world there are no resources to look in, so path checks are skipped and
    // give no lines.
    if (path.empty() || !engine::World::Current()) return;
    if (engine::Resources::Of(engine::World::Get()).FileFor(path, type).empty())
      Add(FileOf(r), std::string(r.TypeName()) + "." + field, "'" + path + "' names no " + kind + " file");
  }
  void Sprite(const engine::DataAsset& r, const std::string& field, const std::string& path) {
    ResourcePath(r, field, path, typeid(engine::Sprite), "sprite");
  }
  void Template(const engine::DataAsset& r, const std::string& field, const std::string& path) {
    ResourcePath(r, field, path, typeid(engine::GameObject), "template");
  }
  // Every element set, IDs unique within the list.
  template <class T>
  std::vector<T*> Records(const engine::DataAsset& list, const std::vector<engine::AssetRef<T>>& refs,
                          const std::string& field) {
    // Null elements are reported and left out, so callers may dereference every pointer they get
    // back. A record with a repeated ID is reported but still returned, so its own fields are
    // checked too.
    std::vector<T*> out;
    std::map<std::string, size_t> seen;
    for (size_t i = 0; i < refs.size(); ++i) {
      const std::string label = std::string(list.TypeName()) + "." + field + "[" + std::to_string(i) + "]";
      T* r = refs[i].Get();
      if (!r) {
        // A reference that has a path but no object failed to load; one without a path was never
        // filled in.
        Add(FileOf(list), label, refs[i].Path().empty() ? "is empty" : "'" + refs[i].Path() + "' did not load");
        continue;
      }
      Basics(*r);
      // emplace keeps the first position of an ID, so with the IDs a, b, a element 2 is reported
      // as repeating element 0. Empty IDs are skipped here because Basics has already reported
      // them.
      if (auto [it, fresh] = seen.emplace(r->ID, i); !fresh && !r->ID.empty())
        Add(FileOf(list), label, "repeats the ID '" + r->ID + "' of " + field + "[" + std::to_string(it->second) + "]");
      out.push_back(r);
    }
    return out;
  }
  // A collectible price: some creature of the creature catalog, and an amount.
  void Requirement(const engine::DataAsset& owner, const QuantityData<MarinerDataR>& q) {
    const std::string label = std::string(owner.TypeName()) + ".BuyRequirement";
    // The comparison is by address, not by ID: a separate creature record that merely carries a
    // catalog ID is reported as well. When the creature catalog is null the lookup is skipped,
    // since Mariners has already reported it.
    if (!q.Data) {
      Add(FileOf(owner), label + ".Data", "names no creature");
    } else if (c_.AllMarinerDatas && c_.AllMarinerDatas->GetData(q.Data->ID) != q.Data.Get()) {
      Add(FileOf(owner), label + ".Data", "'" + q.Data->ID + "' is not a record of the creature catalog");
    }
    NotNegative(owner, "BuyRequirement.Quantity", q.Quantity);
  }

  void Mariners() {
    const auto& list = c_.AllMarinerDatas;
    if (!list) return Missing(&CatalogSet::AllMarinerDatas);
    // An empty list is reported but does not end the check; the loop below then has nothing to
    // visit.
    if (list->Datas.empty()) Add(FileOf(*list), "ListMarinerDataR.Datas", "holds no creature");
    Sprite(*list, "Avatar", list->Avatar);
    for (MarinerDataR* m : Records(*list, list->Datas, "Datas")) {
      NotNegative(*m, "LockLevel", m->LockLevel);
      NotNegative(*m, "Price", m->Price);
      Positive(*m, "CatchTime", m->CatchTime);
      NotNegative(*m, "StrangerDetectRange", m->StrangerDetectRange);
      // An exact match against kShapes, so upper and lower case count and an empty shape is
      // reported.
      if (!kShapes.contains(m->modelShape))
        Add(FileOf(*m), "MarinerDataR.modelShape", "'" + m->modelShape + "' is not one of Fish, Sphere, Capsule, Cylinder, Box");
      if (m->modelSize.x <= 0 || m->modelSize.y <= 0 || m->modelSize.z <= 0)
        Add(FileOf(*m), "MarinerDataR.modelSize", "every extent must be above 0");
      Sprite(*m, "BigAvatar", m->BigAvatar);
      Template(*m, "Model", m->Model);
      Template(*m, "Product", m->Product);
    }
  }

  // Runs once for each of the four model catalogs. The tanks flag adds the demand that each record
  // be a TankModelDataR with a capacity above 0.
  void ModelList(std::shared_ptr<ListModelDataR> CatalogSet::*member, bool tanks) {
    const auto& list = c_.*member;
    if (!list) return Missing(member);
    // modelListIds_ lives across the four calls, so a tank list and a hat list with the same ID
    // are caught. An empty ID is reported but never entered, so two empty ones do not count as a
    // clash.
    if (list->ID.empty()) Add(FileOf(*list), "ListModelDataR.ID", "is empty (it names the key of the model in use)");
    else if (auto [it, fresh] = modelListIds_.emplace(list->ID, FileOf(*list)); !fresh)
      Add(FileOf(*list), "ListModelDataR.ID", "'" + list->ID + "' is also the ID of " + it->second +
                                                 ": both would share one model in use");
    Sprite(*list, "Avatar", list->Avatar);
    // Collected before the default is looked at, because defaultModel must be the very object held
    // in Datas; another record with the same ID does not satisfy the search.
    const std::vector<ModelDataR*> models = Records(*list, list->Datas, "Datas");
    if (!list->defaultModel) Add(FileOf(*list), "ListModelDataR.defaultModel", "is empty");
    else if (std::find(models.begin(), models.end(), list->defaultModel.Get()) == models.end())
      Add(FileOf(*list), "ListModelDataR.defaultModel", "'" + list->defaultModel->ID + "' is not in Datas");
    for (ModelDataR* m : models) {
      Feature(*m);
      Template(*m, "Model", m->Model);
      // The link back must point to the list being walked, compared by address. A record placed in
      // two model lists therefore fails in at least one of them.
      if (m->Manager.Get() != list.get())
        Add(FileOf(*m), "ModelDataR.Manager", m->Manager ? "is '" + m->Manager->AssetPath() + "', not the list that holds it"
                                                         : "is empty");
      Requirement(*m, m->BuyRequirement);
      // Only the tank list needs the cast, as Capacity is read through TankModelDataR. A plain
      // model there gets a line of its own instead of a capacity check.
      if (tanks) {
        if (auto* t = dynamic_cast<TankModelDataR*>(m)) Positive(*t, "Capacity", t->Capacity);
        else Add(FileOf(*m), "ModelDataR", "a tank model list holds a " + std::string(m->TypeName()) + ", not a TankModelDataR");
      }
    }
  }

  // Feature keys share one prefix across every catalog: IDs must be unique across all of them.
  void Feature(LockedFeatureData& f) {
    // The first record with an ID stays in the map, so each later clash names that one. Meeting
    // the same object again is no clash with itself, which is what the address comparison allows
    // for.
    if (auto [it, fresh] = featureIds_.emplace(f.ID, &f); !fresh && it->second != &f && !f.ID.empty())
      Add(FileOf(f), "LockedFeatureData.ID", "'" + f.ID + "' is also the ID of " + FileOf(*it->second) +
                                                 ": both would share their unlocked and owned keys");
    // Added even when the ID clashes, so FeatureCycles still walks its chain.
    features_.push_back(&f);
    // Empty references are reported here because FeatureCycles steps over them silently.
    auto refs = [&](const std::vector<engine::AssetRef<LockedFeatureData>>& list, const char* name) {
      for (size_t i = 0; i < list.size(); ++i)
        if (!list[i]) Add(FileOf(f), std::string(f.TypeName()) + "." + name + "[" + std::to_string(i) + "]", "is empty");
    };
    refs(f.FeaturesToUnlock, "FeaturesToUnlock");
    refs(f.FeaturesToOwn, "FeaturesToOwn");
  }

  // Owning walks FeaturesToOwn depth first; a record reached again on its own path is a circle.
  void FeatureCycles() {
    // done holds every record ever entered, path only the chain now being followed. With A owning
    // B, B owning C and C owning A, path is A, B, C when A comes up again, and the line reads "A
    // -> B -> C -> A". Records that merely lead into the circle are left out of the text, since it
    // starts at the repeated one.
    std::set<const LockedFeatureData*> done;
    std::vector<const LockedFeatureData*> path;
    std::function<void(const LockedFeatureData*)> visit = [&](const LockedFeatureData* f) {
      // This test must come before the one on done: a record on the path is already in done, so in
      // the other order the walk would return quietly and no circle would ever be reported.
      if (auto at = std::find(path.begin(), path.end(), f); at != path.end()) {
        std::string chain;
        for (auto p = at; p != path.end(); ++p) chain += (*p)->ID + " -> ";
        Add(FileOf(*f), "LockedFeatureData.FeaturesToOwn", "owning goes round in a circle: " + chain + f->ID);
        return;
      }
      // Each record is expanded once. Two records that both own a third are therefore no circle,
      // and a circle of A and B is reported from A but not again when B is visited as a starting
      // point.
      if (!done.insert(f).second) return;
      path.push_back(f);
      for (const auto& next : f->FeaturesToOwn)
        if (next) visit(next.Get());
      // Leaving the record off the path again matters: otherwise a later sibling that owns it too
      // would look like a circle.
      path.pop_back();
    };
    for (const LockedFeatureData* f : features_) visit(f);
  }

  void Pets() {
    const auto& list = c_.AllPetDatas;
    if (!list) return Missing(&CatalogSet::AllPetDatas);
    // Prices are compared with the creature catalog, so this check reads two catalogs, though only
    // the pet catalog must be present for it to run.
    for (PetDataR* p : Records(*list, list->Pets, "Pets")) {
      Requirement(*p, p->BuyRequirement);
      Template(*p, "Model", p->Model);
      Positive(*p, "GroundSpeed", p->GroundSpeed);
      Positive(*p, "SeaSpeed", p->SeaSpeed);
      Positive(*p, "TotalWatchCount", p->TotalWatchCount);
      NotNegative(*p, "Price", p->Price);
    }
  }

  void Upgrades() {
    const auto& list = c_.UpgradeDatas;
    if (!list) return Missing(&CatalogSet::UpgradeDatas);
    for (UpgradeDataR* u : Records(*list, list->Datas, "Datas")) {
      NotNegative(*u, "TimeUpgrade", u->TimeUpgrade);
      if (u->UpgradeLevelDatas.empty()) Add(FileOf(*u), "UpgradeDataR.UpgradeLevelDatas", "has no level");
      for (size_t i = 0; i < u->UpgradeLevelDatas.size(); ++i) {
        // Becomes part of the field name, so a bad cost in the third level is reported under
        // UpgradeLevelDatas[2].Cost.
        const std::string at = "UpgradeLevelDatas[" + std::to_string(i) + "]";
        NotNegative(*u, at + ".Cost", u->UpgradeLevelDatas[i].Cost);
        NotNegative(*u, at + ".totalTimeWatch", u->UpgradeLevelDatas[i].totalTimeWatch);
      }
    }
  }

  void Vehicles() {
    const auto& list = c_.AllVehicleDatas;
    if (!list) return Missing(&CatalogSet::AllVehicleDatas);
    Sprite(*list, "Avatar", list->Avatar);
    const std::vector<VehicleDataR*> vehicles = Records(*list, list->Datas, "Datas");
    for (VehicleDataR* v : vehicles) {
      Template(*v, "Model", v->Model);
      // An enum variable can hold a number that none of its names stands for, so the named values
      // are tested one by one.
      if (v->Slot != VehicleSlot::Root && v->Slot != VehicleSlot::Hips)
        Add(FileOf(*v), "VehicleDataR.Slot", "is not 0 (Root) or 1 (Hips)");
      if (v->vehicleType != VehicleType::Ground && v->vehicleType != VehicleType::Water)
        Add(FileOf(*v), "VehicleDataR.vehicleType", "is not 0 (Ground) or 1 (Water)");
      NotNegative(*v, "AnimationID", v->AnimationID);
      NotNegative(*v, "MaxYPos", v->MaxYPos);
      Positive(*v, "SpeedBooster.boostValue", v->SpeedBooster.boostValue);
      NotNegative(*v, "SpeedBooster.levelIncreaseValue", v->SpeedBooster.levelIncreaseValue);
      // The range is half open: 0 and 0.9 pass, 1 is reported.
      if (v->ReduceTimeCatch < 0 || v->ReduceTimeCatch >= 1)
        Add(FileOf(*v), "VehicleDataR.ReduceTimeCatch", "is " + Number(v->ReduceTimeCatch) + ", must lie in [0, 1)");
    }
    if (list->defaultVehicle.size() != 2)
      Add(FileOf(*list), "ListVehicleDataR.defaultVehicle", "must hold two vehicles, the ground default then the water default");
    // Stops at two because the index doubles as the expected type, 0 for ground and 1 for water. A
    // list of one has that entry checked, a list of three its first two; the size line above
    // covers the rest.
    for (size_t i = 0; i < list->defaultVehicle.size() && i < 2; ++i) {
      const VehicleDataR* v = list->defaultVehicle[i].Get();
      const std::string label = "ListVehicleDataR.defaultVehicle[" + std::to_string(i) + "]";
      const auto type = static_cast<VehicleType>(i);
      if (!v) Add(FileOf(*list), label, "is empty");
      else if (std::find(vehicles.begin(), vehicles.end(), v) == vehicles.end())
        Add(FileOf(*list), label, "'" + v->ID + "' is not in Datas");
      else if (v->vehicleType != type)
        Add(FileOf(*list), label, "'" + v->ID + "' is not a " + VehicleTypeName(type) + " vehicle");
    }
  }

  const CatalogSet& c_;
  std::map<std::string, std::string> modelListIds_;
  // Maps an ID to the first record met with it, over all four model catalogs.
  std::map<std::string, const LockedFeatureData*> featureIds_;
  std::vector<const LockedFeatureData*> features_;
};

}  // namespace

// The errors are a member of a local object, which a plain return would copy; the move hands the
// lines over instead.
std::vector<std::string> ValidateCatalogs(const CatalogSet& catalogs) {
  Checker checker(catalogs);
  checker.Run();
  return std::move(checker.errors);
}

std::vector<std::string> ValidateCatalogs(const std::string& assetDir) {
  // With an error code, is_directory answers false for a path it cannot examine instead of
  // throwing.
  std::error_code ec;
  if (!std::filesystem::is_directory(assetDir + "/" + CatalogSet::Folder, ec)) return {};  // not a game folder
  engine::LogCapture quiet;  // the loader's own lines belong to validate_assets
  // Declared before the resources that are built on its world, and so destroyed after them.
  engine::ScratchWorld scratch;
  engine::Resources resources(scratch.world(), assetDir);
  // The loaded set is a temporary that lives until the call has returned, long enough for the
  // reference Checker keeps.
  return ValidateCatalogs(CatalogSet::Load(resources));
}
