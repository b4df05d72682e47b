// The sheet reader: the lookups on a sheet, and reading one from a small HTTP server of the
// test's own on 127.0.0.1 — good answers, errors of every kind, and a key that stays out of the log.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/WebRequest.h"
#include "services/sheet/SheetReader.h"
#include "tests/services/LocalHttpServer.h"

using servicestest::LocalHttpServer;

namespace {

SheetData Rows(std::vector<std::vector<std::string>> values) {
  SheetData d;
  d.values = std::move(values);
  return d;
}

TEST(SheetData, GetValueTakesTheSecondCellOfTheFirstRowOfItsKey) {
  // " speed " matches and gives "4.5", so key and value are both trimmed, and the later row with
  // "9" is ignored because the first match wins. The empty row at the end must do no harm to a
  // search that runs past it.
  const SheetData d = Rows({{"solo"}, {" speed ", " 4.5 "}, {"speed", "9"}, {"bag", "5", "6", "7"}, {}});
  EXPECT_EQ(d.GetValue("speed"), "4.5");
  EXPECT_EQ(d.GetValue("bag"), "5");
  EXPECT_EQ(d.GetValue("solo"), "");  // a key alone on its row has no value
  EXPECT_EQ(d.GetValue("missing"), "");
}

TEST(SheetData, GetValuesGathersRowsOfThreeCellsOrMore) {
  // The first row gives 5 and a trimmed 6, the two-cell row is passed over, and the last bag row
  // gives 8, 9 and 10, all in sheet order.
  const SheetData d = Rows({{"bag", "5", " 6 "}, {"bag", "7"}, {"bag", "8", "9", "10"}, {"other", "1", "2"}});
  EXPECT_EQ(d.GetValues("bag"), (std::vector<std::string>{"5", "6", "8", "9", "10"}));
  EXPECT_TRUE(d.GetValues("missing").empty());
  // A row of only two cells belongs to GetValue; GetValues finds nothing in it.
  EXPECT_TRUE(Rows({{"pair", "1"}}).GetValues("pair").empty());
}

TEST(SheetReader, TheLinkEscapesItsPartsAndTheLoggedOneHidesTheKey) {
  // The key holds "&" and "=" on purpose: unescaped, they would end the key and start another
  // parameter. The slash at the end of the address must not be doubled before "v4".
  const std::string link = SheetReader::GetLink("https://sheets.example/", "k3y&x=1", "id 1", "Tuning!A1:B9");
  EXPECT_EQ(link, "https://sheets.example/v4/spreadsheets/id%201/values/Tuning%21A1%3AB9?key=k3y%26x%3D1");
  EXPECT_EQ(SheetReader::Redacted(link), "https://sheets.example/v4/spreadsheets/id%201/values/Tuning%21A1%3AB9?key=<redacted>");
}

// One distinctive key for the reads, so that a search of the log shows whether it leaked.
constexpr const char* kKey = "SECRET-KEY-0123456789";

class SheetRead : public ::testing::Test {
 protected:
  // Reads `sheet` from `server`; the callback's data, or nothing when it ran with none.
  std::optional<SheetData> Read(const LocalHttpServer& server, const std::string& sheet, bool* called) {
    std::optional<SheetData> got;
    *called = false;
    // The callback writes to locals of this call, so it has to run before Read returns. `called`
    // tells a callback without data from one that never ran.
    SheetReader::ReadFromSheet(server.Address(), kKey, "sheet-1", sheet, [&](std::optional<SheetData> d) {
      *called = true;
      got = std::move(d);
    });
    auto& web = engine::WebRequestSystem::Of(world);
    // The wait is in real time, because stepping the world's clock does not hurry the network. The
    // frame after it gives the world a turn to hand over the answer.
    EXPECT_TRUE(web.WaitUntilAnswered(std::chrono::seconds(10)));
    world.Frame(1.0f / 60);
    return got;
  }
  engine::World world;
  engine::LogCapture log;
};

TEST_F(SheetRead, AGoodAnswerComesBackAsRowsAndIsLogged) {
  // The reply is filed under the path alone; the server drops the query, and the key with it,
  // before looking it up.
  LocalHttpServer server({{"/v4/spreadsheets/sheet-1/values/Tuning",
                           {200, R"({"range":"Tuning!A1:C3","majorDimension":"ROWS",)"
                                 R"("values":[["speed","4.5"],["bag","5","6"],["note"]]})"}}});
  ASSERT_TRUE(server.Ok());
  bool called = false;
  const std::optional<SheetData> d = Read(server, "Tuning", &called);
  ASSERT_TRUE(called);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->range, "Tuning!A1:C3");
  EXPECT_EQ(d->majorDimension, "ROWS");
  EXPECT_EQ(d->GetValue("speed"), "4.5");
  EXPECT_EQ(d->GetValues("bag"), (std::vector<std::string>{"5", "6"}));
  EXPECT_TRUE(log.Contains("[Sheet value] speed: 4.5"));
  EXPECT_TRUE(log.Contains("Request data from: " + server.Address() + "/v4/spreadsheets/sheet-1/values/Tuning?key=<redacted>"));
  EXPECT_TRUE(log.Contains("Requested data from: "));
  EXPECT_FALSE(log.Contains(kKey));
  // The key did travel to the service.
  ASSERT_EQ(server.Paths().size(), 1u);
  EXPECT_EQ(server.Paths()[0], std::string("/v4/spreadsheets/sheet-1/values/Tuning?key=") + kKey);
}

