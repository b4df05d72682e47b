// Typed values on the save store: bools, dates, 3-vectors and records, and what unreadable values give.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/profile/SaveStoreExtension.h"
#include "tests/game/profile/ProfileTestUtil.h"

namespace {

TEST(SaveStoreExtensionTest, BoolsAreOneOrZeroAndOnlyOneReadsTrue) {
  // Creating the profile makes its world current, which is how the static calls below reach
  // p.store.
  profile_test::Profile p;
  EXPECT_TRUE(SaveStoreExtension::GetBool("ABSENT", true));
  EXPECT_FALSE(SaveStoreExtension::GetBool("ABSENT", false));
  // The default passed is true, so the false results for 0, 2 and -1 show that a stored number
  // outranks the default and is compared with 1, not tested for being non-zero.
  for (auto [stored, read] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
    p.store.SetInt("FLAG", stored);
    EXPECT_EQ(SaveStoreExtension::GetBool("FLAG", true), read) << stored;
  }
  SaveStoreExtension::SetBool("FLAG", true);
  EXPECT_EQ(p.store.GetInt("FLAG"), 1);
}

TEST(SaveStoreExtensionTest, DatesAreTickRecordsAndAnythingElseReadsAsTheDefault) {
  profile_test::Profile p;
  const DateTime when(2026, 3, 1, 8, 30, 0, DateTimeKind::Utc);
  const DateTime fallback(2000, 1, 1);
  SaveStoreExtension::SetDateTime("LAST_TIME_LOGIN", when);
  // The stored text is compared exactly. The number is the ToBinary() form, so the kind is saved
  // along with the ticks.
  EXPECT_EQ(p.store.GetString("LAST_TIME_LOGIN"), "{\"value\":" + std::to_string(when.ToBinary()) + "}");
  EXPECT_EQ(SaveStoreExtension::GetDateTime("LAST_TIME_LOGIN", fallback), when);
  EXPECT_EQ(SaveStoreExtension::GetDateTime("ABSENT", fallback), fallback);
  // In order: no text, no JSON, a value of the wrong type, and a missing member. Empty text falls
  // back silently; the other three must log the key.
  for (const char* text : {"", "2026-03-01", "{\"value\":\"soon\"}", "{\"when\":1}"}) {
    p.store.SetString("LAST_TIME_LOGIN", text);
    engine::LogCapture log;
    EXPECT_EQ(SaveStoreExtension::GetDateTime("LAST_TIME_LOGIN", fallback), fallback) << text;
    EXPECT_EQ(log.Contains("LAST_TIME_LOGIN"), *text != '\0') << "a log line for unreadable text: " << text;
  }
}

TEST(SaveStoreExtensionTest, VectorsAreThreeFloatKeysEachWithItsDefault) {
  profile_test::Profile p;
  SaveStoreExtension::SetVector3("PLAYER_LAST_POSITION_KEY", {1.5f, -2, 3});
  EXPECT_FLOAT_EQ(p.store.GetFloat("PLAYER_LAST_POSITION_KEY_y"), -2);
  EXPECT_EQ(SaveStoreExtension::GetVector3("PLAYER_LAST_POSITION_KEY", {}), engine::Vector3(1.5f, -2, 3));
  // With only z gone, x and y keep their saved values and z alone comes from the default.
  p.store.DeleteKey("PLAYER_LAST_POSITION_KEY_z");
  EXPECT_EQ(SaveStoreExtension::GetVector3("PLAYER_LAST_POSITION_KEY", {9, 9, 9}), engine::Vector3(1.5f, -2, 9));
}

// A sample record. Its two JSON functions must stay in its namespace, because the JSON library
// finds them by argument-dependent lookup.
struct Spot {
  std::string name;
  int visits = 0;
  bool operator==(const Spot&) const = default;
};
void to_json(nlohmann::json& j, const Spot& s) { j = {{"name", s.name}, {"visits", s.visits}}; }
void from_json(const nlohmann::json& j, Spot& s) {
  // at() throws on a missing member and get_to() on a wrong type. The name may already be filled
  // in when visits fails, so the test compares the whole record to show that no half-read value
  // gets out.
  j.at("name").get_to(s.name);
  j.at("visits").get_to(s.visits);
}

TEST(SaveStoreExtensionTest, RecordsAreJsonTextAndAnythingElseReadsAsTheDefault) {
  profile_test::Profile p;
  const Spot fallback{"none", 0};
  SaveStoreExtension::SetValue("LAST_SPOT", Spot{"reef", 3});
  // Parsing first keeps member order and spacing out of the comparison.
  EXPECT_EQ(nlohmann::json::parse(p.store.GetString("LAST_SPOT")), (nlohmann::json{{"name", "reef"}, {"visits", 3}}));
  EXPECT_EQ(SaveStoreExtension::GetValue("LAST_SPOT", fallback), (Spot{"reef", 3}));
  EXPECT_EQ(SaveStoreExtension::GetValue("ABSENT", fallback), fallback);
  // The last text is valid JSON, but an array has no named members, so reading it fails too.
  for (const char* text : {"", "reef", "{\"name\":\"reef\"}", "{\"name\":\"reef\",\"visits\":\"many\"}", "[1,2]"}) {
    p.store.SetString("LAST_SPOT", text);
    engine::LogCapture log;
    EXPECT_EQ(SaveStoreExtension::GetValue("LAST_SPOT", fallback), fallback) << text;
    EXPECT_EQ(log.Contains("LAST_SPOT"), *text != '\0') << "a log line for unreadable text: " << text;
  }
}

}  // namespace
