// Typed values on the save store: bools, dates and 3-vectors, and what unreadable values give.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/profile/SaveStoreExtension.h"
#include "tests/game/profile/ProfileTestUtil.h"

namespace {

TEST(SaveStoreExtensionTest, BoolsAreOneOrZeroAndOnlyOneReadsTrue) {
  // The static calls take no store. They reach the one in p because Profile makes its world
  // current, so p has to exist before the first call.
  profile_test::Profile p;
  EXPECT_TRUE(SaveStoreExtension::GetBool("ABSENT", true));
  EXPECT_FALSE(SaveStoreExtension::GetBool("ABSENT", false));
  // The default passed below is true, so a false result for 0, 2 or -1 comes from the stored
  // number and not from the fallback.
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
  // Comparing the whole text pins the saved form itself; a round trip alone would still pass if
  // writer and reader changed together.
  EXPECT_EQ(p.store.GetString("LAST_TIME_LOGIN"), "{\"value\":" + std::to_string(when.ToBinary()) + "}");
  EXPECT_EQ(SaveStoreExtension::GetDateTime("LAST_TIME_LOGIN", fallback), when);
  EXPECT_EQ(SaveStoreExtension::GetDateTime("ABSENT", fallback), fallback);
  // An empty string, text that is no record, a value of the wrong type, and a record without the
  // value key. Only the empty one must stay out of the log.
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
  // With only z gone, x and y still come from the store and z takes its own default, giving (1.5,
  // -2, 9).
  p.store.DeleteKey("PLAYER_LAST_POSITION_KEY_z");
  EXPECT_EQ(SaveStoreExtension::GetVector3("PLAYER_LAST_POSITION_KEY", {9, 9, 9}), engine::Vector3(1.5f, -2, 9));
}

}  // namespace
