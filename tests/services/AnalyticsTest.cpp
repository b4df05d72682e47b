// Analytics: event names, what each ad event sends, the wait for the SDK, and the files a
// designer reads.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/analytics/AnalyticsLogger.h"
#include "services/analytics/AnalyticsNameExtension.h"
#include "services/analytics/GameServices.h"
#include "services/sdk/JsonLinesFile.h"
#include "tests/services/ServicesWorld.h"

using namespace servicestest;
using API::LogEvent::AnalyticsLogger;

namespace {

// Follows an event from the logger to the sent list and the file: names are normalised, events
// queue until the SDK is ready, then leave in order with the login first. The fixture holds a
// services world, a temporary events file and one logger; MakeReady opens the gate, and Sent turns
// the sent events into text for comparison. Ad events are triggered either by calling the
// callbacks directly or through the ad manager. The last two tests use the line file alone, with a
// cut-off last line and with a path that cannot be written.
TEST(ToEventName, MakesRunsOfOtherCharactersOneUnderscoreAndLowersTheCase) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"level_passed", "level_passed"},
      {"show_interstitial_ads", "show_interstitial_ads"},
      {"impdau_reward_passed", "impdau_reward_passed"},
      {"Level Passed", "level_passed"},
      {"Bonus -- Speed!", "bonus_speed_"},
      {"  lead", "_lead"},
      {"Tank2 Open", "tank2_open"},
      {"caf\xc3\xa9 ok", "caf_ok"},  // a letter outside ASCII is no letter here
      {"", ""},
  };
  // A whole run becomes one underscore, even at either end of the name. In the accented case the
  // two bytes of the letter and the space after it form a single run.
  for (const auto& [in, out] : cases) EXPECT_EQ(AnalyticsNameExtension::ToEventName(in), out) << in;
}

// A file that cannot be opened gives an empty list, and a last line without a newline still
// counts.
std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/services-analytics-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // Set before the logger exists, so even its first event goes to the temporary folder.
    Analytics().SetEventsPath(dir + "/analytics.jsonl");
    logger = w.world.CreateGameObject("Analytics")->AddComponent<AnalyticsLogger>();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  sdk::AnalyticsSdk& Analytics() { return sdk::AnalyticsSdk::Of(w.world); }
  // The first step lets GameServices ask for the check, WaitForCheck holds until the answer is in,
  // and after the second step the waiting events have gone out.
  void MakeReady() {
    w.world.CreateGameObject("Game Services")->AddComponent<GameServices>();
    w.Step();  // its Start asks the SDK to check
    Analytics().WaitForCheck();
    w.Step();
  }
  // The sent events as "name {params}".
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& e : Analytics().Sent()) out.push_back(e["event"].get<std::string>() + " " + e["params"].dump());
    return out;
  }

  ServicesWorld w;
  std::string dir;
  AnalyticsLogger* logger = nullptr;
  engine::LogCapture log;
};

TEST_F(AnalyticsTest, EventsWaitForTheSdkAndThenGoOutInTheirOrderAfterTheLogin) {
  logger->LogEvent("level_passed", API::LogEvent::Parameter{"level", std::string("1")});
  // The SDK does not become ready however many steps pass, since no GameServices exists yet to ask
  // for the check.
  w.Step(30);
  logger->LogEvent("Level Passed", API::LogEvent::Parameter{"level", std::string("2")});
  w.Step(30);
  EXPECT_TRUE(Analytics().Sent().empty());
  EXPECT_EQ(logger->Waiting(), 3u);  // the login, then both levels

  MakeReady();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"login {}", R"(level_passed {"level":"1"})",
                                              R"(level_passed {"level":"2"})"}));
  EXPECT_TRUE(Analytics().CollectionEnabled());
  EXPECT_EQ(Analytics().UserProperty(sdk::AnalyticsSdk::kUserPropertySignUpMethod), "Google");
  EXPECT_EQ(Analytics().SessionTimeoutSeconds(), 30 * 60);

  // Once ready, an event goes out at once; the file holds every line.
  logger->LogEvent("level_passed", API::LogEvent::Parameter{"level", std::string("3")});
  // No step lies between logging and this check, so the event was sent inside the call.
  EXPECT_EQ(Sent().back(), R"(level_passed {"level":"3"})");
  const auto lines = Lines(dir + "/analytics.jsonl");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(nlohmann::json::parse(lines[3])["params"]["level"], "3");
  EXPECT_TRUE(nlohmann::json::parse(lines[0]).contains("time"));
}

