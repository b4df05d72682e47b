/*
 * Loads small JSON data assets from a temporary folder through Resources and checks what comes
 * back: field values, references, log lines and collected errors. The record classes describe
 * their fields once, in VisitFields, and that one description serves both directions: a
 * JsonFieldReader fills the object, a JsonFieldWriter turns it into JSON. Registering the classes
 * at namespace scope lets the "type" string of a file choose which one is made. Tests build their
 * own Fixture, so cached assets and errors of one do not reach the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/JsonFieldWriter.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "tests/engine/resources/TempAssets.h"

using namespace engine;
using testing_assets::TempAssets;

namespace {

// Stored in JSON as its number: "slot": 1 in kClown comes back as Hips.
enum class Slot { Root = 0, Hips = 1 };

// Not a DataAsset: having a VisitFields is enough to be an element of a list field. A key left out
// keeps the member's initial value, so {"cost": 250} gives watch 0.
struct UpgradeStep {
  int cost = 0;
  int watch = 0;
  void VisitFields(FieldVisitor& v) {
    Field(v, "cost", cost);
    Field(v, "watch", watch);
  }
};

class CatalogRecord : public DataAsset {
 public:
  std::string id;
  // The JSON key is "ID" in capitals; a record that writes "id" gets an unknown field error.
  void VisitFields(FieldVisitor& v) override { Field(v, "ID", id); }
};

// CreatureRecord refers to Catalog before Catalog is defined. That reference closes the circle
// from list to record and back to the list.
class Catalog;

class CreatureRecord : public CatalogRecord {
 public:
  int price = 0;
  float catchTime = 1;
  Slot slot = Slot::Root;
  Color tint;
  std::vector<UpgradeStep> steps;
  std::vector<std::string> tags;
  AssetRef<Sprite> icon;
  AssetRef<Catalog> owner;
  void VisitFields(FieldVisitor& v) override {
    // The base has to be visited too, or "ID" would be neither read nor written for a
    // CreatureRecord.
    CatalogRecord::VisitFields(v);
    Field(v, "Price", price);
    Field(v, "CatchTime", catchTime);
    Field(v, "slot", slot);
    Field(v, "tint", tint);
    Field(v, "steps", steps);
    Field(v, "tags", tags);
    Field(v, "icon", icon);
    Field(v, "owner", owner);
  }
};

class Catalog : public DataAsset {
 public:
  std::string id;
  // Typed by the base class, so an entry may be a derived record; tests get the real type back
  // with dynamic_cast.
  std::vector<AssetRef<CatalogRecord>> records;
  void VisitFields(FieldVisitor& v) override {
    Field(v, "ID", id);
    Field(v, "Datas", records);
  }
};

// Has no fields and no tie to CatalogRecord, which makes it the wrong type in the mismatch tests.
class PetList : public DataAsset {};

ENGINE_DATA_ASSET_BASE(CatalogRecord);
ENGINE_DATA_ASSET(CreatureRecord);
ENGINE_DATA_ASSET(Catalog);
ENGINE_DATA_ASSET(PetList);

// Shows both forms of a list entry: a path to a record in its own file, and a record written
// inline.
const char* kCatalog = R"({
  "type": "Catalog",
  "fields": {
    "ID": "AllCreatures",
    "Datas": [
      "Datas/Creatures/Clown",
      {"type": "CreatureRecord", "fields": {"ID": "turtle", "Price": 70, "tags": ["slow", "old"]}}
    ]
  }
})";

// The tint is hex in the order red, green, blue, alpha: ff 80 00 80 gives 255, 128, 0, 128. The
// second step leaves out "watch", and the owner's path has a leading slash that the catalog's own
// AssetPath lacks.
const char* kClown = R"({
  "type": "CreatureRecord",
  "fields": {
    "ID": "clown", "Price": 40, "CatchTime": 1.5, "slot": 1, "tint": "#ff800080",
    "steps": [{"cost": 100, "watch": 1}, {"cost": 250}],
    "icon": "Sprites/clown",
    "owner": "/Datas/AllCreatures"
  }
})";

struct Fixture {
  // The order of these members matters: resources is built from world and the folder's path, and
  // the folder is removed last because it was made first.
  TempAssets dir;
  World world;
  Resources resources{world, dir.Root()};
  Fixture() {
    dir.Write("Datas/AllCreatures.asset.json", kCatalog);
    dir.Write("Datas/Creatures/Clown.asset.json", kClown);
    dir.Write("Sprites/clown.sprite.json", R"({"image": "Sprites/clown_image"})");
    // No image for the sprite: a record whose asset is missing still loads.
  }
};

TEST(DataAssetTest, ReadsNestedListsInlineRecordsAndReferencesBackToTheList) {
  Fixture f;
  LogCapture log;
  auto catalog = f.resources.LoadAsset<Catalog>("Datas/AllCreatures");
  ASSERT_NE(catalog, nullptr);
  EXPECT_EQ(catalog->id, "AllCreatures");
  EXPECT_EQ(catalog->AssetPath(), "Datas/AllCreatures");
  EXPECT_EQ(catalog->name(), "AllCreatures");
  ASSERT_EQ(catalog->records.size(), 2u);

  auto* clown = dynamic_cast<CreatureRecord*>(catalog->records[0].Get());
  ASSERT_NE(clown, nullptr);
  EXPECT_EQ(catalog->records[0].Path(), "Datas/Creatures/Clown");
  // The name is the last part of the path, "Clown", and not the ID field, which is "clown".
  EXPECT_EQ(clown->name(), "Clown");
  EXPECT_EQ(clown->price, 40);
  EXPECT_FLOAT_EQ(clown->catchTime, 1.5f);
  EXPECT_EQ(clown->slot, Slot::Hips);
  EXPECT_FLOAT_EQ(clown->tint.r, 1.0f);
  EXPECT_NEAR(clown->tint.g, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(clown->tint.a, 128 / 255.0f, 1e-6);
  ASSERT_EQ(clown->steps.size(), 2u);
  EXPECT_EQ(clown->steps[0].watch, 1);
  EXPECT_EQ(clown->steps[1].cost, 250);
  EXPECT_EQ(clown->steps[1].watch, 0);
  EXPECT_EQ(clown->owner.Get(), catalog.get());  // a circle of references loads once

  auto* turtle = dynamic_cast<CreatureRecord*>(catalog->records[1].Get());
  ASSERT_NE(turtle, nullptr);
  // An inline record has no file of its own, so its reference has no path.
  EXPECT_TRUE(catalog->records[1].Path().empty());
  EXPECT_EQ(turtle->price, 70);
  EXPECT_EQ(turtle->tags, (std::vector<std::string>{"slow", "old"}));

  // The same record by its own path, as itself or as its registered base.
  EXPECT_EQ(f.resources.LoadAsset<CreatureRecord>("Datas/Creatures/Clown").get(), clown);
  EXPECT_EQ(f.resources.LoadAsset<CatalogRecord>("Datas/Creatures/Clown").get(), clown);
  EXPECT_EQ(f.resources.LoadAsset<DataAsset>("Datas/AllCreatures"), catalog);

  // The icon's image is missing: the record still loads, and the error names file and field.
  EXPECT_FALSE(clown->icon);
  // A reference that failed to load keeps its path, which is what lets the writer put it out
  // again.
  EXPECT_EQ(clown->icon.Path(), "Sprites/clown");
  EXPECT_TRUE(log.Contains(
      "Datas/Creatures/Clown.asset.json: CreatureRecord.icon: could not load Sprite 'Sprites/clown' from Sprites/clown.sprite.json"))
      << log.Joined();
  EXPECT_TRUE(log.Contains("Sprites/clown.sprite.json: Sprite.image: no Image at 'Sprites/clown_image'")) << log.Joined();
}

TEST(DataAssetTest, AskingForAnotherTypeGivesNullAndOneLine) {
  Fixture f;
  LogCapture quiet;
  ASSERT_NE(f.resources.LoadAsset<Catalog>("Datas/AllCreatures"), nullptr);
  // Created after the first load, so that the lines about the clown's icon do not count among the
  // two expected below.
  LogCapture log;
  EXPECT_EQ(f.resources.LoadAsset<PetList>("Datas/AllCreatures"), nullptr);
  EXPECT_EQ(f.resources.LoadAsset<Sprite>("Datas/AllCreatures"), nullptr);
  ASSERT_EQ(log.Lines().size(), 2u) << log.Joined();
  EXPECT_EQ(log.Lines()[0].second, "[Resources] 'Datas/AllCreatures' is a Catalog, not a PetList");
  EXPECT_EQ(log.Lines()[1].second,
            "[Resources] 'Datas/AllCreatures' is a data asset (Datas/AllCreatures.asset.json), not a Sprite");
}

TEST(DataAssetTest, EveryProblemNamesTheFileAndTheField) {
  struct Case {
    const char* name;
    const char* content;
    const char* error;
  };
  // Errors give the way to the value from the type down, with indexes from zero: steps[1].cost is
  // the cost of the second step. In the bad JSON case the second line is two spaces, "fields" in
  // quotes, a colon, a space and a brace, which puts the stray bracket at column 14.
  const Case cases[] = {
      {"unknown field", R"({"type": "CreatureRecord", "fields": {"Prize": 3}})",
       "Datas/X.asset.json: CreatureRecord.Prize: unknown field (did you mean 'Price'?)"},
      {"wrong type in a nested list", R"({"type": "CreatureRecord", "fields": {"steps": [{"cost": 1}, {"cost": "lots"}]}})",
       "Datas/X.asset.json: CreatureRecord.steps[1].cost: expected an integer, got a string \"lots\""},
      {"a fraction for an integer", R"({"type": "CreatureRecord", "fields": {"Price": 2.5}})",
       "Datas/X.asset.json: CreatureRecord.Price: expected an integer, got the number 2.5"},
      {"unknown field in an inline record", R"({"type": "Catalog", "fields": {"Datas": [{"type": "CreatureRecord", "fields": {"id": "x"}}]}})",
       "Datas/X.asset.json: Catalog.Datas[0].id: unknown field (did you mean 'ID'?)"},
      {"inline record of another type", R"({"type": "Catalog", "fields": {"Datas": [{"type": "PetList"}]}})",
       "Datas/X.asset.json: Catalog.Datas[0]: a PetList is not a CatalogRecord"},
      {"referenced record missing", R"({"type": "Catalog", "fields": {"Datas": ["Datas/None"]}})",
       "Datas/X.asset.json: Catalog.Datas[0]: no CatalogRecord at 'Datas/None' (no file Datas/None with .asset.json)"},
      {"object reference in a data asset", R"({"type": "CreatureRecord", "fields": {"owner": {"ref": "a"}}})",
       "Datas/X.asset.json: CreatureRecord.owner: expected an asset path, an inline record or null for a Catalog, got an object"},
      {"unknown type", R"({"type": "Creature", "fields": {}})", "Datas/X.asset.json: type: unknown data asset type a string \"Creature\""},
      {"bad JSON", "{\"type\": \"Catalog\",\n  \"fields\": {]}",
       "Datas/X.asset.json: line 2, column 14: fields: bad JSON: syntax error while parsing object key - unexpected ']'; expected string literal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the path Datas/X, so a new Fixture keeps one case's cache and errors away
    // from the next.
    Fixture f;
    f.dir.Write("Datas/X.asset.json", c.content);
    LogCapture log;
    // Asked for as DataAsset because the cases use different types; the result is dropped, since
    // the errors are what is tested.
    f.resources.LoadAsset<DataAsset>("Datas/X");
    EXPECT_TRUE(log.Contains(c.error)) << log.Joined();
    const LoadErrors errors = f.resources.TakeErrors();
    ASSERT_FALSE(errors.empty());
    // The expected error has to be the first one collected, while the log may hold further lines.
    EXPECT_EQ(errors[0].Message(), c.error);
  }
}

TEST(DataAssetTest, WrittenFieldsReadBackTheSame) {
  Fixture f;
  LogCapture quiet;
  auto catalog = f.resources.LoadAsset<Catalog>("Datas/AllCreatures");
  ASSERT_NE(catalog, nullptr);
  auto* clown = dynamic_cast<CreatureRecord*>(catalog->records[0].Get());
  JsonFieldWriter writer(&f.resources);
  clown->VisitFields(writer);
  const Json written = writer.Result();
  // Read from hex but written as four numbers. 128 / 255 is 0.50196078..., so the writer has to
  // shorten it to 0.5019608 for this exact comparison to hold.
  EXPECT_EQ(written["tint"], Json::parse("[1.0, 0.5019608, 0.0, 0.5019608]"));
  EXPECT_EQ(written["CatchTime"], 1.5);
  EXPECT_EQ(written["owner"], "/Datas/AllCreatures");

  CreatureRecord copy;
  LoadErrors errors;
  // Problems are gathered in errors and do not end the read, so the copy gets its other fields
  // although the icon cannot be loaded.
  JsonFieldReader reader(written, {"copy", "", "CreatureRecord", &errors, &f.resources, {}});
  copy.VisitFields(reader);
  reader.Finish();
  EXPECT_TRUE(errors.size() == 1 && errors[0].field == "CreatureRecord.icon") << errors.size();  // the missing sprite
  JsonFieldWriter again(&f.resources);
  copy.VisitFields(again);
  // Comparing the two written forms covers the fields together, the path of the unloaded icon
  // included.
  EXPECT_EQ(again.Result(), written);
  EXPECT_EQ(copy.owner.Get(), catalog.get());

  // An inline record is written back inline.
  JsonFieldWriter list(&f.resources);
  catalog->VisitFields(list);
  EXPECT_EQ(list.Result()["Datas"][1]["type"], "CreatureRecord");
  EXPECT_EQ(list.Result()["Datas"][1]["fields"]["Price"], 70);
}

}  // namespace
