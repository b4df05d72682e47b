// "aquarium prefs dump" and "aquarium prefs set": the JSON, strict values, exit codes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/PrefsCommand.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestUtil.h"

using namespace engine;
using namespace app;
using prefs_test::TempDir;

namespace {

struct Outcome {
  int code;
  std::string out, err;
};

// Runs the command inside the test, with string streams standing in for the two output streams, so
// a test can tell data from messages.
Outcome RunPrefs(const std::vector<std::string>& args, const std::string& dir) {
  std::ostringstream out, err;
  const int code = RunPrefsCommand(args, dir, out, err);
  return {code, out.str(), err.str()};
}

TEST(PrefsCommandTest, DumpPrintsEveryKeySortedWithItsTypeAndValue) {
  TempDir dir;
  {
    // The store lives in its own block so that it is closed before the command opens the same
    // folder. There is no explicit Save, yet the dump must find all five values.
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    store.SetInt("COIN", 120);
    store.SetFloat("SPEED", 0.1f);
    store.SetFloat("BIG", 3e38f);
    store.SetString("BAG", "{\"items\": [1, 2]}\n\ttab");
    store.SetInt("A_LEVEL", -3);
  }
  const Outcome r = RunPrefs({"dump"}, dir.Path());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Two ordered_json objects are equal only when their keys come in the same order, so this
  // comparison checks the sorting too; plain json would ignore it.
  const auto parsed = nlohmann::ordered_json::parse(r.out);  // keeps the printed order
  EXPECT_EQ(parsed, nlohmann::ordered_json::parse(R"({
    "A_LEVEL": {"type": "int", "value": -3},
    "BAG": {"type": "string", "value": "{\"items\": [1, 2]}\n\ttab"},
    "BIG": {"type": "float", "value": 3e38},
    "COIN": {"type": "int", "value": 120},
    "SPEED": {"type": "float", "value": 0.1}
  })"));
  // Floats print as the shortest text that reads back as the same float.
  EXPECT_NE(r.out.find("0.1\n"), std::string::npos) << r.out;
}

TEST(PrefsCommandTest, DumpOfAProfileWithoutPreferencesIsEmptyAndCreatesNothing) {
  TempDir dir;
  const std::string profile = dir / "new-profile";
  const Outcome r = RunPrefs({"dump"}, profile);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::object());
  EXPECT_FALSE(std::filesystem::exists(profile));
}

// One command line and what it must lead to. For a refused line, code 2, stored is not compared;
// the test checks instead that no database file was made.
struct SetCase {
  std::vector<std::string> args;
  int code;
  const char* stored;  // "type:value" of KEY afterwards, "" for absent
};

// GoogleTest finds this by its parameter type and uses it when it prints a case. The quotes make
// an empty word or a leading space visible.
void PrintTo(const SetCase& c, std::ostream* os) {
  *os << "prefs";
  for (const auto& a : c.args) *os << " '" << a << "'";
}

// The same text can be good for one type and bad for another: "12x" is a string but no int. The
// int limits are tried on both sides, -2147483648 being the least that fits and 2147483648 one too
// many, and 1e39 is beyond the largest float. An empty value is fine for a string, an empty key
// never.
const SetCase kSets[] = {
    {{"set", "KEY", "int", "500"}, 0, "int:500"},
    {{"set", "KEY", "int", "-2147483648"}, 0, "int:-2147483648"},
    {{"set", "KEY", "float", "2.5"}, 0, "float:2.5"},
    {{"set", "KEY", "float", "-1e-3"}, 0, "float:-0.001"},
    {{"set", "KEY", "string", "two words"}, 0, "string:two words"},
    {{"set", "KEY", "string", ""}, 0, "string:"},
    {{"set", "KEY", "string", "12x"}, 0, "string:12x"},
    {{"set", "KEY", "bool", "1"}, 2, ""},
    {{"set", "KEY", "Int", "1"}, 2, ""},
    {{"set", "KEY", "int", "12x"}, 2, ""},
    {{"set", "KEY", "int", " 12"}, 2, ""},
    {{"set", "KEY", "int", "+12"}, 2, ""},
    {{"set", "KEY", "int", ""}, 2, ""},
    {{"set", "KEY", "int", "1.0"}, 2, ""},
    {{"set", "KEY", "int", "2147483648"}, 2, ""},
    {{"set", "KEY", "float", "1.5f"}, 2, ""},
    {{"set", "KEY", "float", "nan"}, 2, ""},
    {{"set", "KEY", "float", "inf"}, 2, ""},
    {{"set", "KEY", "float", "1e39"}, 2, ""},
    {{"set", "KEY", "int"}, 2, ""},
    {{"set", "KEY", "int", "1", "2"}, 2, ""},
    {{"set", "", "int", "1"}, 2, ""},
    {{"dump", "KEY"}, 2, ""},
    {{"drop", "KEY"}, 2, ""},
    {{}, 2, ""},
};

class PrefsSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(PrefsSetTest, WritesOneKeyOrRefusesWithAUsageError) {
  const SetCase& sc = GetParam();
  TempDir dir;
  const Outcome r = RunPrefs(sc.args, dir.Path());
  EXPECT_EQ(r.code, sc.code) << r.err;
  if (sc.code == 2) {
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.db"));  // refused before touching anything
    return;
  }
  // Stays "" when KEY is missing, which differs from the "string:" of a stored empty text.
  std::string stored;
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.Path()));
  store.ForEach([&](const std::string& key, const PrefsStore::Value& v) {
    if (key != "KEY") return;
    std::ostringstream o;
    // A value holds one type at a time, so just one of these three lines writes, and the prefix
    // shows which type was stored.
    if (auto* i = std::get_if<int32_t>(&v)) o << "int:" << *i;
    if (auto* f = std::get_if<float>(&v)) o << "float:" << *f;
    if (auto* s = std::get_if<std::string>(&v)) o << "string:" << *s;
    stored = o.str();
  });
  EXPECT_EQ(stored, sc.stored);
}

// GoogleTest wants unique names without spaces or signs, so the name is built from the index, as
// in Case0Written or Case7Refused, and not from the words.
std::string SetCaseName(const ::testing::TestParamInfo<SetCase>& info) {
  return "Case" + std::to_string(info.index) + (info.param.code == 0 ? "Written" : "Refused");
}

INSTANTIATE_TEST_SUITE_P(Sets, PrefsSetTest, ::testing::ValuesIn(kSets), SetCaseName);

TEST(PrefsCommandTest, SetKeepsTheOtherKeysAndReplacesTheType) {
  TempDir dir;
  ASSERT_EQ(RunPrefs({"set", "COIN", "int", "5"}, dir.Path()).code, 0);
  ASSERT_EQ(RunPrefs({"set", "NAME", "string", "Kelo"}, dir.Path()).code, 0);
  // The key now changes from int to float. The dump must show it once, with the new type, and NAME
  // untouched.
  ASSERT_EQ(RunPrefs({"set", "COIN", "float", "0.5"}, dir.Path()).code, 0);
  const Outcome r = RunPrefs({"dump"}, dir.Path());
  EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::parse(R"({
    "COIN": {"type": "float", "value": 0.5},
    "NAME": {"type": "string", "value": "Kelo"}
  })"));
}

TEST(PrefsCommandTest, StoreTroubleIsReportedOnTheErrorStream) {
  TempDir dir;
  // A plain file stands where the profile folder should be, so the folder cannot be made. That
  // gives exit code 1, apart from the 2 of a usage error.
  prefs_test::WriteBytes(dir / "not-a-folder", "x");
  const Outcome set = RunPrefs({"set", "COIN", "int", "5"}, dir / "not-a-folder");
  EXPECT_EQ(set.code, 1);
  EXPECT_NE(set.err.find("error: [Prefs] Cannot make the profile folder"), std::string::npos) << set.err;

  // A damaged store is set aside as in the game, and the command says where it went.
  prefs_test::WriteBytes(dir / "prefs.db", "this is no database, not even close to one....................");
  const Outcome dump = RunPrefs({"dump"}, dir.Path());
  // Damage is no failure here: the code is 0 and the output is an empty object. The warning goes
  // to the error stream, so the output still parses as JSON.
  EXPECT_EQ(dump.code, 0);
  EXPECT_EQ(nlohmann::json::parse(dump.out), nlohmann::json::object());
  EXPECT_NE(dump.err.find("warning: [Prefs] " + (dir / "prefs.db") + " was damaged"), std::string::npos) << dump.err;
}

}  // namespace