TEST_F(AnalyticsTest, AnSdkThatNeverBecomesReadySendsNothingAndSaysWhyOnce) {
  Analytics().SetDependencyStatus(sdk::DependencyStatus::UnavailableMissing);
  logger->LogEvent("level_passed", API::LogEvent::Parameter{"level", std::string("1")});
  MakeReady();
  w.Step(10);
  EXPECT_TRUE(Analytics().Sent().empty());
  EXPECT_EQ(log.Count("Could not resolve all analytics dependencies: UnavailableMissing"), 1u);
}

TEST_F(AnalyticsTest, AdEventsAreSentWithTheirParameters) {
  MakeReady();
  w.MakeAds().Init();
  // One step starts the ads but is too short for a load, hence has_ads False below.
  w.Step();
  // Nothing loaded yet: both show requests are reported as without ads.
  w.manager->ShowInterstitialAd("show_full");
  w.manager->ShowRewardedAd("bonus_item", {});
  sdk::ImpressionData d;
  d.adNetwork = "net";
  d.adUnit = "REWARDED_VIDEO";
  d.country = "PT";
  d.placement = "bonus_item";
  d.instanceName = "net_rv";
  d.revenue = 0.25;
  w.Mediation().onImpressionDataReady(d);
  // Only the network is emptied and the rest stays as it was, so the missing second impression
  // shows that the network alone decides.
  d.adNetwork = "";  // dropped
  w.Mediation().onImpressionDataReady(d);
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "login {}",
                        R"(show_interstitial_ads {"has_ads":"False","placement":"show_full"})",
                        R"(show_rewarded_ads {"has_ads":"False","placement":"bonus_item"})",
                        R"(ad_impression {"ad_platform":"standin","ad_source":"net","ad_unit_name":"REWARDED_VIDEO",)"
                        R"("currency":"USD","value":0.25,"placement":"bonus_item","country_code":"PT","ad_format":"net_rv"})",
                    }));
}

TEST_F(AnalyticsTest, TheThirdPassedAdOfARunIsReportedOnce) {
  MakeReady();
  // The third pass sends the event and the fourth sends nothing, though interShowCount goes on to
  // 4. Rewarded passes are counted apart, so two of them are not yet enough.
  for (int i = 0; i < 4; ++i) AdMediationManager::OnInterPassed();
  for (int i = 0; i < 2; ++i) AdMediationManager::OnRewardedPassed();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"login {}", "impdau_inter_passed {}"}));
  AdMediationManager::OnRewardedPassed();
  EXPECT_EQ(Sent().back(), "impdau_reward_passed {}");
  EXPECT_EQ(logger->interShowCount, 4);
}

TEST_F(AnalyticsTest, ARealInterstitialIsReportedFromRequestToImpression) {
  MakeReady();
  w.MakeAds().Init();
  w.StepSeconds(3);
  ASSERT_TRUE(w.manager->ShowInterstitialAd("show_full"));
  w.Step(3);
  const auto sent = Sent();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_NE(std::find(sent.begin(), sent.end(), R"(show_interstitial_ads {"has_ads":"True","placement":"show_full"})"),
            sent.end());
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // begins with the name.
  EXPECT_EQ(sent.back().rfind("ad_impression ", 0), 0u) << sent.back();
}

// --- the files ---

TEST(JsonLinesFile, ALineCutShortIsReportedOnceAndTheNextRecordsStartAfreshLine) {
  char tmpl[] = "/tmp/services-lines-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string path = std::string(tmpl) + "/analytics.jsonl";
  { std::ofstream(path) << "{\"event\":\"login\"}\n{\"event\":\"lev"; }
  engine::LogCapture log;
  sdk::JsonLinesFile file;
  file.SetPath(path);
  EXPECT_TRUE(file.Append({{"event", "a"}}));
  EXPECT_TRUE(file.Append({{"event", "b"}}));
  EXPECT_EQ(log.Count("ends in a damaged line"), 1u);
  // The damaged line keeps its text and is ended by a newline, so the new record is not joined to
  // it and stays readable by itself.
  EXPECT_EQ(Lines(path), (std::vector<std::string>{R"({"event":"login"})", R"({"event":"lev)", R"({"event":"a"})",
                                                   R"({"event":"b"})"}));
  std::filesystem::remove_all(tmpl);
}

TEST(JsonLinesFile, AFileThatCannotBeWrittenIsReportedOnce) {
  char tmpl[] = "/tmp/services-lines-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  engine::LogCapture log;
  sdk::JsonLinesFile file;
  // The parent folder does not exist and is not made by the append, so both calls fail, yet the
  // message comes once.
  file.SetPath(std::string(tmpl) + "/no such folder/analytics.jsonl");
  EXPECT_FALSE(file.Append({{"event", "a"}}));
  EXPECT_FALSE(file.Append({{"event", "b"}}));
  EXPECT_EQ(log.Count("cannot write"), 1u);
  std::filesystem::remove_all(tmpl);
}

}  // namespace