TEST_F(SheetRead, EveryKindOfFailureIsReportedAsNoData) {
  // Each reply fails at a different stage: the status, the JSON itself, the shape of "values", the
  // type of a cell, and a body that breaks off. "Missing" has no entry here and so gets the
  // server's 404.
  LocalHttpServer server({
      {"/v4/spreadsheets/sheet-1/values/Forbidden", {403, R"({"error":{"code":403}})"}},
      {"/v4/spreadsheets/sheet-1/values/Garbled", {200, "<html>oops</html>"}},
      {"/v4/spreadsheets/sheet-1/values/Shapeless", {200, R"({"range":"A1","values":"nothing"})"}},
      {"/v4/spreadsheets/sheet-1/values/Numbers", {200, R"({"range":"A1","values":[["speed",4]]})"}},
      {"/v4/spreadsheets/sheet-1/values/Cut", {200, R"({"range":"A1","values":[["speed","4")"}},
  });
  ASSERT_TRUE(server.Ok());
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Forbidden", "the service answered 403"},
      {"Garbled", "the answer is not JSON"},
      {"Shapeless", "\"values\" is not a list of rows"},
      {"Numbers", "\"values\" row 0 cell 1 is not text"},
      {"Cut", "the answer is not JSON"},
      {"Missing", "the service answered 404"},
  };
  for (const auto& [sheet, why] : cases) {
    // Without this, a message left by an earlier case could satisfy the check: "Garbled" and "Cut"
    // expect the same text.
    log.Clear();
    bool called = false;
    EXPECT_FALSE(Read(server, sheet, &called).has_value()) << sheet;
    EXPECT_TRUE(called) << sheet;
    EXPECT_TRUE(log.Contains(why)) << sheet << ": " << log.Joined();
    EXPECT_FALSE(log.Contains(kKey)) << sheet;
  }
}

TEST_F(SheetRead, AnAddressThatIsNotTheWebIsRefusedWithoutShowingTheKey) {
  bool called = false;
  // Starts out holding data, so the empty result checked below can only have come from the
  // callback.
  std::optional<SheetData> got = SheetData{};
  SheetReader::ReadFromSheet("file:///etc", kKey, "sheet-1", "Tuning", [&](std::optional<SheetData> d) {
    called = true;
    got = std::move(d);
  });
  // There is no wait for an answer here: a refused address has to reach the callback by the end of
  // a single frame.
  world.Frame(1.0f / 60);
  EXPECT_TRUE(called);
  EXPECT_FALSE(got.has_value());
  EXPECT_TRUE(log.Contains("not an http or https address"));
  EXPECT_FALSE(log.Contains(kKey)) << log.Joined();
}

TEST_F(SheetRead, NoServiceIsReportedAsNoData) {
  std::string address;
  {
    // With zero requests allowed the serving loop ends at once, and leaving the block closes the
    // socket. The address is copied out first and then leads to a port where nobody listens.
    LocalHttpServer gone({}, 0);  // a port that was ours and is closed now
    ASSERT_TRUE(gone.Ok());
    address = gone.Address();
  }
  bool called = false;
  std::optional<SheetData> got = SheetData{};
  SheetReader::ReadFromSheet(address, kKey, "sheet-1", "Tuning", [&](std::optional<SheetData> d) {
    called = true;
    got = std::move(d);
  });
  ASSERT_TRUE(engine::WebRequestSystem::Of(world).WaitUntilAnswered(std::chrono::seconds(10)));
  world.Frame(1.0f / 60);
  EXPECT_TRUE(called);
  EXPECT_FALSE(got.has_value());
  EXPECT_TRUE(log.Contains("no answer"));
  EXPECT_FALSE(log.Contains(kKey));
}

}  // namespace
